#include "testsupport/env.h"
#include "testsupport/needs.h"

#include <gtest/gtest-spi.h>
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

void needs_what_is_missing() { TESTSUPPORT_NEEDS(std::getenv("TARVOLO_NO_SUCH_TOOL") != nullptr) << "the tool"; }

// A missing tool fails the test where CI says it runs, whatever CI's spelling of yes.
TEST(Needs, AMissingToolFailsOnCi) {
  EnvGuard env;
  for (const char* yes : {"true", "1", "yes"}) {
    env.set("CI", yes);
    EXPECT_TRUE(on_ci()) << yes;
    EXPECT_FATAL_FAILURE(needs_what_is_missing(), "the tool");
  }
  for (const char* no : {"", "0", "false"}) {
    env.set("CI", no);
    EXPECT_FALSE(on_ci()) << no;
  }
  env.set("CI", nullptr);
  EXPECT_FALSE(on_ci());
}

}  // namespace
}  // namespace testsupport
