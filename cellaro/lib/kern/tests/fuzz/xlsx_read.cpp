// Workbook files of any bytes: a result or a one-line message, never a crash or a hang.
// Seed with the corpus: fuzz_kern_xlsx_read ../shared/corpus/xlsx/sheetjs
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "kern/xlsx/read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kern::xlsx::Stored stored;
  auto wb = kern::xlsx::read(bytes, &stored);
  if (!wb && (wb.error().message.empty() || wb.error().message.find('\n') != std::string::npos)) __builtin_trap();
  return 0;
}
