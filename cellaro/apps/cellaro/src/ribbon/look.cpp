// Fonts and pictures of the ribbon.
#include "ribbon/look.h"

#include <imgui/imgui.h>

#include <cfloat>
#include <cmath>

#include "command/command.h"
#include "icons/icons.h"
#include "plattform/gui/painter.h"
#include "theme/fonts.h"

namespace ribbon {

float text_width(theme::Family family, float size, std::string_view text) {
  ImFont* f = theme::font(family, size);
  if (f == nullptr) return 0;
  return f->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

std::optional<icons::Icon> icon_for(std::string_view id) {
  if (id == "popup.autosum") return icons::Icon::Sum;
  return command::icon(id);
}

void glyph(ImDrawList* draw, float cx, float cy, icons::Icon icon, theme::Color color) {
  plattform::gui::Painter painter(draw);
  icons::draw(painter, icon, plattform::gui::Rect{{cx - 8, cy - 8}, {cx + 8, cy + 8}}, color);
}

}  // namespace ribbon
