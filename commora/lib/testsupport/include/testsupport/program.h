// A program of the suite started as a child of a test, as a desktop starts it (SIGPIPE at its
// default, a home and a runtime folder of its own), and the peers of its single-instance socket.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/dirs.h"
#include "plattform/signals.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"

extern "C" char** environ;

namespace testsupport {

class RunningProgram {
 public:
  // Starts `program` (no arguments) and waits until its instance socket, named after `name`,
  // is bound or the program has ended.
  RunningProgram(const std::filesystem::path& program, std::string_view name) {
    const std::filesystem::path& dir = folder_.path;
    std::error_code ec;
    std::filesystem::create_directories(dir / "home", ec);
    std::filesystem::create_directories(dir / "run", ec);
    ::chmod((dir / "run").c_str(), 0700);
    // The child shows its windows where the test does, so its instance folder is keyed alike.
    socket_ = dir / "run" / ("orbela-fenster-" + plattform::display_key()) / (std::string(name) + ".sock");
    std::vector<std::string> env;
    const std::vector<std::string> own = {
        "XDG_RUNTIME_DIR=" + (dir / "run").string(), "HOME=" + (dir / "home").string(),
        "XDG_CONFIG_HOME=" + (dir / "home" / ".config").string(),
        "XDG_DATA_HOME=" + (dir / "home" / ".local" / "share").string(),
        "XDG_STATE_HOME=" + (dir / "home" / ".local" / "state").string()};
    for (char** e = environ; e && *e; ++e) {
      const std::string_view kv(*e);
      bool replaced = false;
      for (const std::string& o : own) replaced |= kv.substr(0, o.find('=') + 1) == std::string_view(o).substr(0, o.find('=') + 1);
      if (!replaced) env.emplace_back(kv);
    }
    env.insert(env.end(), own.begin(), own.end());
    std::vector<char*> cenv;
    for (std::string& s : env) cenv.push_back(s.data());
    cenv.push_back(nullptr);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, log_path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    plattform::default_pipe_signal(attr);  // the test's own SIGPIPE is ignored
    if (::posix_spawn(&pid_, path.c_str(), &fa, &attr, argv, cenv.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    // The socket is bound before it listens; the start holds its lock until it does.
    const std::filesystem::path lock = socket_.parent_path() / (std::string(name) + ".lock");
    auto listening = [&] {
      if (!std::filesystem::exists(socket_)) return false;
      const int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) return false;
      const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
      ::close(fd);  // and with it the lock
      return free;
    };
    if (pid_ > 0) (void)eventually([&] { return listening() || !running(); }, std::chrono::seconds(60));
  }

  // Asks the program to end, and kills it when it does not.
  ~RunningProgram() {
    if (pid_ <= 0 || !running()) return;
    ::kill(pid_, SIGTERM);
    if (!eventually([&] { return !running(); })) {
      ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {}
    }
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // Sends SIGTERM, as the system does when it ends a session, and waits for the end;
  // false when the program did not end.
  bool terminate() {
    if (pid_ <= 0 || !running()) return !running();
    ::kill(pid_, SIGTERM);
    return eventually([&] { return !running(); }, std::chrono::seconds(60));
  }
  // The status it exited with; none while it runs or when a signal ended it.
  std::optional<int> exit_code() {
    if (running() || pid_ <= 0 || !WIFEXITED(status_)) return std::nullopt;
    return WEXITSTATUS(status_);
  }
  // The home folder it was given (its data folder is home/.local/share).
  std::filesystem::path home() const { return folder_.path / "home"; }
  // Its private runtime folder.
  std::filesystem::path runtime() const { return folder_.path / "run"; }

  // Still running: not ended, nor ended and reaped.
  bool running() {
    if (pid_ <= 0 || ended_) return false;
    if (::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return !ended_;
  }
  // How it ended, for a failure message.
  std::string end() {
    if (running()) return "still running";
    if (pid_ <= 0) return "not started";
    if (WIFSIGNALED(status_)) return "ended by signal " + std::to_string(WTERMSIG(status_)) + " (" + strsignal(WTERMSIG(status_)) + ")";
    return "exited with " + std::to_string(WEXITSTATUS(status_)) + "; it said:\n" + slurp(log_path());
  }

  const std::filesystem::path& socket() const { return socket_; }
  // The folder of the instance sockets, for a second start of the test's own.
  std::filesystem::path socket_folder() const { return socket_.parent_path(); }

 private:
  std::filesystem::path log_path() const { return folder_.path / "output.txt"; }

  TempDir folder_{"program", "/tmp"};  // socket paths have a short limit
  std::filesystem::path socket_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

// A peer of a stream socket that sends `message` (nothing, when empty) and closes at once,
// without its end of sending and without waiting for the answer: what the socket's owner writes
// back goes to a peer that is gone. False when it could not connect.
inline bool leave_early(const std::filesystem::path& socket, std::string_view message) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strncpy(a.sun_path, socket.c_str(), sizeof a.sun_path - 1);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (connected && !message.empty()) (void)!::send(fd, message.data(), message.size(), MSG_NOSIGNAL);
  ::close(fd);
  return connected;
}

}  // namespace testsupport
