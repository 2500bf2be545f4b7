// The structural and style commands of a table: merge, split, distribute, insert, delete and
// a table style. `table_command` changes a table value; `table_edit` is the document's one undo
// step on a table shape, its frame following the table's size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "slidora/doc/doc.h"
#include "slidora/model/shape.h"

namespace slidora::doc {

enum class TableAct : std::uint8_t { Merge, Split, DistributeRows, DistributeColumns, Insert, Delete, Style };

struct TableOp {
  TableAct act = TableAct::Merge;
  bool rows = true;    // Insert, Delete: rows, else columns
  bool after = false;  // Insert: below or right of the range
  unsigned style = 0;  // Style: the table style's index
};

// Inclusive; a range reaching past the table is held within it.
struct CellRange {
  std::size_t first_row = 0, last_row = 0, first_col = 0, last_col = 0;
};

// A copy of the cell with its settings, fill and first character's style, without text and
// spans.
slidora::model::Cell blank_cell(const slidora::model::Cell& cell);

void table_command(slidora::model::Table& table, const TableOp& op, CellRange range);

// One undo step: the command on the table shape with the id (also inside a group), its frame
// then as wide and high as the table, at least 1 pt. A stale slide takes no step.
void table_edit(Doc& d, std::size_t slide, std::uint64_t shape, const TableOp& op, CellRange range);

}  // namespace slidora::doc
