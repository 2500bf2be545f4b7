// The status bar's statistics over large selections, recomputed every frame.
#include <benchmark/benchmark.h>

#include "chrome/chrome.h"
#include "cellaro/doc/doc.h"

namespace {

// A sheet filled with numbers, `rows` by `cols` from A1.
cellaro::doc::Doc filled(std::uint32_t rows, std::uint32_t cols) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  for (std::uint32_t r = 0; r < rows; ++r)
    for (std::uint32_t c = 0; c < cols; ++c)
      wb.sheets[0].set_input(r, c, cellaro::kern::Input{cellaro::kern::Value::number(r * 0.5 + c)});
  return cellaro::doc::Doc::new_(std::move(wb));
}

// 400,000 stored cells selected (the most the status bar looks at).
void BM_StatusFullSelection(benchmark::State& state) {
  cellaro::doc::Doc d = filled(20'000, 20);
  d.sel = {{0, 0}, {19'999, 19}};
  for (auto _ : state) benchmark::DoNotOptimize(chrome::status_right(d));
  state.SetItemsProcessed(state.iterations() * 400'000);
}
BENCHMARK(BM_StatusFullSelection)->Unit(benchmark::kMillisecond);

// Whole columns over the same data: clipped to the used rows first.
void BM_StatusWholeColumns(benchmark::State& state) {
  cellaro::doc::Doc d = filled(20'000, 20);
  d.sel = {{0, 0}, {cellaro::kern::addr::LAST_ROW, 19}};
  for (auto _ : state) benchmark::DoNotOptimize(chrome::status_right(d));
}
BENCHMARK(BM_StatusWholeColumns)->Unit(benchmark::kMillisecond);

// A wide selection over a sparse sheet: the walk leaps over the gaps beside the area.
void BM_StatusSparseWide(benchmark::State& state) {
  cellaro::doc::Doc d = filled(2'000, 200);
  d.sel = {{0, 50}, {1'999, 249}};
  for (auto _ : state) benchmark::DoNotOptimize(chrome::status_right(d));
}
BENCHMARK(BM_StatusSparseWide)->Unit(benchmark::kMillisecond);

// Every position of a 4,096-cell selection.
void BM_StatusDenseSmall(benchmark::State& state) {
  cellaro::doc::Doc d = filled(64, 64);
  d.sel = {{0, 0}, {63, 63}};
  for (auto _ : state) benchmark::DoNotOptimize(chrome::status_right(d));
}
BENCHMARK(BM_StatusDenseSmall)->Unit(benchmark::kMicrosecond);

}  // namespace
