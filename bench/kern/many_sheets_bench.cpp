// A small workbook of very many sheets: opening, recalculating and saving it must grow in
// proportion to the sheets. A search per sheet in a list of all sheets (relationships,
// archive entries, the sheet index, the names given out on saving) made 100,000 sheets
// take a minute.
#include <benchmark/benchmark.h>

#include <string>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/write.h"

namespace cellaro::kern {
namespace {

// n sheets S0 … S(n-1), each with a number and a formula reading the next sheet.
Workbook many_sheets(std::size_t n) {
  Workbook wb;
  for (std::size_t i = 0; i < n; ++i) {
    Sheet s{Text("S" + std::to_string(i))};
    s.set_input(0, 0, Value::number(static_cast<double>(i)));
    auto f = Formula::parse("S" + std::to_string((i + 1) % n) + "!A1+1", Notation::english());
    if (f) s.set_input(0, 1, *f);
    wb.sheets.push_back(std::move(s));
  }
  return wb;
}

void BM_ManySheetsOpenAndRecalc(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Workbook wb = many_sheets(n);
  auto bytes = xlsx::write(wb, eval::recalc(wb, Calc{}, Clock{45000, 1}));
  if (!bytes) {
    state.SkipWithError("write failed");
    return;
  }
  for (auto _ : state) {
    auto back = xlsx::read(*bytes);
    if (!back || back->sheets.size() != n) {
      state.SkipWithError(back ? "read failed: sheets missing" : ("read failed: " + back.error().message).c_str());
      break;
    }
    Calc calc = eval::recalc(*back, Calc{}, Clock{45000, 1});
    benchmark::DoNotOptimize(calc);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ManySheetsOpenAndRecalc)
    ->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity(benchmark::oN);

void BM_ManySheetsSave(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  Workbook wb = many_sheets(n);
  Calc calc = eval::recalc(wb, Calc{}, Clock{45000, 1});
  for (auto _ : state) {
    auto bytes = xlsx::write(wb, calc);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ManySheetsSave)
    ->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Iterations(1)->Complexity(benchmark::oN);

}  // namespace
}  // namespace cellaro::kern
