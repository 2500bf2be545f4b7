// Saving a workbook of 100,000 rows × 20 columns (numbers, repeated texts, formulas, a few
// styles) as .xlsx. The file is also left in the working folder as xlsx_write_bench.xlsx,
// to time other programs on the same data.
#include <benchmark/benchmark.h>

#include <fstream>

#include <fmt/format.h>

#include "kern/eval.h"
#include "kern/xlsx/write.h"

namespace kern {
namespace {

constexpr std::uint32_t kRows = 100'000;
constexpr std::uint32_t kCols = 20;

struct Data {
  Workbook wb;
  Calc calc;
};

const Data& data() {
  static const Data d = [] {
    Data out;
    Sheet sh(Text("Daten"));
    Style money;
    money.format = Text("#,##0.00");
    Style bold;
    bold.bold = true;
    std::vector<Text> words;
    for (int i = 0; i < 1000; ++i) words.emplace_back(fmt::format("Artikel {} – Lager {}", i, i % 17));
    auto sum = Formula::parse("=SUM(A1:L1)", Notation::english());
    for (std::uint32_t r = 0; r < kRows; ++r)
      for (std::uint32_t c = 0; c < kCols; ++c) {
        Cell cell;
        if (c < 12) {
          cell.input = Value::number((r * 31 + c * 7) % 10007 * 0.25);
          if (c == 3) cell.style = money;
        } else if (c < 18) {
          cell.input = Value::text(words[(r + c) % 1000]);
          if (c == 12) cell.style = bold;
        } else {
          cell.input = Formula::from_expr(sum->expr->moved(r, 0));
        }
        sh.put(r, c, std::move(cell));
      }
    out.wb.sheets.push_back(std::move(sh));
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
    if (!bytes) state.SkipWithError(bytes.error().c_str());
    size = bytes ? bytes->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(size);
  state.counters["cells/s"] =
      benchmark::Counter(static_cast<double>(kRows) * kCols, benchmark::Counter::kIsIterationInvariantRate);
  if (auto bytes = xlsx::write(d.wb, d.calc))
    std::ofstream("xlsx_write_bench.xlsx", std::ios::binary) << *bytes;
}
BENCHMARK(BM_XlsxWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kern
