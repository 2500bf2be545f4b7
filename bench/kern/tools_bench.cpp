// Row tools under load: sorting 100,000 rows by two keys (two stable sorts, minor key
// first) and applying an auto filter over the same rows.
#include <benchmark/benchmark.h>

#include <string>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/tools.h"

namespace cellaro::kern {
namespace {

constexpr std::uint32_t TOOL_ROWS = 100'000;
constexpr std::uint32_t TOOL_COLS = 4;

// Column A: one of 1,000 numbers; B: one of 26 words; C: the row number; D: a text.
Workbook rows() {
  Workbook wb = Workbook::new_();
  Sheet& s = wb.sheets[0];
  std::uint64_t seed = 12345;
  auto next = [&] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  for (std::uint32_t r = 0; r < TOOL_ROWS; ++r) {
    s.put(r, 0, Cell{Value::number(static_cast<double>(next() % 1000)), PLAIN});
    s.put(r, 1, Cell{Value::text(std::string("word ") + char('a' + next() % 26)), PLAIN});
    s.put(r, 2, Cell{Value::number(r), PLAIN});
    s.put(r, 3, Cell{Value::text("row " + std::to_string(r)), PLAIN});
  }
  return wb;
}

void BM_SortTwoKeys(benchmark::State& state) {
  const Workbook base = rows();
  const Calc calc;
  const Area all{0, 0, TOOL_ROWS - 1, TOOL_COLS - 1};
  for (auto _ : state) {
    Workbook wb = base;
    edit::sort(wb, 0, all, 1, true, false, calc);   // minor key
    edit::sort(wb, 0, all, 0, false, false, calc);  // major key
    benchmark::DoNotOptimize(wb.sheets[0].cells.size());
  }
  state.counters["rows"] = TOOL_ROWS;
}
BENCHMARK(BM_SortTwoKeys)->Unit(benchmark::kMillisecond);

void BM_ApplyFilter(benchmark::State& state) {
  Workbook base = rows();
  base.sheets[0].filter =
      Filter{{{1, {Text("word a"), Text("word e"), Text("word q")}}, {0, {Text("7")}}},
             Area{0, 0, TOOL_ROWS - 1, TOOL_COLS - 1}};
  const Calc calc;
  for (auto _ : state) {
    Workbook wb = base;
    tools::apply_filter(wb, calc, 0);
    benchmark::DoNotOptimize(wb.sheets[0].hidden_rows.size());
  }
  state.counters["rows"] = TOOL_ROWS;
}
BENCHMARK(BM_ApplyFilter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cellaro::kern
