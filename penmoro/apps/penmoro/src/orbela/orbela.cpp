// The file-store requests, the record reader and the window's client with its threads.
#include "orbela/orbela.h"

#include <utility>

#include "i18n/i18n.h"
#include "konto/dateien.h"
#include "konto_ui/konto_bruecke.h"
#include "konto_ui/text.h"
#include "plattform/files.h"
#include "plattform/texts.h"

namespace orbela {

namespace {

using Json = nlohmann::json;
using konto::dateien::ok;

constexpr std::string_view SIGNED_OUT = "Your Orbela sign-in has ended. Please sign in again.";
const konto::http::Headers OCTETS{{"Content-Type", "application/octet-stream"}};

const std::string* text_at(const Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// The JSON reader's own message: its description and, when known, where it stopped.
plattform::Result<Json> parse(std::string_view body) {
  try {
    return Json::parse(body);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: …" keeps its text only.
    if (auto c = what.find("] "); c != std::string::npos) what = what.substr(c + 2);
    return plattform::fail(plattform::ErrorKind::Syntax, what);
  }
}

std::optional<OrbelaFile> record_in(const Json& j) {
  if (j.is_object() && j.contains("datei")) return OrbelaFile::from_json(j["datei"]);
  return OrbelaFile::from_json(j);
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string modified_text(std::string_view s) {
  std::string out(s.substr(0, 16));
  for (char& c : out)
    if (c == 'T') c = ' ';
  return out;
}

}  // namespace

// [SECTION] Records

OrbelaFile OrbelaFile::from_geteilt(const konto_ui::teilen::Geteilt& g) {
  return OrbelaFile{g.id, g.name, g.geaendert_am, Sharing{g.besitzer, g.bearbeiten}, g.version};
}

std::optional<OrbelaFile> OrbelaFile::from_json(const Json& j) {
  const std::string* name = text_at(j, "name");
  if (name == nullptr) return std::nullopt;
  OrbelaFile f;
  f.name = *name;
  if (const std::string* ext = text_at(j, "ext")) {
    std::string_view e = *ext;
    while (!e.empty() && e.front() == '.') e.remove_prefix(1);
    const std::string tail = "." + lower(e);
    const std::string l = lower(f.name);
    if (!e.empty() && !(l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0))
      f.name += "." + std::string(e);
  }
  auto id = j.find("id");
  if (id == j.end()) return std::nullopt;
  if (id->is_string())
    f.id = id->get<std::string>();
  else if (id->is_number_unsigned())
    f.id = std::to_string(id->get<std::uint64_t>());
  else if (id->is_number_integer() && id->get<std::int64_t>() >= 0)
    f.id = std::to_string(id->get<std::int64_t>());
  else
    return std::nullopt;
  if (auto v = j.find("version"); v != j.end() && (v->is_number_unsigned() || (v->is_number_integer() && v->get<std::int64_t>() >= 0)))
    f.version = v->get<std::uint64_t>();
  if (const std::string* m = text_at(j, "geaendert_am"))
    f.modified = modified_text(*m);
  else if (const std::string* u = text_at(j, "updated_at"))
    f.modified = modified_text(*u);
  return f;
}

// [SECTION] Requests

plattform::Error account_error(const plattform::Error& e) {
  if (e.kind == plattform::ErrorKind::SignedOut || e.message.empty())
    return plattform::Error{e.kind, std::string(plattform::text_in(konto_ui::text::account_rows(), SIGNED_OUT, i18n::lang()))};
  return e;
}

plattform::Result<konto::http::Response> call(konto::Konto& konto, std::string_view method, std::string_view path,
                                              const konto::http::Headers& extra,
                                              const std::optional<std::string>& body) {
  auto r = konto::dateien::senden(konto, method, path, body, extra, MAX_TIME);
  if (!r) return tl::unexpected(account_error(r.error()));
  return std::move(*r);
}

std::string error_text(std::uint16_t status, std::string_view body) {
  auto j = parse(body);
  if (j) {
    if (const std::string* e = text_at(*j, "error")) return *e;
  }
  if (status != 0) return "Orbela: " + std::to_string(status);
  return std::string(i18n::t("No connection to Orbela."));
}

plattform::Error refusal(std::uint16_t status, std::string_view body) {
  return plattform::Error{status != 0 ? plattform::ErrorKind::Refused : plattform::ErrorKind::Offline,
                          error_text(status, body)};
}

plattform::Result<OrbelaFile> upload(konto::Konto& konto, const std::string& bytes, const std::string& name) {
  auto r = call(konto, "POST", konto::dateien::new_file_path(APP_ID, name), OCTETS, bytes);
  if (!r) return tl::unexpected(r.error());
  if (!ok(r->status)) return tl::unexpected(refusal(r->status, r->body));
  auto j = parse(r->body);
  if (!j) return tl::unexpected(j.error());
  if (auto f = record_in(*j)) return *f;
  return plattform::fail(plattform::ErrorKind::Shape, error_text(r->status, r->body));
}

plattform::Result<std::vector<OrbelaFile>> own_list(konto::Konto& konto) {
  auto r = call(konto, "GET", "/api/dateien?app=" + std::string(APP_ID), {}, std::nullopt);
  if (!r) return tl::unexpected(r.error());
  if (r->status != 200) return tl::unexpected(refusal(r->status, r->body));
  auto j = parse(r->body);
  if (!j) return tl::unexpected(j.error());
  std::vector<OrbelaFile> out;
  if (j->is_object())
    if (auto it = j->find("dateien"); it != j->end() && it->is_array())
      for (const Json& e : *it)
        if (auto f = OrbelaFile::from_json(e)) out.push_back(std::move(*f));
  return out;
}

plattform::Result<std::pair<OrbelaFile, std::string>> download(konto::Konto& konto, OrbelaFile file) {
  auto r = call(konto, "GET", konto::dateien::content_path(file.id), {}, std::nullopt);
  if (!r) return tl::unexpected(r.error());
  if (r->status != 200) return tl::unexpected(refusal(r->status, r->body));
  return std::pair{std::move(file), std::move(r->body)};
}

std::string copy_name(std::string_view name) {
  std::string_view stem(name);
  while (stem.size() >= 5 && stem.substr(stem.size() - 5) == ".docx") stem.remove_suffix(5);
  return plattform::copy_name(stem, i18n::t("Copy (file)"), ".docx");
}

reply::Saved save_now(konto::Konto& konto, const std::string& bytes, const std::string& name,
                      const std::optional<Target>& target, std::uint64_t tag) {
  if (!target) return reply::Saved{upload(konto, bytes, name), std::nullopt, tag};
  konto::http::Headers h = OCTETS;
  h.emplace_back("If-Match", konto::dateien::if_match(target->version));
  auto r = call(konto, "PUT", konto::dateien::content_path(target->id), h, bytes);
  if (!r) return reply::Saved{tl::unexpected(r.error()), std::nullopt, tag};
  if (ok(r->status)) {
    auto j = parse(r->body);
    std::optional<OrbelaFile> f = j ? record_in(*j) : std::nullopt;
    if (!f) f = OrbelaFile{target->id, name, "", std::nullopt, target->version + 1};
    return reply::Saved{std::move(*f), std::nullopt, tag};
  }
  std::optional<CopyReason> reason;
  if (r->status == 412) {
    reason = CopyReason::Conflict;
  } else if (r->status == 404) {
    reason = CopyReason::Gone;
  } else if (r->status == 403) {
    auto j = parse(r->body);
    const std::string* code = j ? text_at(*j, "code") : nullptr;
    if (code != nullptr && *code == "nur_ansehen") reason = CopyReason::ViewOnly;
  }
  if (!reason) return reply::Saved{tl::unexpected(refusal(r->status, r->body)), std::nullopt, tag};
  // The user's version is never dropped because the store refused it: it becomes a new file.
  return reply::Saved{upload(konto, bytes, copy_name(name)), reason, tag};
}

// [SECTION] The client

Orbela Orbela::with(konto::Konto konto, plattform::gui::Context* ctx) {
  auto waker = std::make_shared<Waker>(ctx);
  konto.on_change([w = std::weak_ptr<Waker>(waker)] {
    if (auto s = w.lock()) s->wake();
  });
  auto worker = konto_ui::client::Worker<CloudReply>::start(konto, waker, {});
  return Orbela{std::move(worker), {}, {}, std::move(konto), 0, std::move(waker)};
}

Orbela Orbela::start(plattform::gui::Context& ctx) {
  konto::Konto k = konto::Konto::start({std::string(APP_ID), std::string(APP_NAME), std::string(APP_VERSION)});
  return with(std::move(k), &ctx);
}

void Orbela::send(std::function<CloudReply(konto::Konto&)> body) {
  // Without a worker the request is dropped: it must not hold back automatic saves for ever.
  (void)worker.send([body = std::move(body)](konto::Konto& k) -> std::optional<CloudReply> { return body(k); });
  pending = worker.pending();
}

void Orbela::list() {
  send([](konto::Konto& k) -> CloudReply { return reply::OwnList{own_list(k)}; });
  send([](konto::Konto& k) -> CloudReply {
    TeilenNetz netz(k);
    auto got = konto_ui::teilen::geteilt_laden(netz, APP_ID);
    return reply::SharedList{got ? std::move(*got) : std::vector<konto_ui::teilen::Geteilt>{}};
  });
}

void Orbela::open(const OrbelaFile& file) {
  send([file](konto::Konto& k) -> CloudReply { return reply::Opened{download(k, file)}; });
}

void Orbela::save(std::string bytes, std::string name, std::optional<Target> target, std::uint64_t tag) {
  send([bytes = std::move(bytes), name = std::move(name), target = std::move(target), tag](konto::Konto& k) -> CloudReply {
    return save_now(k, bytes, name, target, tag);
  });
}

std::vector<CloudReply> Orbela::poll() {
  std::vector<CloudReply> out = worker.take();
  pending = worker.pending();
  for (const CloudReply& r : out) {
    if (const auto* own = std::get_if<reply::OwnList>(&r); own != nullptr && own->files)
      mine = *own->files;
    else if (const auto* sh = std::get_if<reply::SharedList>(&r))
      shared = sh->files;
  }
  return out;
}

bool Orbela::signed_in() const { return konto.status().signed_in(); }

konto_ui::SignInHint Orbela::company() const { return konto_ui::sign_in_hint(konto); }

}  // namespace orbela
