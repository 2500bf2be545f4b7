// A child under limits: its exit status or signal comes back, a child that holds too much or
// runs too long is ended (by the kernel for processor time, from here for memory and wall time),
// and a program's output and environment are its own.
#include "testsupport/limited.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LIMITED_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LIMITED_TEST_ASAN 1
#endif

namespace testsupport {
namespace {

using namespace std::chrono_literals;

constexpr std::uint64_t MiB = std::uint64_t{1} << 20;

// Touches `mib` MiB page by page, so that it is resident, then holds it until a limit ends it.
int hold(std::uint64_t mib) {
  auto* p = static_cast<volatile char*>(std::malloc(mib * MiB));
  if (!p) return 3;
  for (std::uint64_t i = 0; i < mib * MiB; i += 4096) p[i] = 1;
  for (;;) ::pause();
}

TEST(Limited, AFunctionsEndComesBack) {
  struct Case {
    const char* name;
    std::function<int()> body;
    Limits limits;
    int code, signal;
    bool over_memory = false, over_time = false;
  } const cases[] = {
      {"exit status", [] { return 7; }, {}, 7, 0},
      {"abort", []() -> int { std::abort(); }, {}, -1, SIGABRT},
      {"memory above the limit", [] { return hold(512); }, {.memory = 128 * MiB}, -1, SIGKILL, true},
      {"memory within the limit", [] { return hold(16) + 5; }, {.memory = 512 * MiB, .wall = 1s}, -1, SIGKILL, false, true},
      {"processor time", [] {
         volatile std::uint64_t spins = 0;
         for (;;) spins = spins + 1;
         return 0;
       },
       {.cpu = 1s, .wall = 60s}, -1, SIGXCPU},
      {"wall time", [] {
         ::pause();
         return 0;
       },
       {.wall = 1s}, -1, SIGKILL, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Ended e = run_limited(c.body, c.limits);
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(e.signal, c.signal);
    EXPECT_EQ(e.over_memory, c.over_memory);
    EXPECT_EQ(e.over_time, c.over_time);
  }
}

TEST(Limited, AProgramsOutputAndEnvironmentAreItsOwn) {
  ::setenv("TARVOLO_LIMITED_KEPT", "kept", 1);
  ::setenv("TARVOLO_LIMITED_SET", "test's", 1);
  const Ended e = run_limited({"sh", "-c", "echo \"$TARVOLO_LIMITED_SET $TARVOLO_LIMITED_KEPT\"; echo fehlt >&2; exit 3"},
                              {.memory = 1024 * MiB, .wall = 60s}, {"TARVOLO_LIMITED_SET=own"});
  ::unsetenv("TARVOLO_LIMITED_KEPT");
  ::unsetenv("TARVOLO_LIMITED_SET");
  EXPECT_EQ(e.code, 3);
  EXPECT_EQ(e.signal, 0);
  EXPECT_EQ(e.out, "own kept\n");
  EXPECT_EQ(e.err, "fehlt\n");

  const Ended missing = run_limited({"/no/such/program"}, {});
  EXPECT_EQ(missing.code, 127);
}

// Past the limit a program's allocation fails inside it, as it would on its own: it can say so
// and end. Under the sanitizer only the watch from here holds an uninstrumented program.
TEST(Limited, AProgramIsHeldToTheMemoryLimit) {
  const Ended e = run_limited({"awk", "BEGIN { s = \"x\"; while (1) s = s s }"}, {.memory = 256 * MiB, .wall = 120s});
  EXPECT_FALSE(e.over_time);
#if defined(LIMITED_TEST_ASAN)
  EXPECT_TRUE(e.over_memory);
  EXPECT_EQ(e.signal, SIGKILL);
#else
  EXPECT_FALSE(e.over_memory);
  EXPECT_EQ(e.signal, 0) << e.err;
  EXPECT_NE(e.code, 0);
  EXPECT_LE(e.peak_mb, 256u);
#endif
}

}  // namespace
}  // namespace testsupport
