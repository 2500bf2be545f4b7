// The update check: reading versions and the feed, the comparison, the switch in the
// environment, and an answer that arrives after its window is gone.
#include "konto/update.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

#include "konto_support.h"

namespace konto::update {
namespace {

using namespace konto::testing;

TEST(Update, Parts) {
  EXPECT_EQ(parts("2026.11.28"), (Version{2026, 11, 28, 0}));
  EXPECT_EQ(parts(" 1.2 "), (Version{1, 2, 0, 0}));
  EXPECT_EQ(parts("+1.2.3.4"), (Version{1, 2, 3, 4}));
  EXPECT_EQ(parts("4294967295.0"), (Version{4294967295u, 0, 0, 0}));
  for (const char* bad : {"1", "1.2.3.4.5", "1..2", "1.2.", "+.1", "-1.2", "1.x", "4294967296.0", "", "1.+"})
    EXPECT_EQ(parts(bad), std::nullopt) << bad;
}

TEST(Update, OfferedIn) {
  EXPECT_EQ(offered_in(R"(<feed fassung="2026.12.1" x="1">)"), "2026.12.1");
  EXPECT_EQ(offered_in(R"({"fassung": "2026.12.1"})"), "2026.12.1");
  EXPECT_EQ(offered_in(R"(<item neufassung='1.2'/>)"), "1.2");
  EXPECT_EQ(offered_in("<fassung>2026.12.1</fassung>"), std::nullopt);
  EXPECT_EQ(offered_in(R"({"fassung":"neu","x":{"fassung":"2.0"}})"), std::nullopt);
  EXPECT_EQ(offered_in("fassung=7"), std::nullopt);
  EXPECT_EQ(offered_in("nichts"), std::nullopt);
}

TEST(Update, NewerOnlyWhenTheOfferedReleaseIsGreater) {
  struct Case { const char* offered; bool newer; };
  for (const auto& c : std::vector<Case>{{"2026.12.1", true}, {"2026.11.9", false}, {"2026.11.28", false},
                                         {"2026.11.28.1", true}, {"2027.1", true}}) {
    Check check{{}, std::nullopt, "2026.11.28", c.offered};
    auto n = check.newer();
    EXPECT_EQ(n.has_value(), c.newer) << c.offered;
    if (n) {
      EXPECT_EQ(*n, (std::pair<std::string, std::string>{"2026.11.28", c.offered}));
    }
  }
}

TEST(Update, AgainstTheFeed) {
  orbela_fake::Fake fake;
  const std::string path = "/orbela/download/mac/tarvolo-mac.xml";
  fake.script({{"method", "GET"}, {"path", path}, {"body", R"(<rss><item fassung="2026.12.1"/></rss>)"}});
  std::atomic<int> woken{0};
  auto check = Check::start_as("2026.11.28", fake.base() + path, "Cellaro/1.0.0", [&] { ++woken; });
  ASSERT_TRUE(eventually([&] { return woken == 1; }, 5s));
  EXPECT_EQ(check.newer(), (std::pair<std::string, std::string>{"2026.11.28", "2026.12.1"}));
  EXPECT_FALSE(check.receiver.has_value());
  auto reqs = fake.requests_to(path);
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["headers"]["user-agent"], "Cellaro/1.0.0");
  // A 404 offers nothing.
  fake.script({{"method", "GET"}, {"path", path}, {"status", 404}, {"body", "fassung=\"9.9\""}});
  std::atomic<int> woken2{0};
  auto none = Check::start_as("2026.11.28", fake.base() + path, "Cellaro/1.0.0", [&] { ++woken2; });
  ASSERT_TRUE(eventually([&] { return woken2 == 1; }, 5s));
  EXPECT_EQ(none.newer(), std::nullopt);
}

TEST(Update, TheEnvironmentSwitchesItOffEvenWhenEmpty) {
  orbela_fake::Fake fake;
  ::setenv("TARVOLO_KEINE_UPDATES", "", 1);
  auto check = Check::start_as("2026.11.28", fake.base() + "/feed", "L", [] {});
  ::unsetenv("TARVOLO_KEINE_UPDATES");
  EXPECT_FALSE(check.receiver.has_value());
  EXPECT_FALSE(check.own.has_value());
  auto bad = Check::start_as("kein", fake.base() + "/feed", "L", [] {});
  EXPECT_FALSE(bad.receiver.has_value());
  // A check that runs afterwards is the only one the feed hears of.
  std::atomic<bool> woken{false};
  auto on = Check::start_as("2026.11.28", fake.base() + "/feed", "L", [&] { woken = true; });
  ASSERT_TRUE(eventually([&] { return woken.load(); }));
  EXPECT_EQ(fake.requests().size(), 1u);
}

TEST(Update, AnAnswerForAClosedWindowWakesNobody) {
  orbela_fake::Fake fake;
  fake.script({{"path", "/feed"}, {"delay", 0.3}, {"body", "fassung=\"2030.1\""}});
  std::atomic<int> woken{0};
  // The check's thread holds the only other copy of this; it goes when the thread ends.
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> thread_alive = alive;
  {
    auto check = Check::start_as("2026.11.28", fake.base() + "/feed", "L", [&woken, alive] { ++woken; });
  }
  alive.reset();
  ASSERT_TRUE(eventually([&] { return fake.requests().size() == 1; }, 2s));
  ASSERT_TRUE(eventually([&] { return thread_alive.expired(); }));
  EXPECT_EQ(woken, 0);
}

}  // namespace
}  // namespace konto::update
