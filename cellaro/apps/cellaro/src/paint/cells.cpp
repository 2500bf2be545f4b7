#include "paint/cells.h"

namespace paint {

void Cells::paint(plattform::gui::Painter&, kern::Area, const RectOf&, plattform::gui::Rect) const {}

void label(plattform::gui::Painter&, plattform::gui::Rect, std::string_view, theme::Color, float) {}

}  // namespace paint
