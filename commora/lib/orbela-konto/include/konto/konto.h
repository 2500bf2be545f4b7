// The account handle every window owns: who is signed in at which Orbela service, sign-in
// and sign-out, tokens, and the requests made on the user's behalf. Handles share nothing
// in memory; they keep in step through the account folder and the keyring.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "konto/firma.h"
#include "konto/handoff.h"
#include "konto/http.h"
#include "konto/server.h"
#include "konto/store.h"
#include "plattform/lang.h"
#include "plattform/result.h"

namespace konto {

struct AppInfo {
  std::string id;       // "cellaro"
  std::string name;     // "Cellaro"
  std::string version;  // "1.0.0"
};

struct Account {
  std::string user_id;
  std::string email;
  std::string name;
  bool operator==(const Account&) const = default;
};

struct Status {
  enum class Kind { SignedOut, SigningIn, SignedIn };
  Kind kind = Kind::SignedOut;
  bool in_app = false;  // SigningIn: the Orbela app, not the browser, runs the sign-in
  Account account;      // SignedIn only
  bool operator==(const Status&) const = default;
  bool signed_in() const { return kind == Kind::SignedIn; }
};

struct Event {
  enum class Kind { SignedIn, SignedOut };
  Kind kind;
  bool here;  // this handle caused it
  bool operator==(const Event&) const = default;
};

// Failures of the calls on the user's behalf are plattform::Error values with English texts
// for the user: SignedOut when no account (or no longer one) is signed in, Offline when Orbela
// can't be reached or can't answer now, Refused when it answered no, NotFound when this
// Orbela offers no such service, Unavailable when the keyring can't be used, Invalid for an
// address that no request may go to.

// What Konto::start takes from the environment and tests set by hand.
struct Options {
  std::optional<std::string> server;                     // a fixed address; programs give none
  std::function<bool(const std::string& url)> opener;    // opens pages instead of the system way
  bool prefer_app = true;                                // hand sign-ins to the Orbela app
  std::string lookup;                                    // company lookup address; empty: built-in
  std::chrono::milliseconds tick{900};                   // the watcher's look at the shared files
  std::chrono::milliseconds auto_delay{1500};            // before the automatic sign-in
  bool auto_sign_in = false;                             // run it (Konto::start does)
  handoff::Timing handoff;
};

// Said once per run after a sign-in that the keyring would not take.
inline constexpr std::string_view NOT_REMEMBERED =
    "Your keyring can't be used, so this sign-in is not remembered and ends when you close the app.";
// Told when a session can't be read because the keyring is locked or missing.
inline constexpr std::string_view KEYRING_UNUSABLE =
    "Your keyring is locked or missing, so Orbela can't use your sign-in. Unlock it and try again.";

// The built-in company lookup address.
inline constexpr std::string_view DEFAULT_LOOKUP = "https://app.orbela.cloud/api/app/firma-suchen";

struct Inner;

class Konto {
 public:
  // A program's handle: the account folder, the keyring, the environment.
  static Konto start(AppInfo app, std::optional<std::string> server = std::nullopt);
  // A handle over an explicit folder and token store.
  static Konto in_dir(AppInfo app, std::filesystem::path dir, std::shared_ptr<store::Secrets> secrets,
                      Options options = {});

  // [SECTION] State, cheap enough for every frame
  Status status() const;
  std::optional<Origin> origin() const;
  std::string server() const;
  std::vector<firma::Firma> choices() const;
  std::optional<std::string> problem() const;
  void clear_problem();
  bool looking_up() const;
  std::string user_agent() const;  // "Cellaro/1.0.0 (Linux)"
  void set_lang(std::string_view code);
  void set_lang(plattform::Lang lang);
  plattform::Lang lang() const;
  // The one callback run after every change, on whichever thread made it, with no lock held.
  // The watcher may still run it once after the last handle is gone: capture only what outlives
  // the handles (a shared waker, not a window or a local).
  void on_change(std::function<void()> callback);
  std::vector<Event> take_events();
  const std::filesystem::path& dir() const;
  const AppInfo& app() const;

  // [SECTION] Sign-in handover
  void begin_sign_in(bool app, bool quiet);
  void sign_in_with_browser();
  void cancel_sign_in();
  bool auto_sign_in();

  // [SECTION] Session tokens and sign-out (blocking; background threads only)
  tl::expected<std::string, plattform::Error> access_token();
  void token_rejected(const std::string& token);
  void sign_out();

  // [SECTION] Requests on the user's behalf (blocking)
  tl::expected<http::Response, plattform::Error> mit_token(std::string_view method, std::string_view path,
                                                           const std::optional<std::string>& body,
                                                           std::uint32_t max_time);
  tl::expected<nlohmann::json, plattform::Error> api_json(std::string_view method, std::string_view path,
                                                          const std::optional<nlohmann::json>& body = std::nullopt);
  tl::expected<bool, plattform::Error> ki_an();
  tl::expected<nlohmann::json, plattform::Error> ki_runde(const nlohmann::json& request);

  // [SECTION] Company lookup (blocking)
  tl::expected<firma::Found, plattform::Error> use_email(std::string_view typed);
  tl::expected<firma::Firma, plattform::Error> choose_company(std::size_t index);

  // Whether two handles are clones of one another.
  bool same(const Konto& other) const { return inner_ == other.inner_; }
  const std::shared_ptr<Inner>& inner() const { return inner_; }

 private:
  explicit Konto(std::shared_ptr<Inner> inner) : inner_(std::move(inner)) {}
  std::shared_ptr<Inner> inner_;
};

}  // namespace konto
