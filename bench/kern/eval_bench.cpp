// Recalculation speed: a million independent formulas over constants, and a chain of
// 100,000 cells each reading the one before it.
#include <benchmark/benchmark.h>

#include <string>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/model.h"

namespace {

void put(cellaro::kern::Sheet& sheet, std::uint32_t row, std::uint32_t col, std::string_view typed) {
  auto in = cellaro::kern::input::parse(typed, 2000);
  sheet.set_input(row, col, in->input);
}

// A1:B{n} constants; C{r} = A{r}*2+B{r}.
cellaro::kern::Workbook flat(std::uint32_t n) {
  cellaro::kern::Workbook wb;
  wb.sheets.emplace_back(cellaro::kern::Text("Sheet1"));
  cellaro::kern::Sheet& s = wb.sheets[0];
  for (std::uint32_t r = 0; r < n; ++r) {
    std::string row = std::to_string(r + 1);
    s.set_input(r, 0, cellaro::kern::Value::number(r % 100));
    s.set_input(r, 1, cellaro::kern::Value::number(r % 7));
    put(s, r, 2, "=A" + row + "*2+B" + row);
  }
  return wb;
}

// A1 = 1; A{r} = A{r-1}+1.
cellaro::kern::Workbook chain(std::uint32_t n) {
  cellaro::kern::Workbook wb;
  wb.sheets.emplace_back(cellaro::kern::Text("Sheet1"));
  cellaro::kern::Sheet& s = wb.sheets[0];
  s.set_input(0, 0, cellaro::kern::Value::number(1));
  for (std::uint32_t r = 1; r < n; ++r) put(s, r, 0, "=A" + std::to_string(r) + "+1");
  return wb;
}

// The same chain, written so that each cell reads the one below: the walk meets the top
// first and the evaluation must go 100,000 cells deep.
cellaro::kern::Workbook chain_down(std::uint32_t n) {
  cellaro::kern::Workbook wb;
  wb.sheets.emplace_back(cellaro::kern::Text("Sheet1"));
  cellaro::kern::Sheet& s = wb.sheets[0];
  s.set_input(n - 1, 0, cellaro::kern::Value::number(1));
  for (std::uint32_t r = 0; r + 1 < n; ++r) put(s, r, 0, "=A" + std::to_string(r + 2) + "+1");
  return wb;
}

void recalc(benchmark::State& state, const cellaro::kern::Workbook& wb, std::size_t cells) {
  cellaro::kern::Calc previous;
  for (auto _ : state) {
    auto calc = cellaro::kern::eval::recalc_on_thread(wb, previous, {45000, 1});
    benchmark::DoNotOptimize(calc);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * cells));
}

void BM_Recalc1MillionFormulas(benchmark::State& state) {
  cellaro::kern::Workbook wb = flat(1'000'000);
  recalc(state, wb, 1'000'000);
}
BENCHMARK(BM_Recalc1MillionFormulas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecalcChain100k(benchmark::State& state) {
  cellaro::kern::Workbook wb = chain(100'000);
  recalc(state, wb, 100'000);
}
BENCHMARK(BM_RecalcChain100k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecalcChain100kDeep(benchmark::State& state) {
  cellaro::kern::Workbook wb = chain_down(100'000);
  recalc(state, wb, 100'000);
}
BENCHMARK(BM_RecalcChain100kDeep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
