// A reader run in a child process under a memory and a time limit, so that a hostile file that
// would take the machine's memory or hours fails its test instead: a function forked from the
// test, or a program started with its output kept. Resident memory is watched from here (a
// sanitizer reserves its heap and shadow up front, so no address-space limit would see it grow)
// and a child above the limit is killed before it takes the machine's.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct Limits {
  std::uint64_t memory = 0;      // bytes the child may hold resident; 0: no limit
  std::chrono::seconds cpu{0};   // processor time, past which the kernel ends the child by a signal; 0: none
  std::chrono::seconds wall{0};  // time past which the child is killed; 0: none
};

// How a child ended.
struct Ended {
  int code = -1;             // its exit status; -1 when a signal ended it
  int signal = 0;            // the signal that ended it (SIGKILL when killed over a limit here)
  bool over_memory = false;  // killed for holding more than the limit
  bool over_time = false;    // killed after the wall-clock limit
  std::uint64_t peak_mb = 0;  // the most it held resident, in MiB; a forked child starts at the test's
  std::string out, err;       // what a program wrote
};

// Runs `body` in a forked child; what it returns is the child's exit status.
Ended run_limited(const std::function<int()>& body, const Limits& limits);

// Runs the program `argv[0]` (looked up on the path) with `env` ("NAME=value") over the test's
// environment, its standard output and error kept. The program is also held to the memory limit
// as it would be on its own, by its address space: allocations past it fail inside it. Under
// AddressSanitizer, whose shadow rules that out, the sanitizer's watchdog bounds it instead (with a
// report that fails the case as an abort would) and freed memory is kept back only briefly, so
// that resident memory means what the program holds.
Ended run_limited(const std::vector<std::string>& argv, const Limits& limits, const std::vector<std::string>& env = {});

}  // namespace testsupport
