// Sharing requests: paths and bodies, the worker threads "orbela-teilen" that answer once over
// the dialog's channel, the readers of the answers and the dialog's intake of an answer.
#include "konto_ui/teilen.h"

#include <pthread.h>

#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "konto_ui/teilen_text.h"

namespace konto_ui::teilen {

namespace {

// Refusals made here, before any request: an id with nothing left after reduction.
constexpr std::string_view KEINE_DATEI_ID = "This file has no Orbela file id, so it can't be shared.";
constexpr std::string_view KEINE_EMPFAENGER_ID = "This share has no valid recipient, so it can't be changed.";

const std::string* text_at(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

std::optional<std::uint64_t> count_at(const Json& o, const char* key) {
  auto it = o.find(key);
  if (it == o.end()) return std::nullopt;
  if (it->is_number_unsigned()) return it->get<std::uint64_t>();
  if (it->is_number_integer() && it->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(it->get<std::int64_t>());
  return std::nullopt;
}

std::string_view art_text(Lang lang, const std::string* art) {
  if (art != nullptr && *art == "direkt") return teilen_text::t(lang, "One-to-one chat");
  if (art != nullptr && *art == "kanal") return teilen_text::t(lang, "Channel");
  return teilen_text::t(lang, "Group");
}

std::string mit_punkt(std::string_view a, std::string_view b) { return fmt::format("{} · {}", a, b); }

// Starts one worker; `arbeit` computes the answer on the thread.
template <typename Arbeit>
void starten(Dialog& d, const Kontext& ctx, Arbeit arbeit) {
  if (!d.netz) {  // a host without a service: nothing to ask
    d.fehler = std::string(teilen_text::t(d.lang, "No connection to Orbela."));
    return;
  }
  auto [tx, rx] = plattform::channel<Antwort>();
  std::optional<plattform::gui::ViewportId> viewport;
  if (ctx) viewport = ctx->current_viewport();
  try {
    std::thread t([tx = std::move(tx), ctx, viewport, netz = d.netz, id = d.datei_id, arbeit = std::move(arbeit)]() mutable {
      pthread_setname_np(pthread_self(), "orbela-teilen");
      Antwort a{id, arbeit(*netz)};
      (void)tx.send(std::move(a));  // nobody listens when the dialog moved on or closed
      if (ctx && viewport) ctx->request_repaint(*viewport);
    });
    t.detach();
  } catch (const std::system_error& e) {
    d.fehler = e.what();
    return;
  }
  d.kanal = std::move(rx);
}

}  // namespace

std::string_view wire(Recht r) { return r == Recht::Bearbeiten ? "bearbeiten" : "ansehen"; }

std::string id_reduzieren(std::string_view id) {
  std::string out;
  for (char c : id)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      out.push_back(c);
  return out;
}

std::string pfad_freigaben(std::string_view datei_id) { return fmt::format("/api/dateien/{}/freigaben", datei_id); }

std::string pfad_entziehen(std::string_view datei_id, bool raum, std::string_view empfaenger_id) {
  return fmt::format("/api/dateien/{}/freigaben/{}/{}", datei_id, raum ? "raum" : "person",
                     id_reduzieren(empfaenger_id));
}

Json teilen_body(const std::vector<Empfaenger>& empfaenger, Recht recht) {
  Json list = Json::array();
  for (const Empfaenger& e : empfaenger) list.push_back({{"art", e.raum ? "raum" : "person"}, {"id", e.id}});
  return {{"empfaenger", std::move(list)}, {"recht", wire(recht)}};
}

std::vector<Freigabe> freigaben_lesen(Lang lang, const Json& antwort) {
  std::vector<Freigabe> out;
  if (!antwort.is_object()) return out;
  auto list = antwort.find("freigaben");
  if (list == antwort.end() || !list->is_array()) return out;
  for (const Json& e : *list) {
    if (!e.is_object()) continue;
    const std::string* id = text_at(e, "id");
    const std::string* name = text_at(e, "name");
    if (id == nullptr || name == nullptr) continue;
    Freigabe f;
    f.id = *id;
    f.name = *name;
    const std::string* art = text_at(e, "art");
    const std::string* recht = text_at(e, "recht");
    f.raum = art != nullptr && *art == "raum";
    f.bearbeiten = recht != nullptr && *recht == "bearbeiten";
    auto weg = e.find("weg");
    f.weg = weg != e.end() && weg->is_boolean() && weg->get<bool>();
    if (f.weg) {
      f.zeile = teilen_text::t(lang, f.raum ? "This chat no longer exists, or you are no longer in it"
                                            : "This account no longer exists");
    } else if (f.raum) {
      std::string_view kind = art_text(lang, text_at(e, "raum_art"));
      auto n = count_at(e, "anzahl");
      f.zeile = n ? mit_punkt(kind, teilen_text::personen(lang, *n)) : std::string(kind);
    } else if (const std::string* email = text_at(e, "email")) {
      f.zeile = *email;
    }
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<Kandidat> kandidaten_lesen(Lang lang, const Json& antwort) {
  std::vector<Kandidat> out;
  if (!antwort.is_object()) return out;
  auto raeume = antwort.find("raeume");
  if (raeume != antwort.end() && raeume->is_array()) {
    for (const Json& e : *raeume) {
      if (!e.is_object()) continue;
      const std::string* id = text_at(e, "id");
      const std::string* titel = text_at(e, "titel");
      if (id == nullptr || titel == nullptr) continue;
      const std::string* art = text_at(e, "art");
      Kandidat k;
      k.id = *id;
      k.raum = true;
      k.titel = *titel;
      k.direkt = art != nullptr && *art == "direkt";
      k.andere = count_at(e, "andere").value_or(0);
      k.zeile = mit_punkt(art_text(lang, art), teilen_text::personen(lang, count_at(e, "anzahl").value_or(0)));
      out.push_back(std::move(k));
    }
  }
  auto personen = antwort.find("personen");
  if (personen != antwort.end() && personen->is_array()) {
    for (const Json& e : *personen) {
      if (!e.is_object()) continue;
      const std::string* id = text_at(e, "id");
      const std::string* name = text_at(e, "name");
      if (id == nullptr || name == nullptr) continue;
      Kandidat k;
      k.id = *id;
      k.titel = *name;
      if (const std::string* email = text_at(e, "email")) k.zeile = *email;
      out.push_back(std::move(k));
    }
  }
  return out;
}

std::optional<std::string> datei_name_lesen(const Json& antwort) {
  if (!antwort.is_object()) return std::nullopt;
  auto datei = antwort.find("datei");
  if (datei == antwort.end() || !datei->is_object()) return std::nullopt;
  if (const std::string* name = text_at(*datei, "name")) return *name;
  return std::nullopt;
}

std::string fehler_text(Lang lang, const plattform::Error& f) {
  if (f.kind == plattform::ErrorKind::NotFound)
    return std::string(teilen_text::t(lang, "This Orbela cannot share files yet."));
  return std::string(teilen_text::t(lang, f.message));
}

std::optional<KopieGrund> kopie_grund(std::uint16_t status, const Json& antwort) {
  const std::string* code = antwort.is_object() ? text_at(antwort, "code") : nullptr;
  switch (status) {
    case 412: return KopieGrund::Konflikt;
    case 403: return code != nullptr && *code == "nur_ansehen" ? std::optional(KopieGrund::NurAnsehen) : std::nullopt;
    case 404: return KopieGrund::Geloescht;
    default: return std::nullopt;
  }
}

Dialog Dialog::neu(std::shared_ptr<Netz> netz, std::string_view datei_id, std::string datei_name, Lang lang,
                   Kontext ctx) {
  Dialog d;
  d.netz = std::move(netz);
  d.datei_id = id_reduzieren(datei_id);
  d.datei_name = std::move(datei_name);
  d.lang = lang;
  if (d.datei_id.empty()) {
    d.fehler = std::string(teilen_text::t(lang, KEINE_DATEI_ID));
    return d;
  }
  std::string pfad = pfad_freigaben(d.datei_id);
  starten(d, ctx, [pfad](Netz& n) -> std::variant<Geladen, Geaendert> {
    auto freigaben = n.json("GET", pfad, std::nullopt);
    if (!freigaben) return Geladen{tl::unexpected(freigaben.error())};
    auto empfaenger = n.json("GET", PFAD_EMPFAENGER, std::nullopt);
    if (!empfaenger) return Geladen{tl::unexpected(empfaenger.error())};
    return Geladen{std::pair(std::move(*freigaben), std::move(*empfaenger))};
  });
  return d;
}

void Dialog::setzen(const Kontext& ctx, std::vector<Empfaenger> empfaenger, Recht recht) {
  fehler.reset();
  meldung.reset();
  if (datei_id.empty()) {
    fehler = std::string(teilen_text::t(lang, KEINE_DATEI_ID));
    return;
  }
  std::string pfad = pfad_freigaben(datei_id);
  Json body = teilen_body(empfaenger, recht);
  starten(*this, ctx, [pfad, body](Netz& n) -> std::variant<Geladen, Geaendert> {
    return Geaendert{n.json("PUT", pfad, body), "Shared"};
  });
}

void Dialog::entziehen(const Kontext& ctx, std::string_view id, bool raum) {
  fehler.reset();
  meldung.reset();
  if (datei_id.empty()) {
    fehler = std::string(teilen_text::t(lang, KEINE_DATEI_ID));
    return;
  }
  if (id_reduzieren(id).empty()) {
    fehler = std::string(teilen_text::t(lang, KEINE_EMPFAENGER_ID));
    return;
  }
  std::string pfad = pfad_entziehen(datei_id, raum, id);
  starten(*this, ctx, [pfad](Netz& n) -> std::variant<Geladen, Geaendert> {
    return Geaendert{n.json("DELETE", pfad, std::nullopt), "Access removed"};
  });
}

bool Dialog::annehmen() {
  if (!kanal) return false;
  plattform::Received<Antwort> r = kanal->try_recv();
  if (r.status == plattform::RecvStatus::Empty || r.status == plattform::RecvStatus::Timeout) return false;
  kanal.reset();  // one request, one answer
  if (r.status == plattform::RecvStatus::Closed || !r.value) return true;
  Antwort& a = *r.value;
  if (a.datei_id != datei_id) return true;  // asked for another file: not ours to show
  if (auto* g = std::get_if<Geladen>(&a.art)) {
    if (!g->ergebnis) {
      fehler = fehler_text(lang, g->ergebnis.error());
      return true;
    }
    auto& [shares, recipients] = *g->ergebnis;
    if (auto name = datei_name_lesen(shares)) datei_name = *name;
    freigaben = freigaben_lesen(lang, shares);
    kandidaten = kandidaten_lesen(lang, recipients);
    geladen = true;
    return true;
  }
  auto& c = std::get<Geaendert>(a.art);
  if (!c.ergebnis) {
    fehler = fehler_text(lang, c.ergebnis.error());
    return true;
  }
  freigaben = freigaben_lesen(lang, *c.ergebnis);
  auswahl.clear();
  suche.clear();
  frage.reset();
  meldung = c.meldung;
  return true;
}

tl::expected<Json, plattform::Error> KontoNetz::json(std::string_view method, std::string_view path,
                                                     const std::optional<Json>& body) {
  return konto_.api_json(method, path, body);
}

}  // namespace konto_ui::teilen
