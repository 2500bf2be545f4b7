// A runner for panels tested without a window: each task on a thread of its own. The threads
// outlive the panel that started them, as a window's worker outlives a closed panel, and are
// joined when the test program ends.
#pragma once

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "konto_ui/runner.h"

namespace konto_ui::testing_threads {

inline Runner own_threads() {
  struct Threads {
    std::mutex m;
    std::vector<std::jthread> all;
  };
  static Threads threads;
  return [](Task task) {
    std::lock_guard lock(threads.m);
    threads.all.emplace_back(std::move(task));
    return true;
  };
}

}  // namespace konto_ui::testing_threads
