// Long work on its own thread: its result once, and the wake-up the program installs,
// called from the work's thread when it ends.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "plattform/job.h"
#include "testsupport/eventually.h"

namespace work {
namespace {

std::atomic<int> WOKEN{0};
void count_wake() { ++WOKEN; }

class JobWake : public ::testing::Test {
 protected:
  void SetUp() override { WOKEN = 0; }
  void TearDown() override { WAKE = nullptr; }
};

TEST_F(JobWake, AnEndedJobHandsItsResultOverOnceAndWakesTheWindows) {
  WAKE = &count_wake;
  Job<int> job([](const std::atomic<bool>&) { return 7; });
  ASSERT_TRUE(job.wait());
  EXPECT_TRUE(testsupport::eventually([] { return WOKEN.load() == 1; }));
  EXPECT_EQ(job.take(), std::optional<int>(7));
  EXPECT_EQ(job.take(), std::nullopt);
  EXPECT_EQ(WOKEN.load(), 1);
}

TEST_F(JobWake, WithoutAWakeUpTheWorkStillEnds) {
  WAKE = nullptr;
  Job<int> job([](const std::atomic<bool>&) { return 1; });
  ASSERT_TRUE(job.wait());
  EXPECT_EQ(job.take(), std::optional<int>(1));
  EXPECT_EQ(WOKEN.load(), 0);
}

}  // namespace
}  // namespace work
