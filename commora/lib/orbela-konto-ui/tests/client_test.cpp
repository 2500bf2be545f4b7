// The window's worker: jobs run one after the other and every one ends the count of jobs in
// hand; a job that throws still answers; the look at the update feed.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "konto/http.h"
#include "konto_ui/client.h"
#include "konto_fake.h"
#include "orbela_fake/fake.h"

namespace konto_ui::client {
namespace {

using konto_ui::testing::eventually;
using konto_ui::testing::FakeKonto;

using Worker = client::Worker<std::string>;

std::vector<std::string> drain(Worker& w, std::size_t n) {
  std::vector<std::string> got;
  EXPECT_TRUE(eventually([&] {
    for (auto& a : w.take()) got.push_back(std::move(a));
    return got.size() >= n && w.pending() == 0;
  }));
  return got;
}

TEST(Worker, RunsJobsInOrderAndCountsEveryEnd) {
  FakeKonto f;
  Worker w = Worker::start(f.k(), std::make_shared<Waker>(nullptr), [](std::string m) { return "failed: " + m; });
  auto order = std::make_shared<std::vector<int>>();
  for (int i = 0; i < 5; ++i)
    ASSERT_TRUE(w.send([i, order](konto::Konto&) -> std::optional<std::string> {
      order->push_back(i);  // one thread: no lock needed while the jobs run in turn
      if (i == 2) return std::nullopt;  // a job without an answer for the window
      if (i == 3) throw std::runtime_error("boom");
      return "job " + std::to_string(i);
    }));
  EXPECT_EQ(w.pending(), 5u);
  auto got = drain(w, 4);
  EXPECT_EQ(got, (std::vector<std::string>{"job 0", "job 1", "failed: boom", "job 4"}));
  EXPECT_EQ(*order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(w.pending(), 0u);
}

TEST(Worker, AMovedWorkerKeepsItsJobsAndAnEmptyOneTakesNone) {
  FakeKonto f;
  Worker a = Worker::start(f.k(), std::make_shared<Waker>(nullptr), {});
  ASSERT_TRUE(a.send([](konto::Konto&) -> std::optional<std::string> { return "here"; }));
  Worker b = std::move(a);
  EXPECT_EQ(drain(b, 1), std::vector<std::string>{"here"});
  Worker none;
  EXPECT_FALSE(none.send([](konto::Konto&) -> std::optional<std::string> { return "x"; }));
  EXPECT_TRUE(none.take().empty());
  EXPECT_EQ(none.pending(), 0u);
}

TEST(KiNetz, FailuresBecomeTheProgramsSentences) {
  FakeKonto f;  // never signed in
  KiNetz netz(f.k(), [](const plattform::Error& e) { return plattform::Error{e.kind, "said: " + e.message}; });
  auto on = netz.an();
  ASSERT_FALSE(on);
  EXPECT_EQ(on.error().message.rfind("said: ", 0), 0u) << on.error().message;
  auto r = netz.runde(nlohmann::json::object());
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message.rfind("said: ", 0), 0u) << r.error().message;
}

TEST(NewerRelease, OnlyAReleaseAfterTheOwnOne) {
  konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca);
  orbela_fake::Fake fake;
  const std::string feed = fake.base() + "/orbela/download/linux/tarvolo-linux.xml";
  EXPECT_EQ(newer_release("1.0.0", feed, "Test/1"), std::nullopt);  // no release offered: 404
  fake.set_state({{"update_fassung", "1.2.0"}});
  EXPECT_EQ(newer_release("1.0.0", feed, "Test/1"), std::optional<std::string>("1.2.0"));
  EXPECT_EQ(newer_release("1.2.0", feed, "Test/1"), std::nullopt);
  EXPECT_EQ(newer_release("2.0", feed, "Test/1"), std::nullopt);
  EXPECT_EQ(newer_release("no version", feed, "Test/1"), std::nullopt);
  konto::http::test_hooks::set_ca_file({});
}

}  // namespace
}  // namespace konto_ui::client
