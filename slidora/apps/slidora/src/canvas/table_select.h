// A range of table cells chosen with the pointer while a cell is edited: a drag from the edited
// cell into another, or a shift-click on another cell of the same table. The table commands
// then work on the whole range.
#pragma once

#include <optional>

#include "canvas/pointer.h"
#include "slidora/doc/cmd_table.h"

namespace canvas {

// The range from the edited cell to the cell of its table under the screen point; none when
// the point is on the edited cell itself, outside the table or no cell is edited.
std::optional<slidora::doc::CellRange> cells_to(Editing ed, Kit& kit, View view, plattform::gui::Vec2 screen);

// The chosen cells tinted and outlined in the accent colour.
void paint_cells(plattform::gui::Painter& painter, Kit& kit, const slidora::model::Deck& deck, std::size_t slide,
                 const slidora::doc::TextEdit& edit, const slidora::doc::CellRange& range, View view, plattform::gui::Color accent);

}  // namespace canvas
