// Rendering a screenful of cells: 10,000 values through a mix of number formats, as the
// grid paints them every frame.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"

namespace {

struct Cell {
  cellaro::kern::Value value;
  std::optional<std::string> code;
};

std::vector<Cell> make_cells() {
  const std::optional<std::string> codes[] = {
      std::nullopt,
      std::string("#,##0.00"),
      std::string("0.0%"),
      std::string("DD.MM.YYYY hh:mm"),
      std::string("[h]:mm:ss"),
      std::string("[Blue]#,##0.00 \"EUR\";[Red]-#,##0.00 \"EUR\";[Green]\"zero\";[Magenta]\"<\"@\">\""),
  };
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> money(-1e6, 1e6);
  std::uniform_real_distribution<double> frac(0, 1);
  std::uniform_real_distribution<double> day(30000, 50000);
  std::vector<Cell> cells;
  cells.reserve(10000);
  for (int i = 0; i < 10000; ++i) {
    const auto& code = codes[i % 6];
    double x = 0;
    switch (i % 6) {
      case 0: x = money(rng) / 7; break;
      case 1: x = money(rng); break;
      case 2: x = frac(rng); break;
      case 3: x = day(rng); break;
      case 4: x = frac(rng) * 3; break;
      default: x = i % 50 == 5 ? 0 : money(rng); break;
    }
    cells.push_back({i % 60 == 59 ? cellaro::kern::Value::text("label") : cellaro::kern::Value::number(x), code});
  }
  return cells;
}

void render(benchmark::State& state, cellaro::kern::Lang lang) {
  cellaro::kern::LangScope scope(lang);
  const std::vector<Cell> cells = make_cells();
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const Cell& c : cells) {
      auto shown = cellaro::kern::numfmt::show(c.value, c.code ? std::optional<std::string_view>(*c.code) : std::nullopt);
      bytes += shown.text.size();
      benchmark::DoNotOptimize(shown);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 10000);
  benchmark::DoNotOptimize(bytes);
}

void BM_Show10000MixedEnglish(benchmark::State& state) { render(state, cellaro::kern::Lang::En); }
void BM_Show10000MixedPolish(benchmark::State& state) { render(state, cellaro::kern::Lang::Pl); }
BENCHMARK(BM_Show10000MixedEnglish)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Show10000MixedPolish)->Unit(benchmark::kMicrosecond);

// One format at a time, to see which path costs what (same values as above).
void BM_ShowOneFormat(benchmark::State& state) {
  cellaro::kern::LangScope scope(cellaro::kern::Lang::En);
  const std::vector<Cell> all = make_cells();
  std::vector<Cell> cells;
  for (std::size_t i = static_cast<std::size_t>(state.range(0)); i < all.size(); i += 6) cells.push_back(all[i]);
  for (auto _ : state) {
    for (const Cell& c : cells) {
      benchmark::DoNotOptimize(cellaro::kern::numfmt::show(c.value, c.code ? std::optional<std::string_view>(*c.code) : std::nullopt));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cells.size()));
}
BENCHMARK(BM_ShowOneFormat)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_General15(benchmark::State& state) {
  cellaro::kern::LangScope scope(cellaro::kern::Lang::De);
  double x = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cellaro::kern::value::general(x, 15));
    x += 0.001;
  }
}
BENCHMARK(BM_General15);

}  // namespace
