// The export alone, in one process: a deck of 100 slides (and of one) written as PDF with
// embedded fonts and with outlined glyphs (the fonts found once, outside the timing); and
// finding the system's fonts, what every process pays once.
#include <benchmark/benchmark.h>

#include "deck.h"
#include "slidora/fonts/fonts.h"
#include "slidora/pdf/pdf.h"

namespace {

const slidora::fonts::Fonts& registry() {
  static const slidora::fonts::Fonts f = slidora::fonts::Fonts::system();
  return f;
}

void write_deck(benchmark::State& state) {
  slidora::model::Deck deck = bench_slidora::deck(static_cast<int>(state.range(0)), "missing.jpg");
  const bool outlined = state.range(1) != 0;
  for (auto _ : state) {
    auto bytes = slidora::pdf::write_pdf(deck, registry(), {}, outlined);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(write_deck)->Args({1, 0})->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMillisecond);

void find_fonts(benchmark::State& state) {
  for (auto _ : state) {
    slidora::fonts::Fonts f = slidora::fonts::Fonts::system();
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(find_fonts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
