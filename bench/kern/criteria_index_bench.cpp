// Equality criteria repeated over one long column, as a table's helper column does them:
// 10,000 formulas over 100,000 rows counting or summing the rows equal to their own key,
// each benchmark one full recalculation of the workbook.
#include <string>

#include <benchmark/benchmark.h>

#include "formula_column.h"

namespace {

constexpr std::uint32_t CRITERIA_ROWS = 100'000;
constexpr std::uint32_t FORMULAS = 10'000;

// Data!A holds 20,000 distinct codes ("k0" … "k19999"), each five times; Data!B a number
// per row, Data!C one of four regions. Sheet Q holds a code per row in A and the formula in B.
cellaro::kern::Workbook criteria_table(const char* shape) {
  cellaro::kern::Workbook wb;
  wb.sheets.emplace_back(cellaro::kern::Text("Q"));
  wb.sheets.emplace_back(cellaro::kern::Text("Data"));
  cellaro::kern::Sheet& data = wb.sheets[1];
  const char* const regions[] = {"Nord", "Ost", "Süd", "West"};
  for (std::uint32_t r = 0; r < CRITERIA_ROWS; ++r) {
    data.set_input(r, 0, cellaro::kern::Value::text("k" + std::to_string(r * 7 % 20'000)));
    data.set_input(r, 1, cellaro::kern::Value::number(double(r % 997)));
    data.set_input(r, 2, cellaro::kern::Value::text(regions[r % 4]));
  }
  cellaro::kern::Sheet& q = wb.sheets[0];
  // Every third code is absent from the table.
  for (std::uint32_t i = 0; i < FORMULAS; ++i)
    q.set_input(i, 0, cellaro::kern::Value::text("K" + std::to_string(i % 3 ? i * 2 : 30'000 + i)));
  bench_kern::put_formulas(q, shape, FORMULAS);
  return wb;
}

void run_criteria(benchmark::State& state, const char* shape) { bench_kern::recalc_each(state, criteria_table(shape), FORMULAS); }

void BM_CountifEqual(benchmark::State& s) { run_criteria(s, "COUNTIF(Data!A:A,A{r})"); }
void BM_SumifEqual(benchmark::State& s) { run_criteria(s, "SUMIF(Data!A1:A100000,A{r},Data!B1:B100000)"); }
void BM_CountifsEqualFirst(benchmark::State& s) {
  run_criteria(s, "COUNTIFS(Data!A:A,A{r},Data!C:C,\"süd\")");
}

// The selective equality second, after a broad one.
void BM_CountifsEqualSecond(benchmark::State& s) {
  run_criteria(s, "COUNTIFS(Data!C:C,\"süd\",Data!A:A,A{r})");
}

BENCHMARK(BM_CountifEqual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumifEqual)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountifsEqualFirst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountifsEqualSecond)->Unit(benchmark::kMillisecond);

}  // namespace
