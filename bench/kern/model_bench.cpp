// The workbook model under load: building a million-cell sheet, keeping 200 edited copies
// as undo snapshots, and inserting a row above 100,000 formulas.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fmt/format.h>

#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

constexpr std::uint32_t ROWS_1M = 100'000;
constexpr std::uint32_t COLS_1M = 10;

// Bytes the allocator hands out right now (all arenas, mapped blocks included).
std::size_t live_bytes() {
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

Workbook million() {
  Workbook wb = Workbook::new_();
  Sheet& s = wb.sheets[0];
  for (std::uint32_t r = 0; r < ROWS_1M; ++r) {
    for (std::uint32_t c = 0; c < COLS_1M; ++c) {
      s.put(r, c, Cell{Value::number(r * 10.0 + c), PLAIN});
    }
  }
  return wb;
}

void BM_BuildMillionCells(benchmark::State& state) {
  for (auto _ : state) {
    Workbook wb = million();
    benchmark::DoNotOptimize(wb.sheets[0].cells.size());
  }
  state.counters["cells"] = double(ROWS_1M) * COLS_1M;
}
BENCHMARK(BM_BuildMillionCells)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a file reader does: cells arrive in order and fill the nodes completely.
void BM_BuildMillionCellsInOrder(benchmark::State& state) {
  for (auto _ : state) {
    pmap::Map<Pos, Cell>::Builder b;
    for (std::uint32_t r = 0; r < ROWS_1M; ++r) {
      for (std::uint32_t c = 0; c < COLS_1M; ++c) b.push(Pos{r, c}, Cell{Value::number(r * 10.0 + c), PLAIN});
    }
    Workbook wb = Workbook::new_();
    wb.sheets[0].cells = std::move(b).finish();
    benchmark::DoNotOptimize(wb.sheets[0].cells.size());
  }
}
BENCHMARK(BM_BuildMillionCellsInOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

// The undo pattern: every edit keeps a whole-workbook copy. 200 snapshots of a
// million-cell workbook must cost little beyond the workbook itself.
void BM_TwoHundredSnapshots(benchmark::State& state) {
  malloc_trim(0);
  const std::size_t empty = live_bytes();
  Workbook wb = million();
  const std::size_t one = live_bytes() - empty;
  double extra_share = 0;
  for (auto _ : state) {
    const std::size_t before = live_bytes();
    std::vector<Workbook> undo;
    undo.reserve(200);
    Workbook current = wb;
    for (std::uint32_t i = 0; i < 200; ++i) {
      undo.push_back(current);
      std::uint32_t r = (i * 7919u) % ROWS_1M, c = i % COLS_1M;
      current.sheets[0].set_input(r, c, Value::text("edit"));
    }
    const std::size_t after = live_bytes();
    extra_share = double(after - before) / double(one);
    benchmark::DoNotOptimize(undo.data());
  }
  state.counters["workbook_MB"] = double(one) / 1e6;
  state.counters["extra_pct"] = extra_share * 100;
}
BENCHMARK(BM_TwoHundredSnapshots)->Unit(benchmark::kMillisecond)->Iterations(3);

Workbook formulas() {
  Workbook wb = Workbook::new_();
  Sheet& s = wb.sheets[0];
  for (std::uint32_t r = 0; r < 100'000; ++r) {
    s.put(r, 0, Cell{Value::number(r), PLAIN});
    auto f = Formula::parse(fmt::format("A{}*2+SUM($A$1:A{})", r + 1, r + 1), false);
    s.put(r, 1, Cell{*f, PLAIN});
  }
  return wb;
}

void BM_InsertRowAboveFormulas(benchmark::State& state) {
  const Workbook base = formulas();
  for (auto _ : state) {
    Workbook wb = base;  // the snapshot the document keeps; a copy is free
    auto r = wb.shift(0, true, 0, 1);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(wb.sheets[0].cells.size());
    state.PauseTiming();
    wb = Workbook();  // freeing the rebuilt maps is not part of the edit
    state.ResumeTiming();
  }
  state.counters["formulas"] = 100'000;
}
BENCHMARK(BM_InsertRowAboveFormulas)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace cellaro::kern
