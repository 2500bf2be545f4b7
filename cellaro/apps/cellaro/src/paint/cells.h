// Cell painting shared by the grid and the canvas: fills, texts, borders, table roles and
// conditional overlays of one range of one sheet. The caller owns the geometry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "kern/addr.h"
#include "kern/eval.h"
#include "kern/model.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"
#include "theme/theme.h"

namespace paint {

using RectOf = std::function<plattform::gui::Rect(std::uint32_t row, std::uint32_t col)>;

struct Cells {
  const kern::Workbook& book;
  const kern::Calc& calc;
  const theme::Palette& palette;
  std::size_t sheet = 0;
  float zoom = 1.0f;
  bool formulas = false;  // show formulas instead of values

  void paint(plattform::gui::Painter& painter, kern::Area area, const RectOf& rect_of,
             plattform::gui::Rect clip) const;
};

// A text centred in a rectangle, in the proportional font.
void label(plattform::gui::Painter& painter, plattform::gui::Rect r, std::string_view text,
           theme::Color color, float size);

}  // namespace paint
