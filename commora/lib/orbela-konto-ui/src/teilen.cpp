// Sharing requests: paths and bodies, the worker threads "orbela-teilen" that answer once over
// the dialog's channel, the readers of the answers and the dialog's intake of an answer.
#include "konto_ui/teilen.h"



#include <fmt/format.h>

#include "konto_ui/teilen_text.h"

namespace konto_ui::teilen {

namespace {

// Refusals made here, before any request: an id with nothing left after reduction.
constexpr std::string_view NO_FILE_ID = "This file has no Orbela file id, so it can't be shared.";
constexpr std::string_view NO_RECIPIENT_ID = "This share has no valid recipient, so it can't be changed.";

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

std::string_view kind_text(Lang lang, const std::string* room_kind) {
  if (room_kind != nullptr && *room_kind == "direkt") return teilen_text::t(lang, "One-to-one chat");
  if (room_kind != nullptr && *room_kind == "kanal") return teilen_text::t(lang, "Channel");
  return teilen_text::t(lang, "Group");
}

std::string with_dot(std::string_view a, std::string_view b) { return fmt::format("{} · {}", a, b); }

// Starts one worker; `work` computes the answer on the thread.
template <typename Work>
void start_worker(Dialog& d, const ContextPtr& ctx, Work work) {
  if (!d.netz) {  // a host without a service: nothing to ask
    d.fehler = std::string(teilen_text::t(d.lang, "No connection to Orbela."));
    return;
  }
  auto [tx, rx] = plattform::channel<Antwort>();
  std::optional<plattform::gui::ViewportId> viewport;
  if (ctx) viewport = ctx->current_viewport();
  auto sender = std::make_shared<plattform::Sender<Antwort>>(std::move(tx));
  auto job = std::make_shared<Work>(std::move(work));
  Task task = [sender, ctx, viewport, netz = d.netz, id = d.datei_id, job]() {
    Antwort a{id, (*job)(*netz)};
    (void)sender->send(std::move(a));  // nobody listens when the dialog moved on or closed
    // Closed, not emptied: the channel goes with the task's last holder. (Assigning an empty
    // sender here was compiled by clang 14 without the destructor of the replaced one.)
    sender->close();
    if (ctx && viewport) ctx->request_repaint(*viewport);
  };
  std::string fehler;
  if (!run_task(d.runner, std::move(task), fehler)) {
    d.fehler = std::move(fehler);
    return;
  }
  d.kanal = std::move(rx);
}

}  // namespace

std::string_view wire(Recht r) { return r == Recht::Bearbeiten ? "bearbeiten" : "ansehen"; }

std::string reduce_id(std::string_view id) {
  std::string out;
  for (char c : id)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      out.push_back(c);
  return out;
}

std::string shares_path(std::string_view datei_id) { return fmt::format("/api/dateien/{}/freigaben", datei_id); }

std::string revoke_path(std::string_view datei_id, bool raum, std::string_view empfaenger_id) {
  return fmt::format("/api/dateien/{}/freigaben/{}/{}", datei_id, raum ? "raum" : "person",
                     reduce_id(empfaenger_id));
}

Json share_body(const std::vector<Empfaenger>& recipients, Recht access) {
  Json list = Json::array();
  for (const Empfaenger& e : recipients) list.push_back({{"art", e.raum ? "raum" : "person"}, {"id", e.id}});
  return {{"empfaenger", std::move(list)}, {"recht", wire(access)}};
}

std::vector<Freigabe> freigaben_lesen(Lang lang, const Json& answer) {
  std::vector<Freigabe> out;
  if (!answer.is_object()) return out;
  auto list = answer.find("freigaben");
  if (list == answer.end() || !list->is_array()) return out;
  for (const Json& e : *list) {
    if (!e.is_object()) continue;
    const std::string* id = text_at(e, "id");
    const std::string* name = text_at(e, "name");
    if (id == nullptr || name == nullptr) continue;
    Freigabe f;
    f.id = *id;
    f.name = *name;
    const std::string* room_kind = text_at(e, "art");
    const std::string* access = text_at(e, "recht");
    f.raum = room_kind != nullptr && *room_kind == "raum";
    f.bearbeiten = access != nullptr && *access == "bearbeiten";
    auto weg = e.find("weg");
    f.weg = weg != e.end() && weg->is_boolean() && weg->get<bool>();
    if (f.weg) {
      f.zeile = teilen_text::t(lang, f.raum ? "This chat no longer exists, or you are no longer in it"
                                            : "This account no longer exists");
    } else if (f.raum) {
      std::string_view kind = kind_text(lang, text_at(e, "raum_art"));
      auto n = count_at(e, "anzahl");
      f.zeile = n ? with_dot(kind, teilen_text::personen(lang, *n)) : std::string(kind);
    } else if (const std::string* email = text_at(e, "email")) {
      f.zeile = *email;
    }
    out.push_back(std::move(f));
  }
  return out;
}

std::vector<Kandidat> read_candidates(Lang lang, const Json& answer) {
  std::vector<Kandidat> out;
  if (!answer.is_object()) return out;
  auto raeume = answer.find("raeume");
  if (raeume != answer.end() && raeume->is_array()) {
    for (const Json& e : *raeume) {
      if (!e.is_object()) continue;
      const std::string* id = text_at(e, "id");
      const std::string* titel = text_at(e, "titel");
      if (id == nullptr || titel == nullptr) continue;
      const std::string* room_kind = text_at(e, "art");
      Kandidat k;
      k.id = *id;
      k.raum = true;
      k.titel = *titel;
      k.direkt = room_kind != nullptr && *room_kind == "direkt";
      k.andere = count_at(e, "andere").value_or(0);
      k.zeile = with_dot(kind_text(lang, room_kind), teilen_text::personen(lang, count_at(e, "anzahl").value_or(0)));
      out.push_back(std::move(k));
    }
  }
  auto personen = answer.find("personen");
  if (personen != answer.end() && personen->is_array()) {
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

std::optional<std::string> read_file_name(const Json& answer) {
  if (!answer.is_object()) return std::nullopt;
  auto file = answer.find("datei");
  if (file == answer.end() || !file->is_object()) return std::nullopt;
  if (const std::string* name = text_at(*file, "name")) return *name;
  return std::nullopt;
}

std::string failure_text(Lang lang, const plattform::Error& f) {
  if (f.kind == plattform::ErrorKind::NotFound)
    return std::string(teilen_text::t(lang, "This Orbela cannot share files yet."));
  // The account client's failures by their key and arguments; a text without one as it came.
  static const plattform::Catalogue words{teilen_text::rows(), text::account_rows()};
  if (!f.key.empty()) return words.words(f, lang);
  return std::string(teilen_text::t(lang, f.message));
}

Dialog Dialog::neu(std::shared_ptr<Netz> netz, std::string_view datei_id, std::string datei_name, Lang lang,
                   ContextPtr ctx, Runner runner) {
  Dialog d;
  d.netz = std::move(netz);
  d.runner = std::move(runner);
  d.datei_id = reduce_id(datei_id);
  d.datei_name = std::move(datei_name);
  d.lang = lang;
  if (d.datei_id.empty()) {
    d.fehler = std::string(teilen_text::t(lang, NO_FILE_ID));
    return d;
  }
  std::string path = shares_path(d.datei_id);
  start_worker(d, ctx, [path](Netz& n) -> std::variant<Geladen, Geaendert> {
    auto freigaben = n.json("GET", path, std::nullopt);
    if (!freigaben) return Geladen{tl::unexpected(freigaben.error())};
    auto recipients = n.json("GET", RECIPIENTS_PATH, std::nullopt);
    if (!recipients) return Geladen{tl::unexpected(recipients.error())};
    return Geladen{std::pair(std::move(*freigaben), std::move(*recipients))};
  });
  return d;
}

void Dialog::setzen(const ContextPtr& ctx, std::vector<Empfaenger> recipients, Recht access) {
  fehler.reset();
  meldung.reset();
  if (datei_id.empty()) {
    fehler = std::string(teilen_text::t(lang, NO_FILE_ID));
    return;
  }
  std::string path = shares_path(datei_id);
  Json body = share_body(recipients, access);
  start_worker(*this, ctx, [path, body](Netz& n) -> std::variant<Geladen, Geaendert> {
    return Geaendert{n.json("PUT", path, body), "Shared"};
  });
}

void Dialog::entziehen(const ContextPtr& ctx, std::string_view id, bool raum) {
  fehler.reset();
  meldung.reset();
  if (datei_id.empty()) {
    fehler = std::string(teilen_text::t(lang, NO_FILE_ID));
    return;
  }
  if (reduce_id(id).empty()) {
    fehler = std::string(teilen_text::t(lang, NO_RECIPIENT_ID));
    return;
  }
  std::string path = revoke_path(datei_id, raum, id);
  start_worker(*this, ctx, [path](Netz& n) -> std::variant<Geladen, Geaendert> {
    return Geaendert{n.json("DELETE", path, std::nullopt), "Access removed"};
  });
}

bool Dialog::take_answer() {
  if (!kanal) return false;
  plattform::Received<Antwort> r = kanal->try_recv();
  if (r.status == plattform::RecvStatus::Empty || r.status == plattform::RecvStatus::Timeout) return false;
  kanal.reset();  // one request, one answer
  if (r.status == plattform::RecvStatus::Closed || !r.value) return true;
  Antwort& a = *r.value;
  if (a.datei_id != datei_id) return true;  // asked for another file: not ours to show
  if (auto* g = std::get_if<Geladen>(&a.kind)) {
    if (!g->result) {
      fehler = failure_text(lang, g->result.error());
      return true;
    }
    auto& [shares, recipients] = *g->result;
    if (auto name = read_file_name(shares)) datei_name = *name;
    freigaben = freigaben_lesen(lang, shares);
    kandidaten = read_candidates(lang, recipients);
    geladen = true;
    return true;
  }
  auto& c = std::get<Geaendert>(a.kind);
  if (!c.result) {
    fehler = failure_text(lang, c.result.error());
    return true;
  }
  freigaben = freigaben_lesen(lang, *c.result);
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
