#include "testsupport/display.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "plattform/signals.h"

extern "C" char** environ;

namespace testsupport {

std::optional<OwnDisplay> OwnDisplay::start() {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  const std::string fd = std::to_string(fds[1]);
  // -noreset: the server stays as it is when a test's last window closes and the next opens.
  const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1200x24",
                        "-nolisten", "tcp", "-noreset", nullptr};
  OwnDisplay d;
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  plattform::default_pipe_signal(attr);  // the test's own SIGPIPE is ignored
  const int rc = posix_spawnp(&d.pid_, "Xvfb", &fa, &attr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    d.pid_ = -1;
    return std::nullopt;
  }
  // Xvfb writes the number it chose once it takes connections; end of file means it failed.
  std::string number;
  char buf[16];
  ssize_t n = 0;
  while (number.find('\n') == std::string::npos && (n = ::read(fds[0], buf, sizeof buf)) > 0)
    number.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
  if (number.empty()) return std::nullopt;  // d's destructor ends the server
  d.name_ = ":" + number;
  if (const char* shared = std::getenv("DISPLAY")) d.shared_ = shared;
  ::setenv("DISPLAY", d.name_.c_str(), 1);
  return d;
}

OwnDisplay::OwnDisplay(OwnDisplay&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)), name_(std::move(other.name_)), shared_(std::exchange(other.shared_, std::nullopt)) {}

OwnDisplay::~OwnDisplay() {
  if (pid_ <= 0) return;
  if (!name_.empty()) {
    if (shared_) ::setenv("DISPLAY", shared_->c_str(), 1);
    else ::unsetenv("DISPLAY");
  }
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace testsupport
