// The engine's XLSX reader and writer, as the document opens and saves files.
#include "cellaro/doc/xlsx_seam.h"

#include "kern/xlsx/read.h"
#include "kern/xlsx/write.h"

namespace cellaro::doc {

plattform::Result<kern::Workbook> read_xlsx(std::string_view bytes) {
  return kern::xlsx::read(bytes);
}

plattform::Result<std::string> write_xlsx(const kern::Workbook& wb, const kern::Calc& calc) {
  return kern::xlsx::write(wb, calc);
}

}  // namespace cellaro::doc
