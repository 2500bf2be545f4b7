// Delimited text of any bytes: a workbook or one message, never a crash or a hang; what is
// read writes back as CSV within its cap. The first byte picks the engine language.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cellaro/kern/csv.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr cellaro::kern::Lang kLangs[] = {cellaro::kern::Lang::En, cellaro::kern::Lang::De, cellaro::kern::Lang::Tr,
                                          cellaro::kern::Lang::Pl};
  cellaro::kern::LangScope scope(kLangs[data[0] % 4]);
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string notice;
  auto wb = cellaro::kern::csv::load(bytes, "Sheet", 2024, &notice);
  if (!wb) {
    if (wb.error().message.empty() || wb.error().message.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (wb->sheets.size() != 1) std::abort();
  (void)cellaro::kern::csv::fields(cellaro::kern::csv::decode(bytes));
  cellaro::kern::eval::RecalcBudget budget(std::size_t{16} << 20, std::size_t{256} << 20);
  cellaro::kern::Calc calc = cellaro::kern::eval::recalc(*wb, cellaro::kern::Calc{}, cellaro::kern::Clock{45000, 1});
  auto out = cellaro::kern::csv::write(*wb, calc, 0, std::uint64_t{64} << 20);
  if (!out && out.error().kind != plattform::ErrorKind::TooLarge) std::abort();
  return 0;
}
