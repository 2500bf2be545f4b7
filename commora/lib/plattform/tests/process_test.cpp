#include "plattform/process.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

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

// Logs and test output name every kind; a kind that fell through to "Failed" would hide
// which failure it was.
TEST(Result, EveryKindHasItsOwnName) {
  std::set<std::string_view> names;
  const int count = static_cast<int>(plattform::ErrorKind::Failed) + 1;
  for (int k = 0; k < count; ++k) names.insert(plattform::kind_name(static_cast<plattform::ErrorKind>(k)));
  EXPECT_EQ(names.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(plattform::kind_name(plattform::ErrorKind::Refused), "Refused");
  EXPECT_EQ(plattform::kind_name(plattform::ErrorKind::Failed), "Failed");
}

TEST(Result, AFailureCarriesItsCatalogueKeyAndArguments) {
  auto e = plattform::fail(plattform::ErrorKind::Invalid, "Pages 1 to 3 only.", "Pages 1 to {} only.", {"3"}).value();
  EXPECT_EQ(e.kind, plattform::ErrorKind::Invalid);
  EXPECT_EQ(e.message, plattform::fill(e.key, e.args));
}
