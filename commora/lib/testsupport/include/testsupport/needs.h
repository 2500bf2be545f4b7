// What a test needs of the machine (a tool, a font, a dictionary, a display, root): without it
// the test is skipped on a developer's machine but fails on CI, where scripts/setup installs all
// of it and a skip would turn a setup that went wrong into a pass.
//
//   TESTSUPPORT_NEEDS(have("pandoc")) << "pandoc is not installed";
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace testsupport {

// CI says so by setting CI (to anything but "", "0" or "false"); .ci/run sets it.
inline bool on_ci() {
  const char* v = std::getenv("CI");
  if (v == nullptr) return false;
  const std::string_view s(v);
  return !s.empty() && s != "0" && s != "false";
}

inline ::testing::TestPartResult::Type missing_need_result() {
  return on_ci() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

}  // namespace testsupport

// Leaves the test (or its SetUp) when the condition is false: a skip, or on CI a failure.
#define TESTSUPPORT_NEEDS(condition) \
  GTEST_AMBIGUOUS_ELSE_BLOCKER_      \
  if (condition) {                   \
  } else                             \
    return GTEST_MESSAGE_AT_(__FILE__, __LINE__, "missing on this machine: " #condition "; ", \
                             ::testsupport::missing_need_result())
