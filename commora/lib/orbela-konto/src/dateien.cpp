// The file record, the authorised request and the store's jobs.
#include "konto/dateien.h"

#include <utility>

#include "plattform/chars.h"

namespace konto::dateien {

namespace {

using Json = nlohmann::json;
using plattform::ErrorKind;

const http::Headers OCTETS{{"Content-Type", "application/octet-stream"}};

const std::string* text_at(const Json& j, const char* key) {
  if (!j.is_object()) return nullptr;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

std::optional<std::uint64_t> counter_at(const Json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  if (it->is_number_unsigned()) return it->get<std::uint64_t>();
  if (it->is_number_integer() && it->get<std::int64_t>() >= 0) return static_cast<std::uint64_t>(it->get<std::int64_t>());
  return std::nullopt;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

plattform::Error keyed(ErrorKind kind, std::string_view key) { return {kind, std::string(key), std::string(key)}; }

// A save's answer holds the entry itself or, from some services, inside "datei".
std::optional<OrbelaFile> entry_in(const Json& j) {
  if (j.is_object())
    if (auto it = j.find("datei"); it != j.end()) return OrbelaFile::from_json(*it);
  return OrbelaFile::from_json(j);
}

// The JSON reader's own description of where an answer stopped reading.
plattform::Error reader_message(std::string_view body) {
  try {
    const Json parsed = Json::parse(body);
    (void)parsed;
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." keeps its text only.
    if (auto c = what.find("] "); c != std::string::npos) what = what.substr(c + 2);
    return {ErrorKind::Syntax, what};
  }
  return keyed(ErrorKind::Syntax, UNEXPECTED);
}

std::string_view conflict_key(Conflict c) {
  switch (c) {
    case Conflict::Newer: return NEWER;
    case Conflict::ViewOnly: return VIEW_ONLY;
    case Conflict::Gone: return GONE;
  }
  return TRY_LATER;
}

}  // namespace

// [SECTION] The file record

std::string OrbelaFile::changed_shown() const {
  std::string out = changed.substr(0, 16);
  for (char& c : out)
    if (c == 'T') c = ' ';
  return out;
}

std::optional<OrbelaFile> OrbelaFile::from_json(const Json& j) {
  const std::string* name = text_at(j, "name");
  if (name == nullptr) return std::nullopt;
  OrbelaFile f;
  auto id = j.find("id");
  if (id == j.end()) return std::nullopt;
  if (id->is_string())
    f.id = id->get<std::string>();
  else if (auto n = counter_at(j, "id"))
    f.id = std::to_string(*n);
  else
    return std::nullopt;
  f.name = *name;
  // The extension apart is added once, unless the name already ends in it (any case).
  if (const std::string* ext = text_at(j, "ext")) {
    std::string_view e = *ext;
    while (!e.empty() && e.front() == '.') e.remove_prefix(1);
    const std::string tail = "." + lower(e);
    const std::string l = lower(f.name);
    if (!e.empty() && !(l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0))
      f.name += "." + std::string(e);
  }
  f.version = counter_at(j, "version").value_or(1);
  if (const std::string* c = text_at(j, "geaendert_am"))
    f.changed = *c;
  else if (const std::string* u = text_at(j, "updated_at"))
    f.changed = *u;
  if (auto b = j.find("besitzer"); b != j.end() && b->is_object()) {
    const std::string* owner = text_at(*b, "name");
    f.owner = owner != nullptr ? *owner : std::string();
    const std::string* right = text_at(j, "recht");
    f.right = right != nullptr && *right == "bearbeiten" ? Right::Edit : Right::View;
  }
  return f;
}

// [SECTION] Requests

tl::expected<http::Response, plattform::Error> senden(Konto& konto, std::string_view method, std::string_view path,
                                                     const std::optional<std::string>& body,
                                                     const http::Headers& extra, std::uint32_t max_time) {
  auto send = [&](const std::string& token) {
    // The address is read for each attempt: a refresh may have moved the account.
    std::string server = konto.server();
    while (!server.empty() && server.back() == '/') server.pop_back();
    http::Headers h{{"Authorization", "Bearer " + token}};
    h.insert(h.end(), extra.begin(), extra.end());
    return http::request(method, server + std::string(path), h, body, konto.user_agent(), max_time);
  };
  auto token = konto.access_token();
  if (!token) return tl::unexpected(token.error());
  auto r = send(*token);
  // No answer is the store's own failure, not the account's.
  if (!r) return tl::unexpected(unreachable());
  if (r->status != 401) return r;
  konto.token_rejected(*token);
  auto again = konto.access_token();
  if (!again) return tl::unexpected(again.error());
  auto second = send(*again);
  if (!second) return tl::unexpected(unreachable());
  return second;
}

std::string if_match(std::uint64_t version) { return "\"v" + std::to_string(version) + "\""; }

std::string content_path(std::string_view id) { return "/api/dateien/" + http::encode(id) + "/inhalt"; }

std::string new_file_path(std::string_view app, std::string_view name) {
  return "/api/dateien?app=" + std::string(app) + "&name=" + http::encode(name);
}

std::string list_path(std::string_view app) { return "/api/dateien?app=" + std::string(app); }

// [SECTION] Errors

plattform::Error unreachable(const Words& words) { return keyed(ErrorKind::Offline, words.offline); }

plattform::Error refusal(ErrorKind kind, const http::Response& answer, const Words& words) {
  if (kind == ErrorKind::Syntax) return words.not_json.empty() ? reader_message(answer.body) : keyed(kind, words.not_json);
  if (kind == ErrorKind::Shape && !words.no_record.empty()) return keyed(kind, words.no_record);
  const Json body = answer.json();
  if (words.status_words) {
    if (const std::string* e = text_at(body, "error")) return {kind, *e};
    return {kind, "Orbela: " + std::to_string(answer.status)};
  }
  if (answer.status == 401 && !words.not_accepted.empty()) return keyed(kind, words.not_accepted);
  if (answer.status == 423 && !words.locked.empty()) return keyed(kind, words.locked);
  // The service's own words pass through: they have no key of ours.
  if (const std::string* e = text_at(body, "error"); e != nullptr && !plattform::trim(*e).empty())
    return {kind, *e};
  if (auto m = answer.message()) return {kind, *m};
  return keyed(kind, words.try_later);
}

plattform::Error signed_out(const plattform::Error& account, const Words& words) {
  if (words.account) return words.account(account);
  if (words.account_words && (!account.message.empty() || !account.key.empty())) return account;
  return keyed(account.kind, words.signed_out);
}

// [SECTION] Jobs

std::optional<Conflict> conflict_of(std::uint16_t status, const Json& body) {
  switch (status) {
    case 412: return Conflict::Newer;
    case 404: return Conflict::Gone;
    case 403: {
      const std::string* code = text_at(body, "code");
      if (code != nullptr && *code == "nur_ansehen") return Conflict::ViewOnly;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

plattform::Result<http::Response> Store::call(Konto& konto, std::string_view method, std::string_view path,
                                              const http::Headers& extra, const std::optional<std::string>& body) const {
  auto r = senden(konto, method, path, body, extra, max_time);
  if (!r) return tl::unexpected(r.error().key == UNREACHABLE ? unreachable(words) : signed_out(r.error(), words));
  return std::move(*r);
}

plattform::Result<std::vector<OrbelaFile>> Store::list(Konto& konto) const {
  auto r = call(konto, "GET", list_path(app), {}, std::nullopt);
  if (!r) return tl::unexpected(r.error());
  if (r->status != 200) return tl::unexpected(refusal(ErrorKind::Refused, *r, words));
  const Json j = Json::parse(r->body, nullptr, false);
  if (j.is_discarded()) return tl::unexpected(refusal(ErrorKind::Syntax, *r, words));
  std::vector<OrbelaFile> out;
  if (j.is_object())
    if (auto it = j.find("dateien"); it != j.end() && it->is_array())
      for (const Json& e : *it)
        if (auto f = OrbelaFile::from_json(e)) out.push_back(std::move(*f));
  return out;
}

plattform::Result<std::string> Store::open(Konto& konto, std::string_view id) const {
  auto r = call(konto, "GET", content_path(id), {}, std::nullopt);
  if (!r) return tl::unexpected(r.error());
  if (r->status != 200) return tl::unexpected(refusal(ErrorKind::Refused, *r, words));
  // No document is empty; an empty body is also what an answer beyond the size limit leaves.
  if (r->body.empty()) return tl::unexpected(refusal(ErrorKind::Shape, *r, words));
  return std::move(r->body);
}

plattform::Result<OrbelaFile> Store::create(Konto& konto, std::string_view name, const std::string& bytes) const {
  auto r = call(konto, "POST", new_file_path(app, name), OCTETS, bytes);
  if (!r) return tl::unexpected(r.error());
  if (!ok(r->status)) return tl::unexpected(refusal(ErrorKind::Refused, *r, words));
  if (auto f = entry_in(r->json())) return std::move(*f);
  return tl::unexpected(refusal(ErrorKind::Shape, *r, words));
}

Saved Store::save(Konto& konto, const Target& target, const std::string& bytes,
                  const std::optional<std::string>& copy_name) const {
  http::Headers h = OCTETS;
  if (target.check_version) h.emplace_back("If-Match", if_match(target.version));
  auto r = call(konto, "PUT", content_path(target.id), h, bytes);
  if (!r) return Saved{tl::unexpected(r.error())};
  const Json body = r->json();
  if (ok(r->status)) {
    if (auto f = entry_in(body)) return Saved{std::move(*f)};
    return Saved{tl::unexpected(refusal(ErrorKind::Shape, *r, words))};
  }
  auto conflict = conflict_of(r->status, body);
  if (!conflict) return Saved{tl::unexpected(refusal(ErrorKind::Refused, *r, words))};
  const std::uint64_t current = counter_at(body, "version").value_or(0);
  // The user's bytes are never dropped for a conflict: they go to a new file.
  if (copy_name) return Saved{create(konto, *copy_name, bytes), conflict, current};
  return Saved{tl::unexpected(keyed(ErrorKind::Refused, conflict_key(*conflict))), conflict, current};
}

Saved Store::put(Konto& konto, const std::optional<Target>& target, std::string_view name, const std::string& bytes,
                 const std::optional<std::string>& copy_name) const {
  if (!target) return Saved{create(konto, name, bytes)};
  return save(konto, *target, bytes, copy_name);
}

}  // namespace konto::dateien
