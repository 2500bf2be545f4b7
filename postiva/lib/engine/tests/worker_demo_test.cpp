// The worker over the demonstration backend: its job threads and news thread share one store,
// a change made by a job comes back as news, and many jobs at once leave the store whole.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "postiva/engine/demo.h"
#include "postiva/engine/worker.h"
#include "testsupport/eventually.h"

namespace postiva::worker_demo_test {
namespace {

using worker::Worker;

int running_threads() {
  int n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.starts_with("postiva-")) ++n;
  }
  return n;
}

// Whether every worker thread sleeps in the kernel: none of them is running a job.
bool all_asleep() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.starts_with("postiva-") && !testsupport::blocked(std::stoi(task.path().filename().string()))) return false;
  }
  return true;
}

struct Hold {
  std::mutex m;
  std::condition_variable cv;
  int inside = 0;
  bool open = false;
  void enter() {
    std::unique_lock lock(m);
    ++inside;
    cv.notify_all();
    cv.wait(lock, [&] { return open; });
  }
  int count() {
    std::lock_guard lock(m);
    return inside;
  }
  void release() {
    {
      std::lock_guard lock(m);
      open = true;
    }
    cv.notify_all();
  }
};

// Ends `w` on a thread of its own: true once it is gone within the wait's deadline. The thread
// is joined either way; a worker that never ends holds the test until ctest's limit fails it.
bool ends_soon(std::unique_ptr<Worker<std::string>> w) {
  std::atomic<bool> gone{false};
  std::jthread ending([&] {
    w.reset();
    gone.store(true);
  });
  return testsupport::eventually([&] { return gone.load(); });
}

// A worker going away does not sit out its news thread's wait, however long the wait may last:
// the demonstration office ends a wait under way, and one begun after it was told.
TEST(WorkerNews, GoingAwayCutsTheWaitUnderWayShort) {
  worker::Options options;
  options.wait_seconds = 3600;
  auto w = std::make_unique<Worker<std::string>>(
      Worker<std::string>::start(demo::Demo::sample(), [] {}, [](std::string what) { return what; }, options));
  // The news thread sleeps inside its wait, the job threads wait for jobs.
  ASSERT_TRUE(testsupport::eventually([] { return running_threads() == 5 && all_asleep(); }));
  EXPECT_TRUE(ends_soon(std::move(w)));
  EXPECT_TRUE(testsupport::eventually([] { return running_threads() == 0; }));
}

TEST(WorkerNews, AWaitAfterTheStopEndsAtOnceWithoutNews) {
  auto demo = demo::Demo::sample();
  demo->stop_waiting();
  std::atomic<bool> done{false};
  backend::Result<std::optional<model::Push>> got{std::optional<model::Push>{}};
  {
    // Joined at the end of the block; a wait that never ends holds the test until ctest's limit.
    std::jthread waiting([&] {
      got = demo->wait(3600);
      done.store(true);
    });
    EXPECT_TRUE(testsupport::eventually([&] { return done.load(); }));
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got.value().has_value());
}

class WorkerOverDemo : public testing::Test {
 protected:
  void SetUp() override {
    worker::Options options;
    options.wait_seconds = 1;  // so the news thread sees the stop flag soon after the test
    auto demo = demo::Demo::sample();
    store = demo->store();
    w = Worker<std::string>::start(std::move(demo), [] {}, [](std::string what) { return "failed: " + what; },
                                   options);
  }
  void TearDown() override {
    hold->release();
    w = {};
    EXPECT_TRUE(testsupport::eventually([] { return running_threads() == 0; }));
  }
  std::shared_ptr<demo::Store> store;
  std::shared_ptr<Hold> hold = std::make_shared<Hold>();
  Worker<std::string> w;
};

TEST_F(WorkerOverDemo, ThreeSlowJobsLeaveAFourthQueued) {
  auto fourth = std::make_shared<std::atomic<bool>>(false);
  for (int i = 0; i < 3; ++i) {
    w.run([hold = hold](backend::Backend& b) {
      hold->enter();
      return std::to_string(b.start()->mailboxes.size());
    });
  }
  w.run([fourth](backend::Backend&) {
    fourth->store(true);
    return std::string("vierter");
  });
  // Once the three are held and every thread sleeps, a thread that took the fourth has run it.
  ASSERT_TRUE(testsupport::eventually([&] { return hold->count() == 3 && all_asleep(); }));
  EXPECT_FALSE(fourth->load());
  hold->release();
  std::vector<std::string> got;
  ASSERT_TRUE(testsupport::eventually([&] {
    for (auto& a : w.answers()) got.push_back(std::move(a));
    return got.size() == 4;
  }));
  EXPECT_EQ(std::count(got.begin(), got.end(), "2"), 3);
}

TEST_F(WorkerOverDemo, AChangeMadeByAJobComesBackAsNews) {
  w.run([](backend::Backend& b) {
    const auto n = b.act(model::Action{"p2", "eingang", {"t-info1"}, {}, model::verb::MarkRead{}});
    return n ? std::to_string(*n) : std::string("fehler");
  });
  std::vector<std::string> answers;
  std::vector<model::Push> news;
  ASSERT_TRUE(testsupport::eventually([&] {
    for (auto& a : w.answers()) answers.push_back(std::move(a));
    for (auto& p : w.pushes()) news.push_back(std::move(p));
    return !answers.empty() && !news.empty();
  }));
  EXPECT_EQ(answers, std::vector<std::string>{"1"});
  EXPECT_EQ(news.front(), model::Push{model::push::Changed{"p2"}});
}

TEST_F(WorkerOverDemo, ManyJobsAtOnceLeaveOneWholeStore) {
  constexpr int sends = 30;
  for (int i = 0; i < sends; ++i) {
    w.run([i](backend::Backend& b) {
      model::Draft d;
      d.id = "d" + std::to_string(i);
      d.mailbox_id = "p1";
      d.to = {model::Person{"", "info@brandt-bau.example"}};
      d.subject = "Nachricht " + std::to_string(i);
      auto sent = b.send(d, "key" + std::to_string(i));
      auto listed = b.threads("p2", "eingang", {});
      return std::string(sent && listed ? "ok" : "fehler");
    });
  }
  const auto settled = w.settle();
  EXPECT_EQ(std::count(settled.begin(), settled.end(), "ok"), sends);
  std::lock_guard lock(store->lock);
  EXPECT_EQ(store->state.messages.size(), 34u + 2 * sends);  // each in "gesendet" and in the company inbox
}

}  // namespace
}  // namespace postiva::worker_demo_test
