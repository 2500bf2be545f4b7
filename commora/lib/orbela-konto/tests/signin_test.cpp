// The sign-in handover end to end: the browser (a script on PATH that follows the fake's
// redirect with curl) brings the ticket to the loopback callback, the ticket is redeemed
// with the verifier, and the account is kept; cancelling, time limits and refusals.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../src/inner.h"
#include "konto_support.h"
#include "plattform/process.h"

namespace konto {
namespace {

using namespace konto::testing;

// Puts an "xdg-open" on PATH that follows the sign-in page's redirect like a browser.
struct Browser {
  TempDir bin;
  std::string saved_path = std::getenv("PATH");
  Browser() {
    write(bin / "xdg-open", "#!/bin/sh\necho \"$1\" >> '" + (bin / "opened").string() +
                                "'\nexec curl -s -o /dev/null -L --max-time 10 --cacert '" +
                                orbela_fake::tls().ca.string() + "' \"$1\"\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    ::setenv("PATH", (bin.path.string() + ":" + saved_path).c_str(), 1);
  }
  ~Browser() { ::setenv("PATH", saved_path.c_str(), 1); }
  std::string opened() const { return read(bin / "opened"); }
};

// Follows the page like the browser does, for handles with an opener.
bool follow(const std::string& url) {
  auto r = plattform::run_process({"curl", "-s", "-o", "/dev/null", "-L", "--max-time", "10", "--cacert",
                                   orbela_fake::tls().ca.string(), url});
  return r && r->ok();
}

TEST(SignIn, EndToEndThroughTheBrowser) {
  World w;
  Browser browser;
  auto k = w.handle();
  // Shared with the callback, which the watcher may still run after this test's frame is gone.
  auto calls = std::make_shared<std::atomic<int>>(0);
  k.on_change([calls] { ++*calls; });
  k.begin_sign_in(true, false);
  EXPECT_EQ(k.status(), (Status{Status::Kind::SigningIn, false, {}}));
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 10s)) << k.problem().value_or("");
  EXPECT_EQ(k.status().account, (Account{"u-1", "ada@example.org", "Ada Lovelace"}));
  EXPECT_EQ(k.problem(), std::nullopt);
  EXPECT_EQ(k.take_events(), (std::vector<Event>{{Event::Kind::SignedIn, true}}));
  // The callback of the last change runs after the status shows it.
  EXPECT_TRUE(eventually([&] { return *calls >= 2; }));
  // The fake checked base64url(SHA-256(verifier)) against the challenge of the page.
  EXPECT_EQ(w.fake.state()["redemptions"], 1);
  auto redeem = w.fake.requests_to("/auth/v1/app-anmeldung/einloesen");
  ASSERT_EQ(redeem.size(), 1u);
  EXPECT_EQ(redeem[0]["headers"]["apikey"], "anon-key-1");
  auto body = nlohmann::json::parse(redeem[0]["body"].get<std::string>());
  EXPECT_EQ(body["verifier"].get<std::string>().size(), 43u);
  // The page carried the app, the challenge, the loopback redirect and the state.
  auto page = w.fake.requests_to("/");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]["target"].get<std::string>().rfind("/?app-anmeldung=1&app=cellaro&challenge=", 0), 0u);
  EXPECT_NE(page[0]["query"].get<std::string>().find("&redirect=http%3A%2F%2F127.0.0.1%3A"), std::string::npos);
  // Kept in the keyring and the shared note; the proof file is gone.
  auto kept = w.keychain->load(w.fake.base());
  ASSERT_TRUE(kept && *kept);
  EXPECT_EQ((*kept)->user_id, "u-1");
  EXPECT_EQ(store::read_notes(w.dir.path).at(w.fake.base()), (store::Note{"u-1", "ada@example.org", "Ada Lovelace"}));
  EXPECT_TRUE(std::filesystem::is_empty(w.dir / "anmeldung-anfragen"));
  auto token = k.access_token();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->rfind("acc-", 0), 0u);
}

TEST(SignIn, ABlankNameIsFetchedFromTheProfile) {
  World w;
  w.fake.set_state({{"user", {{"id", "u-7"}, {"email", "b@example.org"}, {"full_name", " "}}}, {"profile_name", "  Bea  "}});
  auto opt = w.options();
  opt.opener = follow;
  auto k = w.handle(opt);
  k.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 10s)) << k.problem().value_or("");
  EXPECT_EQ(k.status().account, (Account{"u-7", "b@example.org", "Bea"}));
  auto prof = w.fake.requests_to("/rest/v1/profiles");
  ASSERT_EQ(prof.size(), 1u);
  EXPECT_EQ(prof[0]["query"], "id=eq.u-7&select=full_name");
  EXPECT_EQ(prof[0]["headers"]["authorization"].get<std::string>().rfind("Bearer acc-", 0), 0u);
}

TEST(SignIn, RedemptionFailuresBecomeProblems) {
  struct Case { nlohmann::json script; std::string problem; };
  for (const auto& c : std::vector<Case>{
           {{{"status", 503}}, "Orbela isn't available right now. Please try again in a few minutes."},
           {{{"fault", "reset"}}, "Orbela can't be reached. Check the internet connection."},
           {{{"status", 400}}, "The sign-in expired. Please try again."},
           {{{"status", 403}, {"json", {{"message", "Nicht erlaubt"}}}}, "Nicht erlaubt"},
           {{{"status", 403}}, "Orbela didn't accept the sign-in. Please try again."},
           {{{"status", 200}, {"json", {{"access_token", "a"}}}}, "Signing in to Orbela didn't work. Please try again."}}) {
    World w;
    nlohmann::json s = c.script;
    s["path"] = "/auth/v1/app-anmeldung/einloesen";
    w.fake.script(s);
    auto opt = w.options();
    opt.opener = follow;
    auto k = w.handle(opt);
    k.begin_sign_in(true, false);
    ASSERT_TRUE(eventually([&] { return k.status().kind == Status::Kind::SignedOut; }, 10s));
    EXPECT_EQ(k.problem(), c.problem);
    EXPECT_TRUE(k.take_events().empty());
    EXPECT_TRUE(store::read_notes(w.dir.path).empty());
  }
}

// A keyring that can't be used at all, as on a system without one.
struct NoKeyring : store::Secrets {
  std::atomic<int> saves{0};
  plattform::Result<std::optional<store::Saved>> load(const std::string&) override {
    return plattform::fail(plattform::ErrorKind::Unavailable, "the keyring is unavailable: no keyring");
  }
  plattform::Result<void> save(const std::string&, const store::Saved&) override {
    ++saves;
    return plattform::fail(plattform::ErrorKind::Unavailable, "Couldn't keep the sign-in in the keychain.");
  }
  plattform::Result<void> remove(const std::string&) override {
    return plattform::fail(plattform::ErrorKind::Unavailable, "no keyring");
  }
};

// Whether any file under `dir` holds `secret`.
bool written_under(const std::filesystem::path& dir, const std::string& secret) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
    if (e.is_regular_file() && read(e.path()).find(secret) != std::string::npos) return true;
  return false;
}

TEST(SignIn, WithoutAKeyringTheSignInLastsForTheRunAndIsSaidOnce) {
  World w;
  auto none = std::make_shared<NoKeyring>();
  auto opt = w.options();
  opt.opener = follow;
  auto k = Konto::in_dir(w.app, w.dir.path, none, opt);
  k.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { return k.status().kind != Status::Kind::SigningIn; }, 10s));
  ASSERT_TRUE(k.status().signed_in()) << k.problem().value_or("");
  EXPECT_EQ(k.status().account.user_id, "u-1");
  EXPECT_EQ(k.problem(), std::string(NOT_REMEMBERED));
  EXPECT_EQ(none->saves, 1);
  // The watcher's looks at the shared files keep the sign-in, and tokens come from memory.
  ASSERT_TRUE(watched(k));
  EXPECT_TRUE(k.status().signed_in());
  auto token = k.access_token();
  ASSERT_TRUE(token) << k.problem().value_or("");
  EXPECT_EQ(token->rfind("acc-", 0), 0u);
  // Nothing of it is written: no note for other programs, no token in any file.
  EXPECT_TRUE(store::read_notes(w.dir.path).empty());
  EXPECT_FALSE(written_under(w.dir.path, *token));
  const nlohmann::json refresh = w.fake.state()["refresh"];
  ASSERT_FALSE(refresh.empty());
  for (const auto& item : refresh.items()) EXPECT_FALSE(written_under(w.dir.path, item.key())) << item.key();
  // Signing out forgets it; the next sign-in of this run is not told again.
  k.clear_problem();
  k.sign_out();
  EXPECT_FALSE(k.status().signed_in());
  EXPECT_FALSE(k.access_token());
  k.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { return k.status().kind != Status::Kind::SigningIn; }, 10s));
  EXPECT_TRUE(k.status().signed_in());
  EXPECT_EQ(k.problem(), std::nullopt);
  EXPECT_TRUE(k.access_token());
}

// How soon the listener closes is timed in bench/orbela_konto; here it closes at all.
TEST(SignIn, CancelClosesTheListener) {
  World w;
  std::mutex m;
  std::string page;
  auto opt = w.options();
  opt.opener = [&](const std::string& url) { std::lock_guard l(m); page = url; return true; };
  auto k = w.handle(opt);
  k.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { std::lock_guard l(m); return !page.empty(); }, 2s));
  std::unique_lock l(m);
  std::string redirect = http::decode(*handoff::answer(page.substr(page.find('?') + 1), "redirect"));
  auto proof = handoff::proof_path(w.dir.path, *handoff::answer(page.substr(page.find('?') + 1), "state"));
  EXPECT_TRUE(std::filesystem::exists(proof));
  l.unlock();
  // The handover's thread holds the only other copy of its cancel flag until it reported.
  std::weak_ptr<std::atomic<bool>> handover;
  {
    std::lock_guard lock(k.inner()->mutex);
    ASSERT_TRUE(k.inner()->state.pending);
    handover = k.inner()->state.pending->handover.cancel;
  }
  k.cancel_sign_in();
  EXPECT_EQ(k.status(), Status{});
  EXPECT_FALSE(std::filesystem::exists(proof));
  ASSERT_TRUE(eventually([&] {
    auto r = plattform::run_process({"curl", "-s", "-o", "/dev/null", "--max-time", "1", redirect + "?state=x"});
    return r && r->exit_code == 7;  // connection refused
  }));
  ASSERT_TRUE(eventually([&] { return handover.expired(); }));
  EXPECT_EQ(k.problem(), std::nullopt);
}

TEST(SignIn, ASecondAttemptAbandonsTheFirst) {
  World w;
  std::vector<std::string> pages;
  std::mutex m;
  auto opt = w.options();
  opt.opener = [&](const std::string& url) { std::lock_guard l(m); pages.push_back(url); return true; };
  auto k = w.handle(opt);
  k.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { std::lock_guard l(m); return pages.size() == 1; }, 2s));
  k.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { std::lock_guard l(m); return pages.size() == 2; }, 2s));
  auto state = [](const std::string& p) { return *handoff::answer(p.substr(p.find('?') + 1), "state"); };
  EXPECT_NE(state(pages[0]), state(pages[1]));
  EXPECT_FALSE(std::filesystem::exists(handoff::proof_path(w.dir.path, state(pages[0]))));
  EXPECT_TRUE(std::filesystem::exists(handoff::proof_path(w.dir.path, state(pages[1]))));
  // The old page's callback finds nobody; the new one signs in.
  EXPECT_TRUE(follow(pages[1]));
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 10s));
  EXPECT_EQ(w.fake.state()["redemptions"], 1);
}

TEST(SignIn, TimeLimitsAreShortInTestsAndQuietAttemptsStayInvisible) {
  World w;
  auto opt = w.options();
  opt.opener = [](const std::string&) { return true; };
  opt.handoff.limit = 200ms;
  opt.handoff.quiet_limit = 100ms;
  auto k = w.handle(opt);
  LogCapture log;
  k.begin_sign_in(true, true);
  EXPECT_EQ(k.status(), Status{});
  ASSERT_TRUE(eventually([&] {
    for (auto& l : log.at(plattform::log::Level::Info))
      if (l == "orbela: the Orbela app didn't sign Cellaro in by itself") return true;
    return false;
  }, 2s));
  EXPECT_EQ(k.status(), Status{});
  EXPECT_EQ(k.problem(), std::nullopt);
  k.begin_sign_in(true, false);
  EXPECT_EQ(k.status().kind, Status::Kind::SigningIn);
  ASSERT_TRUE(eventually([&] { return k.status().kind == Status::Kind::SignedOut; }, 2s));
  EXPECT_EQ(k.problem(), "The sign-in timed out. Please try again.");
}

TEST(SignIn, ThePageThatCannotBeOpenedIsAProblem) {
  World w;
  auto opt = w.options();
  opt.opener = [](const std::string&) { return false; };
  auto k = w.handle(opt);
  k.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { return k.problem().has_value(); }, 2s));
  EXPECT_EQ(k.problem(), "Couldn't open the Orbela sign-in page.");
  EXPECT_EQ(k.status(), Status{});
}

TEST(SignIn, SigningInWhileSignedInDoesNothing) {
  World w;
  w.seed(3600);
  std::atomic<int> opened{0};
  auto opt = w.options();
  opt.opener = [&](const std::string&) { ++opened; return true; };
  auto k = w.handle(opt);
  const auto attempts = [&] {
    std::lock_guard lock(k.inner()->mutex);
    return k.inner()->state.attempt;
  };
  const auto before = attempts();
  k.begin_sign_in(true, false);
  // Every attempt is counted before its page is opened: none began.
  EXPECT_EQ(attempts(), before);
  EXPECT_EQ(opened, 0);
  EXPECT_TRUE(k.status().signed_in());
}

TEST(SignIn, AnAppThatCannotStartLeavesThePageToTheBrowser) {
  World w;
  Browser browser;
  auto opt = w.options();
  opt.opener = nullptr;
  opt.prefer_app = true;
  ::setenv("ORBELA_APP_BUNDLE", "org.nowhere.Orbela", 1);  // "installed", but no desktop file
  auto k = w.handle(opt);
  k.begin_sign_in(true, false);
  EXPECT_EQ(k.status(), (Status{Status::Kind::SigningIn, true, {}}));
  // The app cannot be started, so the browser takes the page.
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 10s)) << k.problem().value_or("");
  ::unsetenv("ORBELA_APP_BUNDLE");
  EXPECT_EQ(browser.opened().rfind(w.fake.base() + "/?app-anmeldung=1", 0), 0u);
}

TEST(SignIn, TheBrowserSwitchReopensThePendingPage) {
  World w;
  std::vector<std::string> pages;
  std::mutex m;
  auto opt = w.options();
  opt.opener = [&](const std::string& url) { std::lock_guard l(m); pages.push_back(url); return true; };
  auto k = w.handle(opt);
  k.sign_in_with_browser();  // nothing pending: a new attempt
  ASSERT_TRUE(eventually([&] { std::lock_guard l(m); return pages.size() == 1; }, 2s));
  k.sign_in_with_browser();
  ASSERT_TRUE(eventually([&] { std::lock_guard l(m); return pages.size() == 2; }, 2s));
  EXPECT_EQ(pages[0], pages[1]);
  EXPECT_EQ(k.status(), (Status{Status::Kind::SigningIn, false, {}}));
  EXPECT_TRUE(follow(pages[1]));
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 10s));
}

TEST(SignIn, AutomaticSignInNeedsAnAppAnOriginAndNoSignOutByTheUser) {
  World w;
  ::unsetenv("ORBELA_APP_BUNDLE");
  EXPECT_FALSE(w.handle().auto_sign_in());  // no app and no opener
  auto opt = w.options();
  opt.opener = [](const std::string&) { return true; };
  opt.server.reset();
  EXPECT_FALSE(w.handle(opt).auto_sign_in());  // the default service has no origin
  opt.server = w.fake.base();
  ASSERT_TRUE(store::write_signed_out(w.dir.path, w.fake.base(), true));
  EXPECT_FALSE(w.handle(opt).auto_sign_in());
  ASSERT_TRUE(store::write_signed_out(w.dir.path, w.fake.base(), false));
  auto k = w.handle(opt);
  EXPECT_TRUE(k.auto_sign_in());
  EXPECT_EQ(k.status(), Status{});  // quiet
  EXPECT_FALSE(k.auto_sign_in());   // one is pending
  k.cancel_sign_in();
}

TEST(SignIn, EveryFollowingSignInClearsTheSignedOutMark) {
  World w;
  ASSERT_TRUE(store::write_signed_out(w.dir.path, w.fake.base(), true));
  auto opt = w.options();
  opt.opener = follow;
  auto k = w.handle(opt);
  k.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 10s));
  EXPECT_TRUE(store::read_signed_out(w.dir.path).empty());
}

}  // namespace
}  // namespace konto

namespace konto {
namespace {

using namespace konto::testing;

TEST(SignIn, BrowserInTheEnvironmentKeepsTheAppOutAndTheAutomaticSignInOff) {
  World w;
  ::setenv("ORBELA_KONTO_DIR", w.dir.path.c_str(), 1);
  ::setenv("ORBELA_SERVER", w.fake.base().c_str(), 1);
  ::setenv("ORBELA_APP_BUNDLE", "org.nowhere.Orbela", 1);
  ::setenv("ORBELA_SIGN_IN", "Browser", 1);
  {
    auto k = Konto::start({"cellaro", "Cellaro", "1.0.0"});
    EXPECT_EQ(k.server(), w.fake.base());
    EXPECT_EQ(k.origin(), (Origin{Origin::Kind::Computer, "", ""}));
    EXPECT_FALSE(k.auto_sign_in());
  }
  ::unsetenv("ORBELA_SIGN_IN");
  {
    LogCapture log;
    auto k = Konto::start({"cellaro", "Cellaro", "1.0.0"});
    EXPECT_TRUE(k.auto_sign_in());
    // The app cannot be started and a quiet attempt never falls back to the browser.
    ASSERT_TRUE(eventually([&] {
      for (auto& l : log.at(plattform::log::Level::Info))
        if (l == "orbela: no sign-in through the Orbela app (Couldn't open the Orbela app.)") return true;
      return false;
    }, 3s));
    EXPECT_EQ(k.status(), Status{});
    EXPECT_EQ(k.problem(), std::nullopt);
  }
  for (const char* v : {"ORBELA_KONTO_DIR", "ORBELA_SERVER", "ORBELA_APP_BUNDLE"}) ::unsetenv(v);
}

}  // namespace
}  // namespace konto
