// The theme bakes its sizes into the atlas in the order of `baked_sizes` and nothing else, so
// the atlas's fonts are found again by that order.
#include "list/draw.h"

#include <cmath>
#include <vector>

#include "look/marks.h"
#include "look/paint.h"
#include "plattform/gui/items.h"

namespace postiva::ui::list::draw {

namespace {

theme::Fonts baked() {
  const std::vector<theme::Sized>& sizes = theme::baked_sizes();
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  std::vector<ImFont*> fonts;
  if (atlas != nullptr && static_cast<std::size_t>(atlas->Fonts.Size) == sizes.size())
    fonts.assign(atlas->Fonts.begin(), atlas->Fonts.end());
  return theme::Fonts(sizes, std::move(fonts));
}

}  // namespace

ImFont* face(Cut cut, float size) {
  // Called for every text of every row: the nearest size found without copying the tables.
  const std::vector<theme::Sized>& sizes = theme::baked_sizes();
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (atlas == nullptr || static_cast<std::size_t>(atlas->Fonts.Size) != sizes.size()) return ImGui::GetFont();
  ImFont* best = nullptr;
  float distance = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].cut != cut) continue;
    const float d = std::fabs(sizes[i].size - size);
    if (best == nullptr || d < distance) best = atlas->Fonts[static_cast<int>(i)], distance = d;
  }
  return best != nullptr ? best : ImGui::GetFont();
}

float width(Cut cut, float size, std::string_view s) {
  return face(cut, size)->CalcTextSizeA(size, 1e9f, 0, s.data(), s.data() + s.size()).x;
}

void text(ImDrawList* dl, ImVec2 at, Cut cut, float size, Color c, std::string_view s) {
  if (s.empty()) return;
  dl->AddText(face(cut, size), size, at, c.to_im(), s.data(), s.data() + s.size());
}

std::string fit(Cut cut, float size, std::string_view s, float max_width) {
  if (s.empty()) return {};
  return look::fit_line(look::Face{face(cut, size), size, false}, s, max_width);
}

void icon(ImDrawList* dl, Icon i, ImVec2 min, float side, Color c) {
  painter(i)(dl, min, {min.x + side, min.y + side}, c.to_im());
}

look::Palette palette() {
  const theme::Fonts f = baked();
  look::Palette p = theme::palette();
  p.faces = {f.get(Cut::regular, 14), f.get(Cut::semibold, 13.5f), f.get(Cut::bold, 13), f.get(Cut::extrabold, 18)};
  return p;
}

void spinner(ImDrawList* dl, ImVec2 centre, float diameter, Color c) {
  const float r = diameter / 2 - 1.5f;
  const float start = static_cast<float>(std::fmod(ImGui::GetTime() * 6.0, 2 * M_PI));
  dl->PathArcTo(centre, r, start, start + 4.4f, 24);
  dl->PathStroke(c.to_im(), 0, 2.5f);
  plattform::gui::keep_drawing();
}

}  // namespace postiva::ui::list::draw
