// Limits for a forked test child whose regression would hang the test. A runaway computation
// is caught by its processor time, which a busy machine does not inflate; the wall-clock
// bound, far larger, only ends a child that blocks.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

// Call first thing in the child. Past `cpu` the kernel ends it with SIGXCPU, past `wall`
// with SIGALRM; the parent reports either as a signal.
inline void limit_child(std::chrono::seconds cpu, std::chrono::seconds wall) {
  rlimit r{};
  r.rlim_cur = static_cast<rlim_t>(cpu.count());
  r.rlim_max = static_cast<rlim_t>(cpu.count() + 5);
  ::setrlimit(RLIMIT_CPU, &r);
  ::alarm(static_cast<unsigned>(wall.count()));
}

}  // namespace testsupport
