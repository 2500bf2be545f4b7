// The sign-in handover: the proof-key values, the proof file for the Orbela app, the page
// address, opening it in the app or the browser, and the loopback callback server.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/catalogue.h"
#include "plattform/lang.h"
#include "plattform/result.h"

namespace konto::handoff {

// What the callback pages show: the program's display name, in the interface language.
struct Words {
  std::string app;
  plattform::Lang lang = plattform::Lang::En;
};

struct Outcome {
  enum class Kind { Ticket, Cancelled, TimedOut };
  Kind kind = Kind::Cancelled;
  std::string ticket;    // Ticket only
  std::string verifier;  // Ticket only: the attempt's own
  bool operator==(const Outcome&) const = default;
};

// Owns one proof file; deleting it when dropped.
class Proof {
 public:
  explicit Proof(std::filesystem::path p) : path_(std::move(p)) {}
  Proof(const Proof&) = delete;
  Proof& operator=(const Proof&) = delete;
  ~Proof();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The handover in progress.
struct Pending {
  std::string challenge;  // base64url SHA-256 of the verifier, 43 characters
  std::string state;      // 22 characters
  std::string redirect;   // "http://127.0.0.1:<port>/orbela-anmeldung"
  std::unique_ptr<Proof> proof;
  std::shared_ptr<std::atomic<bool>> cancel;
  bool still = false;     // a quiet attempt
};

struct Timing {
  std::chrono::milliseconds quiet_limit{75'000};
  std::chrono::milliseconds limit{900'000};
  std::chrono::milliseconds poll{150};             // idle look at the clock and the cancel flag
  std::chrono::milliseconds connection{5'000};     // the most one connection may take in all
};

// [SECTION] Callback server

// Serves "/orbela-anmeldung" on the listener (bound, non-blocking) until a usable callback
// came, the cancel flag is set or `limit` has passed.
Outcome wait(int listener, const std::string& state, const std::string& verifier, const Words& words,
             const std::atomic<bool>& cancel, std::chrono::milliseconds limit, const Timing& timing = {});

// One value of a query: names compared undecoded, the value percent-decoded.
std::optional<std::string> answer(std::string_view query, std::string_view key);
// The whole HTTP answer with its HTML page.
std::string response(std::string_view status, std::string_view title, std::string_view message, bool script);

// [SECTION] Preparing and opening

// Opens the listener, makes verifier, state and challenge, writes the proof file and starts
// the thread "orbela-sign-in", which hands its outcome to `done`. Else an error text.
plattform::Result<Pending> begin(const std::string& app_id, const std::filesystem::path& dir,
                                         const Words& words, bool quiet, const Timing& timing,
                                         std::function<void(Outcome)> done);

std::string page_url(std::string_view server, std::string_view app_id, const Pending& pending);
std::string with_email(std::string_view url, std::string_view email);

std::filesystem::path proof_path(const std::filesystem::path& dir, std::string_view state);
plattform::Result<std::unique_ptr<Proof>> write_proof(const std::filesystem::path& dir, std::string_view app_id,
                                                      std::string_view challenge, std::string_view redirect,
                                                      std::string_view state, bool still);

// The Orbela app on Linux: the desktop-file ids listed in ORBELA_APP_BUNDLE (comma-separated),
// each with the URL scheme "kelmont-orbela". There is no built-in one.
struct App {
  std::string id;
  std::string scheme;
  bool operator==(const App&) const = default;
};
std::vector<App> orbela_apps();
bool orbela_app_installed();
// Starts the first listed app whose desktop file can be found with the handover address.
bool open_in_orbela_app(const std::string& url);
// "xdg-open" with the URL as its only argument.
bool open_in_browser(const std::string& url);

// The argument vector of a desktop file's Exec line with the URL in place of %u/%U/%f/%F.
std::optional<std::vector<std::string>> exec_argv(std::string_view exec, const std::string& url);

}  // namespace konto::handoff
