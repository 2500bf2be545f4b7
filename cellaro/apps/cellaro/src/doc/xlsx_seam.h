// The document's link to the XLSX reader and writer of the engine.
#pragma once

#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "kern/eval.h"
#include "kern/model.h"

namespace doc {

// The workbook of an XLSX file's bytes, or the reader's complete message.
tl::expected<kern::Workbook, std::string> read_xlsx(std::string_view bytes);
// The XLSX bytes of a workbook with its computed values, or the writer's message.
tl::expected<std::string, std::string> write_xlsx(const kern::Workbook& wb,
                                                  const kern::Calc& calc);

}  // namespace doc
