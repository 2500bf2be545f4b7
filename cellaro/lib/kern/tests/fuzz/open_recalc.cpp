// The whole path of opening a workbook file: reading, recalculating, then saving it as XLSX
// and exporting the first sheet as CSV. Any bytes give a result or one message at each step,
// never a crash or a hang. Budgets are tighter than the program's so that the fuzzer's
// memory limit measures the code, not the size of a legal workbook.
// Seed with the corpus: fuzz_kern_open_recalc tests/corpus/xlsx/sheetjs
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cellaro/kern/csv.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/xlsx/budget.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/write.h"

namespace {
bool one_line(const std::string& m) { return !m.empty() && m.find('\n') == std::string::npos; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cellaro::kern::xlsx::ReadLimits limits;
  limits.cells_per_sheet = 200'000;
  limits.cells = 400'000;
  limits.text_bytes = std::uint64_t{64} << 20;
  limits.tree.elements = 500'000;
  limits.tree.bytes = std::size_t{64} << 20;
  cellaro::kern::xlsx::ReadLimitsScope scope(limits);
  auto wb = cellaro::kern::xlsx::read(bytes);
  if (!wb) {
    if (!one_line(wb.error().message)) std::abort();
    return 0;
  }
  if (wb->sheets.empty()) std::abort();
  cellaro::kern::eval::RecalcBudget budget(std::size_t{16} << 20, std::size_t{256} << 20);
  cellaro::kern::Calc calc = cellaro::kern::eval::recalc(*wb, cellaro::kern::Calc{}, cellaro::kern::Clock{45000, 1});
  auto saved = cellaro::kern::xlsx::write(*wb, calc);
  if (!saved && !one_line(saved.error().message)) std::abort();
  auto csv = cellaro::kern::csv::write(*wb, calc, 0, std::uint64_t{64} << 20);
  if (!csv && csv.error().kind != plattform::ErrorKind::TooLarge) std::abort();
  return 0;
}
