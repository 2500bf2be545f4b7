// Runs a program and kills it at the n-th call of one system call, before the call takes
// effect, as `strace -f -e inject=<call>:signal=SIGKILL:when=<n>` does. A seccomp filter
// stops the program only at the calls that matter: strace stops it at every system call of
// every library it loads, which costs the kernel about a tenth of a second per run, and its own
// seccomp filter drops injected signals. The count is kept per process, as strace keeps it.
#pragma once

#if !defined(__x86_64__)
#error "the filter below names x86-64 system calls"
#endif

#include <errno.h>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kill_at_call {

struct Ended {
  int exit_code = -1;  // -1 when ended by a signal
  int signal = 0;
};

// `call` is a system call number; `refused`, when not negative, another one that fails with
// EINVAL without running (a file system without the call's flag). `env` holds "NAME=value"
// added to the environment; `err` names a file for standard error. A run stops after 30 s.
inline std::optional<Ended> run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                long call, int n, long refused, const std::string& err) {
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The inherited environment with `env`'s variables put in.
  for (char** e = environ; *e; ++e) {
    const std::string_view var(*e);
    bool replaced = false;
    for (const std::string& set : env)
      replaced = replaced || var.substr(0, var.find('=') + 1) == std::string_view(set).substr(0, set.find('=') + 1);
    if (!replaced) envp.push_back(*e);
  }
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  const auto nr = static_cast<unsigned>(call);
  const auto no = refused >= 0 ? static_cast<unsigned>(refused) : ~0u;
  sock_filter code[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, nr, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, no, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EINVAL & SECCOMP_RET_DATA)),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog prog{static_cast<unsigned short>(sizeof code / sizeof code[0]), code};
  const int out = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (out < 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(out);
    return std::nullopt;
  }
  if (pid == 0) {
    // Only calls that are safe after fork until the program starts.
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(out, 2) < 0) ::_exit(126);
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
    ::raise(SIGSTOP);
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) != 0)
      ::_exit(126);
    ::alarm(30);  // kept across exec: a hung run ends with SIGALRM
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  ::close(out);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return std::nullopt;
  const long options = PTRACE_O_TRACESECCOMP | PTRACE_O_TRACEFORK | PTRACE_O_TRACEVFORK | PTRACE_O_TRACECLONE |
                       PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL;
  if (::ptrace(PTRACE_SETOPTIONS, pid, nullptr, options) != 0) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return std::nullopt;
  }
  std::set<pid_t> live{pid}, started{pid};
  std::map<pid_t, int> seen;  // calls met, per process
  Ended ended;
  ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  while (!live.empty()) {
    const pid_t p = ::waitpid(-1, &status, __WALL);
    if (p < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (WIFEXITED(status) || WIFSIGNALED(status)) {
      live.erase(p);
      if (p == pid) {
        ended.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        ended.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      }
      continue;
    }
    if (!WIFSTOPPED(status)) continue;
    live.insert(p);  // a new child may stop before its parent's event arrives
    const int event = status >> 16;
    long pass = 0;
    if (event == PTRACE_EVENT_SECCOMP) {
      if (++seen[p] == n) {
        ::kill(p, SIGKILL);  // stopped before the call: it never runs
        continue;
      }
    } else if (event == 0) {
      // A new child's first stop is the tracer's; any other signal goes on to the process.
      if (WSTOPSIG(status) != SIGSTOP || !started.insert(p).second) pass = WSTOPSIG(status);
    }
    ::ptrace(PTRACE_CONT, p, nullptr, reinterpret_cast<void*>(pass));
  }
  return ended;
}

}  // namespace kill_at_call
