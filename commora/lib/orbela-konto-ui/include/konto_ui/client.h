// The window's side of the Orbela service: one worker thread per window that runs the window's
// jobs (file lists, downloads, saves, sharing, assistant exchanges, the update check) one after
// the other and hands each answer back; the window takes the answers once per frame.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "konto/dateien.h"
#include "konto/konto.h"
#include "konto_ui/ki.h"
#include "konto_ui/runner.h"
#include "konto_ui/geteilt.h"
#include "konto_ui/teilen.h"
#include "plattform/channel.h"
#include "plattform/gui/viewport.h"
#include "plattform/result.h"

namespace plattform::gui {
class Context;
}

namespace konto_ui::client {

// Asks one window for a repaint from any thread; goes quiet once the window forgot it.
class Waker {
 public:
  explicit Waker(plattform::gui::Context* ctx) : ctx_(ctx) {}
  void wake();
  void forget();
  // The window's own viewport, once its frames run (the first window's until then).
  void aim(plattform::gui::ViewportId id);
  plattform::gui::ViewportId viewport();

 private:
  std::mutex mutex_;
  plattform::gui::Context* ctx_;
  plattform::gui::ViewportId id_ = plattform::gui::ViewportId::root();
};

namespace detail {
using Task = std::function<void(konto::Konto&)>;
// The panels' way onto the worker: their tasks run in turn with the window's jobs.
Runner runner_of(const plattform::Sender<Task>& tasks);
// Starts the thread that runs the tasks in order on its own handle of the account until an
// empty task or the end of the queue; none when no thread could be started. The thread's name
// is cut to the system's 15 bytes.
std::optional<std::jthread> run_tasks(konto::Konto konto, plattform::Receiver<Task> tasks,
                                      std::string_view name = "orbela");
}  // namespace detail

// The failure of a job that threw: its message, or the store's "couldn't do that" without one.
plattform::Error thrown(std::string_view what);

// One window's worker. A job runs on the worker thread with the account and gives the answer
// for the window, or none; `take` hands the window every answer that is waiting, never blocking.
template <class Answer>
class Worker {
 public:
  using Job = std::function<std::optional<Answer>(konto::Konto&)>;
  // The answer of a job that threw, from the kit's failure (`thrown`).
  using Failure = std::function<Answer(plattform::Error)>;

  Worker() = default;
  Worker(Worker&& o) noexcept { *this = std::move(o); }
  Worker& operator=(Worker&& o) noexcept {
    if (this == &o) return *this;
    stop();
    thread_ = std::move(o.thread_);
    tasks_ = std::move(o.tasks_);
    answers_tx_ = std::move(o.answers_tx_);
    answers_ = std::move(o.answers_);
    waker_ = std::move(o.waker_);
    failure_ = std::move(o.failure_);
    pending_ = std::exchange(o.pending_, 0);
    return *this;
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  // Ends after the job in hand (a request ends within its time limit) and the jobs queued
  // before; nothing wakes the window that is going.
  ~Worker() { stop(); }

  // `name` names the thread, for a program that keeps more than one worker per window.
  static Worker start(konto::Konto konto, std::shared_ptr<Waker> waker, Failure failure,
                      std::string_view name = "orbela") {
    Worker w;
    auto [task_tx, task_rx] = plattform::channel<detail::Task>();
    auto [answer_tx, answer_rx] = plattform::channel<std::optional<Answer>>();
    if (auto thread = detail::run_tasks(std::move(konto), std::move(task_rx), name)) {
      w.thread_ = std::move(*thread);
      w.tasks_ = std::move(task_tx);
    }
    w.answers_tx_ = std::move(answer_tx);
    w.answers_ = std::move(answer_rx);
    w.waker_ = std::move(waker);
    w.failure_ = std::move(failure);
    return w;
  }

  // Queues a job; false when no worker takes it. `failure`, when given, answers for this job
  // if it throws (so that the window learns which request failed), else the worker's own.
  bool send(Job job, Failure failure = {}) {
    if (!tasks_) return false;
    if (!failure) failure = failure_;
    auto task = [job = std::move(job), tx = *answers_tx_, waker = waker_, failure = std::move(failure)](konto::Konto& k) {
      std::optional<Answer> answer;
      try {
        answer = job(k);
      } catch (const std::exception& e) {
        if (failure) answer = failure(thrown(e.what()));
      } catch (...) {
        if (failure) answer = failure(thrown({}));
      }
      // Every job ends with one message, so that the window's count of jobs in hand is exact.
      if (tx.send(std::move(answer)) && waker) waker->wake();
    };
    if (!tasks_->send(std::move(task))) return false;
    ++pending_;
    return true;
  }

  // The answers now waiting, in the order the jobs ended.
  std::vector<Answer> take() {
    std::vector<Answer> out;
    if (!answers_) return out;
    for (;;) {
      auto got = answers_->try_recv();
      if (!got.value) break;
      if (pending_ > 0) --pending_;
      if (*got.value) out.push_back(std::move(**got.value));
    }
    return out;
  }

  // The panels' requests (assistant exchanges, sharing) on this worker; they answer through
  // their own channels and are not counted as jobs.
  Runner runner() const { return tasks_ ? detail::runner_of(*tasks_) : Runner{}; }

  // Jobs sent whose end `take` has not seen yet.
  std::uint64_t pending() const { return pending_; }
  const std::shared_ptr<Waker>& waker() const { return waker_; }

 private:
  void quiet() {
    if (waker_) waker_->forget();
  }
  // Panels may still hold the queue's sending end, so the worker asks its thread to end itself.
  void stop() {
    quiet();
    if (tasks_) tasks_->send(detail::Task{});
    tasks_.reset();
    if (thread_.joinable()) thread_.join();
  }

  std::jthread thread_;
  std::optional<plattform::Sender<detail::Task>> tasks_;
  std::optional<plattform::Sender<std::optional<Answer>>> answers_tx_;
  std::optional<plattform::Receiver<std::optional<Answer>>> answers_;
  std::shared_ptr<Waker> waker_;
  Failure failure_;
  std::uint64_t pending_ = 0;
};

// [SECTION] The store's jobs as every window's worker runs them (blocking; saves are the
// store's `put`)

// A file of the store and its bytes.
struct Opened {
  konto::dateien::OrbelaFile file;
  std::string bytes;
};
// The user's own files of the program and what others shared with the user.
struct Listed {
  std::vector<konto::dateien::OrbelaFile> own;
  plattform::Result<std::vector<teilen::Geteilt>> shared;
};
// The own list, then the shared one through the account; a failed own list is the failure
// (the shared one is then not asked for).
plattform::Result<Listed> list(konto::Konto& konto, const konto::dateien::Store& store);
// The file's bytes, the file as it was asked for.
plattform::Result<Opened> open(konto::Konto& konto, const konto::dateien::Store& store, konto::dateien::OrbelaFile file);

// The assistant's requests through a handle of the window's account; `say` turns the
// account's failures into the program's own sentences.
class KiNetz final : public ki::Netz {
 public:
  using Say = std::function<plattform::Error(const plattform::Error&)>;
  KiNetz(konto::Konto konto, Say say) : konto_(std::move(konto)), say_(std::move(say)) {}
  plattform::Result<bool> an() override;
  plattform::Result<nlohmann::json> runde(const nlohmann::json& body) override;

 private:
  konto::Konto konto_;
  Say say_;
};

// The sharing panels' requests through the window's account.
using TeilenNetz = teilen::KontoNetz;

// The newer release the update feed offers, when it offers one newer than `own`; blocking.
std::optional<std::string> newer_release(std::string_view own, const std::string& feed, const std::string& label);

}  // namespace konto_ui::client
