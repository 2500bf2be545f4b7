// The document's link to the XLSX reader and writer of the engine.
#pragma once

#include <string>
#include <string_view>

#include "plattform/result.h"

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"

namespace cellaro::doc {

// The workbook of an XLSX file's bytes, or the reader's complete message.
plattform::Result<cellaro::kern::Workbook> read_xlsx(std::string_view bytes);
// The XLSX bytes of a workbook with its computed values, or the writer's message.
plattform::Result<std::string> write_xlsx(const cellaro::kern::Workbook& wb,
                                                  const cellaro::kern::Calc& calc);

}  // namespace cellaro::doc
