// What every module of the account handle shares: the handle's inner state, its locks and
// the operations that the Parts of the handle call on one another.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "konto/konto.h"
#include "text.h"

namespace konto {

using plattform::Error;
using plattform::ErrorKind;

// The running handover with what the state keeps beside it.
struct PendingAttempt {
  handoff::Pending handover;
  std::uint64_t attempt = 0;
  std::string page;
};

struct State {
  std::vector<Event> events;
  std::string notes_seen;
  plattform::Lang lang = plattform::Lang::En;
  std::vector<firma::Firma> choices;
  std::string settings_seen;
  std::optional<std::string> problem;
  std::optional<std::string> token;
  std::int64_t token_expires = 0;
  std::optional<std::string> rejected_token;
  std::optional<std::string> anon_key;
  std::optional<PendingAttempt> pending;
  std::optional<std::string> email_hint;
  // A sign-in the keyring would not take: it lives in this handle only, until the program
  // ends, and is never written anywhere.
  std::optional<store::Saved> memory;
  bool told_memory = false;  // the user was told once that it will not be remembered
  Status status;
  std::uint64_t attempt = 0;
  bool quiet = false;
  bool looking_up = false;
};

struct Inner : std::enable_shared_from_this<Inner> {
  mutable std::mutex place_mutex;
  Place place;
  std::optional<std::string> fixed_server;
  mutable std::mutex lookup_mutex;
  std::string lookup;
  std::filesystem::path dir;
  std::shared_ptr<store::Secrets> secrets;
  AppInfo app;
  mutable std::mutex mutex;  // the main lock, over `state`
  State state;
  std::mutex refresh;
  mutable std::mutex callback_mutex;
  std::shared_ptr<std::function<void()>> on_change;
  std::function<bool(const std::string&)> opener;
  bool prefer_app = true;
  Options options;

  // The watcher thread, and how it and the automatic sign-in learn that the handle went.
  struct Stop {
    std::mutex m;
    std::condition_variable cv;
    bool stopping = false;
    // Sleeps `d` or until the handle goes; false when it went.
    bool sleep(std::chrono::milliseconds d) {
      std::unique_lock lock(m);
      return !cv.wait_for(lock, d, [&] { return stopping; });
    }
  };
  std::shared_ptr<Stop> stop = std::make_shared<Stop>();
  std::thread watcher;
  // The watcher's finished looks at the files; tests wait on it to know a change was seen.
  std::atomic<std::uint64_t> watched{0};

  ~Inner();

  std::string server() const;
  std::string user_agent() const;
  void changed();
  void note_changed(const std::string& bytes);
  void reconcile();
  void switch_to(Place place);
  std::pair<bool, bool> open(const std::string& url, bool try_app);

  // Service requests without the user's token.
  plattform::Result<http::Response> request(std::string_view method, std::string_view path, http::Headers headers,
                                            const std::optional<nlohmann::json>& body, std::uint32_t max_time);
  tl::expected<std::string, Error> anon_key();
  // The failure of a request that got no answer or an answer of the service's trouble.
  Error offline(const plattform::Result<http::Response>& r);

  // Sessions.
  std::optional<store::Saved> session_of(const nlohmann::json& answer, const std::optional<store::Saved>& previous);
  // Keeps a session in the keyring and the note; without a usable keyring it stays in
  // memory for this run (see `State::memory`).
  tl::expected<void, Error> keep(const store::Saved& session);
  // Signs this handle out because the service no longer takes the session; the caller
  // holds the sign-in lock when `remove_note` is set.
  void lost(bool remove_note = false);
  void end_on_server(const store::Saved& session);

  // The handover.
  void finish_sign_in(std::uint64_t attempt, handoff::Outcome outcome);
  void fail_sign_in(const std::string& message);

  // Company.
  tl::expected<firma::Firma, Error> take_company(const firma::Firma& f);
};

// Drops a pending handover, telling its thread to stop. Call under the main lock.
void abandon(State& s);

std::int64_t now_seconds();

// Names the calling thread (as the system shows it).
void name_thread(const char* name);

// Starts a detached thread; false (logged by the caller) when the system refuses.
bool spawn(const char* name, std::function<void()> body, std::string* error = nullptr);

}  // namespace konto
