// Drawing helpers of the account pages: headings, paragraphs, menu rows and the brand mark.
#include "konto_ui/seite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "konto_intern.h"
#include "konto_ui/fonts.h"
#include "plattform/gui/painter.h"

namespace konto_ui {

namespace gui = plattform::gui;

namespace {

void wrapped(fonts::FontId fid, gui::Color colour, std::string_view text) {
  ImFont* font = fonts::im_font(fid);
  ImGui::PushFont(font);
  ImGui::SetWindowFontScale(font != nullptr && font->FontSize > 0 ? fid.size / font->FontSize : 1);
  ImGui::PushStyleColor(ImGuiCol_Text, colour.to_im());
  ImGui::PushTextWrapPos(intern::wrap_edge());  // the page column's edge, else the window's
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::SetWindowFontScale(1);
  ImGui::PopFont();
}

}  // namespace

void section_heading(gui::Color colour, std::string_view text) {
  wrapped(fonts::semibold(15), colour, text);
  ImGui::Dummy({0, 12});
}

void paragraph(const look::Palette& palette, std::string_view text, float size) {
  wrapped(fonts::regular(size), palette.muted, text);
}

draw::Response menu_row(const look::Palette& palette, std::string_view text, bool bold) {
  float width = std::max(ImGui::GetContentRegionAvail().x, 120.0f);
  draw::Response r = draw::reserve(text, {width, 30});
  gui::Painter p(ImGui::GetWindowDrawList());
  if (r.hovered) p.rect_filled(r.rect, palette.hover, 4);
  fonts::FontId fid = bold ? fonts::semibold(13) : fonts::regular(13);
  ImFont* font = fonts::im_font(fid);
  float h = font != nullptr ? font->CalcTextSizeA(fid.size, 1e9f, 0, "Ag").y : fid.size;
  p.text({r.rect.min.x + 12, (r.rect.min.y + r.rect.max.y - h) / 2}, palette.text, text, fid.size, font);
  return r;
}

LogoMetrics logo_metrics(float side) {
  float u = side / 100;
  float r = std::round(14 * u);  // halves away from zero
  return {std::clamp(r, 1.0f, 255.0f), std::max(5 * u, 1.0f)};
}

void paint_logo(ImDrawList* list, gui::Rect rect) {
  gui::Painter p(list);
  float u = rect.width() / 100;
  LogoMetrics m = logo_metrics(rect.width());
  auto at = [&](float x, float y) { return ImVec2{rect.min.x + x * u, rect.min.y + y * u}; };
  p.rect_stroke({at(34, 4), at(90, 70)}, gui::Color::rgb(158, 182, 211), m.radius, m.outline);
  p.rect_stroke({at(19, 19), at(75, 85)}, gui::Color::rgb(42, 95, 158), m.radius, m.outline);
  p.rect_filled({at(4, 34), at(60, 100)}, gui::Color::rgb(21, 38, 65), m.radius);
  // The brand glyph: a light "O" drawn as three filled pieces, with a dark notch on top.
  uint32_t light = gui::Color::rgb(244, 241, 234).to_im();
  ImVec2 a[] = {at(21.6f, 51), at(50.4f, 51), at(50.4f, 57), at(21.6f, 57)};
  ImVec2 b[] = {at(21.6f, 57), at(28, 57), at(28, 77), at(21.6f, 77)};
  ImVec2 c[] = {at(44, 57), at(50.4f, 57), at(50.4f, 83), at(44, 83)};
  ImVec2 d[] = {at(21.6f, 77), at(44, 77), at(44, 83), at(21.6f, 83)};
  list->AddConvexPolyFilled(a, 4, light);
  list->AddConvexPolyFilled(b, 4, light);
  list->AddConvexPolyFilled(c, 4, light);
  list->AddConvexPolyFilled(d, 4, light);
  ImVec2 notch[] = {at(32, 51), at(40, 51), at(36, 56)};
  list->AddTriangleFilled(notch[0], notch[1], notch[2], gui::Color::rgb(21, 38, 65).to_im());
}

}  // namespace konto_ui
