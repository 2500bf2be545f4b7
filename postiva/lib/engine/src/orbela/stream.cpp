// The news stream: one GET held open on a libcurl multi handle and read as lines on demand,
// so `wait` pulls one line at a time and returns at the first news or keep-alive.
#include "postiva/engine/orbela/stream.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

#include "postiva/engine/orbela/client.h"
#include "postiva/engine/orbela/wire.h"
#include "plattform/log.h"
#include "plattform/utf8.h"

namespace postiva::orbela {

namespace {

using json = nlohmann::json;
using StreamClock = std::chrono::steady_clock;

constexpr std::string_view STREAM_LOG = "postiva_engine::orbela";
// A stream that ends sooner than this after it opened counts as ending at once.
constexpr auto STREAM_QUICK_END = std::chrono::seconds(10);
constexpr auto STREAM_MAX_PAUSE = std::chrono::milliseconds(30'000);
// Lines are short JSON objects; a longer one is not news but a broken stream.
constexpr std::size_t STREAM_MAX_LINE = std::size_t{1} << 20;

std::atomic<long> stream_life_ms{0};
std::atomic<std::uint64_t> waits_on_stream{0};
std::atomic<long> stream_pause_ms{0};
std::atomic<long> stream_gap_ms{0};

std::chrono::milliseconds sync_gap() {
  long gap = stream_gap_ms.load();
  return gap > 0 ? std::chrono::milliseconds(gap) : std::chrono::milliseconds(SYNC_GAP);
}

bool stream_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view stream_trim(std::string_view s) {
  while (!s.empty() && stream_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && stream_space(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<model::Push> stream_news(std::string_view data) {
  auto value = read_json(stream_trim(data));
  if (!value || !value->is_object()) return std::nullopt;
  auto typ = value->find("typ");
  if (typ == value->end() || !typ->is_string()) return std::nullopt;
  const auto& word = typ->get_ref<const std::string&>();
  if (word == "neu")
    return model::push::New{text(*value, "postfach_id"), text(*value, "von"), text(*value, "betreff"),
                            text(*value, "faden_id")};
  if (word == "geaendert") return model::push::Changed{text(*value, "postfach_id")};
  if (word == "kalender") return model::push::Calendar{};
  if (word == "sync") return model::push::Sync{};
  return std::nullopt;
}

}  // namespace

// One open GET of the stream. The body arrives into `buffer` while libcurl is pumped. Outside
// the file's unnamed namespace, since the client's `Stream`, declared in its header, holds one.
struct StreamTransfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char detail[CURL_ERROR_SIZE] = {};
  LineBuffer buffer;
  bool head_done = false;
  bool done = false;
  CURLcode result = CURLE_OK;
  long status = 0;

  StreamTransfer() = default;
  StreamTransfer(const StreamTransfer&) = delete;
  StreamTransfer& operator=(const StreamTransfer&) = delete;
  ~StreamTransfer() {
    if (multi && easy) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }

  static std::size_t take(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<StreamTransfer*>(user);
    t->buffer.append(std::string_view(data, size * count));
    return size * count;
  }

  // The head ends at its empty line; an interim 1xx head is followed by the real one.
  static std::size_t head_line(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<StreamTransfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
      auto space = line.find(' ');
      if (space != std::string_view::npos && line.size() >= space + 4) {
        long code = 0;
        for (char c : line.substr(space + 1, 3)) code = code * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
        t->status = code;
      }
    } else if (stream_trim(line).empty() && t->status >= 200) {
      t->head_done = true;
    }
    return size * count;
  }

  // Moves the transfer on, waiting at most until `until` for something new. The wait is one:
  // libcurl ends it early for its own timers, and a quiet stream wakes nothing in between.
  void pump(StreamClock::time_point until) {
    std::size_t had = buffer.size();
    bool had_head = head_done;
    step();
    if (done || head_done != had_head || buffer.size() != had) return;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - StreamClock::now()).count();
    if (wait <= 0) return;
    waits_on_stream.fetch_add(1, std::memory_order_relaxed);
    curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::min<long long>(wait, std::numeric_limits<int>::max())),
                    nullptr);
    step();
  }

  void step() {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        done = true;
        result = msg->data.result;
      }
    }
  }
};

// What the client keeps between calls of `wait`: the open transfer and the pacing of
// reconnections and reloads.
struct Stream {
  std::unique_ptr<StreamTransfer> open;
  StreamClock::time_point opened{};
  StreamClock::time_point deadline{};
  unsigned quick_ends = 0;
  bool sync_held = false;
  StreamClock::time_point last_sync{};

  void close() {
    if (!open) return;
    open.reset();
    if (StreamClock::now() - opened < STREAM_QUICK_END) ++quick_ends;
    else quick_ends = 0;
  }
};

void LineBuffer::append(std::string_view bytes) {
  if (start_ > 0 && start_ >= data_.size() - start_) {
    moved_ += data_.size() - start_;
    data_.erase(0, start_);
    searched_ -= start_;
    start_ = 0;
  }
  data_.append(bytes);
}

std::optional<std::string_view> LineBuffer::next_line() {
  const std::size_t newline = data_.find('\n', searched_);
  if (newline == std::string::npos) {
    searched_ = data_.size();
    return std::nullopt;
  }
  std::string_view line = std::string_view(data_).substr(start_, newline + 1 - start_);
  start_ = searched_ = newline + 1;
  return line;
}

void LineBuffer::clear() {
  data_.clear();
  start_ = searched_ = 0;
}

StreamLine stream_line(std::string_view line) {
  if (!plattform::valid_utf8(line)) return {LineKind::Broken, std::nullopt};
  if (line.size() < 5) return {line.starts_with(":") ? LineKind::KeepAlive : LineKind::Skip, std::nullopt};
  if (line.starts_with("data:")) {
    auto push = stream_news(line.substr(5));
    if (!push) return {};
    return {LineKind::News, std::move(push)};
  }
  if (line.starts_with(":")) return {LineKind::KeepAlive, std::nullopt};
  return {};
}

std::chrono::seconds receive_limit(std::uint32_t seconds) {
  return std::chrono::seconds(std::max<std::uint32_t>(seconds, 30)) + std::chrono::seconds(15);
}

std::chrono::milliseconds reconnect_pause(unsigned quick_ends) {
  if (quick_ends == 0) return std::chrono::milliseconds(0);
  long unit = stream_pause_ms.load();
  std::chrono::milliseconds pause(unit > 0 ? unit : 1000);
  for (unsigned i = 1; i < quick_ends && pause < STREAM_MAX_PAUSE; ++i) pause *= 2;
  return std::min(pause, std::chrono::milliseconds(STREAM_MAX_PAUSE));
}

namespace test_hooks {
std::uint64_t stream_waits() { return waits_on_stream.load(std::memory_order_relaxed); }
void set_stream_times(std::chrono::milliseconds life, std::chrono::milliseconds pause_unit,
                      std::chrono::milliseconds gap) {
  stream_life_ms = static_cast<long>(life.count());
  stream_pause_ms = static_cast<long>(pause_unit.count());
  stream_gap_ms = static_cast<long>(gap.count());
}
}  // namespace test_hooks

backend::Result<std::optional<model::Push>> OrbelaBackend::wait(std::uint32_t seconds) {
  if (!stream_) stream_ = std::make_shared<Stream>();
  Stream& s = *stream_;

  if (!s.open) {
    // A service that ends every stream at once must not be asked again and again.
    if (auto pause = reconnect_pause(s.quick_ends); pause.count() > 0) std::this_thread::sleep_for(pause);
    auto token = konto_.access_token();
    if (!token) return backend::fail(account_failure_of(token.error()));
    std::string url = address("/api/mail/strom");
    if (!may_carry_token(url)) {
      plattform::log::warn(STREAM_LOG, "orbela: refused to send the sign-in to a non-https address");
      return backend::fail(offline(backend::failed(std::string(NOT_SECURE))));
    }
    long life_ms = stream_life_ms.load();
    auto life = life_ms > 0 ? std::chrono::milliseconds(life_ms)
                            : std::chrono::duration_cast<std::chrono::milliseconds>(receive_limit(seconds));

    auto t = std::make_unique<StreamTransfer>();
    t->multi = curl_multi_init();
    t->easy = curl_easy_init();
    if (!t->multi || !t->easy)
      return backend::fail(offline(plattform::outside_words(plattform::ErrorKind::Failed, "libcurl could not be started")));
    t->headers = curl_slist_append(t->headers, ("Authorization: Bearer " + *token).c_str());
    t->headers = curl_slist_append(t->headers, "Accept: text/event-stream");
    CURL* c = t->easy;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, agent_.user_agent().c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t->detail);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &StreamTransfer::take);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &StreamTransfer::head_line);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 8192L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 10'000L);
    if (auto ca = test_hooks::ca_file(); !ca.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
    curl_multi_add_handle(t->multi, c);

    // The head is awaited no longer than the stream would live, so a silent server cannot
    // hold the news thread for ever.
    auto head_deadline = StreamClock::now() + life;
    while (!t->head_done && !t->done && StreamClock::now() < head_deadline) t->pump(head_deadline);
    if (!t->head_done) {
      CURLcode code = t->done ? t->result : CURLE_OPERATION_TIMEDOUT;
      if (code == CURLE_OK) code = CURLE_GOT_NOTHING;
      plattform::Error failure = transport_failure(code, t->detail);
      plattform::log::warn(STREAM_LOG, "orbela: GET /api/mail/strom: {}", failure.message);
      return backend::fail(offline(failure));
    }
    long status = t->status;
    if (status == 401) {
      konto_.token_rejected(*token);
      return backend::fail(backend::expired());
    }
    if (status == 404) return backend::fail(backend::no_mailbox());
    if (status != 200)
      return backend::fail(backend::said(backend::ErrorKind::Unavailable, "Orbela antwortet mit {}.", {std::to_string(status)}));
    s.open = std::move(t);
    s.opened = StreamClock::now();
    s.deadline = s.opened + life;
    s.last_sync = s.opened;
    s.sync_held = false;
    return std::optional<model::Push>(model::push::Sync{});
  }

  StreamTransfer& t = *s.open;
  for (;;) {
    auto now = StreamClock::now();
    // Counted once from the answer: events and keep-alives do not lengthen the stream's life.
    if (now >= s.deadline) {
      s.close();
      return std::optional<model::Push>();
    }
    if (s.sync_held && now - s.last_sync >= sync_gap()) {
      s.sync_held = false;
      s.last_sync = now;
      return std::optional<model::Push>(model::push::Sync{});
    }
    std::string line;
    if (auto next = t.buffer.next_line()) {
      line = *next;
    } else if (t.done) {
      if (t.buffer.empty() || t.result != CURLE_OK) {
        s.close();
        return std::optional<model::Push>();
      }
      line = t.buffer.rest();  // the last line may lack its line feed
      t.buffer.clear();
    } else {
      if (t.buffer.size() > STREAM_MAX_LINE) {
        s.close();
        return std::optional<model::Push>();
      }
      auto until = s.sync_held ? std::min(s.deadline, s.last_sync + sync_gap()) : s.deadline;
      t.pump(until);
      continue;
    }
    StreamLine meaning = stream_line(line);
    switch (meaning.kind) {
      case LineKind::Broken: s.close(); return std::optional<model::Push>();
      case LineKind::KeepAlive: return std::optional<model::Push>();
      case LineKind::Skip: continue;
      case LineKind::News: break;
    }
    if (std::holds_alternative<model::push::Sync>(*meaning.push) && StreamClock::now() - s.last_sync < sync_gap()) {
      // Every Sync reloads the program's view: a burst of them becomes one, a little later.
      s.sync_held = true;
      continue;
    }
    if (std::holds_alternative<model::push::Sync>(*meaning.push)) s.last_sync = StreamClock::now();
    return std::move(meaning.push);
  }
}

}  // namespace postiva::orbela
