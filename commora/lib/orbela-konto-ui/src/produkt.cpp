// The product information column: icon, name, version, credits and the about tile.
#include "konto_ui/produkt.h"

#include <algorithm>

#include "konto_intern.h"
#include "plattform/gui/painter.h"
#include "plattform/format.h"
#include "plattform/catalogue.h"

namespace konto_ui {

namespace gui = plattform::gui;
using intern::space;

namespace {

constexpr std::string_view CREDITS = "Made by Kelmont for Tarvolo, with Dear ImGui, SDL and other free software.";

}  // namespace

std::string about_label(text::Lang lang, std::string_view program) {
  switch (lang) {
    case text::Lang::En: return plattform::fill("About {}", {program});
    case text::Lang::De: return plattform::fill("Über {}", {program});
    case text::Lang::Tr: return plattform::fill("{} Hakkında", {program});
    case text::Lang::Pl: return plattform::fill("O programie {}", {program});
  }
  return std::string(program);
}

std::string about_explanation(text::Lang lang, std::string_view program) {
  switch (lang) {
    case text::Lang::En: return plattform::fill("Learn more about {}, its version and copyright information.", {program});
    case text::Lang::De: return plattform::fill("Weitere Informationen zu {}, zur Version und zum Copyright.", {program});
    case text::Lang::Tr: return plattform::fill("{}, sürümü ve telif hakkı bilgileri hakkında daha fazla bilgi edinin.", {program});
    case text::Lang::Pl: return plattform::fill("Dowiedz się więcej o aplikacji {}, jej wersji i prawach autorskich.", {program});
  }
  return std::string(program);
}

InfoIconMetrics info_icon_metrics(float side) { return {0.46f * side, 1.6f, 0.055f * side, 0.09f * side}; }

void paint_info_icon(ImDrawList* list, gui::Vec2 centre, float side, draw::Color colour) {
  gui::Painter p(list);
  InfoIconMetrics m = info_icon_metrics(side);
  p.circle_stroke(centre, m.circle_radius, colour, m.circle_width);
  p.circle_filled({centre.x, centre.y - 0.2f * side}, m.dot_radius, colour);
  p.line({centre.x, centre.y - 0.05f * side}, {centre.x, centre.y + 0.25f * side}, colour, m.stem_width);
}

draw::Response tile_button(const look::Palette& palette, std::string_view label, const IconPainter& icon) {
  draw::Response r = intern::noted(label, draw::reserve(label, {106, 96}));
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled(r.rect, r.hovered ? palette.hover : palette.surface, 6);
  p.rect_stroke(r.rect.expand(-0.5f), r.hovered ? palette.accent : palette.line, 6, 1);
  float cx = (r.rect.min.x + r.rect.max.x) / 2;
  if (icon) icon(p.list(), {cx, r.rect.min.y + 32}, 28, palette.text);
  fonts::FontId fid = fonts::regular(12);
  ImFont* font = fonts::im_font(fid);
  if (font != nullptr && !label.empty()) {
    const char* end = label.data() + label.size();
    ImVec2 block = font->CalcTextSizeA(fid.size, 1e9f, 94, label.data(), end);
    p.list()->AddText(font, fid.size, {cx - block.x / 2, r.rect.min.y + 56}, palette.text.to_im(), label.data(), end, 94);
  }
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  return r;
}

void product_section(const PageInfo& info, const look::Palette& palette, ActionSlot& slot) {
  const text::Lang lang = info.language;
  intern::Column column(380);
  section_heading(palette.text, text::account_text("Product Information", lang));

  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({64, 64});
  gui::Rect square = gui::Rect::from_size(at, {64, 64});
  if (info.icon) gui::Painter(ImGui::GetWindowDrawList()).image(*info.icon, square);
  else paint_logo(ImGui::GetWindowDrawList(), square.expand(-6));
  ImGui::SameLine(0, 12);
  ImGui::BeginGroup();
  space(9);
  intern::label(fonts::semibold(20), palette.text, info.program_name, false);
  intern::label(fonts::regular(13), palette.muted, std::string(text::account_text("Version", lang)) + " " + info.version, false);
  ImGui::EndGroup();

  space(12);
  paragraph(palette, CREDITS, 12);
  space(16);

  std::string about = about_label(lang, info.program_name);
  if (tile_button(palette, about, paint_info_icon).clicked) slot = action::ShowAbout{};
  ImGui::SameLine(0, 10);
  {
    intern::Column text_column(256);
    space(8);
    intern::label(fonts::semibold(13), palette.text, about);
    paragraph(palette, about_explanation(lang, info.program_name), 12);
  }
}

}  // namespace konto_ui
