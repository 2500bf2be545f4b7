// The numeric function families over whole columns: SUM, SUMIFS and COUNTIF reading a
// million rows (A numbers, B category texts, C numbers), one formula each, and many.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"

namespace {

constexpr std::uint32_t FUNCTION_ROWS = 1'000'000;

const char* const CATEGORIES[] = {"apple", "Banana", "cherry", "date", "elder"};

// A1:C1000000 filled; the formula in E1.
const cellaro::kern::Workbook& column_book() {
  static const cellaro::kern::Workbook wb = [] {
    cellaro::kern::Workbook b;
    b.sheets.emplace_back(cellaro::kern::Text("Sheet1"));
    cellaro::kern::Sheet& s = b.sheets[0];
    for (std::uint32_t r = 0; r < FUNCTION_ROWS; ++r) {
      s.set_input(r, 0, cellaro::kern::Value::number((r * 7919) % 1000));
      s.set_input(r, 1, cellaro::kern::Value::text(cellaro::kern::Text(CATEGORIES[r % 5])));
      s.set_input(r, 2, cellaro::kern::Value::number(r % 13));
    }
    return b;
  }();
  return wb;
}

// The formulas go in E1, E2 …
void run_functions(benchmark::State& state, const std::vector<std::string>& formulas) {
  cellaro::kern::LangScope en(cellaro::kern::Lang::En);  // the formulas are written in English notation
  cellaro::kern::Workbook wb = column_book();  // shares the cells; only column E is new
  for (std::uint32_t i = 0; i < formulas.size(); ++i) {
    auto in = cellaro::kern::input::parse(formulas[i], 2000);
    if (!in) {
      state.SkipWithError(in.error().message.c_str());
      return;
    }
    wb.sheets[0].set_input(i, 4, in->input);
  }
  for (auto _ : state) {
    cellaro::kern::Calc calc = cellaro::kern::eval::recalc(wb, cellaro::kern::Calc{}, {45000, 1});
    benchmark::DoNotOptimize(calc);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * FUNCTION_ROWS);
}

// What every recalculation of this book costs before any formula reads a cell: the walk
// over its three million cells in search of formulas.
void BM_RecalcFloor(benchmark::State& state) { run_functions(state, {"=1"}); }
void BM_SumColumn(benchmark::State& state) { run_functions(state, {"=SUM(A:A)"}); }
void BM_SumifsColumns(benchmark::State& state) {
  run_functions(state, {"=SUMIFS(A:A,B:B,\"b*\",C:C,\">5\")"});
}
void BM_CountifColumn(benchmark::State& state) { run_functions(state, {"=COUNTIF(B:B,\"cherry\")"}); }
void BM_CountifNumbers(benchmark::State& state) { run_functions(state, {"=COUNTIF(A:A,\">500\")"}); }
// The 36 formulas of the first peer comparison (bench/peers), all over the same columns.
void BM_ThirtySixOnSameColumns(benchmark::State& state) {
  std::vector<std::string> fs = {"=SUM(A:A)", "=SUM(C:C)", "=SUM(A:A,C:C)", "=SUM(A:C)"};
  for (int k = 0; k < 12; ++k)
    fs.push_back("=SUMIFS(A:A,B:B,\"" + std::string(1, "bcde"[k % 4]) + "*\",C:C,\">" +
                 std::to_string(k) + "\")");
  for (int k = 0; k < 10; ++k) fs.push_back("=COUNTIF(A:A,\">" + std::to_string(k * 100) + "\")");
  for (const char* c : CATEGORIES) fs.push_back(std::string("=COUNTIF(B:B,\"") + c + "\")");
  for (const char* c : CATEGORIES) fs.push_back(std::string("=COUNTIF(B:B,\"<>") + c + "\")");
  run_functions(state, fs);
}

BENCHMARK(BM_RecalcFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumifsColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountifColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountifNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThirtySixOnSameColumns)->Unit(benchmark::kMillisecond);

}  // namespace
