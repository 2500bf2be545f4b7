// Every HTTP request of the account client: one blocking call that hands the request to the
// system's curl through a private configuration file, and readers of the answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "plattform/result.h"

namespace konto::http {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Response {
  std::uint16_t status = 0;
  std::string body;

  // The body as JSON; null when it is empty or not JSON.
  nlohmann::json json() const;
  // The first of "message", "msg", "error_description" that holds a non-blank text.
  std::optional<std::string> message() const;
  // "HTTP {status} {code}: {message}" for logs and error texts.
  std::string describe() const;
};

// One request through curl. A request that got no answer fails as Offline with the reason
// (also logged, with the URL cut before its query); every answer that came, whatever its
// status, is a Response.
plattform::Result<Response> request(std::string_view method, std::string_view url, const Headers& headers,
                 const std::optional<std::string>& body, std::string_view user_agent,
                 std::uint32_t max_time);

// What a transfer that ended without an answer was, from curl's code (the library's result
// code and the command's exit status are the same numbers): Offline (no connection, or it
// broke off), Timeout, TooLarge (the answer over the size limit) or Failed (anything else).
// `request` reports each of them as Offline: to its callers every one is no answer.
plattform::ErrorKind transfer_failure(int curl_code);

// Which bytes percent-encoding leaves as they are.
enum class Keep : std::uint8_t {
  Unreserved,  // A-Z a-z 0-9 - . _ ~
  Alnum,       // A-Z a-z 0-9 only
};
// Percent-encoding of every other byte (upper-case hex digits).
std::string encode(std::string_view text, Keep keep = Keep::Unreserved);
// "%" and two hex digits become the byte; everything else, "+" included, stays. Invalid
// UTF-8 in the result becomes U+FFFD.
std::string decode(std::string_view text);

// A configuration value in double quotes: tabs and line breaks become blanks, quotes and
// backslashes are escaped, so that no value can start a further line.
std::string quote(std::string_view text);

// The URL up to its query or fragment, for logs.
std::string loggable(std::string_view url);

// "/usr/bin/curl" when it is a regular file, else "curl" from the search path.
std::string curl();

namespace test_hooks {
// Adds a "cacert" line so that curl trusts a test's own authority; empty removes it.
void set_ca_file(std::filesystem::path file);
}  // namespace test_hooks

}  // namespace konto::http
