// Long work on its own thread while the window keeps drawing: the job owns its inputs, can
// be asked to stop, wakes the windows when it ends and hands its result over once. Main
// thread only, but for the work.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace work {

// How long the window waits for long work it starts before it draws on while the work runs;
// none waits to the end. The program sets it; tests wait unless they set it.
inline std::optional<std::chrono::milliseconds> WAIT{};

// How the windows hear, from the job's thread, that long work has ended; the library knows
// no window. The program sets it when a window starts; none wakes nobody.
inline std::atomic<void (*)()> WAKE{nullptr};

namespace detail {
// A stopped job's thread that has not ended: joined once `ended` says so (checked whenever
// a job starts) and at the end of the process.
void bury(std::function<bool()> ended, std::thread thread);
void prune();
// Calls WAKE, from any thread: the windows take what has ended.
void wake();
}  // namespace detail

template <class T>
class Job {
 public:
  using Clock = std::chrono::steady_clock;

  // Runs fn(const std::atomic<bool>& stop) -> T on a new thread. Should fn throw (memory
  // ran out), the job ends without a result.
  template <class F>
  explicit Job(F fn) : shared_(std::make_shared<Shared>()) {
    detail::prune();
    thread_ = std::thread([s = shared_, fn = std::move(fn)]() mutable {
      std::optional<T> out;
      try {
        out.emplace(fn(s->stop));
      } catch (...) {
        out.reset();
      }
      {
        std::lock_guard lock(s->mutex);
        s->result = std::move(out);
        s->ended = true;
      }
      s->ended_cv.notify_all();
      detail::wake();
    });
  }
  // A job that goes is stopped; the window does not wait for its thread.
  ~Job() {
    stop();
    if (!thread_.joinable()) return;
    if (ended()) {
      thread_.join();
      return;
    }
    detail::bury([s = shared_] {
      std::lock_guard lock(s->mutex);
      return s->ended;
    }, std::move(thread_));
  }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  bool ended() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->ended;
  }
  // Waits up to `limit` (for ever without one); whether the job has ended.
  bool wait(std::optional<std::chrono::milliseconds> limit = std::nullopt) {
    std::unique_lock lock(shared_->mutex);
    if (!limit) {
      shared_->ended_cv.wait(lock, [&] { return shared_->ended; });
      return true;
    }
    return shared_->ended_cv.wait_for(lock, *limit, [&] { return shared_->ended; });
  }
  // The result of an ended job, once; none before it ended or when the work failed.
  std::optional<T> take() {
    if (!ended()) return std::nullopt;
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(shared_->mutex);
    return std::exchange(shared_->result, std::nullopt);
  }
  void stop() { shared_->stop = true; }
  Clock::time_point started() const { return started_; }
  double seconds() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

 private:
  struct Shared {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable ended_cv;
    bool ended = false;
    std::optional<T> result;
  };
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  Clock::time_point started_ = Clock::now();
};

}  // namespace work
