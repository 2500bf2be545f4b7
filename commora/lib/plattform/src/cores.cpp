// The cores the affinity mask allows.
#include "plattform/cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace plattform {

unsigned usable_cores() noexcept {
  cpu_set_t set;
  CPU_ZERO(&set);
  // A mask larger than cpu_set_t holds fails here; the machine's count is the best left then.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
}

}  // namespace plattform
