// How soon a sign-in's callback server ends once the user cancels: while it waits idle and
// while a client that sends nothing holds a connection. The goal is 150 ms.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "konto/handoff.h"

namespace {

using Clock = std::chrono::steady_clock;

// A non-blocking listener on a free loopback port.
int listener(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(fd, 8);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

int connect_to(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void BM_CancelEndsTheCallbackServer(benchmark::State& state, bool silent_client) {
  for (auto _ : state) {
    int port = 0;
    const int fd = listener(port);
    std::atomic<bool> cancel{false};
    auto ended = std::async(std::launch::async, [&] {
      (void)konto::handoff::wait(fd, "S", "V", {"Cellaro", plattform::Lang::En}, cancel, std::chrono::seconds(10));
      return Clock::now();
    });
    const int client = silent_client ? connect_to(port) : -1;
    // Long enough for the server to be waiting (idle, or reading from the client).
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto asked = Clock::now();
    cancel = true;
    state.SetIterationTime(std::chrono::duration<double>(ended.get() - asked).count());
    if (client >= 0) ::close(client);
    ::close(fd);
  }
}
BENCHMARK_CAPTURE(BM_CancelEndsTheCallbackServer, idle, false)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CancelEndsTheCallbackServer, while_serving, true)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
