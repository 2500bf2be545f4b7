// The service client's way to the Orbela service: one HTTP agent per thread over libcurl,
// the encoding of values in paths, and the service's own failure sentences.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "plattform/result.h"

namespace postiva::orbela {

// Answers are read whole into memory, never more than this.
inline constexpr std::size_t MAX_ANSWER = std::size_t{64} << 20;

// The fixed sentences of the connection (rows of backend::sentence_rows, which words them).
inline constexpr std::string_view SIGN_IN_REFUSED =
    "Orbela hat die Anmeldung nicht angenommen. Bitte versuchen Sie es erneut.";
inline constexpr std::string_view NOT_AVAILABLE = "Orbela ist gerade nicht verfügbar.";
inline constexpr std::string_view DID_NOT_WORK =
    "Das hat gerade nicht geklappt. Bitte versuchen Sie es später erneut.";
inline constexpr std::string_view NOT_REACHABLE = "Orbela ist gerade nicht erreichbar.";
inline constexpr std::string_view TOO_SLOW = "Orbela hat nicht rechtzeitig geantwortet.";
inline constexpr std::string_view UNEXPECTED = "Orbela hat unerwartet geantwortet.";
inline constexpr std::string_view TOO_LARGE = "Die Antwort von Orbela ist zu groß.";
inline constexpr std::string_view CONNECTION_FAILED = "Die Verbindung zu Orbela ist fehlgeschlagen.";
inline constexpr std::string_view NOT_SECURE = "Orbela braucht eine sichere Adresse (https).";

// One request as an agent sends it. `headers` are whole lines ("Name: value").
struct Request {
  std::string method = "GET";  // GET, POST, PUT, PATCH or DELETE
  std::string url;
  std::vector<std::string> headers;
  std::optional<std::string> body;  // sent as it stands; none for a request without body
  // An answer over MAX_ANSWER keeps its first MAX_ANSWER bytes, marked cut, instead of failing.
  bool partial = false;
};

// An answer read whole: the status and at most MAX_ANSWER bytes of body.
struct Answer {
  std::uint16_t status = 0;
  std::string body;
  bool cut = false;  // a partial request's answer that was longer than MAX_ANSWER
};

// The items of the array under `key` of a JSON object that a cut answer holds whole, in order;
// the item the cut fell into and all after it are left out.
std::vector<nlohmann::json> whole_items(std::string_view cut_body, std::string_view key);

// Why an agent got no answer, as the kit's error: Offline when the connection failed, the
// host name is unknown or input or output on the connection failed; Timeout when connecting
// or the whole request took too long, or when the transfer made no progress (fewer than
// STALL_BYTES in the stall limit); Failed for anything else (TLS, a broken answer, an answer
// over the limit, a refused address), in the client's own words, never the HTTP library's.

// Progress is this many bytes moved either way; less within the stall limit gives up.
inline constexpr std::size_t STALL_BYTES = 1024;

// An HTTP agent: libcurl with the client's settings, keeping its connections open between
// requests. Used by one thread at a time; every client copy has its own.
class Agent {
 public:
  explicit Agent(std::string user_agent);
  ~Agent();
  Agent(const Agent&) = delete;
  Agent& operator=(const Agent&) = delete;
  Agent(Agent&& other) noexcept;
  Agent& operator=(Agent&& other) noexcept;

  // Sends one request and reads the whole answer. No redirect is followed, and a request with
  // an "Authorization" header goes only to https addresses (plain http only on loopback).
  plattform::Result<Answer> perform(const Request& request);

  const std::string& user_agent() const { return user_agent_; }

 private:
  void* handle_ = nullptr;  // CURL*
  std::string user_agent_;
};

// A libcurl result code (with its error buffer, may be null) as the failure it means.
plattform::Error transport_failure(int curl_code, const char* detail);

// Whether a request carrying the sign-in may go to `url`: https, or http to this computer.
bool may_carry_token(std::string_view url);

// Every byte but A-Z, a-z and 0-9 as "%" and two upper-case hexadecimal digits.
std::string encode(std::string_view value);

// The service's own sentence in an answer: the first of "error", "msg", "message" that holds
// a text; an empty text gives none.
std::optional<std::string> sentence(const nlohmann::json& answer);

// The answer bytes as JSON; none when they are not one JSON value (depth-limited, so a
// hostile answer cannot exhaust the stack).
std::optional<nlohmann::json> read_json(std::string_view bytes);

// A JSON value as the client sends it: pretty-printed, two spaces per level, keys in
// ascending byte order; null is sent as {}.
std::string json_body(const nlohmann::json& value);

// Requests given up by every agent so far because they made no progress. Test hook.
std::size_t stalled_requests();

// Settings of every agent, for tests: the authority to trust besides the system's (empty:
// the system's alone) and the time limits (zero: 10 s to connect, 80 s for a request, 20 s
// without progress).
namespace test_hooks {
void set_ca_file(std::filesystem::path file);
void set_limits(std::chrono::milliseconds connect, std::chrono::milliseconds whole);
void set_stall_limit(std::chrono::milliseconds stall);
std::filesystem::path ca_file();
}  // namespace test_hooks

}  // namespace postiva::orbela
