// Painting one laid-out canvas page: tables with caption, cells, column lines and frame,
// charts and text boxes; for the active table its column and row bands and its handles,
// and the frame of the selected chart or text box.
#pragma once

#include <cstddef>
#include <span>

#include "canvas/layout.h"
#include "cellaro/doc/doc.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "plattform/gui/painter.h"
#include "theme/fonts.h"
#include "theme/theme.h"

struct ImFont;

namespace canvas {

// Screen sizes of the active table's bands and handles (they do not follow the zoom).
inline constexpr float COL_BAND = 17;  // column letters above the cells, gap included
inline constexpr float ROW_BAND = 25;  // row numbers left of the cells, gap included

// The line colour of a table style (taken modulo 6).
theme::Color table_line(std::uint8_t style, bool dark);

// Paints the page. `origin` is the screen position of the page's (0, 0); the workbook is
// not changed. The edited text box is left out: its in-place field stands there.
void draw(plattform::gui::Painter& p, const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc,
          std::size_t sheet, std::span<const cellaro::kern::Table> tables, plattform::gui::Vec2 origin,
          float zoom, std::span<const Placed> placed, const look::Palette& palette, bool adorn,
          std::size_t adorned, const cellaro::doc::Picked& object, bool editing, std::size_t edited);

// A canvas rectangle on screen.
inline Rect on_screen(const Rect& r, plattform::gui::Vec2 origin, float zoom) {
  return {{origin.x + r.min.x * zoom, origin.y + r.min.y * zoom}, {origin.x + r.max.x * zoom, origin.y + r.max.y * zoom}};
}

}  // namespace canvas
