// What the document's parts share: the workbook edits the document needs that the engine
// does not offer (yet), kept in one place so that they can move into the engine whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kern/eval.h"
#include "kern/model.h"

namespace doc::detail {

bool valid_utf8(std::string_view s) noexcept;

// Typed input into one cell as the user types it: the recognised input, the cell's
// style kept, the implied number format taken when the style has none or one of another
// kind. On a refusal the cell stays and the recogniser's message is returned.
std::optional<std::string> enter(kern::Workbook& wb, std::size_t sheet, std::uint32_t row,
                                 std::uint32_t col, std::string_view text, std::int32_t year);

// Shows every row of the filter's area below its header row, then hides the rows whose
// shown text in a criterion's column is one of that criterion's texts.
void apply_filter(kern::Workbook& wb, const kern::Calc& calc, std::size_t sheet);

// Clears the inputs of the area's cells and, with `formats`, their styles too.
void clear(kern::Workbook& wb, std::size_t sheet, const kern::Area& area, bool formats);

}  // namespace doc::detail
