// What the document's parts share, and the workbook edits it needs that the engine does
// not offer, kept in one place so that they can move into the engine whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kern/eval.h"
#include "kern/model.h"

namespace doc::detail {

bool valid_utf8(std::string_view s) noexcept;

// Removes the rows of the area (below its first row with `header`) whose shown texts in
// the key columns, ignoring case, repeat an earlier row's; the kept rows close up in their
// order, formulas moved with them, and the freed rows at the area's bottom are emptied.
// Returns the number of rows removed.
std::size_t remove_duplicate_rows(kern::Workbook& wb, const kern::Calc& calc, std::size_t sheet,
                                  const kern::Area& area, const std::vector<std::uint32_t>& keys,
                                  bool header);

}  // namespace doc::detail
