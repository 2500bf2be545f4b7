// The file-store requests, the answers they become, and the window's connection with its
// sign-in thread and file worker.
#include "orbela/orbela.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "doc/names.h"
#include "konto/dateien.h"
#include "konto_ui/konto_bruecke.h"
#include "plattform/gui/context.h"
#include "plattform/log.h"
#include "plattform/chars.h"

namespace orbela {

namespace {

using Json = nlohmann::json;

const std::string* text_at(const Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// Not JSON reads as null, never as a failure: the caller only looks for members.
Json parse(std::string_view body) { return Json::parse(body, nullptr, false); }

std::optional<std::uint64_t> counter_at(const Json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (it->is_number_unsigned()) return it->get<std::uint64_t>();
  if (it->is_number_integer() && it->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(it->get<std::int64_t>());
  return std::nullopt;
}

const konto::http::Headers OCTETS{{"Content-Type", "application/octet-stream"}};

std::string list_path() { return "/api/dateien?app=" + std::string(APP_ID); }

Done list(konto::Konto& k) {
  auto r = call(k, "GET", list_path(), {}, std::nullopt);
  if (!r) return done::Failed{r.error().message};
  // A list is only read from a plain success.
  if (!konto::dateien::ok(r->status)) return done::Failed{refusal(*r)};
  done::Listed out;
  const Json j = parse(r->body);
  if (j.is_object())
    if (auto it = j.find("dateien"); it != j.end() && it->is_array())
      for (const Json& e : *it)
        if (auto f = OrbelaFile::from_json(e)) out.own.push_back(std::move(*f));
  TeilenNetz netz(k);
  out.shared = konto_ui::teilen::geteilt_laden(netz, APP_ID);
  return out;
}

Done open(konto::Konto& k, const OrbelaFile& file) {
  auto r = call(k, "GET", konto::dateien::content_path(file.id), {}, std::nullopt);
  if (!r) return done::Failed{r.error().message};
  if (!konto::dateien::ok(r->status)) return done::Failed{refusal(*r)};
  return done::Opened{file, std::move(r->body)};
}

Done saved_from(const konto::http::Response& r) {
  if (auto f = OrbelaFile::from_json(parse(r.body))) return done::Saved{std::move(*f)};
  return done::SaveFailed{std::string(NOT_ACCEPTED)};
}

Done save(konto::Konto& k, const job::Save& s) {
  konto::http::Headers h = OCTETS;
  if (!s.id) {
    auto r = call(k, "POST", konto::dateien::new_file_path(APP_ID, s.name), h, s.bytes);
    if (!r) return done::SaveFailed{r.error().message};
    if (!konto::dateien::ok(r->status)) return done::SaveFailed{refusal(*r)};
    return saved_from(*r);
  }
  if (!s.force) h.emplace_back("If-Match", konto::dateien::if_match(s.version));
  auto r = call(k, "PUT", konto::dateien::content_path(*s.id), h, s.bytes);
  if (!r) return done::SaveFailed{r.error().message};
  const Json j = parse(r->body);
  const std::string* code = text_at(j, "code");
  if (r->status == 412) return done::Conflict{counter_at(j, "version").value_or(s.version + 1)};
  if (r->status == 404) return done::Refused{done::GONE};
  if (r->status == 403 && code != nullptr && *code == "nur_ansehen") return done::Refused{done::VIEW_ONLY};
  if (!konto::dateien::ok(r->status)) return done::SaveFailed{refusal(*r)};
  return saved_from(*r);
}

}  // namespace

std::optional<OrbelaFile> OrbelaFile::from_json(const Json& j) {
  const std::string* id = text_at(j, "id");
  const std::string* name = text_at(j, "name");
  if (id == nullptr || name == nullptr) return std::nullopt;
  OrbelaFile f{*id, *name, {}, counter_at(j, "version").value_or(1)};
  if (const std::string* m = text_at(j, "geaendert_am")) f.geaendert_am = *m;
  return f;
}

std::string local_name(std::string_view name) {
  if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string out;
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
  out.erase(0, std::min(out.find_first_not_of(". "), out.size()));
  if (out.empty()) out = "Präsentation";
  if (doc::is_pptx_name(out) || doc::extension_lower(out) == "slidora") return out;
  return out + ".pptx";
}

plattform::Result<konto::http::Response> call(konto::Konto& konto, std::string_view method, std::string_view path,
                                              const konto::http::Headers& extra, const std::optional<std::string>& body) {
  auto r = konto::dateien::senden(konto, method, path, body, extra, MAX_TIME);
  if (!r && r.error().message.empty()) return plattform::fail(r.error().kind, std::string(SIGNED_OUT));
  return r;
}

std::string refusal(const konto::http::Response& answer) {
  if (answer.status == 0) return std::string(UNREACHABLE);
  if (answer.status == 423) return std::string(SUSPENDED);
  const Json j = parse(answer.body);
  if (const std::string* e = text_at(j, "error"); e != nullptr && !plattform::trim(*e).empty()) return *e;
  if (auto m = answer.message()) return *m;
  return std::string(TRY_LATER);
}

Done work(konto::Konto& konto, const Job& job) {
  return std::visit(
      [&](const auto& j) -> Done {
        using T = std::decay_t<decltype(j)>;
        if constexpr (std::is_same_v<T, job::List>) return list(konto);
        else if constexpr (std::is_same_v<T, job::Open>) return open(konto, j.file);
        else return save(konto, j);
      },
      job);
}

// [SECTION] The connection

Orbela Orbela::with(konto::Konto konto, plattform::gui::Context* ctx, plattform::Lang lang) {
  auto waker = std::make_shared<Waker>(ctx);
  // The callback runs on the account's threads; it only asks for a repaint, and not after the
  // window is gone.
  konto.on_change([w = std::weak_ptr<Waker>(waker)] {
    if (auto s = w.lock()) s->wake();
  });
  Orbela o{konto, waker, Actions::start(konto, waker, {}, "orbela-konto"), std::nullopt, lang};
  if (!o.actions.runner()) plattform::log::error("slidora_ui::orbela", "orbela: Anmeldung nicht gestartet: {}", "kein Thread");
  o.set_lang(lang);
  return o;
}

Orbela Orbela::start(plattform::gui::Context* ctx, plattform::Lang lang) {
  return with(konto::Konto::start({std::string(APP_ID), std::string(APP_NAME), std::string(APP_VERSION)}), ctx, lang);
}

void Orbela::set_lang(plattform::Lang l) {
  lang = l;
  konto.set_lang(plattform::code(l));
  konto.set_lang(l == plattform::Lang::De ? "de" : "en");
}

bool Orbela::signed_in() const { return konto.status().signed_in(); }

Files& Orbela::file_worker() {
  if (!files) files = Files::start(konto, waker, [](std::string what) -> Done { return done::Failed{std::move(what)}; },
                                   "orbela-dateien");
  return *files;
}

bool Orbela::send(Job job) {
  return file_worker().send([job = std::move(job)](konto::Konto& k) -> std::optional<Done> { return work(k, job); });
}

std::vector<Done> Orbela::take() { return files ? files->take() : std::vector<Done>{}; }

void Orbela::act(konto_ui::AccountAction action) {
  // Dropped silently when the sign-in thread could not start.
  (void)actions.send([action = std::move(action)](konto::Konto& k) -> std::optional<Acted> {
    konto_ui::carry_out(k, action);
    return std::nullopt;
  });
}

std::optional<konto::update::Check> update_check(const std::shared_ptr<Waker>& waker, std::string feed) {
  if (!konto::update::parts(BUILD_DATE) || std::getenv("TARVOLO_KEINE_UPDATES") != nullptr) return std::nullopt;
  const std::string label = std::string(APP_NAME) + "/" + std::string(APP_VERSION);
  return konto::update::Check::start_as(std::string(BUILD_DATE), std::move(feed), label,
                                        [w = std::weak_ptr<Waker>(waker)] {
                                          if (auto s = w.lock()) s->wake();
                                        });
}

konto_ui::client::KiNetz ki_netz(konto::Konto konto) {
  return konto_ui::client::KiNetz(std::move(konto), [](const plattform::Error& e) {
    if (!e.message.empty()) return e;
    return plattform::Error{e.kind, std::string(SIGNED_OUT)};
  });
}

}  // namespace orbela
