// The worker's threads: three job threads that share one job receiver behind a lock, one for
// the jobs the user is waiting for, and the
// news thread that waits on the backend and pauses, doubling up to 30 seconds, after errors.
#include "postiva/engine/worker.h"

#include <pthread.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <thread>

#include "plattform/log.h"

namespace postiva::worker::detail {
namespace {

constexpr std::string_view worker_log = "postiva_engine::worker";
constexpr int job_threads = 3;
constexpr std::chrono::milliseconds first_pause{1000};
constexpr std::chrono::milliseconds longest_pause{30'000};

// The job receiver the job threads share; one idle thread at a time waits at it.
struct JobQueue {
  std::mutex lock;
  plattform::Receiver<std::unique_ptr<Task>> jobs;
};

void name_thread(const std::string& name) {
  // Linux allows 15 characters; ours are shorter.
  pthread_setname_np(pthread_self(), name.c_str());
}

void job_loop(std::unique_ptr<backend::Backend> backend, std::shared_ptr<JobQueue> queue,
              std::shared_ptr<Shared> shared, Waker wake) {
  for (;;) {
    std::unique_ptr<Task> task;
    {
      // The lock is held while waiting for a job, never while one runs.
      std::lock_guard hold(queue->lock);
      auto got = queue->jobs.recv();
      if (!got) return;  // the worker is gone and nothing is queued
      task = std::move(*got.value);
    }
    const Outcome outcome = task->run(*backend);
    task.reset();
    shared->busy.fetch_sub(1);
    if (outcome == Outcome::Gone) return;
    if (wake) wake();
  }
}

void news_loop(std::shared_ptr<backend::Backend> backend, plattform::Sender<model::Push> pushes,
               std::shared_ptr<Shared> shared, Waker wake, Sleeper sleep, std::uint32_t seconds) {
  {
    std::unique_lock hold(shared->news_lock);
    shared->news_opened.wait(hold, [&shared] { return shared->news_open || shared->stop.load(); });
  }
  if (shared->stop.load()) return;
  auto pause = first_pause;
  for (;;) {
    auto got = backend->wait(seconds);
    if (got) {
      if (*got) {
        shared->news.fetch_add(1);
        if (!pushes.send(std::move(**got))) return;
        if (wake) wake();
      }
      pause = first_pause;
    } else {
      if (sleep) {
        sleep(pause);
      } else {
        // In short steps, so that a worker going away does not wait out a long pause.
        const auto until = std::chrono::steady_clock::now() + pause;
        while (!shared->stop.load() && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      pause = std::min(pause * 2, longest_pause);
    }
    if (shared->stop.load()) return;
  }
}

}  // namespace

Launched launch(std::unique_ptr<backend::Backend> backend, std::shared_ptr<Shared> shared, Waker wake,
                const Options& options) {
  auto jobs = plattform::Channel<std::unique_ptr<Task>>::make();
  auto now = plattform::Channel<std::unique_ptr<Task>>::make();
  auto pushes = plattform::Channel<model::Push>::make();
  auto queue = std::make_shared<JobQueue>();
  queue->jobs = std::move(jobs.rx);
  auto now_queue = std::make_shared<JobQueue>();
  now_queue->jobs = std::move(now.rx);
  std::vector<std::jthread> threads;
  for (int i = 0; i <= job_threads; ++i) {
    const bool slot = i == job_threads;
    std::string name = slot ? std::string("postiva-now") : "postiva-" + std::to_string(i);
    try {
      threads.emplace_back([forked = backend->fork(), queue = slot ? now_queue : queue, shared, wake, name]() mutable {
        name_thread(name);
        job_loop(std::move(forked), std::move(queue), std::move(shared), std::move(wake));
      });
    } catch (const std::system_error& e) {
      plattform::log::error(worker_log, "postiva: no worker thread: {}", e.what());
    }
  }
  std::shared_ptr<backend::Backend> news = std::move(backend);
  try {
    threads.emplace_back([backend = news, pushes = std::move(pushes.tx), shared, wake,
                 sleep = options.sleep, seconds = options.wait_seconds]() mutable {
      name_thread("postiva-news");
      news_loop(std::move(backend), std::move(pushes), std::move(shared), std::move(wake), std::move(sleep),
                seconds);
    });
  } catch (const std::system_error& e) {
    plattform::log::error(worker_log, "postiva: no thread for news from Orbela: {}", e.what());
  }
  return {std::move(jobs.tx), std::move(now.tx), std::move(pushes.rx), std::move(news), std::move(threads)};
}

}  // namespace postiva::worker::detail
