// SIGPIPE: ignored by a program once it called the kit's start, at its default again in every
// child the kit starts.
#include "plattform/signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "plattform/process.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"

namespace plattform {
namespace {

// Whether SIGPIPE is among the ignored signals of a /proc/<pid>/status text ("SigIgn:" in hex).
bool pipe_ignored(const std::string& status) {
  const auto at = status.find("SigIgn:");
  if (at == std::string::npos) return false;
  const unsigned long long mask = std::stoull(status.substr(at + 7), nullptr, 16);
  return (mask >> (SIGPIPE - 1) & 1) != 0;
}

// In a child that starts with SIGPIPE at its default, as a program does.
TEST(Signals, AWriteToAPipeWithoutReaderIsAnErrorOnceBrokenPipesAreIgnored) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ignore_broken_pipes();
    int p[2];
    if (::pipe(p) != 0) ::_exit(3);
    ::close(p[0]);
    const bool epipe = ::write(p[1], "x", 1) < 0 && errno == EPIPE;
    ::_exit(epipe ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Signals, ChildrenStartWithSigpipeAtItsDefault) {
  ignore_broken_pipes();
  ASSERT_TRUE(pipe_ignored(testsupport::slurp("/proc/self/status")));

  auto r = run_process({"cat", "/proc/self/status"});
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_FALSE(pipe_ignored(r->out));

  const testsupport::TempDir tmp("signals");
  const std::string out = (tmp.path / "status").string();
  ASSERT_TRUE(spawn_detached({"sh", "-c", "cat /proc/self/status > '" + out + ".part' && mv '" + out + ".part' '" + out + "'"}));
  ASSERT_TRUE(testsupport::eventually([&] { return !testsupport::slurp(out).empty(); }));
  EXPECT_FALSE(pipe_ignored(testsupport::slurp(out)));
}

// A child that stops reading its input early: the rest of the input is dropped and the
// child's end is reported, and the program goes on.
TEST(Signals, AChildThatClosesItsInputEarlyLeavesTheCallerRunning) {
  ignore_broken_pipes();
  ProcessOptions o;
  o.input = std::string(8 << 20, 'x');
  auto r = run_process({"head", "-c", "1"}, o);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->out, "x");
  EXPECT_EQ(r->exit_code, 0);
}

}  // namespace
}  // namespace plattform

// The first SIGTERM is a request the program answers (its notice comes on a thread of the
// kit's); a second one ends the process at once with the usual status.
TEST(Signals, TheFirstTerminationIsARequestTheSecondEndsTheProcess) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    int noticed[2];
    if (::pipe(noticed) != 0) ::_exit(2);
    plattform::keep_work_on_termination([w = noticed[1]] { (void)!::write(w, "n", 1); });
    if (plattform::termination_requested()) ::_exit(3);
    ::kill(::getpid(), SIGTERM);
    char c = 0;
    if (::read(noticed[0], &c, 1) != 1) ::_exit(4);
    const char* line = plattform::termination_requested() ? "asked" : "lost";
    (void)!::write(report[1], line, std::strlen(line));
    ::kill(::getpid(), SIGTERM);
    ::_exit(5);  // not reached: the second signal ends it
  }
  ::close(report[1]);
  std::string got;
  char buf[16];
  for (ssize_t n; (n = ::read(report[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(got, "asked");
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}
