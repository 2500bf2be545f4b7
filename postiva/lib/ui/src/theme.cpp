// Postiva's colours as the kit's palette and toolkit style: one light look for both system
// appearances; the toolkit draws its own panels, menus, fields and scroll bars from it.
#include "ui/theme.h"

#include <array>

namespace postiva::ui::theme {

namespace {

ImVec4 vec(Color c, float alpha = 1) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha}; }

look::Palette make_palette() {
  look::Palette p;
  p.band = INK;
  p.panel = BACKGROUND;
  p.canvas = BACKGROUND;
  p.field = Color::rgb(255, 255, 255);
  p.text = INK;
  p.muted = SECONDARY;
  p.faint = FAINT;
  p.line = CARD_LINE;
  p.accent = BLUE;
  p.on_accent = Color::rgb(255, 255, 255);
  p.link = BLUE;
  p.accent_tint = SELECTION;
  p.hover = CARD_LINE;
  p.shade = Color::premultiplied(1, 2, 3, 20);  // the ink at 8 %
  p.surface = PAPER;
  p.danger = DANGER;
  p.dark = false;
  return p;
}

constexpr std::array<CategoryColour, 8> CATEGORIES{{
    {Color::rgb(0x2a, 0x5f, 0x9e), Color::rgb(0xe1, 0xea, 0xf4)},
    {Color::rgb(0xc8, 0x86, 0x1a), Color::rgb(0xf8, 0xee, 0xd9)},
    {Color::rgb(0x3e, 0x70, 0x48), Color::rgb(0xe2, 0xee, 0xe3)},
    {Color::rgb(0xa2, 0x44, 0x2c), Color::rgb(0xf6, 0xe4, 0xde)},
    {Color::rgb(0x6b, 0x4f, 0x9a), Color::rgb(0xea, 0xe4, 0xf3)},
    {Color::rgb(0x1f, 0x7a, 0x7a), Color::rgb(0xdd, 0xef, 0xee)},
    {Color::rgb(0x9a, 0x4f, 0x7a), Color::rgb(0xf4, 0xe3, 0xec)},
    {Color::rgb(0x5c, 0x6b, 0x83), Color::rgb(0xe8, 0xeb, 0xef)},
}};

}  // namespace

CategoryColour category(std::int64_t colour) noexcept {
  const std::int64_t i = colour % 8;
  return CATEGORIES[static_cast<std::size_t>(i < 0 ? i + 8 : i)];
}

const look::Palette& palette() {
  static const look::Palette p = make_palette();
  return p;
}

look::Style style() {
  look::Style s;
  s.base = look::Style::Base::light;
  s.opaque_popups = true;
  const ImVec4 clear{0, 0, 0, 0};
  s.colours = {
      {ImGuiCol_Text, vec(INK)},
      {ImGuiCol_TextDisabled, vec(FAINT)},
      {ImGuiCol_WindowBg, vec(PAPER)},
      {ImGuiCol_PopupBg, vec(PAPER)},
      {ImGuiCol_MenuBarBg, vec(BACKGROUND)},
      {ImGuiCol_Border, vec(OUTLINE)},
      {ImGuiCol_BorderShadow, clear},
      // Deep areas: text fields and the like; their states as the buttons'.
      {ImGuiCol_FrameBg, vec(Color::rgb(255, 255, 255))},
      {ImGuiCol_FrameBgHovered, vec(FAINT_FILL)},
      {ImGuiCol_FrameBgActive, vec(PRESSED)},
      // Buttons have no fill of their own at rest.
      {ImGuiCol_Button, clear},
      {ImGuiCol_ButtonHovered, vec(FAINT_FILL)},
      {ImGuiCol_ButtonActive, vec(PRESSED)},
      {ImGuiCol_Header, vec(SELECTION)},
      {ImGuiCol_HeaderHovered, vec(FAINT_FILL)},
      {ImGuiCol_HeaderActive, vec(PRESSED)},
      {ImGuiCol_CheckMark, vec(INK)},
      {ImGuiCol_SliderGrab, vec(INK)},
      {ImGuiCol_SliderGrabActive, vec(Color::rgb(0, 0, 0))},
      {ImGuiCol_Separator, vec(OUTLINE)},
      {ImGuiCol_SeparatorHovered, vec(BLUE)},
      {ImGuiCol_SeparatorActive, vec(BLUE)},
      // The toolkit cannot tell a pointer over the scrolled area from one elsewhere: the handle
      // shows faintly at rest, at 0.55 under the pointer and 0.8 while dragged.
      {ImGuiCol_ScrollbarBg, clear},
      {ImGuiCol_ScrollbarGrab, vec(INK, 0.3f)},
      {ImGuiCol_ScrollbarGrabHovered, vec(INK, 0.55f)},
      {ImGuiCol_ScrollbarGrabActive, vec(INK, 0.8f)},
      {ImGuiCol_TableRowBgAlt, vec(FAINT_FILL)},
      {ImGuiCol_TableBorderLight, vec(OUTLINE)},
      {ImGuiCol_TextSelectedBg, vec(SELECTION)},
      {ImGuiCol_NavHighlight, vec(BLUE)},
  };
  s.item_spacing = ImVec2{8, 6};
  s.frame_padding = ImVec2{12, 6};
  s.frame_rounding = CONTROL_ROUNDING;
  s.grab_rounding = CONTROL_ROUNDING;
  s.child_rounding = CONTROL_ROUNDING;
  s.window_rounding = WINDOW_ROUNDING;
  s.popup_rounding = POPUP_ROUNDING;
  s.frame_border = 1;
  s.window_border = 1;
  s.popup_border = 1;
  s.scrollbar_size = 7;
  s.scrollbar_rounding = 7;
  s.measures.dialog_rounding = WINDOW_ROUNDING;
  return s;
}

void apply(ImGuiStyle& target) { look::apply_style(target, style()); }

}  // namespace postiva::ui::theme
