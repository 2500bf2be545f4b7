// Texts and small builders of the clipboard and insert commands: the plain text that goes
// with copied shapes, the lines of a table, the grid of a new table.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/shape.h"

namespace doc {

// One line per row: the visible cells' texts, line breaks as blanks, joined by tabs.
void table_rows_text(const model::Table& table, std::vector<std::string>& lines);

// The plain text put on the pasteboard beside copied shapes: their texts (tables by rows,
// groups by members), else the shapes' display names; lines joined by "\n".
std::string shape_labels(std::span<const model::Shape> shapes);

// The rows of a new table: 34 points high, empty cells in `header` style in the first row and
// `body` style below, filled with Accent1, lighter on alternate rows.
std::vector<model::Row> new_table_rows(std::size_t rows, std::size_t cols, const model::RunStyle& header,
                                       const model::RunStyle& body);

}  // namespace doc
