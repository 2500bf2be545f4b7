// Session tokens against the fake: the fast path and its 60-second margin, refused tokens,
// one refresh for many windows and programs, what each refresh answer means, sign-out.
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "../src/inner.h"
#include "konto_support.h"
#include "plattform/process.h"

namespace konto {
namespace {

using namespace konto::testing;

const std::string ENDED = "Your Orbela sign-in has ended. Please sign in again.";

TEST(Session, ATokenWithMoreThanSixtySecondsLeftIsHandedOutAsIs) {
  World w;
  w.seed(62);
  auto k = w.handle();
  ASSERT_TRUE(k.status().signed_in());
  EXPECT_EQ(k.access_token(), "acc-seed");
  EXPECT_EQ(k.access_token(), "acc-seed");
  EXPECT_EQ(w.fake.state()["refreshes"], 0);
  EXPECT_TRUE(w.fake.requests_to("/auth/v1/token").empty());
}

TEST(Session, SixtySecondsLeftMakesTheHandleRefreshAndKeepTheNewSession) {
  World w;
  w.seed(60);
  auto k = w.handle();
  auto t = k.access_token();
  ASSERT_TRUE(t) << t.error().message;
  EXPECT_NE(*t, "acc-seed");
  EXPECT_EQ(w.fake.state()["refreshes"], 1);
  auto reqs = w.fake.requests_to("/auth/v1/token");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["target"], "/auth/v1/token?grant_type=refresh_token");
  EXPECT_EQ(reqs[0]["headers"]["apikey"], "anon-key-1");
  EXPECT_EQ(reqs[0]["headers"]["content-type"], "application/json");
  EXPECT_EQ(reqs[0]["headers"]["user-agent"], "Cellaro/1.0.0 (Linux)");
  EXPECT_EQ(nlohmann::json::parse(reqs[0]["body"].get<std::string>()), (nlohmann::json{{"refresh_token", "ref-seed"}}));
  auto kept = w.keychain->load(w.fake.base());
  ASSERT_TRUE(kept && *kept);
  EXPECT_EQ((*kept)->access, *t);
  EXPECT_NEAR((*kept)->expires_at, now() + 3600, 5);
  EXPECT_EQ(k.access_token(), *t);  // now the fast path
  EXPECT_EQ(w.fake.state()["refreshes"], 1);
  // The public key was fetched once.
  EXPECT_EQ(w.fake.requests_to("/api/konto-konfig").size(), 1u);
}

TEST(Session, ARefusedTokenIsNeitherHandedOutNorAdoptedFromTheKeyring) {
  World w;
  w.seed(3600);
  auto k = w.handle();
  EXPECT_EQ(k.access_token(), "acc-seed");
  k.token_rejected("acc-seed");
  auto t = k.access_token();
  ASSERT_TRUE(t);
  EXPECT_NE(*t, "acc-seed");
  EXPECT_EQ(w.fake.state()["refreshes"], 1);
  // A different token reported as refused does not drop the current one.
  k.token_rejected("something-else");
  EXPECT_EQ(k.access_token(), *t);
}

TEST(Session, TwoWindowsAtExpiryCauseOneRefresh) {
  World w;
  w.seed(10);
  w.fake.script({{"method", "POST"}, {"path", "/auth/v1/token"}, {"delay", 0.3}, {"builtin", true}, {"times", 0}});
  auto a = w.handle();
  auto b = w.handle();
  auto ta = std::async(std::launch::async, [&] { return a.access_token(); });
  auto tb = std::async(std::launch::async, [&] { return b.access_token(); });
  auto ra = ta.get(), rb = tb.get();
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(*ra, *rb);
  EXPECT_EQ(w.fake.state()["refreshes"], 1);
}

TEST(Session, TwoProgramsAtExpiryCauseOneRefresh) {
  World w;
  w.seed(10);
  w.fake.script({{"method", "POST"}, {"path", "/auth/v1/token"}, {"delay", 0.3}, {"builtin", true}, {"times", 0}});
  auto run = [&] {
    plattform::ProcessOptions opt;
    opt.timeout = 20s;
    return plattform::run_process(
        {KONTO_PROBE, "token", w.dir.path.string(), w.fake.base(), orbela_fake::tls().ca.string()}, opt);
  };
  auto pa = std::async(std::launch::async, run);
  auto pb = std::async(std::launch::async, run);
  auto ra = pa.get(), rb = pb.get();
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->out.rfind("token acc-", 0), 0u) << ra->out << ra->err;
  EXPECT_EQ(ra->out, rb->out);
  EXPECT_EQ(w.fake.state()["refreshes"], 1);
}

struct RefreshCase {
  const char* name;
  nlohmann::json script;
  Error want;
  bool still_signed_in;
};

TEST(Session, RefreshAnswersMapToErrorsAndStatus) {
  const std::vector<RefreshCase> cases = {
      {"401", {{"status", 401}, {"json", {{"error", "invalid_grant"}}}}, Error{ErrorKind::SignedOut, ""}, false},
      {"400", {{"status", 400}}, Error{ErrorKind::SignedOut, ""}, false},
      {"2xx without session", {{"status", 200}, {"body", "kein json"}}, Error{ErrorKind::SignedOut, ""}, false},
      {"423 with message", {{"status", 423}, {"json", {{"message", "x"}}}}, Error{ErrorKind::Refused, "x"}, true},
      {"423 without", {{"status", 423}},
       Error{ErrorKind::Refused, "Orbela has put your account on hold. Open Orbela to release it.", "Orbela has put your account on hold. Open Orbela to release it."}, true},
      {"429", {{"status", 429}}, Error{ErrorKind::Offline, "Orbela is busy. Please try again in a few minutes.", "Orbela is busy. Please try again in a few minutes."}, true},
      {"503", {{"status", 503}},
       Error{ErrorKind::Offline, "Orbela isn't available right now. Please try again in a few minutes.", "Orbela isn't available right now. Please try again in a few minutes."}, true},
      {"no answer", {{"fault", "reset"}},
       Error{ErrorKind::Offline, "Orbela can't be reached. Check the internet connection.", "Orbela can't be reached. Check the internet connection."}, true},
  };
  for (const auto& c : cases) {
    World w;
    w.seed(10);
    nlohmann::json s = c.script;
    s["method"] = "POST";
    s["path"] = "/auth/v1/token";
    w.fake.script(s);
    auto k = w.handle();
    auto t = k.access_token();
    ASSERT_FALSE(t) << c.name;
    EXPECT_EQ(t.error(), c.want) << c.name;
    EXPECT_EQ(k.status().signed_in(), c.still_signed_in) << c.name;
    auto kept = w.keychain->load(w.fake.base());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->has_value(), c.still_signed_in) << c.name;
    EXPECT_EQ(store::read_notes(w.dir.path).count(w.fake.base()) > 0, c.still_signed_in) << c.name;
    // A lost session is not a sign-out by the user.
    EXPECT_TRUE(store::read_signed_out(w.dir.path).empty()) << c.name;
    if (!c.still_signed_in) {
      EXPECT_EQ(k.problem(), ENDED);
      EXPECT_EQ(k.take_events(), (std::vector<Event>{{Event::Kind::SignedOut, false}}));
    }
  }
}

TEST(Session, NoSessionInTheKeyringSignsOutButALockedKeyringDoesNot) {
  World w;
  w.seed(10);
  auto k = w.handle();
  ASSERT_TRUE(watched(k));  // its own first reconcile found both
  (void)w.keychain->remove(w.fake.base());
  EXPECT_EQ(k.access_token(), tl::unexpected(Error{ErrorKind::SignedOut, ""}));
  EXPECT_FALSE(k.status().signed_in());
  EXPECT_EQ(k.problem(), ENDED);

  struct Locked : store::Secrets {
    plattform::Result<std::optional<store::Saved>> load(const std::string&) override {
      return plattform::fail(plattform::ErrorKind::Unavailable, "the keyring is unavailable: it is locked");
    }
    plattform::Result<void> save(const std::string&, const store::Saved&) override {
      return plattform::fail(plattform::ErrorKind::Unavailable, "Couldn't keep the sign-in in the keychain.");
    }
    plattform::Result<void> remove(const std::string&) override {
      return plattform::fail(plattform::ErrorKind::Unavailable, "locked");
    }
  };
  World v;
  v.seed(10);
  auto locked = Konto::in_dir(v.app, v.dir.path, std::make_shared<Locked>(), v.options());
  auto t = locked.access_token();
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().kind, ErrorKind::Unavailable);
  ASSERT_TRUE(watched(locked));  // the watcher's reconcile ran meanwhile
  EXPECT_TRUE(locked.status().signed_in());
  EXPECT_EQ(store::read_notes(v.dir.path).count(v.fake.base()), 1u);
  EXPECT_EQ(v.fake.state()["refreshes"], 0);
}

TEST(Session, SessionOfReadsExpiryUserAndTokens) {
  World w;
  auto k = w.handle();
  auto& in = *k.inner();
  store::Saved prev{"u-1", "alt@example.org", "Alt", "a0", "r0", 0};
  auto s = in.session_of({{"access_token", "a"}, {"refresh_token", "r"}, {"expires_in", 3600}}, prev);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->expires_at, now() + 3600, 2);
  EXPECT_EQ(s->user_id, "u-1");
  EXPECT_EQ(s->email, "alt@example.org");
  EXPECT_EQ(s->name, "Alt");
  s = in.session_of({{"access_token", "a"}, {"refresh_token", "r"}, {"expires_at", 123}}, prev);
  EXPECT_EQ(s->expires_at, 123);
  s = in.session_of({{"access_token", ""}, {"refresh_token", "r"}, {"user", {{"id", "u-1"}, {"user_metadata", {{"full_name", "  "}}}}}}, prev);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->expires_at, now() + 300, 2);
  EXPECT_EQ(s->name, "Alt");
  s = in.session_of({{"access_token", "a"}, {"refresh_token", "r"}, {"user", {{"id", "u-2"}}}}, prev);
  EXPECT_EQ(s->email, "");  // another user takes nothing of the previous one
  EXPECT_EQ(in.session_of({{"access_token", "a"}, {"refresh_token", "r"}}, std::nullopt), std::nullopt);
  EXPECT_EQ(in.session_of({{"access_token", "a"}, {"refresh_token", ""}}, prev), std::nullopt);
  EXPECT_EQ(in.session_of({{"refresh_token", "r"}}, prev), std::nullopt);
  EXPECT_EQ(in.session_of({{"access_token", "a"}, {"refresh_token", "r"}, {"user", {{"id", ""}}}}, prev), std::nullopt);
}

TEST(Session, SignOutEndsEverywhereAndOnTheServer) {
  // Shared with the callback, which the watcher may still run after this test's frame is gone.
  auto calls = std::make_shared<std::atomic<int>>(0);
  World w;
  w.seed(3600);
  auto k = w.handle();
  auto other = w.handle();
  k.on_change([calls] { ++*calls; });
  k.sign_out();
  EXPECT_EQ(k.status(), Status{});
  EXPECT_EQ(k.take_events(), (std::vector<Event>{{Event::Kind::SignedOut, true}}));
  EXPECT_GE(*calls, 1);
  EXPECT_EQ(konto::testing::read(w.dir / "automatik.json"), "{\"" + w.fake.base() + "\":true}");
  EXPECT_EQ(store::read_notes(w.dir.path).size(), 0u);
  EXPECT_EQ(konto::testing::must_load(*w.keychain, w.fake.base()), std::nullopt);
  ASSERT_TRUE(eventually([&] { return w.fake.state()["logouts"] == 1; }));
  auto out = w.fake.requests_to("/auth/v1/logout");
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]["target"], "/auth/v1/logout?scope=local");
  EXPECT_EQ(out[0]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_EQ(out[0]["body"], "{}");
  // The other window follows through the shared note.
  ASSERT_TRUE(eventually([&] { return !other.status().signed_in(); }));
  EXPECT_EQ(other.take_events(), (std::vector<Event>{{Event::Kind::SignedOut, false}}));
  EXPECT_EQ(other.access_token(), tl::unexpected(Error{ErrorKind::SignedOut, ""}));
}

TEST(Session, SignOutWhileSignedOutMarksTheServerAndSendsNothing) {
  World w;
  std::weak_ptr<Inner> gone;
  {
    auto k = w.handle();
    k.sign_out();
    EXPECT_EQ(konto::testing::read(w.dir / "automatik.json"), "{\"" + w.fake.base() + "\":true}");
    EXPECT_EQ(konto::testing::read(w.dir / "anmeldung.json"), "{\n  \"anmeldungen\": {}\n}");
    gone = k.inner();
  }
  // A logout on the server would keep the handle's state until it was answered.
  ASSERT_TRUE(eventually([&] { return gone.expired(); }));
  EXPECT_TRUE(w.fake.requests().empty());
}

TEST(Session, LogoutOfANearlyExpiredSessionUsesARefreshedToken) {
  World w;
  w.seed(10);
  auto k = w.handle();
  k.sign_out();
  ASSERT_TRUE(eventually([&] { return w.fake.state()["logouts"] == 1; }));
  auto out = w.fake.requests_to("/auth/v1/logout");
  EXPECT_NE(out[0]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_EQ(w.fake.state()["refreshes"], 1);
}

}  // namespace
}  // namespace konto
