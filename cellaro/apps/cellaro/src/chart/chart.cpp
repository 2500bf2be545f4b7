#include "chart/chart.h"

namespace chart {

void card(plattform::gui::Painter&, plattform::gui::Rect, const kern::Chart&, const kern::Workbook&,
          const kern::Calc&, std::size_t, float, const theme::Palette&, bool) {}
void plot(plattform::gui::Painter&, plattform::gui::Rect, const kern::Chart&, const kern::Workbook&,
          const kern::Calc&, std::size_t, const theme::Palette&) {}
void handles(plattform::gui::Painter&, plattform::gui::Rect, const theme::Palette&) {}

}  // namespace chart
