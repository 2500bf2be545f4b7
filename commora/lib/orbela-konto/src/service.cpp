// Requests to the account server without the user's token, the service's public client
// key, and what an answer that did not come or came with a server failure means.
#include "inner.h"

namespace konto {

namespace {
constexpr std::string_view SERVICE_LOG = "orbela_konto";
constexpr const char* UNAVAILABLE = "Orbela isn't available right now. Please try again in a few minutes.";
}  // namespace

plattform::Result<http::Response> Inner::request(std::string_view method, std::string_view path, http::Headers headers,
                              const std::optional<nlohmann::json>& body, std::uint32_t max_time) {
  std::optional<std::string> bytes;
  if (body) {
    bytes = body->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    headers.emplace_back("Content-Type", "application/json");
  }
  return http::request(method, server() + std::string(path), headers, bytes, user_agent(), max_time);
}

tl::expected<std::string, Error> Inner::anon_key() {
  {
    std::lock_guard lock(mutex);
    if (state.anon_key) return *state.anon_key;
  }
  auto r = request("GET", "/api/konto-konfig", {}, std::nullopt, 30);
  if (!r || r->status < 200 || r->status > 299) return tl::unexpected(offline(r));
  auto j = r->json();
  if (j.is_object()) {
    auto it = j.find("anonKey");
    if (it != j.end() && it->is_string() && !it->get_ref<const std::string&>().empty()) {
      std::lock_guard lock(mutex);
      state.anon_key = it->get<std::string>();
      return *state.anon_key;
    }
  }
  log::warn(SERVICE_LOG, "orbela: {} sent no account key; is it an Orbela server?", server());
  return plattform::fail_keyed(ErrorKind::Offline, UNAVAILABLE);
}

Error Inner::offline(const plattform::Result<http::Response>& r) {
  if (r) {
    log::warn(SERVICE_LOG, "orbela: {}", r->describe());
    return plattform::keyed_error(ErrorKind::Offline, UNAVAILABLE);
  }
  return plattform::keyed_error(ErrorKind::Offline, "Orbela can't be reached. Check the internet connection.");
}

}  // namespace konto
