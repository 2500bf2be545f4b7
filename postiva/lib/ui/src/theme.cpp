// Postiva's colours as the kit's palette and toolkit style: one light look for both system
// appearances; the toolkit draws its own panels, menus, fields and scroll bars from it.
#include "postiva/ui/theme.h"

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
  p.line = OUTLINE;  // separators and the borders of windows and dialogs
  p.accent = BLUE;
  p.on_accent = Color::rgb(255, 255, 255);
  p.link = BLUE;
  p.accent_tint = SELECTION;
  p.hover = CARD_LINE;
  p.shade = Color::premultiplied(1, 2, 3, 20);  // the ink at 8 %
  p.surface = PAPER;
  p.danger = DANGER;
  p.dark = false;
  // The kit's drawn widgets, badges, avatars and bands.
  const Color white = Color::rgb(255, 255, 255), clear = Color::transparent();
  p.paper = PAPER;
  p.sand = Color::rgb(0xee, 0xea, 0xe0);  // a search box at rest, hovered rows, a switch's track
  p.border = CONTROL_LINE;
  p.pressed = PRESSED;
  p.buttons = {{
      {{INK, clear, white}, {INK_HOVER, clear, white}},
      {{BLUE, clear, white}, {Color::rgb(0x24, 0x51, 0x8a), clear, white}},
      {{AMBER, clear, white}, {AMBER_HOVER, clear, white}},
      {{PAPER, CONTROL_LINE, INK}, {white, SELECTION, BLUE}},
      {{PAPER, Color::rgb(0xdc, 0xb7, 0xac), DANGER}, {DANGER, DANGER, white}},
      {{clear, clear, INK}, {FAINT_FILL, clear, INK}},
  }};
  for (std::size_t i = 0; i < p.avatars.size(); ++i) {
    const CategoryColour c = category(static_cast<std::int64_t>(i));
    p.avatars[i] = {c.strong, c.soft};
  }
  p.notice_error = {DANGER, DANGER_FILL};
  p.notice_hint = {INK, Color::rgb(0xf8, 0xef, 0xde)};
  p.notice_muted = {SECONDARY, BACKGROUND};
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
      // The handle is hidden at rest; ScrollArea shows it while the pointer is over its area.
      {ImGuiCol_ScrollbarBg, clear},
      {ImGuiCol_ScrollbarGrab, vec(INK, SCROLL_HANDLE_REST)},
      {ImGuiCol_ScrollbarGrabHovered, vec(INK, SCROLL_HANDLE_BAR)},
      {ImGuiCol_ScrollbarGrabActive, vec(INK, SCROLL_HANDLE_BAR)},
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
  // The modal frame: a navy backdrop, a paper box with the window's shadow, a 19-point title.
  s.measures.dialog_rounding = WINDOW_ROUNDING;
  s.measures.dialog_padding = ImVec2{26, 22};
  s.measures.backdrop = INK;
  s.measures.backdrop_alpha = 96;
  s.measures.dialog_shadow = look::Measures::Shadow{{WINDOW_SHADOW.dx, WINDOW_SHADOW.dy}, WINDOW_SHADOW.blur, WINDOW_SHADOW.colour};
  s.measures.title_size = 19;
  return s;
}

void apply(ImGuiStyle& target) { look::apply_style(target, style()); }

ScrollArea::ScrollArea(ImVec2 size) {
  const ImVec2 at = ImGui::GetCursorScreenPos(), room = ImGui::GetContentRegionAvail();
  const ImVec2 end{at.x + (size.x > 0 ? size.x : room.x), at.y + (size.y > 0 ? size.y : room.y)};
  // Only while no other window lies over the area, as for a hover of the toolkit's own.
  const bool over = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && ImGui::IsMouseHoveringRect(at, end, false);
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, vec(INK, over ? SCROLL_HANDLE_AREA : SCROLL_HANDLE_REST));
}

ScrollArea::~ScrollArea() { ImGui::PopStyleColor(); }

}  // namespace postiva::ui::theme
