// Buttons and links: one shared drawing step for both buttons, and the link.
#include "konto_ui/draw.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "konto_ui/fonts.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"

namespace konto_ui::draw {

namespace gui = plattform::gui;

namespace {

std::uint8_t darker(std::uint8_t v) {
  double d = v * 0.88 + 0.5;
  return static_cast<std::uint8_t>(std::clamp(static_cast<int>(d), 0, 255));
}

ImVec2 text_size(ImFont* font, float size, std::string_view text) {
  if (font == nullptr || text.empty()) return {0, text.empty() ? 0 : size};
  return font->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size());
}

struct ButtonLook {
  fonts::FontId font;
  Color fill, fill_hover, border, border_hover, label;
  bool bordered = false;
};

Response button(std::string_view label, const ButtonLook& look) {
  ImFont* font = fonts::im_font(look.font);
  ImVec2 ts = text_size(font, look.font.size, label);
  Response r = reserve(label, button_size(ts.x));
  gui::Painter p(ImGui::GetWindowDrawList());
  bool off = disabled();
  if (off) p.push_opacity(0.5f);
  p.rect_filled(r.rect, r.hovered ? look.fill_hover : look.fill, 5);
  if (look.bordered) p.rect_stroke(r.rect.expand(-0.5f), r.hovered ? look.border_hover : look.border, 5, 1);
  if (!label.empty()) {
    ImVec2 c{(r.rect.min.x + r.rect.max.x) / 2, (r.rect.min.y + r.rect.max.y) / 2};
    p.text({c.x - ts.x / 2, c.y - ts.y / 2}, look.label, label, look.font.size, font);
  }
  if (off) p.pop_opacity();
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  return r;
}

}  // namespace

bool disabled() { return gui::drawing_disabled(); }

Color scaled(Color c, float factor) {
  auto one = [&](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(v * factor)), 0, 255)); };
  return {one(c.r), one(c.g), one(c.b), one(c.a)};
}

Color darken(Color c) { return {darker(c.r), darker(c.g), darker(c.b), darker(c.a)}; }

ImVec2 button_size(float text_width) { return {std::max(text_width + 44, 96.0f), 30}; }

Response reserve(std::string_view id_text, ImVec2 size) {
  Response r;
  ImVec2 pos = ImGui::GetCursorScreenPos();
  std::string id(id_text);
  // Zero-sized items are allowed (an empty link); the toolkit wants a positive size.
  r.clicked = ImGui::InvisibleButton(id.empty() ? "##orbela_leer" : id.c_str(), {std::max(size.x, 1e-3f), std::max(size.y, 1e-3f)});
  r.rect = Rect::from_size(pos, size);
  r.hovered = ImGui::IsItemHovered();
  r.held = ImGui::IsItemActive() && ImGui::IsMouseDown(ImGuiMouseButton_Left);
  return r;
}

Response accent_button(const look::Palette& palette, std::string_view label) {
  return button(label, {fonts::semibold(13), palette.accent, darken(palette.accent), {}, {}, palette.on_accent, false});
}

Response bordered_button(const look::Palette& palette, std::string_view label) {
  return button(label, {fonts::regular(13), palette.surface, palette.hover, palette.line, palette.accent, palette.text, true});
}

Response link(const look::Palette& palette, std::string_view text) {
  fonts::FontId fid = fonts::regular(13);
  ImFont* font = fonts::im_font(fid);
  ImVec2 ts = text_size(font, fid.size, text);
  Response r = reserve(text, text.empty() ? ImVec2{0, 0} : ts);
  gui::Painter p(ImGui::GetWindowDrawList());
  Color colour = disabled() ? scaled(palette.link, 0.5f) : palette.link;
  if (r.hovered) p.line({r.rect.min.x, r.rect.max.y}, r.rect.max, colour, 1);
  if (!text.empty()) p.text(r.rect.min, colour, text, fid.size, font);
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  return r;
}

}  // namespace konto_ui::draw
