// The agent over libcurl and the request functions every operation of the client goes through.
#include "postiva/engine/orbela/connection.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "postiva/engine/orbela/client.h"
#include "konto/http.h"
#include "plattform/log.h"
#include "plattform/json.h"

namespace postiva::orbela {

namespace {

constexpr std::string_view CONNECTION_LOG = "postiva_engine::orbela";
// Deeper answers are not what the service sends; the limit keeps parsing off the stack's edge.
constexpr std::size_t ANSWER_DEPTH = 128;

// Never destroyed: detached worker threads may still read them while the program exits.
std::mutex& settings_mutex = *new std::mutex;
std::filesystem::path& settings_ca = *new std::filesystem::path;
std::atomic<long> connect_limit_ms{0};
std::atomic<long> request_limit_ms{0};
std::atomic<long> stall_limit_ms{0};
std::atomic<std::size_t> stalled_count{0};
// Under the reader's 90 seconds, however the service behaves.
constexpr long WHOLE_LIMIT_MS = 80'000;
constexpr long STALL_LIMIT_MS = 20'000;

void curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string body;
  bool over = false;
  bool keep = false;  // over the limit: keep what fits
};

// The last time the transfer moved STALL_BYTES further; a request that does not within the
// stall limit (silent, headers only, a byte at a time) is given up.
struct Progress {
  std::chrono::steady_clock::time_point mark;
  curl_off_t moved = 0;
  std::chrono::milliseconds limit{STALL_LIMIT_MS};
  bool stalled = false;
};

int watch_progress(void* user, curl_off_t down_total, curl_off_t down_now, curl_off_t up_total, curl_off_t up_now) {
  (void)down_total;
  (void)up_total;
  auto* p = static_cast<Progress*>(user);
  const auto now = std::chrono::steady_clock::now();
  const curl_off_t moved = down_now + up_now;
  if (moved >= p->moved + static_cast<curl_off_t>(STALL_BYTES)) {
    p->moved = moved;
    p->mark = now;
    return 0;
  }
  if (now - p->mark < p->limit) return 0;
  p->stalled = true;
  return 1;  // aborts the transfer
}

std::size_t take_bytes(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  std::size_t n = size * count;
  if (sink->body.size() + n > MAX_ANSWER) {
    if (sink->keep) sink->body.append(data, MAX_ANSWER - sink->body.size());
    sink->over = true;
    return 0;  // stops the transfer
  }
  sink->body.append(data, n);
  return n;
}

std::string one_line(std::string text) {
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The same failure, told apart by another kind.
plattform::Error as(plattform::ErrorKind kind, plattform::Error e) {
  e.kind = kind;
  return e;
}

plattform::Error transport_of(CURLcode code, const char* detail) {
  using K = plattform::ErrorKind;
  switch (konto::http::transfer_failure(static_cast<int>(code))) {
    case K::Offline: return as(K::Offline, backend::unavailable(std::string(NOT_REACHABLE)));
    case K::Timeout: return as(K::Timeout, backend::unavailable(std::string(TOO_SLOW)));
    case K::TooLarge: return as(K::Failed, backend::failed(std::string(TOO_LARGE)));
    default: {
      // The HTTP library's own English words go to the log only.
      const std::string text = detail && *detail ? detail : curl_easy_strerror(code);
      plattform::log::warn(CONNECTION_LOG, "orbela: {}", one_line(text));
      return as(K::Failed, backend::failed(std::string(CONNECTION_FAILED)));
    }
  }
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool is_authorization(std::string_view header) {
  constexpr std::string_view NAME = "authorization:";
  return header.size() >= NAME.size() && lower(header.substr(0, NAME.size())) == NAME;
}

const nlohmann::json& null_as_empty(const nlohmann::json& value) {
  static const nlohmann::json EMPTY = nlohmann::json::object();
  return value.is_null() ? EMPTY : value;
}

}  // namespace

// [SECTION] Agent

Agent::Agent(std::string user_agent) : user_agent_(std::move(user_agent)) {
  curl_once();
  handle_ = curl_easy_init();
}

Agent::~Agent() {
  if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

Agent::Agent(Agent&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), user_agent_(std::move(other.user_agent_)) {}

Agent& Agent::operator=(Agent&& other) noexcept {
  if (this != &other) {
    if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
    handle_ = std::exchange(other.handle_, nullptr);
    user_agent_ = std::move(other.user_agent_);
  }
  return *this;
}

plattform::Result<Answer> Agent::perform(const Request& request) {
  auto* curl = static_cast<CURL*>(handle_);
  if (!curl) {
    plattform::log::warn(CONNECTION_LOG, "orbela: libcurl could not be started");
    return tl::unexpected(backend::failed(std::string(CONNECTION_FAILED)));
  }
  bool signed_in = std::any_of(request.headers.begin(), request.headers.end(),
                               [](const std::string& h) { return is_authorization(h); });
  if (signed_in && !may_carry_token(request.url)) {
    plattform::log::warn(CONNECTION_LOG, "orbela: refused to send the sign-in to a non-https address");
    return tl::unexpected(backend::failed(std::string(NOT_SECURE)));
  }

  // Reset keeps the connection pool; every option is set again below.
  curl_easy_reset(curl);
  char detail[CURL_ERROR_SIZE] = {};
  Sink sink;
  sink.keep = request.partial;
  curl_slist* headers = nullptr;
  for (const auto& h : request.headers) headers = curl_slist_append(headers, h.c_str());
  // No "100 continue" round trip before large bodies.
  headers = curl_slist_append(headers, "Expect:");

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &take_bytes);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (!request.partial) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_ANSWER));
  long connect_ms = connect_limit_ms.load();
  long whole_ms = request_limit_ms.load();
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connect_ms > 0 ? connect_ms : 10'000L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, whole_ms > 0 ? whole_ms : WHOLE_LIMIT_MS);
  Progress progress;
  progress.mark = std::chrono::steady_clock::now();
  if (const long stall_ms = stall_limit_ms.load(); stall_ms > 0) progress.limit = std::chrono::milliseconds(stall_ms);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &watch_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
  {
    std::lock_guard lock(settings_mutex);
    if (!settings_ca.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings_ca.c_str());
  }
  if (request.method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    if (request.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // libcurl reads the body during perform: it must be the request's own bytes.
    static const char NO_BODY[] = "";
    const char* data = request.body ? request.body->data() : NO_BODY;
    std::size_t size = request.body ? request.body->size() : 0;
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(size));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, data);
  }

  CURLcode code = curl_easy_perform(curl);
  curl_slist_free_all(headers);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
  const bool kept = sink.over && sink.keep && code == CURLE_WRITE_ERROR;
  if (kept) code = CURLE_OK;
  else if (sink.over) code = CURLE_FILESIZE_EXCEEDED;
  if (progress.stalled) {
    code = CURLE_OPERATION_TIMEDOUT;
    stalled_count.fetch_add(1);
  }
  if (code != CURLE_OK) {
    plattform::Error failure = transport_of(code, sink.over ? nullptr : detail);
    // The address without its query: values in it are the user's (search texts, ids).
    std::string_view url = request.url;
    plattform::log::warn(CONNECTION_LOG, "orbela: {} {}: {}", request.method, url.substr(0, url.find_first_of("?#")),
              failure.message);
    return tl::unexpected(std::move(failure));
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return Answer{static_cast<std::uint16_t>(std::clamp(status, 0L, 65535L)), std::move(sink.body), kept};
}

std::vector<nlohmann::json> whole_items(std::string_view body, std::string_view key) {
  std::vector<nlohmann::json> out;
  const std::string quoted = "\"" + std::string(key) + "\"";
  std::size_t at = body.find(quoted);
  if (at == std::string_view::npos) return out;
  at = body.find_first_not_of(" \t\r\n", at + quoted.size());
  if (at == std::string_view::npos || body[at] != ':') return out;
  at = body.find_first_not_of(" \t\r\n", at + 1);
  if (at == std::string_view::npos || body[at] != '[') return out;
  ++at;
  // Each item from its first byte to the comma or bracket after it at depth 0, strings skipped.
  while (at < body.size()) {
    at = body.find_first_not_of(" \t\r\n,", at);
    if (at == std::string_view::npos || body[at] == ']') break;
    const std::size_t from = at;
    std::size_t depth = 0;
    bool in_text = false, done = false;
    for (; at < body.size(); ++at) {
      const char c = body[at];
      if (in_text) {
        if (c == '\\') ++at;
        else if (c == '"') in_text = false;
        continue;
      }
      if (c == '"') in_text = true;
      else if (c == '{' || c == '[') ++depth;
      else if (c == '}' || c == ']') {
        if (depth == 0) {
          done = true;
          break;
        }
        if (--depth == 0) {
          ++at;
          done = true;
          break;
        }
      } else if (c == ',' && depth == 0) {
        done = true;
        break;
      }
    }
    if (!done || in_text) break;  // the cut fell into this item
    auto item = read_json(body.substr(from, at - from));
    if (!item) break;
    out.push_back(std::move(*item));
  }
  return out;
}

plattform::Error transport_failure(int curl_code, const char* detail) {
  return transport_of(static_cast<CURLcode>(curl_code), detail);
}

bool may_carry_token(std::string_view url) {
  std::string u = lower(url);
  if (u.starts_with("https://")) return true;
  if (!u.starts_with("http://")) return false;
  std::string_view rest = std::string_view(u).substr(7);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  if (host.starts_with("[")) {
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

std::string encode(std::string_view value) { return konto::http::encode(value, konto::http::Keep::Alnum); }

std::optional<std::string> sentence(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  for (const char* key : {"error", "msg", "message"}) {
    auto it = answer.find(key);
    if (it == answer.end() || !it->is_string()) continue;
    const auto& text = it->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    return text;
  }
  return std::nullopt;
}

std::optional<nlohmann::json> read_json(std::string_view bytes) {
  // One broken character costs that character, never the whole answer.
  const std::optional<std::string> mended = plattform::mend_json_text(bytes);
  auto parsed = plattform::parse_strict_json(mended ? std::string_view(*mended) : bytes, ANSWER_DEPTH);
  if (!parsed) return std::nullopt;
  return std::move(*parsed);
}

std::string json_body(const nlohmann::json& value) {
  // Keys come out in ascending byte order: the library's objects are ordered maps over std::string.
  return null_as_empty(value).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::size_t stalled_requests() { return stalled_count.load(); }

namespace test_hooks {
void set_stall_limit(std::chrono::milliseconds stall) { stall_limit_ms = static_cast<long>(stall.count()); }
void set_ca_file(std::filesystem::path file) {
  std::lock_guard lock(settings_mutex);
  settings_ca = std::move(file);
}
void set_limits(std::chrono::milliseconds connect, std::chrono::milliseconds whole) {
  connect_limit_ms = static_cast<long>(connect.count());
  request_limit_ms = static_cast<long>(whole.count());
}
std::filesystem::path ca_file() {
  std::lock_guard lock(settings_mutex);
  return settings_ca;
}
}  // namespace test_hooks

// [SECTION] The client's request functions

OrbelaBackend::OrbelaBackend(konto::Konto konto) : agent_(konto.user_agent()), konto_(std::move(konto)) {}

OrbelaBackend::~OrbelaBackend() = default;

std::string OrbelaBackend::address(std::string_view path) const { return konto_.server() + std::string(path); }

namespace {

// The account's own words (and their key) stay; only the kind becomes the backend's.
backend::Error account_failure(const plattform::Error& e) {
  switch (e.kind) {
    case plattform::ErrorKind::SignedOut: return backend::expired();
    case plattform::ErrorKind::Offline: return as(backend::ErrorKind::Unavailable, e);
    default:
      if (e.message.empty() && e.key.empty()) return backend::failed(std::string(DID_NOT_WORK));
      return as(backend::ErrorKind::Failed, e);
  }
}

}  // namespace

backend::Error account_failure_of(const plattform::Error& failure) { return account_failure(failure); }

backend::Result<Answer> OrbelaBackend::call(const Step& step) {
  auto token = konto_.access_token();
  if (!token) return backend::fail(account_failure(token.error()));
  auto first = step(agent_, "Bearer " + *token);
  if (!first) return backend::fail(offline(first.error()));
  if (first->status != 401) return std::move(*first);

  // The token was refused: the account renews it once, and the second answer stands.
  konto_.token_rejected(*token);
  auto renewed = konto_.access_token();
  if (!renewed) return backend::fail(account_failure(renewed.error()));
  auto second = step(agent_, "Bearer " + *renewed);
  if (!second) return backend::fail(offline(second.error()));
  return std::move(*second);
}

backend::Result<void> OrbelaBackend::check(std::uint16_t status, std::string_view body) {
  if (status >= 200 && status <= 299) return {};
  nlohmann::json answer = read_json(body).value_or(nullptr);
  if (status == 401) return backend::fail(backend::failed(std::string(SIGN_IN_REFUSED)));
  if (status == 404) return backend::fail(backend::not_found());
  auto said = sentence(answer);
  if (status == 502 || status == 503 || status == 504)
    return backend::fail(backend::unavailable(said.value_or(std::string(NOT_AVAILABLE))));
  return backend::fail(backend::failed(said.value_or(std::string(DID_NOT_WORK))));
}

backend::Error OrbelaBackend::offline(const plattform::Error& failure) {
  switch (failure.kind) {
    case plattform::ErrorKind::Offline: return backend::unavailable(std::string(NOT_REACHABLE));
    case plattform::ErrorKind::Timeout: return backend::unavailable(std::string(TOO_SLOW));
    default: break;
  }
  return as(backend::ErrorKind::Unavailable, failure);
}

backend::Result<backend::Bytes> OrbelaBackend::bytes(std::string_view path) {
  std::string url = address(path);
  auto answer = call([&](Agent& agent, const std::string& authorization) {
    return agent.perform(Request{"GET", url, {"Authorization: " + authorization}, std::nullopt});
  });
  if (!answer) return backend::fail(answer.error());
  if (auto ok = check(answer->status, answer->body); !ok) return backend::fail(ok.error());
  return backend::Bytes(answer->body.begin(), answer->body.end());
}

backend::Result<nlohmann::json> OrbelaBackend::get(std::string_view path) {
  std::string url = address(path);
  auto answer = call([&](Agent& agent, const std::string& authorization) {
    return agent.perform(Request{"GET", url, {"Authorization: " + authorization}, std::nullopt});
  });
  if (!answer) return backend::fail(answer.error());
  if (auto ok = check(answer->status, answer->body); !ok) return backend::fail(ok.error());
  auto value = read_json(answer->body);
  if (!value) return backend::fail(backend::failed(std::string(UNEXPECTED)));
  return std::move(*value);
}

backend::Result<nlohmann::json> OrbelaBackend::send_json(std::string_view method, std::string_view path,
                                                         const nlohmann::json& value) {
  std::string verb = method == "DELETE" || method == "PATCH" || method == "PUT" ? std::string(method) : "POST";
  std::string url = address(path);
  // Never logged: some bodies carry passwords.
  std::string body = json_body(value);
  auto answer = call([&](Agent& agent, const std::string& authorization) {
    return agent.perform(Request{verb, url,
                                 {"Authorization: " + authorization, "Content-Type: application/json; charset=utf-8"},
                                 body});
  });
  if (!answer) return backend::fail(answer.error());
  if (auto ok = check(answer->status, answer->body); !ok) return backend::fail(ok.error());
  return read_json(answer->body).value_or(nullptr);
}

std::unique_ptr<backend::Backend> OrbelaBackend::fork() { return std::make_unique<OrbelaBackend>(konto_); }

}  // namespace postiva::orbela
