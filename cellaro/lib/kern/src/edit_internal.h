// What the cell edits share: moving a copied cell's formula, and writing a block of cells
// in one pass.
#pragma once

#include <cstdint>
#include <vector>

#include "cellaro/kern/edit.h"

namespace cellaro::kern::edit {

// A copy of the cell with its formula moved dr rows and dc columns, printed anew.
Cell moved_cell(const Cell& c, std::int64_t dr, std::int64_t dc);

// Workbook-free form of edit::clear.
void clear_cells(Sheet& sh, const Area& area, bool inputs, bool styles);

// A stored cell of the sheet that moves `dr` rows to `to`, its formula with it.
struct Placed {
  Pos to;
  const Cell* cell;  // into the sheet's cell map as it is before the move
  std::int64_t dr;
};

// Clears the area's stored cells (inputs and styles), then stores the placed cells, which
// must lie inside the area, in ascending order of `to`. A large block rebuilds the cell
// map in one ordered pass. `by_source`, when given, lists the indices of `placed` in the
// order their cells lie in the map: a block that reorders its cells (a sort) is then read
// in that order instead of jumping all over memory.
void replace_block(Sheet& sh, const Area& area, const std::vector<Placed>& placed,
                   const std::vector<std::uint32_t>* by_source = nullptr);

}  // namespace cellaro::kern::edit
