// The sending toast's countdown: whole seconds left of the undo period, never below 0.
#include "postiva/ui/shell/toasts.h"

#include <gtest/gtest.h>

namespace postiva::ui::shell {
namespace {

TEST(SendingToast, CountsTheWholeSecondsLeftDown) {
  // Queued at 100 s with an undo period of 5 s.
  const std::pair<double, std::uint64_t> rows[] = {{100.0, 5}, {100.01, 5}, {100.99, 5}, {101.0, 4}, {101.5, 4},
                                                   {103.2, 2}, {104.99, 1}, {105.0, 0}, {130.0, 0}};
  for (const auto& [now, left] : rows) EXPECT_EQ(seconds_left(5, 100.0, now), left) << now;
  EXPECT_EQ(seconds_left(0, 100.0, 100.0), 0u);
}

}  // namespace
}  // namespace postiva::ui::shell
