#include "testsupport/limited.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "testsupport/files.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESTSUPPORT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TESTSUPPORT_ASAN 1
#endif

extern "C" char** environ;

namespace testsupport {

namespace {

// In the child, before anything else: the processor limit, a little slack on the hard one so
// that the soft one ends it by SIGXCPU.
void limit_cpu(const Limits& limits) {
  if (limits.cpu.count() <= 0) return;
  rlimit r{};
  r.rlim_cur = static_cast<rlim_t>(limits.cpu.count());
  r.rlim_max = static_cast<rlim_t>(limits.cpu.count() + 5);
  ::setrlimit(RLIMIT_CPU, &r);
}

std::uint64_t resident(pid_t pid) {
  static const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  std::uint64_t size = 0, pages = 0;
  std::ifstream("/proc/" + std::to_string(pid) + "/statm") >> size >> pages;
  return pages * page;
}

// Waits for the child, killing it above the memory limit or past the wall-clock one.
Ended watch(pid_t pid, const Limits& limits) {
  Ended out;
  if (pid < 0) {
    out.err = "fork failed";
    return out;
  }
  const auto deadline = std::chrono::steady_clock::now() + limits.wall;
  int status = 0;
  rusage use{};
  for (;;) {
    const pid_t done = ::wait4(pid, &status, WNOHANG, &use);
    if (done == pid) break;
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return out;
    const bool memory = limits.memory > 0 && resident(pid) > limits.memory;
    const bool time = limits.wall.count() > 0 && std::chrono::steady_clock::now() > deadline;
    if (memory || time) {
      out.over_memory = memory;
      out.over_time = time && !memory;
      ::kill(pid, SIGKILL);
      while (::wait4(pid, &status, 0, &use) < 0 && errno == EINTR) {}
      break;
    }
    ::usleep(5000);
  }
  if (WIFEXITED(status)) out.code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) out.signal = WTERMSIG(status);
  out.peak_mb = static_cast<std::uint64_t>(use.ru_maxrss) >> 10;
  return out;
}

}  // namespace

Ended run_limited(const std::function<int()>& body, const Limits& limits) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    limit_cpu(limits);
    const int code = body();
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return watch(pid, limits);
}

Ended run_limited(const std::vector<std::string>& argv, const Limits& limits, const std::vector<std::string>& env) {
  const TempDir dir("limited");
  const std::string out = (dir.path / "out.txt").string(), err = (dir.path / "err.txt").string();

  std::vector<std::string> own = env;
#if defined(TESTSUPPORT_ASAN)
  if (limits.memory > 0)
    own.push_back("ASAN_OPTIONS=hard_rss_limit_mb=" + std::to_string(limits.memory >> 20) +
                  ":quarantine_size_mb=16:thread_local_quarantine_size_kb=64:detect_leaks=0:abort_on_error=1");
#endif
  // Everything is made before the fork: the child only opens, limits and starts.
  std::vector<std::string> whole;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view kv(*e);
    bool replaced = false;
    for (const std::string& o : own) replaced |= kv.substr(0, kv.find('=') + 1) == std::string_view(o).substr(0, o.find('=') + 1);
    if (!replaced) whole.emplace_back(kv);
  }
  whole.insert(whole.end(), own.begin(), own.end());
  std::vector<char*> cenv, cargv;
  for (std::string& s : whole) cenv.push_back(s.data());
  cenv.push_back(nullptr);
  std::vector<std::string> args = argv;
  for (std::string& a : args) cargv.push_back(a.data());
  cargv.push_back(nullptr);
#if !defined(TESTSUPPORT_ASAN)
  const rlimit space{static_cast<rlim_t>(limits.memory), static_cast<rlim_t>(limits.memory)};
#endif

  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(127);
    ::close(o);
    ::close(e);
#if !defined(TESTSUPPORT_ASAN)
    if (limits.memory > 0) ::setrlimit(RLIMIT_AS, &space);
#endif
    limit_cpu(limits);
    ::execvpe(cargv[0], cargv.data(), cenv.data());
    ::_exit(127);
  }
  Ended ended = watch(pid, limits);
  ended.out = slurp(out);
  ended.err += slurp(err);
  return ended;
}

}  // namespace testsupport
