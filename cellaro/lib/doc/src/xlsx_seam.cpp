// The engine's XLSX reader and writer, as the document opens and saves files.
#include "cellaro/doc/xlsx_seam.h"

#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/write.h"

namespace cellaro::doc {

plattform::Result<cellaro::kern::Workbook> read_xlsx(std::string_view bytes) {
  return cellaro::kern::xlsx::read(bytes);
}

plattform::Result<std::string> write_xlsx(const cellaro::kern::Workbook& wb, const cellaro::kern::Calc& calc) {
  return cellaro::kern::xlsx::write(wb, calc);
}

}  // namespace cellaro::doc
