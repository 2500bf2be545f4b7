#include "konto/dateien.h"

namespace konto::dateien {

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
  http::Response r = send(*token);
  if (r.status != 401) return r;
  konto.token_rejected(*token);
  auto again = konto.access_token();
  if (!again) return tl::unexpected(again.error());
  return send(*again);
}

std::string if_match(std::uint64_t version) { return "\"v" + std::to_string(version) + "\""; }

std::string content_path(std::string_view id) { return "/api/dateien/" + http::encode(id) + "/inhalt"; }

std::string new_file_path(std::string_view app, std::string_view name) {
  return "/api/dateien?app=" + std::string(app) + "&name=" + http::encode(name);
}

}  // namespace konto::dateien
