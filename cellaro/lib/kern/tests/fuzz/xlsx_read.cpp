// Workbook files of any bytes: a result or a one-line message, never a crash or a hang,
// read one sheet after the other or, by the last byte, with every part inflated ahead and
// every sheet on a thread of its own, in small pieces.
// Seed with the corpus: fuzz_kern_xlsx_read tests/corpus/xlsx/sheetjs
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cellaro/kern/xlsx/budget.h"
#include "cellaro/kern/xlsx/read.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cellaro::kern::xlsx::ReadLimits limits;
  if (size > 0 && data[size - 1] % 2 == 1) {
    limits.thread_part = 0;
    limits.ahead_part = 0;
    limits.piece = 1 + data[size - 1] % 64;
  }
  cellaro::kern::xlsx::ReadLimitsScope scope(limits);
  cellaro::kern::xlsx::Stored stored;
  auto wb = cellaro::kern::xlsx::read(bytes, &stored);
  if (!wb && (wb.error().message.empty() || wb.error().message.find('\n') != std::string::npos)) __builtin_trap();
  return 0;
}
