// A runner for code tested without a window's worker: each task on a thread of its own. The
// threads outlive whatever holds the runner, as a window's worker outlives a closed panel,
// and are joined when the test program ends.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

inline std::function<bool(std::function<void()>)> own_threads() {
  struct Threads {
    std::mutex m;
    std::vector<std::jthread> all;
  };
  static Threads threads;
  return [](std::function<void()> task) {
    std::lock_guard lock(threads.m);
    threads.all.emplace_back(std::move(task));
    return true;
  };
}

}  // namespace testsupport
