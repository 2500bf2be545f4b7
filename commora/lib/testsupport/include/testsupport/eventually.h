// Waiting in tests for something another thread or process does: the condition is asked
// again until it holds or the deadline passes, so a test waits exactly as long as the event
// takes and fails (rather than hangs) when it never comes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace testsupport {

// True as soon as `done` holds; false when it still does not after `limit`. The deadline is
// generous on purpose: it only ends a test that would otherwise hang.
inline bool eventually(const std::function<bool()>& done,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// True while thread `tid` of this process sleeps in the kernel: blocked on a lock, a condition
// or a read. A test waits for it before it does what the blocked thread is to notice.
inline bool blocked(pid_t tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto end = line.rfind(')');  // the thread's name may hold blanks and parentheses
  if (end == std::string::npos || end + 2 >= line.size()) return false;
  const char state = line[end + 2];
  return state == 'S' || state == 'D';
}

// The id of this process's thread named `name` (as it set it for itself); 0 while there is none.
inline pid_t thread_named(const std::string& name) {
  std::error_code failed;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", failed)) {
    std::ifstream comm(task.path() / "comm");
    std::string got;
    std::getline(comm, got);
    if (got == name) return static_cast<pid_t>(std::stol(task.path().filename().string()));
  }
  return 0;
}

}  // namespace testsupport
