// 10,000 lookups into a table of 100,000 rows, exact and approximate: VLOOKUP, XLOOKUP and
// MATCH, each benchmark one full recalculation of the workbook.
#include <string>

#include <benchmark/benchmark.h>

#include "formula_column.h"

namespace {

constexpr std::uint32_t LOOKUP_ROWS = 100'000;
constexpr std::uint32_t LOOKUPS = 10'000;

// Data!A holds the keys 2, 4, 6 … ascending, Data!B a text per row; sheet Q holds the
// lookups in column B, each for a key spread over the table (every third one missing).
cellaro::kern::Workbook lookup_table(const char* shape) {
  cellaro::kern::Workbook wb;
  wb.sheets.emplace_back(cellaro::kern::Text("Q"));
  wb.sheets.emplace_back(cellaro::kern::Text("Data"));
  cellaro::kern::Sheet& data = wb.sheets[1];
  for (std::uint32_t r = 0; r < LOOKUP_ROWS; ++r) {
    data.set_input(r, 0, cellaro::kern::Value::number(2.0 * (r + 1)));
    data.set_input(r, 1, cellaro::kern::Value::text("v" + std::to_string(r + 1)));
  }
  cellaro::kern::Sheet& q = wb.sheets[0];
  for (std::uint32_t i = 0; i < LOOKUPS; ++i) {
    // Keys over the whole table; odd keys are absent (approximate lookups find the row
    // below, exact ones give #N/A).
    std::uint64_t key = (std::uint64_t{i} * 2 * LOOKUP_ROWS / LOOKUPS) + (i % 3 == 0 ? 1 : 2);
    q.set_input(i, 0, cellaro::kern::Value::number(double(key)));
  }
  bench_kern::put_formulas(q, shape, LOOKUPS);
  return wb;
}

void run_lookup(benchmark::State& state, const char* shape) { bench_kern::recalc_each(state, lookup_table(shape), LOOKUPS); }

void BM_VlookupExact(benchmark::State& s) { run_lookup(s, "VLOOKUP(A{r},Data!A1:B100000,2,FALSE)"); }
void BM_VlookupApprox(benchmark::State& s) { run_lookup(s, "VLOOKUP(A{r},Data!A1:B100000,2)"); }
void BM_XlookupExact(benchmark::State& s) { run_lookup(s, "XLOOKUP(A{r},Data!A1:A100000,Data!B1:B100000)"); }
void BM_XlookupNextSmaller(benchmark::State& s) {
  run_lookup(s, "XLOOKUP(A{r},Data!A1:A100000,Data!B1:B100000,,-1)");
}
void BM_MatchExact(benchmark::State& s) { run_lookup(s, "MATCH(A{r},Data!A:A,0)"); }
void BM_MatchApprox(benchmark::State& s) { run_lookup(s, "MATCH(A{r},Data!A:A)"); }

BENCHMARK(BM_VlookupExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VlookupApprox)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlookupExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlookupNextSmaller)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchApprox)->Unit(benchmark::kMillisecond);

}  // namespace
