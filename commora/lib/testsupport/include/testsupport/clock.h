// A fixed "today" for a test: what the test expects is computed from a moment it chose, not
// from the wall clock as the code computes it, so it cannot change at midnight.
#pragma once

#include <atomic>
#include <ctime>

#include "plattform/local_time.h"

namespace testsupport {

// 7 March 2025, 12:00 UTC: the 7th in every zone from UTC-11 to UTC+11.
inline constexpr std::time_t MARCH_7_2025_NOON = 1741348800;

// Fixes the clock plattform::today() reads at `at` for the guard's life.
class FixedClock {
 public:
  explicit FixedClock(std::time_t at = MARCH_7_2025_NOON) {
    moment().store(at);
    plattform::CLOCK.store([] { return moment().load(); });
  }
  ~FixedClock() { plattform::CLOCK.store(nullptr); }
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

 private:
  static std::atomic<std::time_t>& moment() {
    static std::atomic<std::time_t> at{0};
    return at;
  }
};

}  // namespace testsupport
