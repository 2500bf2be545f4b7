// Saving a workbook of 100,000 rows × 20 columns (numbers, repeated texts, formulas, a few
// styles) as .xlsx. With XLSX_WRITE_BENCH_FILE set, the file is also written there, to time other
// programs on the same data.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "kern/eval.h"
#include "kern/xlsx/write.h"
#include "../grid_workbook.h"

namespace kern {
namespace {

constexpr std::uint32_t kWriteRows = bench::GRID_ROWS;
constexpr std::uint32_t kWriteCols = bench::GRID_COLS;

struct Data {
  Workbook wb;
  Calc calc;
};

const Data& data() {
  static const Data d = [] {
    Data out;
    out.wb = bench::grid_workbook();
    out.calc = eval::recalc(out.wb, Calc{}, Clock{45000, 1});
    return out;
  }();
  return d;
}

void BM_XlsxWrite(benchmark::State& state) {
  const Data& d = data();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = xlsx::write(d.wb, d.calc);
    if (!bytes) state.SkipWithError(bytes.error().message.c_str());
    size = bytes ? bytes->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(kWriteRows) * kWriteCols, benchmark::Counter::kIsIterationInvariantRate);
  if (const char* out = std::getenv("XLSX_WRITE_BENCH_FILE"))
    if (auto bytes = xlsx::write(d.wb, d.calc)) std::ofstream(out, std::ios::binary) << *bytes;
}
BENCHMARK(BM_XlsxWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

// 20,000 rows × 20 columns of numbers in `range(0)` distinct styles (fill colours), the
// style changing from cell to cell as in a formatted report: the cost a cell must not grow
// with the number of styles.
void BM_XlsxWriteManyStyles(benchmark::State& state) {
  constexpr std::uint32_t kRows = 20'000, kCols = 20;
  const auto styles = static_cast<std::uint32_t>(state.range(0));
  Workbook wb;
  wb.sheets.emplace_back(Text("Bericht"));
  Sheet& sh = wb.sheets[0];
  for (std::uint32_t r = 0; r < kRows; ++r)
    for (std::uint32_t c = 0; c < kCols; ++c) {
      std::uint32_t k = (r * 7 + c * 13) % styles;
      Style st;
      st.fill = Rgb{static_cast<std::uint8_t>(k & 0xFF), static_cast<std::uint8_t>(k >> 8), 200};
      sh.set_input(r, c, Value::number(r + c * 0.5));
      sh.set_style(r, c, st);
    }
  const Calc calc = eval::recalc(wb, Calc{}, Clock{45000, 1});
  for (auto _ : state) {
    auto bytes = xlsx::write(wb, calc);
    if (!bytes) state.SkipWithError(bytes.error().message.c_str());
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(kRows) * kCols, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_XlsxWriteManyStyles)->Arg(10)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace kern
