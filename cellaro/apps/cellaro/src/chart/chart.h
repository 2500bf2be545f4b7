// Charts on screen: the card in the grid, the plot on the canvas, and selection handles.
#pragma once

#include <cstddef>

#include "kern/eval.h"
#include "kern/model.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"
#include "theme/theme.h"

namespace chart {

void card(plattform::gui::Painter& p, plattform::gui::Rect r, const kern::Chart& chart,
          const kern::Workbook& book, const kern::Calc& calc, std::size_t sheet, float zoom,
          const theme::Palette& palette, bool selected);
void plot(plattform::gui::Painter& p, plattform::gui::Rect r, const kern::Chart& chart,
          const kern::Workbook& book, const kern::Calc& calc, std::size_t sheet,
          const theme::Palette& palette);
void handles(plattform::gui::Painter& p, plattform::gui::Rect r, const theme::Palette& palette);

}  // namespace chart
