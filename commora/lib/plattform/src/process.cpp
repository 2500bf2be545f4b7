// Child processes through posix_spawnp with pipes, polled until exit or time-out.
#include "plattform/process.h"

#include <ostream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "plattform/signals.h"

extern char** environ;

namespace plattform {

std::string_view kind_name(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::NotFound: return "NotFound";
    case ErrorKind::Permission: return "Permission";
    case ErrorKind::Exists: return "Exists";
    case ErrorKind::Io: return "Io";
    case ErrorKind::Invalid: return "Invalid";
    case ErrorKind::TooLarge: return "TooLarge";
    case ErrorKind::Timeout: return "Timeout";
    case ErrorKind::Closed: return "Closed";
    case ErrorKind::Unavailable: return "Unavailable";
    case ErrorKind::Cancelled: return "Cancelled";
    case ErrorKind::WindowSystem: return "WindowSystem";
    case ErrorKind::Graphics: return "Graphics";
    case ErrorKind::Damaged: return "Damaged";
    case ErrorKind::Password: return "Password";
    case ErrorKind::OldFormat: return "OldFormat";
    case ErrorKind::Syntax: return "Syntax";
    case ErrorKind::Shape: return "Shape";
    case ErrorKind::MissingKey: return "MissingKey";
    case ErrorKind::RepeatedKey: return "RepeatedKey";
    case ErrorKind::BadNumber: return "BadNumber";
    case ErrorKind::Offline: return "Offline";
    case ErrorKind::Refused: return "Refused";
    case ErrorKind::SignedOut: return "SignedOut";
    case ErrorKind::NoMailbox: return "NoMailbox";
    case ErrorKind::Failed: break;
  }
  return "Failed";
}

std::ostream& operator<<(std::ostream& out, const Error& error) {
  return out << kind_name(error.kind) << ": " << error.message;
}

ErrorKind kind_of_errno(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return ErrorKind::NotFound;
    case EACCES: case EPERM: case EROFS: return ErrorKind::Permission;
    case EEXIST: case EISDIR: case ENOTEMPTY: return ErrorKind::Exists;
    case EFBIG: case ENOSPC: case EDQUOT: return ErrorKind::TooLarge;
    case ETIMEDOUT: return ErrorKind::Timeout;
    case EPIPE: return ErrorKind::Closed;
    case EINVAL: case ELOOP: case ENAMETOOLONG: return ErrorKind::Invalid;
    default: return ErrorKind::Io;
  }
}

namespace {

struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

bool make_pipe(Fd& r, Fd& w) {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return false;
  r.fd = p[0];
  w.fd = p[1];
  return true;
}

std::vector<char*> c_argv(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (auto& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

std::vector<std::string> merged_env(const std::vector<std::string>& extra) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string_view kv(*e);
    bool replaced = false;
    for (const auto& x : extra) {
      auto eq = x.find('=');
      if (eq != std::string::npos && kv.substr(0, eq + 1) == std::string_view(x).substr(0, eq + 1))
        replaced = true;
    }
    if (!replaced) env.emplace_back(kv);
  }
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

}  // namespace

Result<ProcessOutput> run_process(const std::vector<std::string>& argv_in,
                                  const ProcessOptions& opt) {
  if (argv_in.empty()) return fail_keyed(ErrorKind::Invalid, "no program given");
  Fd in_r, in_w, out_r, out_w, err_r, err_w;
  if (!make_pipe(in_r, in_w) || !make_pipe(out_r, out_w) || !make_pipe(err_r, err_w))
    return fail_keyed(kind_of_errno(errno), "cannot create pipes: {}", {std::strerror(errno)});

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in_r.fd, 0);
  posix_spawn_file_actions_adddup2(&fa, out_w.fd, 1);
  posix_spawn_file_actions_adddup2(&fa, err_w.fd, 2);
  if (opt.cwd) posix_spawn_file_actions_addchdir_np(&fa, opt.cwd->c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  default_pipe_signal(attr);

  std::vector<std::string> args = argv_in;
  auto cargs = c_argv(args);
  std::vector<std::string> env = merged_env(opt.env_set);
  auto cenv = c_argv(env);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0].c_str(), &fa, &attr, cargs.data(), cenv.data());
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    return fail_keyed(kind_of_errno(rc), "cannot start {}: {}", {argv_in[0], std::strerror(rc)});
  }
  in_r.reset();
  out_w.reset();
  err_w.reset();

  const std::string input = opt.input.value_or("");
  std::size_t written = 0;
  if (input.empty()) in_w.reset();
  else ::fcntl(in_w.fd, F_SETFL, O_NONBLOCK);

  ProcessOutput result;
  bool timed_out = false, too_large = false;
  auto deadline = std::chrono::steady_clock::now() + opt.timeout;
  char buf[65536];
  while (out_r.fd >= 0 || err_r.fd >= 0) {
    pollfd fds[3];
    int n = 0;
    if (out_r.fd >= 0) fds[n++] = {out_r.fd, POLLIN, 0};
    if (err_r.fd >= 0) fds[n++] = {err_r.fd, POLLIN, 0};
    if (in_w.fd >= 0) fds[n++] = {in_w.fd, POLLOUT, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) { timed_out = true; break; }
    int pr = ::poll(fds, n, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (pr < 0 && errno != EINTR) break;
    for (int i = 0; i < n && pr > 0; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == in_w.fd) {
        ssize_t w = ::write(in_w.fd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 && errno != EAGAIN && errno != EINTR) in_w.reset();
        if (written == input.size()) in_w.reset();
        continue;
      }
      bool is_out = fds[i].fd == out_r.fd;
      Fd& src = is_out ? out_r : err_r;
      std::string& dst = is_out ? result.out : result.err;
      ssize_t r = ::read(src.fd, buf, sizeof buf);
      if (r > 0) {
        dst.append(buf, static_cast<std::size_t>(r));
        if (dst.size() > opt.max_output) { too_large = true; break; }
      } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
        src.reset();
      }
    }
    if (too_large) break;
  }
  in_w.reset();
  if (timed_out || too_large) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (timed_out) return fail_keyed(ErrorKind::Timeout, "{} did not finish in time", {argv_in[0]});
  if (too_large) return fail_keyed(ErrorKind::TooLarge, "{} wrote too much output", {argv_in[0]});
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

Result<void> spawn_detached(const std::vector<std::string>& argv_in) {
  if (argv_in.empty()) return fail_keyed(ErrorKind::Invalid, "no program given");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  default_pipe_signal(attr);
  std::vector<std::string> args = argv_in;
  auto cargs = c_argv(args);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0].c_str(), &fa, &attr, cargs.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return fail_keyed(kind_of_errno(rc), "cannot start {}: {}", {argv_in[0], std::strerror(rc)});
  std::thread([pid] {
    int st;
    while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
  }).detach();
  return {};
}

}  // namespace plattform
