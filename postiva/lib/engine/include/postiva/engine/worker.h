// The only road from the user interface to a backend: three job threads that run the window's
// backend calls and hand their answers back, a fourth for what the user just asked for, and a
// news thread that waits for the backend's news.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "plattform/channel.h"

namespace postiva::worker {

// Asks the window for a new frame; called from the job threads and the news thread.
using Waker = std::function<void()>;
// The news thread's pause after a failed wait (tests count the pauses instead of sleeping).
using Sleeper = std::function<void(std::chrono::milliseconds)>;

struct Options {
  Sleeper sleep;                     // none: the thread sleeps
  std::uint32_t wait_seconds = 25;   // the limit of each news wait
  std::chrono::milliseconds settle_limit{10'000};
  std::chrono::milliseconds settle_step{20};
  // The news thread waits for `open_news` before its first wait: a program's start keeps the
  // stream's connection off the way to its first page.
  bool news_held = false;
};

// What a job thread does with the task in hand.
enum class Outcome { Answered, Unanswered, Gone };  // Gone: nobody takes answers any more

// A job with its way back: runs the backend call and puts the answer into the answer channel.
class Task {
 public:
  virtual ~Task() = default;
  virtual Outcome run(backend::Backend& backend) noexcept = 0;
};

// What the owner and the threads share: the stop flag and the count of jobs handed over that
// their threads have not finished (counted down after the answer is in the channel).
struct Shared {
  std::atomic<bool> stop{false};
  std::atomic<std::size_t> busy{0};
  std::atomic<std::uint64_t> news{0};  // news items handed over so far, counted before each goes
  // Whether the news thread may begin; it waits on `news_opened` until then or the stop.
  std::mutex news_lock;
  std::condition_variable news_opened;
  bool news_open = true;
};

namespace detail {

// The owner's ends of the job and news channels.
struct Launched {
  plattform::Sender<std::unique_ptr<Task>> jobs;
  plattform::Sender<std::unique_ptr<Task>> now;  // the slot of what the user just asked for
  plattform::Receiver<model::Push> pushes;
  std::shared_ptr<backend::Backend> news;  // the news thread's, told to stop waiting at the end
  std::vector<std::jthread> threads;  // the job threads, then the news thread
};

// Starts the three job threads and the slot's thread, each with a fork of `backend`, and the
// news thread with `backend` itself. A thread that cannot be started is logged and left out.
Launched launch(std::unique_ptr<backend::Backend> backend, std::shared_ptr<Shared> shared, Waker wake,
                const Options& options);

template <class T, class F>
class JobTask final : public Task {
 public:
  using Failure = std::function<T(std::string)>;
  JobTask(F job, plattform::Sender<T> answers, std::shared_ptr<const Failure> failure)
      : job_(std::move(job)), answers_(std::move(answers)), failure_(std::move(failure)) {}

  Outcome run(backend::Backend& backend) noexcept override {
    std::optional<T> answer;
    // A job that throws is answered with a failure, so that its caller is not left waiting.
    try {
      answer.emplace(job_(backend));
    } catch (const std::exception& e) {
      answer = fail(e.what());
    } catch (...) {
      answer = fail("");
    }
    if (!answer) return Outcome::Unanswered;
    return answers_.send(std::move(*answer)) ? Outcome::Answered : Outcome::Gone;
  }

 private:
  std::optional<T> fail(std::string what) noexcept {
    try {
      if (failure_ && *failure_) return (*failure_)(std::move(what));
    } catch (...) {
    }
    return std::nullopt;
  }
  F job_;
  plattform::Sender<T> answers_;
  std::shared_ptr<const Failure> failure_;
};

}  // namespace detail

// Generic over the answer type T. Jobs never block the owner; answers and news are taken once
// per frame with `answers` and `pushes`. Destroying the worker sets the stop flag, closes the
// channels and waits for its threads: a job under way ends first, the news thread's current wait
// is cut short where its backend can (call `settle` before, at exit).
template <class T>
class Worker {
 public:
  // The answer of a job that threw, from the exception's text.
  using Failure = std::function<T(std::string)>;

  static Worker start(std::unique_ptr<backend::Backend> backend, Waker wake, Failure failure,
                      Options options = {}) {
    Worker w;
    auto answers = plattform::Channel<T>::make();
    w.shared_ = std::make_shared<Shared>();
    w.shared_->news_open = !options.news_held;
    auto launched = detail::launch(std::move(backend), w.shared_, std::move(wake), options);
    w.jobs_ = std::move(launched.jobs);
    w.now_ = std::move(launched.now);
    w.answers_tx_ = std::move(answers.tx);
    w.answers_ = std::move(answers.rx);
    w.pushes_ = std::move(launched.pushes);
    w.news_ = std::move(launched.news);
    w.threads_ = std::move(launched.threads);
    w.failure_ = std::make_shared<const Failure>(std::move(failure));
    w.options_ = std::move(options);
    return w;
  }

  Worker() = default;
  Worker(Worker&& o) noexcept { swap(o); }
  Worker& operator=(Worker&& o) noexcept {
    Worker gone(std::move(o));
    swap(gone);
    return *this;
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  // Stop first, then the job channel, answers, news and the shared counters, in this order. The
  // news thread's wait under way ends soon instead of at its limit.
  ~Worker() {
    if (shared_) {
      shared_->stop.store(true);
      std::lock_guard hold(shared_->news_lock);
      shared_->news_opened.notify_all();
    }
    if (news_) news_->stop_waiting();
    jobs_.close();
    now_.close();
    release(jobs_);
    release(now_);
    release(answers_tx_);
    release(answers_);
    release(pushes_);
    threads_.clear();  // joins
  }

  // Hands a job (T(backend::Backend&), run once on a job thread) over and returns at once.
  // With no job thread left the job is dropped silently.
  template <class F>
  void run(F job) {
    hand_over(jobs_, std::move(job));
  }
  // The same for what the user just asked for (the conversation or message clicked): a thread
  // of its own runs these, so jobs stalled on the three others never hold them up.
  template <class F>
  void run_now(F job) {
    hand_over(now_, std::move(job));
  }

  // At exit: waits, at most the settle limit, for the jobs under way; the answers that came
  // meanwhile, then those already waiting, in the order they arrived.
  std::vector<T> settle() {
    std::vector<T> out;
    if (!shared_) return out;
    const auto deadline = std::chrono::steady_clock::now() + options_.settle_limit;
    while (shared_->busy.load() > 0) {
      if (std::chrono::steady_clock::now() >= deadline) break;
      if (auto got = answers_.recv_for(options_.settle_step)) out.push_back(std::move(*got.value));
    }
    for (auto& a : answers()) out.push_back(std::move(a));
    return out;
  }

  // Lets a news thread held by the options begin; later calls do nothing.
  void open_news() {
    if (!shared_) return;
    std::lock_guard hold(shared_->news_lock);
    shared_->news_open = true;
    shared_->news_opened.notify_all();
  }

  // Every answer waiting now, without blocking.
  std::vector<T> answers() { return drain(answers_); }
  // Every news item waiting now, without blocking.
  std::vector<model::Push> pushes() { return drain(pushes_); }
  // Jobs handed over whose thread has not finished them; a job's answer is waiting just
  // before its thread counts it done (so that settle never stops short of an answer).
  std::size_t busy() const { return shared_ ? shared_->busy.load() : 0; }
  // For a job: how many news items had been handed over when it asks (the n-th one taken by
  // `pushes` is the n-th counted), so that its owner knows which news its answer answers.
  std::function<std::uint64_t()> news_count() const {
    return [shared = shared_] { return shared ? shared->news.load() : 0; };
  }

 private:
  // Moved out rather than assigned `{}`: inside a template, clang 14 does not destroy the
  // argument of a by-value assignment made from `{}`, so the channel end would never close.
  template <class F>
  void hand_over(const plattform::Sender<std::unique_ptr<Task>>& to, F job) {
    static_assert(std::is_invocable_r_v<T, F&, backend::Backend&>, "a job takes the backend and answers T");
    if (!shared_) return;
    shared_->busy.fetch_add(1);
    std::unique_ptr<Task> task =
        std::make_unique<detail::JobTask<T, F>>(std::move(job), answers_tx_, failure_);
    if (!to.send(std::move(task))) shared_->busy.fetch_sub(1);
  }
  template <class End>
  static void release(End& end) {
    [[maybe_unused]] End gone(std::move(end));
  }
  template <class V>
  static std::vector<V> drain(const plattform::Receiver<V>& rx) {
    std::vector<V> out;
    while (auto got = rx.try_recv()) out.push_back(std::move(*got.value));
    return out;
  }
  void swap(Worker& o) noexcept {
    std::swap(jobs_, o.jobs_);
    std::swap(now_, o.now_);
    std::swap(answers_tx_, o.answers_tx_);
    std::swap(answers_, o.answers_);
    std::swap(pushes_, o.pushes_);
    std::swap(shared_, o.shared_);
    std::swap(failure_, o.failure_);
    std::swap(options_, o.options_);
    std::swap(news_, o.news_);
    std::swap(threads_, o.threads_);
  }

  plattform::Sender<std::unique_ptr<Task>> jobs_;
  plattform::Sender<std::unique_ptr<Task>> now_;
  plattform::Sender<T> answers_tx_;  // copied into each job, so no thread needs to know T
  plattform::Receiver<T> answers_;
  plattform::Receiver<model::Push> pushes_;
  std::shared_ptr<Shared> shared_;
  std::shared_ptr<const Failure> failure_;
  Options options_;
  std::shared_ptr<backend::Backend> news_;
  std::vector<std::jthread> threads_;  // last, so they are joined after everything else let go
};

}  // namespace postiva::worker
