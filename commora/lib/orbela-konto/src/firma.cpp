// The company lookup: typed text checks, the request, its answer and keeping the choice.
#include "konto/firma.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "inner.h"
#include "konto/server.h"
#include "plattform/files.h"
#include "plattform/utf8.h"
#include "text.h"

namespace konto::firma {

std::optional<std::string> email(std::string_view typed) {
  std::string_view t = plattform::trim(typed);
  auto at = t.find('@');
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  std::string_view domain = t.substr(at + 1);
  if (domain.find('@') != std::string_view::npos || domain.find('.') == std::string_view::npos) return std::nullopt;
  std::size_t start = 0;
  while (true) {
    auto dot = domain.find('.', start);
    if ((dot == std::string_view::npos ? domain.size() : dot) == start) return std::nullopt;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (t.size() >= 255) return std::nullopt;
  if (!plattform::valid_utf8(t) || text::has_space(t) || text::without_controls(t) != t) return std::nullopt;
  if (t.find_first_of("\",;<>") != std::string_view::npos) return std::nullopt;
  return std::string(t);
}

std::optional<std::string> code(std::string_view typed) {
  std::string out;
  std::string_view t = typed;
  // Every white-space character goes, wherever it stands; trimming piecewise handles the
  // Unicode ones between the pieces too.
  std::size_t i = 0;
  while (i < t.size()) {
    std::string_view rest = t.substr(i);
    std::string_view trimmed = plattform::trim(rest);
    if (trimmed.data() != rest.data()) {
      i += static_cast<std::size_t>(trimmed.data() - rest.data());
      continue;
    }
    char c = t[i];
    if (plattform::ascii_space(c) || c == '-') { ++i; continue; }
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
    out += c;
    if (out.size() > 6) return std::nullopt;
    ++i;
  }
  if (out.size() != 6) return std::nullopt;
  return out;
}

}  // namespace konto::firma

namespace konto::firma {

namespace {
constexpr std::string_view LOG = "orbela_konto::firma";
constexpr std::size_t MAX_COMPANIES = 20;
constexpr std::size_t MAX_NAME = 120;

// The first `n` characters (not bytes) of a valid UTF-8 text.
std::string first_chars(const std::string& s, std::size_t n) {
  std::size_t i = 0, count = 0;
  while (i < s.size() && count < n) {
    std::size_t len = plattform::utf8_sequence(s, i);
    i += len ? len : 1;
    ++count;
  }
  return s.substr(0, i);
}
}  // namespace

plattform::Error error(plattform::ErrorKind kind) {
  using plattform::ErrorKind;
  std::string_view text = "That didn\u2019t work just now. Please try again in a few minutes.";
  switch (kind) {
    case ErrorKind::Invalid: text = "Please enter your e-mail address."; break;
    case ErrorKind::NotFound:
      text = "We don\u2019t know this e-mail address. Please check the spelling or ask your Orbela administration.";
      break;
    case ErrorKind::TooLarge: text = "Too many attempts. Please try again in a few minutes."; break;
    case ErrorKind::Offline: text = "No connection. Please check your internet connection."; break;
    case ErrorKind::Exists: text = "Please sign out first."; break;
    default: kind = ErrorKind::Unavailable; break;
  }
  return plattform::keyed_error(kind, text);
}

std::string_view failure_name(plattform::ErrorKind kind) {
  using plattform::ErrorKind;
  switch (kind) {
    case ErrorKind::Invalid: return "Invalid";
    case ErrorKind::NotFound: return "Unknown";
    case ErrorKind::TooLarge: return "TooMany";
    case ErrorKind::Offline: return "Offline";
    case ErrorKind::Exists: return "SignedIn";
    default: return "Unavailable";
  }
}

std::optional<Firma> one(const nlohmann::json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto o = entry.find("orbela");
  if (o == entry.end() || !o->is_string()) return std::nullopt;
  auto server = normalize_server(o->get<std::string>());
  if (!server || server->empty()) return std::nullopt;
  Firma f;
  f.server = *server;
  if (auto n = entry.find("name"); n != entry.end() && n->is_string()) {
    // Shown to the user: no control characters, at most 120 characters.
    std::string clean = text::without_controls(n->get<std::string>());
    f.name = first_chars(std::string(plattform::trim(clean)), MAX_NAME);
  }
  if (f.name.empty()) {
    auto sep = f.server.find("://");
    std::string rest = sep == std::string::npos ? f.server : f.server.substr(sep + 3);
    f.name = rest.substr(0, rest.find('/'));
  }
  if (auto c = entry.find("firmencode"); c != entry.end() && c->is_string()) f.code = code(c->get<std::string>()).value_or("");
  return f;
}

std::vector<Firma> decode(const nlohmann::json& value) {
  std::vector<const nlohmann::json*> entries;
  if (value.is_object()) {
    if (auto it = value.find("firmen"); it != value.end() && it->is_array()) {
      for (const auto& e : *it) entries.push_back(&e);
    } else if (value.contains("orbela")) {
      entries.push_back(&value);
    }
  }
  std::vector<Firma> out;
  for (const auto* e : entries) {
    if (out.size() >= MAX_COMPANIES) break;
    auto f = one(*e);
    if (!f) continue;
    bool seen = false;
    for (const auto& g : out) seen = seen || g.server == f->server;
    if (!seen) out.push_back(std::move(*f));
  }
  return out;
}

tl::expected<Found, plattform::Error> answer(const plattform::Result<http::Response>& answered) {
  if (!answered) return tl::unexpected(error(plattform::ErrorKind::Offline));
  const http::Response& r = *answered;
  switch (r.status) {
    case 400: return tl::unexpected(error(plattform::ErrorKind::Invalid));
    case 404: return tl::unexpected(error(plattform::ErrorKind::NotFound));
    case 429: return tl::unexpected(error(plattform::ErrorKind::TooLarge));
    case 200: break;
    default: return tl::unexpected(error(plattform::ErrorKind::Unavailable));
  }
  auto list = decode(r.json());
  if (list.empty()) return tl::unexpected(error(plattform::ErrorKind::NotFound));
  return Found{list.size() == 1 ? Found::Kind::One : Found::Kind::Many, std::move(list)};
}

tl::expected<Found, plattform::Error> lookup(std::string_view typed, const std::string& address,
                                       const std::string& user_agent) {
  auto value = email(typed);
  if (!value) value = code(typed);
  if (!value) return tl::unexpected(error(plattform::ErrorKind::Invalid));
  std::string body = nlohmann::json{{"email", *value}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto r = http::request("POST", address, {{"Content-Type", "application/json"}, {"Accept", "application/json"}}, body,
                         user_agent, 20);
  if (r && (r->status < 200 || r->status > 299)) log::info(LOG, "orbela: company lookup: {}", r->describe());
  return answer(r);
}

plattform::Result<void> save(const std::filesystem::path& dir, const Firma& firma) {
  nlohmann::json j = nlohmann::json::object();
  if (auto bytes = plattform::read_file(dir / "orbela.json", 16 << 20)) {
    auto old = nlohmann::json::parse(*bytes, nullptr, false);
    if (old.is_object()) j = std::move(old);
  }
  j["server"] = firma.server;
  j["firma"] = firma.name;
  if (firma.code.empty()) j.erase("firmencode");
  else j["firmencode"] = firma.code;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return plattform::fail_outside(plattform::kind_of_errno(ec.value()), dir.string() + ": " + ec.message());  // the system's words
  std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  return plattform::atomic_write(dir / "orbela.json", text);
}

}  // namespace konto::firma

namespace konto {

namespace {
constexpr std::string_view KONTO_LOG = "orbela_konto";
}

tl::expected<firma::Firma, plattform::Error> Inner::take_company(const firma::Firma& f) {
  if (auto saved = firma::save(dir, f); !saved) {
    log::warn(KONTO_LOG, "orbela: couldn't keep the company: {}", saved.error().message);
    return tl::unexpected(firma::error(plattform::ErrorKind::Unavailable));
  }
  log::info(KONTO_LOG, "orbela: the company's Orbela is {}", f.server);
  switch_to(Place{f.server, Origin{Origin::Kind::Company, f.code, f.name}});
  return f;
}

tl::expected<firma::Found, plattform::Error> Konto::use_email(std::string_view typed) {
  Inner& k = *inner_;
  {
    std::lock_guard lock(k.mutex);
    if (k.state.status.kind == Status::Kind::SignedIn) return tl::unexpected(firma::error(plattform::ErrorKind::Exists));
    abandon(k.state);
    k.state.quiet = false;
    k.state.status = Status{};
    k.state.looking_up = true;
    k.state.problem.reset();
    k.state.choices.clear();
    k.state.email_hint = firma::email(typed);
  }
  k.changed();
  std::string address;
  {
    std::lock_guard lock(k.lookup_mutex);
    address = k.lookup;
  }
  auto outcome = firma::lookup(typed, address, k.user_agent());
  if (outcome && outcome->kind == firma::Found::Kind::Many) {
    log::info(KONTO_LOG, "orbela: the address belongs to {} companies", outcome->firmen.size());
    std::lock_guard lock(k.mutex);
    k.state.choices = outcome->firmen;
  } else if (outcome) {
    if (auto taken = k.take_company(outcome->firmen.front()); !taken) outcome = tl::unexpected(taken.error());
  }
  {
    std::lock_guard lock(k.mutex);
    if (!outcome) k.state.problem = outcome.error().message;
    k.state.looking_up = false;
  }
  k.changed();
  return outcome;
}

tl::expected<firma::Firma, plattform::Error> Konto::choose_company(std::size_t index) {
  Inner& k = *inner_;
  std::optional<firma::Firma> choice;
  {
    std::lock_guard lock(k.mutex);
    if (k.state.status.kind == Status::Kind::SignedIn) return tl::unexpected(firma::error(plattform::ErrorKind::Exists));
    if (index < k.state.choices.size()) choice = k.state.choices[index];
    k.state.choices.clear();
    k.state.problem.reset();
  }
  tl::expected<firma::Firma, plattform::Error> result =
      choice ? k.take_company(*choice) : tl::unexpected(firma::error(plattform::ErrorKind::Unavailable));
  if (result) {
    k.changed();
    return result;
  }
  {
    std::lock_guard lock(k.mutex);
    k.state.problem = result.error().message;
  }
  k.changed();
  return result;
}

}  // namespace konto
