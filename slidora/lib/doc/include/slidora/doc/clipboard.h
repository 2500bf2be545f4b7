// Small builders of the insert commands: the grid of a new table. (The plain text that goes
// with copied shapes is slidora::model::exchange::clipboard_text.)
#pragma once

#include <vector>

#include "slidora/model/shape.h"

namespace slidora::doc {

// The rows of a new table: 34 points high, empty cells in `header` style in the first row and
// `body` style below, filled with Accent1, lighter on alternate rows.
std::vector<slidora::model::Row> new_table_rows(std::size_t rows, std::size_t cols, const slidora::model::RunStyle& header,
                                       const slidora::model::RunStyle& body);

}  // namespace slidora::doc
