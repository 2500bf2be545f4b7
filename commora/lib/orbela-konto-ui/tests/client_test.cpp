// The window's worker: jobs run one after the other and every one ends the count of jobs in
// hand; a job that throws still answers; the look at the update feed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "konto/dateien.h"
#include "konto/http.h"
#include "konto_ui/client.h"
#include "fake_netz.h"
#include "ki_netz.h"
#include "konto_fake.h"
#include "orbela_fake/fake.h"
#include "testsupport/eventually.h"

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
  Worker w = Worker::start(f.k(), std::make_shared<Waker>(nullptr), [](plattform::Error e) { return "failed: " + e.message; });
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

// Every program's worker answers a job that threw with the same failure: its kind, and the
// store's key when the job said nothing.
TEST(Worker, AJobThatThrowsAnswersWithTheKitsFailure) {
  FakeKonto f;
  using Failures = client::Worker<plattform::Error>;
  Failures w = Failures::start(f.k(), std::make_shared<Waker>(nullptr), [](plattform::Error e) { return e; });
  ASSERT_TRUE(w.send([](konto::Konto&) -> std::optional<plattform::Error> { throw std::runtime_error("boom"); }));
  ASSERT_TRUE(w.send([](konto::Konto&) -> std::optional<plattform::Error> { throw 7; }));
  std::vector<plattform::Error> got;
  ASSERT_TRUE(testsupport::eventually([&] {
    for (auto& e : w.take()) got.push_back(std::move(e));
    return got.size() == 2;
  }));
  const std::string key(konto::dateien::TRY_LATER);
  EXPECT_EQ(got[0], (plattform::Error{plattform::ErrorKind::Failed, "boom"}));
  EXPECT_EQ(got[1], (plattform::Error{plattform::ErrorKind::Failed, key, key}));
}

// A job's own failure answer stands in for the worker's, so that the window knows which of its
// requests ended.
TEST(Worker, AJobsOwnFailureAnswersForIt) {
  FakeKonto f;
  Worker w = Worker::start(f.k(), std::make_shared<Waker>(nullptr), [](plattform::Error e) { return "failed: " + e.message; });
  auto boom = [](konto::Konto&) -> std::optional<std::string> { throw std::runtime_error("boom"); };
  ASSERT_TRUE(w.send(boom, [](plattform::Error e) { return "save failed: " + e.message; }));
  ASSERT_TRUE(w.send(boom));
  EXPECT_EQ(drain(w, 2), (std::vector<std::string>{"save failed: boom", "failed: boom"}));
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

// The worker's thread is the window's: it ends with the worker, after the job in hand, even
// while a panel still holds a way onto its queue; nothing of it runs on after.
TEST(Worker, EndsWithTheWindowAfterTheJobInHand) {
  FakeKonto f;
  auto ran = std::make_shared<std::atomic<int>>(0);
  std::promise<void> go;
  std::shared_future<void> let_go = go.get_future().share();
  auto in_hand = std::make_shared<std::atomic<bool>>(false);
  auto w = std::make_unique<Worker>(Worker::start(f.k(), std::make_shared<Waker>(nullptr), {}));
  Runner kept = w->runner();
  ASSERT_TRUE(w->send([ran, let_go, in_hand](konto::Konto&) -> std::optional<std::string> {
    *in_hand = true;
    let_go.wait();
    ++*ran;
    return std::nullopt;
  }));
  EXPECT_TRUE(eventually([&] { return in_hand->load(); }));

  // The window goes while the job is in hand: its end waits for the job.
  std::atomic<pid_t> ender{0};
  std::atomic<int> ran_when_ended{-1};
  std::jthread end([&] {
    ender = static_cast<pid_t>(::gettid());
    w.reset();
    ran_when_ended = ran->load();
  });
  // Whatever fails, the job is let go before the ending thread is joined.
  struct LetGo {
    std::promise<void>& go;
    bool done = false;
    void now() {
      if (!std::exchange(done, true)) go.set_value();
    }
    ~LetGo() { now(); }
  } let{go};
  EXPECT_TRUE(eventually([&] { return ender.load() != 0 && testsupport::blocked(ender.load()); }))
      << "the worker's end did not wait for the job in hand";
  EXPECT_EQ(ran_when_ended.load(), -1);
  let.now();
  end.join();
  EXPECT_EQ(ran_when_ended.load(), 1);

  // The queue outlives the worker in the panel's hands; a task sent now is taken by nobody and
  // not kept anywhere, so it can never run.
  auto task_alive = std::make_shared<int>(0);
  EXPECT_FALSE(kept([ran, task_alive] { *ran += 10; }));
  EXPECT_EQ(task_alive.use_count(), 1);
  EXPECT_EQ(ran->load(), 1);
}

TEST(Worker, ThePanelsTasksRunInTurnWithTheJobsUncounted) {
  FakeKonto f;
  Worker w = Worker::start(f.k(), std::make_shared<Waker>(nullptr), {});
  auto seen = std::make_shared<std::vector<std::string>>();
  auto threads = std::make_shared<std::vector<std::thread::id>>();
  ASSERT_TRUE(w.send([seen, threads](konto::Konto&) -> std::optional<std::string> {
    seen->push_back("job");
    threads->push_back(std::this_thread::get_id());
    return "job";
  }));
  Runner run = w.runner();
  ASSERT_TRUE(run);
  std::atomic<bool> ran = false;
  ASSERT_TRUE(run([&ran, seen, threads] {
    seen->push_back("task");
    threads->push_back(std::this_thread::get_id());
    ran = true;
  }));
  EXPECT_EQ(w.pending(), 1u);
  EXPECT_EQ(drain(w, 1), std::vector<std::string>{"job"});
  ASSERT_TRUE(eventually([&] { return ran.load(); }));
  EXPECT_EQ(*seen, (std::vector<std::string>{"job", "task"}));
  ASSERT_EQ(threads->size(), 2u);
  EXPECT_EQ((*threads)[0], (*threads)[1]);
  EXPECT_NE((*threads)[0], std::this_thread::get_id());
  EXPECT_FALSE(Worker{}.runner());
}

// Without a worker a panel's request fails at once instead of starting a thread of its own.
// Nothing runs: the refused task is dropped at once, so no thread holds it to run it later.
TEST(Worker, WithoutAWorkerARequestFailsAndNothingRuns) {
  std::atomic<bool> ran{false};
  std::string fehler;
  auto task_alive = std::make_shared<int>(0);
  EXPECT_FALSE(run_task(Runner{}, [&ran, task_alive] { ran = true; }, fehler));
  EXPECT_EQ(fehler, "no worker");
  EXPECT_EQ(task_alive.use_count(), 1);
  EXPECT_FALSE(ran.load());

  // The dialog keeps its own handle of the service and no request holds another.
  auto netz = std::make_shared<teilen::testing::FakeNetz>();
  teilen::Dialog d = teilen::Dialog::neu(netz, "f", "x", plattform::Lang::En, nullptr);
  EXPECT_EQ(d.fehler, std::optional<std::string>("no worker"));
  EXPECT_FALSE(d.busy());
  EXPECT_EQ(netz.use_count(), 1 + (d.netz == netz ? 1 : 0));
  EXPECT_EQ(netz->count(), 0u);
}

// A panel closed while its request runs on the window's worker: the worker goes on, and once a
// later job answers, the closed panel's request has ended and its answer channel is gone (the
// leak checker reports it otherwise).
TEST(Worker, APanelClosedWhileItsRequestRunsLeavesNothingBehind) {
  struct Case {
    const char* name;
    // Opens the panel with a request held in the service, closes it, then lets the service go.
    std::function<void(const Runner&)> run;
  };
  const Case cases[] = {
      {"sharing",
       [](const Runner& runner) {
         auto netz = std::make_shared<teilen::testing::FakeNetz>();
         netz->hold();
         {
           teilen::Dialog d = teilen::Dialog::neu(netz, "f", "x", plattform::Lang::De, nullptr, runner);
           ASSERT_TRUE(d.busy());
           ASSERT_TRUE(eventually([&] { return netz->count() == 1; }));
         }
         netz->release();
       }},
      {"assistant",
       [](const Runner& runner) {
         auto netz = std::make_shared<ki::testing::ScriptedNetz>();
         netz->hold();
         {
           ki::Chat c = ki::testing::ready(netz);
           c.runner = runner;
           c.senden(nullptr, "eins", "k");
           ASSERT_TRUE(c.laufend);
           ASSERT_TRUE(eventually([&] { return netz->requests().size() == 1; }));
         }
         netz->release();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FakeKonto f;
    Worker w = Worker::start(f.k(), std::make_shared<Waker>(nullptr), {});
    k.run(w.runner());
    ASSERT_TRUE(w.send([](konto::Konto&) -> std::optional<std::string> { return "next"; }));
    EXPECT_EQ(drain(w, 1), std::vector<std::string>{"next"});
  }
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

namespace konto_ui::client {
namespace {

// The store's jobs every window's worker runs, against the fake: a list with the shared files,
// a download, a new file, and a save that meets a newer version, a view-only file or no service.
class StoreJobs : public ::testing::Test {
 protected:
  orbela_fake::KontoWorld w{{"slidora", "Slidora", "1.0.0"}};
  konto::Konto k = w.signed_in();
  konto::dateien::Store store{"slidora"};

  void file(const std::string& id, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json f = {{"name", "A.pptx"}, {"app", "slidora"}, {"version", 7}, {"inhalt", orbela_fake::base64("alt")}};
    f.update(extra);
    w.put_files({{id, f}});
  }
};

TEST_F(StoreJobs, AListHoldsTheOwnFilesAndTheSharedOnes) {
  file("f-1");
  w.fake.set_state({{"geteilt", {{{"id", "g-1"}, {"name", "B.pptx"}, {"besitzer", {{"name", "Bo"}}}, {"recht", "ansehen"}}}}});
  auto got = list(k, store);
  ASSERT_TRUE(got) << got.error();
  ASSERT_EQ(got->own.size(), 1u);
  EXPECT_EQ(got->own[0].id, "f-1");
  ASSERT_TRUE(got->shared) << got->shared.error();
  ASSERT_EQ(got->shared->size(), 1u);
  EXPECT_EQ((*got->shared)[0].id, "g-1");
  EXPECT_EQ(w.fake.requests_to("/api/dateien/geteilt").at(0)["query"], "app=slidora");
}

TEST_F(StoreJobs, AFileOpensWithItsBytesAsItWasAskedFor) {
  file("f-1");
  const konto::dateien::OrbelaFile asked{"f-1", "A.pptx", "", 7};
  auto got = open(k, store, asked);
  ASSERT_TRUE(got) << got.error();
  EXPECT_EQ(got->file, asked);
  EXPECT_EQ(got->bytes, "alt");
}

TEST_F(StoreJobs, ASaveWithoutATargetIsANewFileAndARefusedOneACopy) {
  using konto::dateien::Conflict;
  auto made = store.put(k, std::nullopt, "Neu.pptx", "deck");
  ASSERT_TRUE(made.file) << made.file.error();
  EXPECT_FALSE(made.conflict);
  EXPECT_EQ(w.files()[made.file->id]["inhalt"], orbela_fake::base64("deck"));
  struct Case {
    nlohmann::json extra;
    Conflict conflict;
  };
  for (const Case& c : {Case{{{"version", 9}}, Conflict::Newer}, Case{{{"recht", "ansehen"}}, Conflict::ViewOnly}}) {
    file("f-1", c.extra);
    auto s = store.put(k, konto::dateien::Target{"f-1", 7}, "A.pptx", "meins", std::string("A (Kopie).pptx"));
    ASSERT_TRUE(s.file) << s.file.error();
    EXPECT_EQ(s.conflict, c.conflict);
    EXPECT_EQ(s.file->name, "A (Kopie).pptx");
    EXPECT_EQ(w.files()["f-1"]["inhalt"], orbela_fake::base64("alt")) << "the stored file stays";
  }
}

TEST_F(StoreJobs, NoServiceIsTheProgramsUnreachableKey) {
  store.words.offline = "Away.";
  w.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"fault", "reset"}});
  auto got = list(k, store);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), (plattform::Error{plattform::ErrorKind::Offline, "Away.", "Away."}));
  EXPECT_TRUE(w.fake.requests_to("/api/dateien/geteilt").empty()) << "no shared list after a failed own one";
}

}  // namespace
}  // namespace konto_ui::client
