// The worker: three job threads and a fourth job queued, settling at exit, jobs that throw, the
// news thread's pauses after errors and the threads' end once the worker is gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "postiva/engine/worker.h"
#include "testsupport/eventually.h"
#include "worker_stub.h"

namespace postiva::worker_test {
namespace {

using namespace std::chrono_literals;
using worker::Worker;

// Jobs that hold until the test opens them; they may outlive the test, so all is shared.
struct Gate {
  std::mutex m;
  std::condition_variable opened;
  int started = 0;
  int open = 0;               // how many jobs may go on
  std::vector<pid_t> threads;  // of the jobs that entered, in turn
  void enter() {
    std::unique_lock hold(m);
    ++started;
    threads.push_back(static_cast<pid_t>(::gettid()));
    const int me = started;
    opened.wait(hold, [&] { return open >= me; });
  }
  void let(int n) {
    {
      std::lock_guard hold(m);
      open = n;
    }
    opened.notify_all();
  }
  int count() {
    std::lock_guard hold(m);
    return started;
  }
  std::vector<pid_t> entered() {
    std::lock_guard hold(m);
    return threads;
  }
};

// The worker's threads of this process that are still running ("postiva-0", "postiva-news").
int worker_threads() {
  int n = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name.starts_with("postiva-")) ++n;
  }
  return n;
}

class WorkerTest : public testing::Test {
 protected:
  void start(worker::Options options = {}) {
    w = Worker<std::string>::start(
        std::make_unique<Stub>(script), [wakes = wakes] { wakes->fetch_add(1); },
        [](std::string what) { return "failed: " + what; }, std::move(options));
  }
  void TearDown() override {
    gate->let(1'000'000);
    script->close();  // the news thread's wait ends, so the worker's end can join it
    w = {};
    // Gone with the worker: no test sees another's threads. A joined thread's entry under
    // /proc lasts a moment past the join, until the kernel has reaped it.
    EXPECT_TRUE(testsupport::eventually([] { return worker_threads() == 0; }, std::chrono::seconds(5)))
        << worker_threads();
  }
  std::shared_ptr<Script> script = std::make_shared<Script>();
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::shared_ptr<std::atomic<int>> wakes = std::make_shared<std::atomic<int>>(0);
  Worker<std::string> w;
};

std::vector<std::string> take_all(Worker<std::string>& w, std::size_t n) {
  std::vector<std::string> got;
  testsupport::eventually([&] {
    for (auto& a : w.answers()) got.push_back(std::move(a));
    return got.size() >= n;
  });
  return got;
}

// The three job threads are all in the gate when the fourth job comes: it waits in the queue
// and runs on the thread of the job let go first, after that job ended. No fourth thread
// exists to run it before (each job thread has its fork, made when the worker starts).
TEST_F(WorkerTest, ThreeSlowJobsLeaveAFourthQueuedUntilOneEnds) {
  struct Fourth {
    std::mutex m;
    pid_t thread = 0;
    int ended_before = -1;  // jobs of the gate that had ended when it began
  };
  auto fourth = std::make_shared<Fourth>();
  auto ended = std::make_shared<std::atomic<int>>(0);
  start();
  EXPECT_EQ(script->read([](Script& s) { return s.forks; }), 4);  // three job threads and the slot
  for (int i = 0; i < 3; ++i) {
    w.run([gate = gate, ended, i](backend::Backend&) {
      gate->enter();
      ended->fetch_add(1);
      return "job " + std::to_string(i);
    });
  }
  ASSERT_TRUE(testsupport::eventually([&] { return gate->count() == 3; }));
  const std::vector<pid_t> held = gate->entered();
  // All three wait on the gate's condition, in the kernel.
  ASSERT_TRUE(testsupport::eventually([&] {
    return std::all_of(held.begin(), held.end(), [](pid_t t) { return testsupport::blocked(t); });
  }));

  w.run([fourth, ended](backend::Backend&) {
    std::lock_guard hold(fourth->m);
    fourth->thread = static_cast<pid_t>(::gettid());
    fourth->ended_before = ended->load();
    return std::string("job 3");
  });
  EXPECT_EQ(w.busy(), 4u);
  EXPECT_TRUE(w.answers().empty());

  gate->let(1);  // the first in the gate goes on, then its thread takes the fourth job
  const auto first_two = take_all(w, 2);
  ASSERT_EQ(first_two.size(), 2u);
  EXPECT_EQ(first_two[1], "job 3");
  {
    std::lock_guard hold(fourth->m);
    EXPECT_EQ(fourth->thread, held[0]);
    EXPECT_EQ(fourth->ended_before, 1);
  }
  EXPECT_EQ(gate->count(), 3);
  gate->let(3);
  EXPECT_EQ(take_all(w, 2).size(), 2u);
  // A job thread counts its job done and wakes the owner just after the answer is in.
  EXPECT_TRUE(testsupport::eventually([&] { return w.busy() == 0; })) << w.busy();
  EXPECT_TRUE(testsupport::eventually([&] { return wakes->load() >= 4; })) << wakes->load();
}

// Three jobs stalled on the job threads (bodies that never answer) and more queued behind
// them: what the user just asked for runs on its own slot and is answered while they all wait.
TEST_F(WorkerTest, WhatTheUserAskedForPassesStalledJobs) {
  start();
  for (int i = 0; i < 5; ++i) {
    w.run([gate = gate, i](backend::Backend&) {
      gate->enter();
      return "stalled " + std::to_string(i);
    });
  }
  ASSERT_TRUE(testsupport::eventually([&] { return gate->count() == 3; }));
  w.run_now([](backend::Backend&) { return std::string("clicked"); });
  const auto got = take_all(w, 1);
  EXPECT_EQ(got, std::vector<std::string>{"clicked"});
  EXPECT_EQ(gate->count(), 3);
  EXPECT_EQ(w.busy(), 5u);
}

TEST_F(WorkerTest, EachJobThreadHasItsOwnForkAndTheNewsThreadTheGivenBackend) {
  start();
  auto seen = std::make_shared<std::atomic<int>>(0);
  for (int i = 0; i < 6; ++i) {
    w.run([seen](backend::Backend& b) {
      if (dynamic_cast<Stub&>(b).forked()) seen->fetch_add(1);
      return std::string("ok");
    });
  }
  EXPECT_EQ(take_all(w, 6).size(), 6u);
  EXPECT_EQ(seen->load(), 6);
  EXPECT_EQ(script->read([](Script& s) { return s.forks; }), 4);
  EXPECT_TRUE(testsupport::eventually([&] { return script->read([](Script& s) { return s.wait_calls; }) >= 1; }));
}

TEST_F(WorkerTest, SettleReturnsAtOnceWhenIdleWithWhatIsWaiting) {
  worker::Options options;
  options.settle_limit = std::chrono::hours(1);  // a settle that waited would never end
  start(options);
  EXPECT_TRUE(w.settle().empty());

  w.run([](backend::Backend&) { return std::string("done"); });
  ASSERT_TRUE(testsupport::eventually([&] { return w.busy() == 0; }));
  EXPECT_EQ(w.settle(), std::vector<std::string>{"done"});
}

TEST_F(WorkerTest, SettleWaitsForJobsUnderWayAndGivesUpAtItsLimit) {
  worker::Options options;
  options.settle_limit = 300ms;
  start(options);
  w.run([gate = gate](backend::Backend&) {
    gate->enter();
    return std::string("slow");
  });
  w.run([](backend::Backend&) { return std::string("quick"); });
  ASSERT_TRUE(testsupport::eventually([&] { return gate->count() == 1 && w.busy() == 1; }));
  // The slow job never ends in time: settle returns the quick one and leaves it counted.
  EXPECT_EQ(w.settle(), std::vector<std::string>{"quick"});
  EXPECT_EQ(w.busy(), 1u);

  // One that ends while settle waits is in the list: the gate opens once this thread waits.
  const pid_t waiting = gettid();
  std::thread opener([gate = gate, waiting] {
    (void)testsupport::eventually([&] { return testsupport::blocked(waiting); });
    gate->let(1);
  });
  auto settled = w.settle();
  opener.join();
  EXPECT_EQ(settled, std::vector<std::string>{"slow"});
  EXPECT_EQ(w.busy(), 0u);
}

TEST_F(WorkerTest, AJobThatThrowsIsAnsweredWithAFailureAndTheThreadGoesOn) {
  start();
  w.run([](backend::Backend&) -> std::string { throw std::runtime_error("kaputt"); });
  w.run([](backend::Backend&) -> std::string { throw 7; });
  EXPECT_EQ(take_all(w, 2).size(), 2u);
  ASSERT_TRUE(testsupport::eventually([&] { return w.busy() == 0; }));
  for (int i = 0; i < 3; ++i) w.run([](backend::Backend&) -> std::string { throw std::runtime_error("kaputt"); });
  const auto got = take_all(w, 3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "failed: kaputt");
  w.run([](backend::Backend&) { return std::string("still here"); });
  EXPECT_EQ(take_all(w, 1), std::vector<std::string>{"still here"});
  EXPECT_EQ(w.busy(), 0u);
}

TEST_F(WorkerTest, NewsPausesDoubleAfterErrorsUpToThirtySecondsAndResetOnSuccess) {
  auto pauses = std::make_shared<std::vector<long>>();
  auto m = std::make_shared<std::mutex>();
  worker::Options options;
  options.sleep = [pauses, m](std::chrono::milliseconds d) {
    std::lock_guard hold(*m);
    pauses->push_back(static_cast<long>(d.count() / 1000));
  };
  const auto error = backend::fail(backend::unavailable("Der Dienst antwortet nicht."));
  for (int i = 0; i < 7; ++i) script->add(error);
  script->add(std::optional<model::Push>{});  // no news: a success
  script->add(error);
  script->add(error);
  script->add(std::optional<model::Push>{model::push::Sync{}});
  script->add(error);
  start(options);

  const std::vector<long> want{1, 2, 4, 8, 16, 30, 30, 1, 2, 1};
  ASSERT_TRUE(testsupport::eventually([&] {
    std::lock_guard hold(*m);
    return pauses->size() >= want.size();
  }));
  {
    std::lock_guard hold(*m);
    EXPECT_EQ(*pauses, want);
  }
  EXPECT_EQ(w.pushes(), std::vector<model::Push>{model::push::Sync{}});
  EXPECT_GE(wakes->load(), 1);
}

TEST_F(WorkerTest, NoNewsIsAskedForAgainAtOnceAndNewsArrivesInOrder) {
  auto pauses = std::make_shared<std::atomic<int>>(0);
  worker::Options options;
  options.sleep = [pauses](std::chrono::milliseconds) { pauses->fetch_add(1); };
  for (int i = 0; i < 50; ++i) script->add(std::optional<model::Push>{});
  script->add(std::optional<model::Push>{model::push::Changed{"p1"}});
  script->add(std::optional<model::Push>{model::push::Calendar{}});
  start(options);

  std::vector<model::Push> got;
  ASSERT_TRUE(testsupport::eventually([&] {
    for (auto& p : w.pushes()) got.push_back(std::move(p));
    return got.size() >= 2;
  }));
  EXPECT_EQ(got, (std::vector<model::Push>{model::push::Changed{"p1"}, model::push::Calendar{}}));
  EXPECT_EQ(pauses->load(), 0);
  EXPECT_GE(script->read([](Script& s) { return s.wait_calls; }), 52);
}

TEST_F(WorkerTest, OnceTheWorkerIsGoneEveryThreadEndsAndNoAnswerIsDelivered) {
  start();
  w.run([gate = gate](backend::Backend&) {
    gate->enter();
    return std::string("late");
  });
  ASSERT_TRUE(testsupport::eventually([&] { return gate->count() == 1; }));
  gate->let(1);
  script->close();  // the news thread's wait returns and it sees the stop flag
  w = {};           // joins: the job under way and the news wait end first
  // Every backend (three forks and the one given) is released when its thread ends.
  EXPECT_TRUE(testsupport::eventually([&] { return script->read([](Script& s) { return s.alive; }) == 0; }))
      << script->read([](Script& s) { return s.alive; });
}

// Held by the options, the news thread waits for nothing from the backend until it is let
// begin, while jobs are answered meanwhile; then its news comes as usual.
TEST_F(WorkerTest, HeldNewsBeginsOnlyOnceOpenedWhileJobsRun) {
  script->add(std::optional<model::Push>{model::push::Sync{}});
  worker::Options options;
  options.news_held = true;
  start(options);
  w.run([](backend::Backend&) { return std::string("page"); });
  EXPECT_EQ(take_all(w, 1), std::vector<std::string>{"page"});
  ASSERT_TRUE(testsupport::eventually([] {
    const pid_t news = testsupport::thread_named("postiva-news");
    return news != 0 && testsupport::blocked(news);
  }));
  EXPECT_EQ(script->read([](Script& s) { return s.wait_calls; }), 0);
  EXPECT_TRUE(w.pushes().empty());

  w.open_news();
  w.open_news();  // a second call changes nothing
  std::vector<model::Push> got;
  ASSERT_TRUE(testsupport::eventually([&] {
    for (auto& p : w.pushes()) got.push_back(std::move(p));
    return !got.empty();
  }));
  EXPECT_EQ(got, std::vector<model::Push>{model::push::Sync{}});
  EXPECT_GE(script->read([](Script& s) { return s.wait_calls; }), 1);
}

// A worker that goes while its news is still held ends every thread without asking for news.
TEST_F(WorkerTest, AWorkerGoneWhileItsNewsIsHeldEndsAndNeverWaited) {
  worker::Options options;
  options.news_held = true;
  start(options);
  ASSERT_TRUE(testsupport::eventually([] {
    const pid_t news = testsupport::thread_named("postiva-news");
    return news != 0 && testsupport::blocked(news);
  }));
  w = {};  // joins: the held news thread is let go by the stop
  EXPECT_EQ(script->read([](Script& s) { return s.alive; }), 0);
  EXPECT_EQ(script->read([](Script& s) { return s.wait_calls; }), 0);
}

TEST_F(WorkerTest, RunAfterEveryJobThreadEndedDropsTheJob) {
  Worker<std::string> never;  // a worker that was never started has no threads
  never.run([](backend::Backend&) { return std::string("x"); });
  EXPECT_EQ(never.busy(), 0u);
  EXPECT_TRUE(never.settle().empty());
}

}  // namespace
}  // namespace postiva::worker_test
