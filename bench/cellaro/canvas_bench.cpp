// Laying a large sheet out on the canvas: blocks, tables and layout, as every frame does.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "canvas/layout.h"
#include "cellaro/kern/model.h"

namespace {

// 100,000 filled cells: 20 blocks of 500 rows by 10 columns, a few own tables and charts.
cellaro::kern::Sheet big_sheet() {
  cellaro::kern::Sheet s(cellaro::kern::Text("Daten"));
  auto cells = pmap::Map<cellaro::kern::Pos, cellaro::kern::Cell>::Builder();
  for (std::uint32_t block = 0; block < 20; ++block) {
    const std::uint32_t top = block * 502;  // one empty row between blocks
    const std::uint32_t left = (block % 2) * 12;
    for (std::uint32_t r = 0; r < 500; ++r)
      for (std::uint32_t c = 0; c < 10; ++c) {
        cellaro::kern::Cell cell;
        cell.input = r == 0 ? cellaro::kern::Input{cellaro::kern::Value::text("Spalte")} : cellaro::kern::Input{cellaro::kern::Value::number(r * c)};
        cells.push({top + r, left + c}, std::move(cell));
      }
  }
  s.cells = std::move(cells).finish();
  for (std::uint32_t t = 0; t < 3; ++t) {
    cellaro::kern::Table table;
    table.name = cellaro::kern::Text("Eigen");
    table.area = {t * 502 * 4, 0, t * 502 * 4 + 499, 9};
    s.tables.push_back(table);
  }
  for (std::uint32_t c = 0; c < 6; ++c) {
    cellaro::kern::Chart chart;
    chart.data = {c * 1004 + 1, 1, c * 1004 + 100, 3};
    s.charts.push_back(chart);
  }
  s.widths.set(3, 120);
  s.heights.set(700, 40);
  s.hidden_rows.insert(900);
  return s;
}

void BM_CanvasLayout(benchmark::State& state) {
  const cellaro::kern::Sheet s = big_sheet();
  if (s.cells.size() != 100'000 || canvas::blocks(s).size() != 20) state.SkipWithError("unexpected sheet");
  state.counters["cells"] = static_cast<double>(s.cells.size());
  for (auto _ : state) {
    auto tables = canvas::tables(s);
    auto placed = canvas::layout(s, tables, 1400);
    benchmark::DoNotOptimize(placed.data());
  }
}
BENCHMARK(BM_CanvasLayout)->Unit(benchmark::kMillisecond);

void BM_CanvasBlocks(benchmark::State& state) {
  const cellaro::kern::Sheet s = big_sheet();
  for (auto _ : state) benchmark::DoNotOptimize(canvas::blocks(s).size());
}
BENCHMARK(BM_CanvasBlocks)->Unit(benchmark::kMillisecond);

}  // namespace
