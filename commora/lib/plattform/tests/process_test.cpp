#include "plattform/process.h"

#include <gtest/gtest.h>

using namespace plattform;
using namespace std::chrono_literals;

TEST(Process, CapturesOutputAndExitCode) {
  auto r = run_process({"sh", "-c", "echo out; echo err >&2; exit 3"});
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->out, "out\n");
  EXPECT_EQ(r->err, "err\n");
  EXPECT_EQ(r->exit_code, 3);
}

TEST(Process, ArgumentsAreNeverInterpretedByAShell) {
  auto r = run_process({"printf", "%s|", "a b", "$(id)", ";rm -rf x"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->out, "a b|$(id)|;rm -rf x|");
}

TEST(Process, PassesStandardInputLargerThanAPipe) {
  std::string big(1 << 20, 'x');
  ProcessOptions o;
  o.input = big;
  auto r = run_process({"wc", "-c"}, o);
  ASSERT_TRUE(r);
  EXPECT_EQ(std::stoul(r->out), big.size());
}

TEST(Process, MissingProgramIsNotFound) {
  auto r = run_process({"tarvolo-no-such-program"});
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::NotFound);
}

TEST(Process, TimeOutKillsAndReaps) {
  ProcessOptions o;
  o.timeout = 200ms;
  auto t0 = std::chrono::steady_clock::now();
  auto r = run_process({"sleep", "10"}, o);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::Timeout);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 5s);
}

TEST(Process, SignalIsReported) {
  auto r = run_process({"sh", "-c", "kill -TERM $$"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->exit_code, -1);
  EXPECT_EQ(r->signal, 15);
}

TEST(Process, EnvironmentAdditions) {
  ProcessOptions o;
  o.env_set = {"TARVOLO_PROBE=42"};
  auto r = run_process({"sh", "-c", "printf %s \"$TARVOLO_PROBE\""}, o);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->out, "42");
}
