// The canonical service address and the choice of service from environment and settings.
#include "konto/server.h"

#include <cstdlib>

#include "konto/firma.h"
#include "plattform/files.h"
#include "plattform/utf8.h"
#include "text.h"

#include <nlohmann/json.hpp>

namespace konto {

namespace {

constexpr std::string_view LOG = "orbela_konto";

bool host_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}
bool path_char(char c) { return host_char(c) || c == '_' || c == '~'; }

std::optional<std::string> env_utf8(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !plattform::valid_utf8(v)) return std::nullopt;
  return std::string(v);
}

// A JSON string quoted with escapes, as the log shows candidates.
std::string quoted(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

plattform::Result<std::string> normalize_server(std::string_view typed) {
  std::string_view t = plattform::trim(typed);
  while (!t.empty() && t.back() == '/') t.remove_suffix(1);
  std::string full = t.find("://") == std::string_view::npos ? "https://" + std::string(t) : std::string(t);
  auto sep = full.find("://");
  std::string scheme = full.substr(0, sep);
  std::string rest = full.substr(sep + 3);
  auto slash = rest.find('/');
  std::string authority = rest.substr(0, slash);
  std::optional<std::string> path;
  if (slash != std::string::npos) path = rest.substr(slash + 1);
  const auto invalid = plattform::fail_keyed(plattform::ErrorKind::Invalid, "Enter just the Orbela address, e.g. {}", {std::string(DEFAULT_SERVER)});

  auto colon = authority.find(':');
  std::string host = text::lower_ascii(authority.substr(0, colon));
  if (colon != std::string::npos) {
    std::string port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return invalid;
    for (char c : port) if (c < '0' || c > '9') return invalid;
  }
  if (host.empty()) return invalid;
  for (char c : host) if (!host_char(c)) return invalid;
  if (path) {
    std::size_t start = 0;
    while (true) {
      auto end = path->find('/', start);
      std::string seg = path->substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (seg.empty() || seg == "." || seg == "..") return invalid;
      for (char c : seg) if (!path_char(c)) return invalid;
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  for (char c : rest)
    if (c == ' ' || c == '"' || c == '#' || c == '\'' || c == '?' || c == '@' || c == '\\') return invalid;

  scheme = text::lower_ascii(scheme);
  std::string out = scheme + "://" + text::lower_ascii(authority);
  if (path) out += "/" + *path;
  if (scheme == "https") return out;
  if (scheme == "http") {
    if (host == "localhost" || host == "127.0.0.1") return out;
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "Orbela needs a secure (https) address");
  }
  return plattform::fail_keyed(plattform::ErrorKind::Invalid, "Enter the Orbela address, e.g. {}", {std::string(DEFAULT_SERVER)});
}

Place setting(const std::filesystem::path& dir, const std::optional<std::string>& fixed) {
  nlohmann::json file = nlohmann::json::object();
  if (auto bytes = plattform::read_file(dir / "orbela.json", 1 << 20)) {
    auto j = nlohmann::json::parse(*bytes, nullptr, false);
    if (j.is_object()) file = std::move(j);
  }
  auto text_of = [&](const char* key) -> std::optional<std::string> {
    auto it = file.find(key);
    if (it == file.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  enum class From { Env, File, Fixed };
  std::pair<std::optional<std::string>, From> candidates[] = {
      {env_utf8("ORBELA_SERVER"), From::Env}, {text_of("server"), From::File}, {fixed, From::Fixed}};
  for (const auto& [value, from] : candidates) {
    if (!value || text::blank(*value)) continue;
    auto server = normalize_server(*value);
    if (!server) {
      log::warn(LOG, "orbela: ignoring the server {}: {}", quoted(*value), server.error().message);
      continue;
    }
    Place place{*server, Origin{}};
    if (from == From::File) {
      std::string code = firma::code(text_of("firmencode").value_or("")).value_or("");
      std::string name(plattform::trim(text_of("firma").value_or("")));
      if (!code.empty() || !name.empty())
        place.origin = Origin{Origin::Kind::Company, code, name};
    }
    return place;
  }
  return Place{std::string(DEFAULT_SERVER), std::nullopt};
}

std::optional<std::string> lookup_address(const char* leitstand, const char* server) {
  static constexpr std::string_view PATH = "/api/app/firma-suchen";
  auto with_path = [](const std::string& base) {
    return base.size() >= PATH.size() && base.compare(base.size() - PATH.size(), PATH.size(), PATH) == 0
               ? base
               : base + std::string(PATH);
  };
  if (leitstand && *leitstand) {
    auto base = normalize_server(leitstand);
    if (base) return with_path(*base);
    log::warn(LOG, "orbela: ignoring ORBELA_LEITSTAND: {}", base.error().message);
  }
  if (server && plattform::valid_utf8(server) && !text::blank(server)) {
    if (auto base = normalize_server(server)) return *base + std::string(PATH);
  }
  return std::nullopt;
}

}  // namespace konto
