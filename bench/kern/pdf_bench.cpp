// The PDF export of a long sheet: 10,000 rows by 10 columns of numbers and texts, with the
// program's options (fit to width, no gridlines), planned, drawn and written in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/pdf.h"

namespace cellaro::kern {
namespace {

constexpr std::uint32_t PDF_ROWS = 10'000;
constexpr std::uint32_t PDF_COLS = 10;

Workbook long_sheet() {
  Workbook wb = Workbook::new_();
  Sheet& s = wb.sheets[0];
  Style money;
  money.format = Text("#,##0.00");
  for (std::uint32_t r = 0; r < PDF_ROWS; ++r) {
    s.put(r, 0, Cell{Value::text("Zeile " + std::to_string(r + 1)), PLAIN});
    for (std::uint32_t c = 1; c < PDF_COLS; ++c)
      s.put(r, c, Cell{Value::number(r * 1.25 + c * 100.5), money});
  }
  return wb;
}

// Exports the workbook's first sheet as the program does, once an iteration.
void export_each_time(benchmark::State& state, const Workbook& wb) {
  const Calc calc;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto file = pdf::sheet(wb, calc, 0, std::nullopt, pdf::program_options());
    bytes = file ? file->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_PdfExport10kRows(benchmark::State& state) {
  export_each_time(state, long_sheet());
  state.counters["cells"] = double(PDF_ROWS) * PDF_COLS;
}
BENCHMARK(BM_PdfExport10kRows)->Unit(benchmark::kMillisecond);

// The same sheet with a colour scale and a top-ten rule over whole columns: the rules'
// statistics cover all 10,000 rows, worked out once for the export, not once per page.
void BM_PdfExport10kRowsWithRules(benchmark::State& state) {
  Workbook wb = long_sheet();
  wb.sheets[0].rules.push_back(
      Rule{rule::ColorScale{Rgb{248, 105, 107}, Rgb{255, 235, 132}, Rgb{99, 190, 123}}, Area{0, 1, PDF_ROWS - 1, 1}});
  wb.sheets[0].rules.push_back(
      Rule{rule::Top{10, Look{Rgb{198, 239, 206}, Rgb{0, 97, 0}, true}, false}, Area{0, 2, PDF_ROWS - 1, 2}});
  export_each_time(state, wb);
}
BENCHMARK(BM_PdfExport10kRowsWithRules)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cellaro::kern
