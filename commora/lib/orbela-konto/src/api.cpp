// Requests on the user's behalf: the access token added, one repeat after a refused token,
// and the assistant and sharing calls built on it.
#include "inner.h"
#include "konto/dateien.h"

namespace konto {

namespace {

std::string compact(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

bool ok(const http::Response& r) { return r.status >= 200 && r.status <= 299; }

// A text member of a JSON object, exactly as sent.
std::optional<std::string> text_at(const nlohmann::json& j, const char* key) {
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A path the bearer token may go to: "/api/…", no "." or ".." segment (also encoded, also
// inside an encoded id), no fragment, no second "?", no blank or control character.
bool api_path(std::string_view path) {
  if (path.rfind("/api/", 0) != 0) return false;
  auto q = path.find('?');
  std::string_view route = path.substr(0, q);
  if (q != std::string_view::npos && path.find('?', q + 1) != std::string_view::npos) return false;
  for (char c : path)
    if (c == '#' || static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '\\') return false;
  std::size_t start = 1;
  while (start <= route.size()) {
    auto slash = route.find('/', start);
    // Also as a server that decodes before routing would see it.
    std::string seg = http::decode(route.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    std::size_t b = 0;
    while (b <= seg.size()) {
      auto e = seg.find_first_of("/\\", b);
      std::string piece = seg.substr(b, e == std::string::npos ? std::string::npos : e - b);
      if (piece == "." || piece == "..") return false;
      if (e == std::string::npos) break;
      b = e + 1;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

}  // namespace

tl::expected<http::Response, Error> Konto::mit_token(std::string_view method, std::string_view path,
                                                     const std::optional<std::string>& body, std::uint32_t max_time) {
  http::Headers h{{"Accept", "application/json"}};
  if (body) h.emplace_back("Content-Type", "application/json");
  return dateien::senden(*this, method, path, body, h, max_time);
}

tl::expected<bool, Error> Konto::ki_an() {
  auto r = mit_token("GET", "/api/tarvolo/ki", std::nullopt, 20);
  if (!r) return tl::unexpected(r.error());
  if (r->status == 403 || r->status == 404) return false;
  if (ok(*r)) {
    auto j = r->json();
    return j.is_object() && j.contains("an") && j["an"].is_boolean() && j["an"].get<bool>();
  }
  return plattform::fail_outside(ErrorKind::Offline, r->describe());  // the service's own answer
}

tl::expected<nlohmann::json, Error> Konto::ki_runde(const nlohmann::json& request) {
  auto r = mit_token("POST", "/api/tarvolo/ki", compact(request), 200);
  if (!r) return tl::unexpected(r.error());
  if (ok(*r)) return r->json();
  auto message = text_at(r->json(), "error");
  if (!message) message = r->message();
  if (message) return plattform::fail_outside(ErrorKind::Refused, *message);
  return plattform::fail_outside(ErrorKind::Offline, r->describe());  // the service's own answer
}

tl::expected<nlohmann::json, Error> Konto::api_json(std::string_view method, std::string_view path,
                                                    const std::optional<nlohmann::json>& body) {
  if (!api_path(path)) return plattform::fail_keyed(ErrorKind::Invalid, "Orbela has no such address.");
  std::optional<std::string> bytes;
  if (body) bytes = compact(*body);
  auto r = mit_token(method, path, bytes, 30);
  if (!r) {
    if (r.error().kind == ErrorKind::SignedOut)
      return plattform::fail_keyed(ErrorKind::SignedOut, "Please sign in to Orbela again.");
    if (r.error().key == dateien::UNREACHABLE) return plattform::fail_keyed(ErrorKind::Offline, "No connection to Orbela.");
    return tl::unexpected(r.error());
  }
  if (ok(*r)) return r->json();
  auto j = r->json();
  std::string code = text_at(j, "code").value_or("");
  auto message = text_at(j, "error");
  if (!message) message = r->message();
  // An Orbela without the service: it names its missing app session, or knows no such route.
  const ErrorKind kind = code == "app_sitzung" || (code.empty() && r->status == 404) ? ErrorKind::NotFound
                                                                                    : ErrorKind::Refused;
  if (message) return plattform::fail_outside(kind, *message);  // the service's own words
  return plattform::fail_keyed(kind, "Orbela: {}", {std::to_string(r->status)});
}

}  // namespace konto
