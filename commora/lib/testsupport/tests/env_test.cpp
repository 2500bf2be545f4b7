#include "testsupport/env.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {
namespace {

std::optional<std::string> get(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::optional<std::string>(v) : std::nullopt;
}

TEST(EnvGuard, PutsBackValuesAndAbsencesAlsoAfterSeveralChanges) {
  ::setenv("TARVOLO_ENV_GUARD_A", "before", 1);
  ::unsetenv("TARVOLO_ENV_GUARD_B");
  {
    EnvGuard env;
    env.set("TARVOLO_ENV_GUARD_A", "one");
    env.set("TARVOLO_ENV_GUARD_A", nullptr);
    EXPECT_EQ(get("TARVOLO_ENV_GUARD_A"), std::nullopt);
    env.set("TARVOLO_ENV_GUARD_A", "two");
    env.set("TARVOLO_ENV_GUARD_B", "new");
    EXPECT_EQ(get("TARVOLO_ENV_GUARD_A"), "two");
    EXPECT_EQ(get("TARVOLO_ENV_GUARD_B"), "new");
  }
  EXPECT_EQ(get("TARVOLO_ENV_GUARD_A"), "before");
  EXPECT_EQ(get("TARVOLO_ENV_GUARD_B"), std::nullopt);
  ::unsetenv("TARVOLO_ENV_GUARD_A");
}

}  // namespace
}  // namespace testsupport
