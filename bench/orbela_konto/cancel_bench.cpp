// How soon a sign-in's callback server ends once the user cancels: while it waits idle and
// while a client that sends nothing holds a connection. The goal is 150 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "konto/handoff.h"
#include "testsupport/loopback.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_CancelEndsTheCallbackServer(benchmark::State& state, bool silent_client) {
  for (auto _ : state) {
    testsupport::Listener l;
    std::atomic<bool> cancel{false};
    auto ended = std::async(std::launch::async, [&] {
      (void)konto::handoff::wait(l.fd, "S", "V", {"Cellaro", plattform::Lang::En}, cancel, std::chrono::seconds(10));
      return Clock::now();
    });
    const int client = silent_client ? testsupport::connect_to(l.port) : -1;
    // Long enough for the server to be waiting (idle, or reading from the client).
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const auto asked = Clock::now();
    cancel = true;
    state.SetIterationTime(std::chrono::duration<double>(ended.get() - asked).count());
    if (client >= 0) ::close(client);
  }
}
BENCHMARK_CAPTURE(BM_CancelEndsTheCallbackServer, idle, false)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CancelEndsTheCallbackServer, while_serving, true)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
