// The .pptx writer and reader alone: the 100- and 1,000-slide versions of the PDF benchmark's
// deck (text in several scripts, a shape, a table on every fourth slide, one photo shared by
// the others) written to bytes, and those bytes read back. "bytes" is the package's size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "deck.h"
#include "pptx/reader.h"
#include "pptx/write.h"

namespace {

model::Deck sample(int slides) {
  model::Deck deck = bench_slidora::deck(slides, "photo.png");
  // A stand-in picture: the writer and reader pass its bytes through unread.
  deck.media["photo.png"] = std::make_shared<const std::string>(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(60000, 'p'));
  return deck;
}

void write_deck(benchmark::State& state) {
  const model::Deck deck = sample(static_cast<int>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = pptx::write::write_package(deck);
    if (!bytes) {
      state.SkipWithError("write failed");
      return;
    }
    size = bytes->size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(write_deck)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void read_deck(benchmark::State& state) {
  const auto bytes = pptx::write::write_package(sample(static_cast<int>(state.range(0))));
  if (!bytes) {
    state.SkipWithError("write failed");
    return;
  }
  for (auto _ : state) {
    auto deck = pptx::read::read_package(*bytes);
    if (!deck) {
      state.SkipWithError("read failed");
      return;
    }
    benchmark::DoNotOptimize(deck);
  }
  state.counters["bytes"] = static_cast<double>(bytes->size());
}
BENCHMARK(read_deck)->Arg(100)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
