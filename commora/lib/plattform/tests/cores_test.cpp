#include "plattform/cores.h"

#include <sched.h>

#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs `check` on a thread of its own pinned to `cpus` of the cores this test may use, so the
// test's own thread keeps its mask.
template <class F>
void on_cores(unsigned cpus, F check) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  std::vector<int> ids;
  for (int c = 0; c < CPU_SETSIZE && ids.size() < cpus; ++c)
    if (CPU_ISSET(c, &allowed)) ids.push_back(c);
  ASSERT_EQ(ids.size(), cpus) << "the test needs " << cpus << " cores";
  std::thread t([&] {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : ids) CPU_SET(c, &set);
    ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
    check();
  });
  t.join();
}

}  // namespace

TEST(Cores, CountsTheCoresTheAffinityAllowsNotTheMachines) {
  for (unsigned cpus : {1u, 2u}) {
    SCOPED_TRACE(cpus);
    on_cores(cpus, [&] { EXPECT_EQ(plattform::usable_cores(), cpus); });
  }
  EXPECT_GE(plattform::usable_cores(), 1u);
  EXPECT_LE(plattform::usable_cores(), std::thread::hardware_concurrency());
}
