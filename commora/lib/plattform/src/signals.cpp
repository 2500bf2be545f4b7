// SIGPIPE ignored in the process and put back to its default in children; SIGTERM turned
// into a request to keep the unsaved work.
#include "plattform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>
#include <utility>

namespace plattform {

void ignore_broken_pipes() {
  struct sigaction sa {};
  sa.sa_handler = SIG_IGN;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGPIPE, &sa, nullptr);
}

void default_pipe_signal(posix_spawnattr_t& attr) {
  sigset_t def;
  sigemptyset(&def);
  sigaddset(&def, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &def);
  short flags = 0;
  posix_spawnattr_getflags(&attr, &flags);
  posix_spawnattr_setflags(&attr, static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF));
}

namespace {

std::atomic<bool> terminating{false};
std::atomic<int> terms{0};
int term_pipe[2] = {-1, -1};

// Only what is safe in a signal handler: a count, a byte into the pipe, or the end.
void on_term(int) {
  const int saved = errno;
  if (terms.fetch_add(1) > 0) ::_exit(128 + SIGTERM);
  terminating.store(true);
  const char c = 't';
  (void)!::write(term_pipe[1], &c, 1);
  errno = saved;
}

}  // namespace

void keep_work_on_termination(std::function<void()> notify) {
  static std::once_flag once;
  std::call_once(once, [&] {
    if (::pipe2(term_pipe, O_CLOEXEC) != 0) return;
    // The watcher lives as long as the process and only ever waits for the signal's byte.
    std::thread([fd = term_pipe[0], notify = std::move(notify)] {
      char c = 0;
      for (;;) {
        const ssize_t n = ::read(fd, &c, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return;
      }
      if (notify) notify();
    }).detach();
    struct sigaction sa {};
    sa.sa_handler = on_term;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
  });
}

bool termination_requested() noexcept { return terminating.load(); }

}  // namespace plattform
