// The account handle: construction from the shared files, the watcher that keeps windows and
// programs in step, reconciling note and keyring, moving to another server, the language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

#include "../src/inner.h"
#include "konto_support.h"
#include "plattform/process.h"

namespace konto {
namespace {

using namespace konto::testing;

TEST(Konto, StartsSignedInWhenTheSharedNoteNamesTheServer) {
  World w;
  EXPECT_EQ(w.handle().status(), Status{});
  w.seed(3600);
  auto k = w.handle();
  EXPECT_EQ(k.status(), (Status{Status::Kind::SignedIn, false, Account{"u-1", "ada@example.org", "Ada Lovelace"}}));
  EXPECT_EQ(k.server(), w.fake.base());
  EXPECT_EQ(k.origin(), (Origin{Origin::Kind::Computer, "", ""}));
  EXPECT_EQ(k.user_agent(), "Cellaro/1.0.0 (Linux)");
  EXPECT_TRUE(k.take_events().empty());
}

TEST(Konto, LanguageFromLangAndSetLang) {
  World w;
  struct Case { const char* lang; plattform::Lang want; };
  for (const auto& c : std::vector<Case>{{"de_DE.UTF-8", plattform::Lang::De}, {"fr_FR", plattform::Lang::En},
                                         {"PL", plattform::Lang::Pl}, {"t", plattform::Lang::En}, {nullptr, plattform::Lang::En}}) {
    if (c.lang) ::setenv("LANG", c.lang, 1);
    else ::unsetenv("LANG");
    EXPECT_EQ(w.handle().lang(), c.want) << (c.lang ? c.lang : "(none)");
  }
  ::unsetenv("LANG");
  auto k = w.handle();
  struct Set { const char* code; plattform::Lang want; };
  for (const auto& s : std::vector<Set>{{"PL", plattform::Lang::Pl}, {"d", plattform::Lang::En}, {"tr-TR", plattform::Lang::Tr},
                                        {"de", plattform::Lang::De}, {"d\xc3\xa9", plattform::Lang::En}, {"xx", plattform::Lang::En}}) {
    k.set_lang(s.code);
    EXPECT_EQ(k.lang(), s.want) << s.code;
  }
}

TEST(Konto, AnotherWindowsSignInAndSignOutArriveWithinATick) {
  World w;
  auto k = w.handle();
  // Shared with the callback, which the watcher may still run after this test's frame is gone.
  auto calls = std::make_shared<std::atomic<int>>(0);
  k.on_change([calls] { ++*calls; });
  w.seed(3600);
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 3s));
  EXPECT_EQ(k.status().account, (Account{"u-1", "ada@example.org", "Ada Lovelace"}));
  EXPECT_EQ(k.take_events(), (std::vector<Event>{{Event::Kind::SignedIn, false}}));
  // The same bytes again: nothing happens. The sign-in's own callback may still be under way
  // on the watcher when the status shows it (seen on a loaded two-core machine): let it pass.
  ASSERT_TRUE(watched(k));
  int before = *calls;
  konto::testing::write(w.dir / "anmeldung.json", konto::testing::read(w.dir / "anmeldung.json"));
  ASSERT_TRUE(watched(k));
  EXPECT_EQ(*calls, before);
  // Another server's entry: one callback, no change of status.
  ASSERT_TRUE(store::write_note(w.dir.path, "https://anders.example.org", store::Note{"u-9", "", ""}));
  ASSERT_TRUE(eventually([&] { return *calls == before + 1; }));
  ASSERT_TRUE(watched(k));
  EXPECT_EQ(*calls, before + 1);
  EXPECT_TRUE(k.take_events().empty());
  // The note goes: signed out, learned from the files.
  ASSERT_TRUE(store::write_note(w.dir.path, w.fake.base(), std::nullopt));
  ASSERT_TRUE(eventually([&] { return !k.status().signed_in(); }, 3s));
  EXPECT_EQ(k.take_events(), (std::vector<Event>{{Event::Kind::SignedOut, false}}));
}

TEST(Konto, ASigningInHandleStaysSoWhenTheNoteDisappears) {
  World w;
  auto opt = w.options();
  opt.opener = [](const std::string&) { return true; };
  auto k = w.handle(opt);
  k.begin_sign_in(true, false);
  EXPECT_EQ(k.status(), (Status{Status::Kind::SigningIn, false, {}}));
  ASSERT_TRUE(store::write_note(w.dir.path, "https://anders.example.org", store::Note{"u-9", "", ""}));
  ASSERT_TRUE(store::write_note(w.dir.path, "https://anders.example.org", std::nullopt));
  ASSERT_TRUE(watched(k));
  EXPECT_EQ(k.status().kind, Status::Kind::SigningIn);
  k.cancel_sign_in();
}

TEST(Konto, ReconcileRemovesANoteWithoutKeyringItemAndOthersSeeTheSignOut) {
  World w;
  w.seed(3600);
  auto k = w.handle();
  ASSERT_TRUE(k.status().signed_in());
  ASSERT_TRUE(watched(k));  // its own first reconcile found both
  ASSERT_TRUE(w.keychain->remove(w.fake.base()));
  auto fresh = w.handle();  // its first reconcile finds no keyring item
  ASSERT_TRUE(eventually([&] { return store::read_notes(w.dir.path).empty(); }, 3s));
  ASSERT_TRUE(eventually([&] { return !k.status().signed_in(); }, 3s));
  // The fresh handle signs itself out once its reconcile has removed the note.
  EXPECT_TRUE(eventually([&] { return !fresh.status().signed_in(); }, 3s));
}

TEST(Konto, ReconcileRestoresTheNoteOfAKeyringItemUnlessTheUserSignedOut) {
  World w;
  store::Saved s{"u-1", "ada@example.org", "Ada", "a", "r", now() + 3600};
  ASSERT_TRUE(w.keychain->save(w.fake.base(), s));
  auto k = w.handle();
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 3s));
  EXPECT_EQ(store::read_notes(w.dir.path).at(w.fake.base()), (store::Note{"u-1", "ada@example.org", "Ada"}));

  // A sign-out that could not delete the item (the keyring was locked then) is finished,
  // not undone.
  World v;
  ASSERT_TRUE(v.keychain->save(v.fake.base(), s));
  ASSERT_TRUE(store::write_signed_out(v.dir.path, v.fake.base(), true));
  auto h = v.handle();
  ASSERT_TRUE(eventually([&] {
    auto r = v.keychain->load(v.fake.base());  // fails while the item is being deleted
    return r && !*r;
  }, 3s));
  EXPECT_FALSE(h.status().signed_in());
  EXPECT_TRUE(store::read_notes(v.dir.path).empty());
}

TEST(Konto, TheServerMovesOnlyWhileSignedOut) {
  World w;
  w.seed(3600);
  auto k = w.handle([&] { auto o = w.options(); o.server.reset(); return o; }());
  // Without a fixed server the handle uses the settings file or the default.
  EXPECT_EQ(k.server(), DEFAULT_SERVER);
  konto::testing::write(w.dir / "orbela.json", R"({"server":")" + w.fake.base() + R"(","firma":"F"})");
  ASSERT_TRUE(eventually([&] { return k.server() == w.fake.base(); }, 3s));
  EXPECT_EQ(k.origin(), (Origin{Origin::Kind::Company, "", "F"}));
  ASSERT_TRUE(eventually([&] { return k.status().signed_in(); }, 3s));  // the note for it exists
  konto::testing::write(w.dir / "orbela.json", R"({"server":"https://neu.example.org"})");
  ASSERT_TRUE(watched(k));
  EXPECT_EQ(k.server(), w.fake.base());
  k.sign_out();
  ASSERT_TRUE(eventually([&] { return k.server() == "https://neu.example.org"; }, 3s));
  EXPECT_EQ(k.origin(), (Origin{Origin::Kind::Computer, "", ""}));
}

TEST(Konto, DroppingTheLastHandleEndsItsWatcherAndDeletesNothing) {
  World w;
  w.seed(3600);
  std::weak_ptr<Inner> weak;
  {
    auto k = w.handle();
    weak = k.inner();
  }
  // The watcher lets go at its next tick.
  EXPECT_TRUE(eventually([&] { return weak.expired(); }, 1s));
  EXPECT_EQ(store::read_notes(w.dir.path).size(), 1u);
  EXPECT_TRUE(konto::testing::must_load(*w.keychain, w.fake.base()).has_value());
}

// Another program on the same account folder, with the watcher's own 0.9-second tick.
TEST(Konto, TwoProgramsSeeEachOthersSignInAndSignOutWithinASecond) {
  World w;
  TempDir t;
  const auto ready = t / "ready";
  auto wait_for = [&](const char* want) {
    return std::async(std::launch::async, [&, want] {
      plattform::ProcessOptions opt;
      opt.timeout = 20s;
      return plattform::run_process({KONTO_PROBE, "wait", w.dir.path.string(), w.fake.base(),
                                     orbela_fake::tls().ca.string(), want, "3000", ready.string()}, opt);
    });
  };
  auto probe = wait_for("in");
  ASSERT_TRUE(eventually([&] { return std::filesystem::exists(ready); }, 20s));  // up and signed out
  w.seed(3600);
  auto seen = probe.get();
  ASSERT_TRUE(seen);
  int ms = -1;
  ASSERT_EQ(std::sscanf(seen->out.c_str(), "in %d", &ms), 1) << seen->out << seen->err;
  EXPECT_LT(ms, 1500);

  auto opt = w.options();
  opt.tick = 900ms;
  auto k = w.handle(opt);
  ASSERT_TRUE(k.status().signed_in());
  auto out = plattform::run_process({KONTO_PROBE, "signout", w.dir.path.string(), w.fake.base(),
                                     orbela_fake::tls().ca.string()});
  ASSERT_TRUE(out && out->ok());
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(eventually([&] { return !k.status().signed_in(); }, 2s));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1200ms);
  EXPECT_EQ(k.take_events(), (std::vector<Event>{{Event::Kind::SignedOut, false}}));
}

}  // namespace
}  // namespace konto
