// The theme bakes its sizes into the atlas in the order of `baked_sizes` and nothing else, so
// the atlas's fonts are found again by that order.
#include "list/draw.h"

#include <cmath>
#include <vector>

#include "look/marks.h"
#include "look/paint.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/items.h"

namespace postiva::ui::list::draw {

float width(Cut cut, float size, std::string_view s) {
  return theme::face(cut, size)->CalcTextSizeA(size, 1e9f, 0, s.data(), s.data() + s.size()).x;
}

void text(ImDrawList* dl, ImVec2 at, Cut cut, float size, Color c, std::string_view s) {
  if (s.empty()) return;
  plattform::gui::want_glyphs(s);
  dl->AddText(theme::face(cut, size), size, at, c.to_im(), s.data(), s.data() + s.size());
}

std::string fit(Cut cut, float size, std::string_view s, float max_width) {
  if (s.empty()) return {};
  return look::fit_line(look::Face{theme::face(cut, size), size, false}, s, max_width);
}

void icon(ImDrawList* dl, Icon i, ImVec2 min, float side, Color c) {
  painter(i)(dl, min, {min.x + side, min.y + side}, c.to_im());
}

void spinner(ImDrawList* dl, ImVec2 centre, float diameter, Color c) {
  const float r = diameter / 2 - 1.5f;
  const float start = static_cast<float>(std::fmod(ImGui::GetTime() * 6.0, 2 * M_PI));
  dl->PathArcTo(centre, r, start, start + 4.4f, 24);
  dl->PathStroke(c.to_im(), 0, 2.5f);
  plattform::gui::keep_drawing();
}

}  // namespace postiva::ui::list::draw
