// Delimited text of any bytes: a workbook or one message, never a crash or a hang; what is
// read writes back as CSV within its cap. The first byte picks the engine language.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kern/csv.h"
#include "kern/eval.h"
#include "kern/lang.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr kern::Lang kLangs[] = {kern::Lang::En, kern::Lang::De, kern::Lang::Tr,
                                          kern::Lang::Pl};
  kern::LangScope scope(kLangs[data[0] % 4]);
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string notice;
  auto wb = kern::csv::load(bytes, "Sheet", 2024, &notice);
  if (!wb) {
    if (wb.error().message.empty() || wb.error().message.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (wb->sheets.size() != 1) std::abort();
  (void)kern::csv::fields(kern::csv::decode(bytes));
  kern::eval::RecalcBudget budget(std::size_t{16} << 20, std::size_t{256} << 20);
  kern::Calc calc = kern::eval::recalc(*wb, kern::Calc{}, kern::Clock{45000, 1});
  auto out = kern::csv::write(*wb, calc, 0, std::uint64_t{64} << 20);
  if (!out && out.error().kind != plattform::ErrorKind::TooLarge) std::abort();
  return 0;
}
