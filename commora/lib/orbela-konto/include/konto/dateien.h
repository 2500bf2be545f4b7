// The file store as every program speaks it: one authorised request with a single retry
// after a refused token, and the addresses and headers of a file's content.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "konto/http.h"
#include "konto/konto.h"

namespace konto::dateien {

// The request with the account's token after "Authorization", then `extra` in order. A 401
// makes the account forget that token, and the request goes once more with a fresh one; a
// second 401 comes back as it is. A failure only when no token could be had. Blocking.
tl::expected<http::Response, plattform::Error> senden(Konto& konto, std::string_view method, std::string_view path,
                                                     const std::optional<std::string>& body,
                                                     const http::Headers& extra, std::uint32_t max_time);

constexpr bool ok(std::uint16_t status) { return status >= 200 && status <= 299; }

// The version precondition of an update: "v7" in double quotes.
std::string if_match(std::uint64_t version);
// "/api/dateien/<id>/inhalt"; the id percent-encoded, so that it stays one path segment.
std::string content_path(std::string_view id);
// "/api/dateien?app=<app>&name=<name>" with the name percent-encoded.
std::string new_file_path(std::string_view app, std::string_view name);

}  // namespace konto::dateien
