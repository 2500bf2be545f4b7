// Palettes, the toolkit style of both appearances and the cell font choice.
#include "theme/theme.h"

#include <imgui/imgui.h>

namespace theme {

bool is_dark(Look preference, std::optional<bool> system_dark, bool fallback_dark) {
  switch (preference) {
    case Look::Dark: return true;
    case Look::Light: return false;
    case Look::System: break;
  }
  return system_dark.value_or(fallback_dark);
}

const look::Palette& palette(Look preference, std::optional<bool> system_dark, bool fallback_dark) {
  return is_dark(preference, system_dark, fallback_dark) ? DARK : LIGHT;
}

namespace {
constexpr Color black(uint8_t a) { return Color::premultiplied(0, 0, 0, a); }
}  // namespace

const Style LIGHT_STYLE{
    {0.5f, rgb(0xd2, 0xd2, 0xd7)}, rgb(0x1d, 0x1d, 0x1f),
    {0.5f, rgb(0xd2, 0xd2, 0xd7)}, rgb(0x1d, 0x1d, 0x1f), rgb(0xff, 0xff, 0xff),
    {0.5f, rgb(0xd2, 0xd2, 0xd7)}, rgb(0xf0, 0xf0, 0xf2),
    6, 0,
    {0, 8, 28, 0, black(46)}, {0.5f, rgb(0xd2, 0xd2, 0xd7)}, {0, 4, 16, 0, black(36)},
    {1.5f, rgb(0x2f, 0x7a, 0x4f)}, {1.0f, rgb(0x2f, 0x7a, 0x4f)}, rgb(0xc9, 0xe3, 0xd3),
    rgb(0x2f, 0x7a, 0x4f), rgb(0xff, 0xff, 0xff),
    12, rgb(0xff, 0xff, 0xff), 8, rgb(0xf6, 0xf6, 0xf7)};

const Style DARK_STYLE{
    {0.5f, rgb(0x4a, 0x4a, 0x4d)}, rgb(0xf2, 0xf2, 0xf4),
    {0.5f, rgb(0x4a, 0x4a, 0x4d)}, rgb(0xf2, 0xf2, 0xf4), rgb(0x3a, 0x3a, 0x3c),
    {0.5f, rgb(0x4a, 0x4a, 0x4d)}, rgb(0x48, 0x48, 0x4a),
    6, 0,
    {0, 8, 28, 0, black(110)}, {0.5f, rgb(0x4a, 0x4a, 0x4d)}, {0, 4, 16, 0, black(100)},
    {1.5f, rgb(0x4f, 0xb0, 0x7c)}, {1.0f, rgb(0x4f, 0xb0, 0x7c)}, rgb(0x2e, 0x5e, 0x45),
    rgb(0x4f, 0xb0, 0x7c), rgb(0x1c, 0x1c, 0x1e),
    12, rgb(0x2c, 0x2c, 0x2e), 8, rgb(0x23, 0x23, 0x25)};

look::Style kit_style(const Style& v) {
  auto col = [](Color c) { return ImGui::ColorConvertU32ToFloat4(c.to_im()); };
  look::Style s;  // over the toolkit's defaults the caller's style holds
  s.colours = {
      {ImGuiCol_Text, col(v.text)},
      {ImGuiCol_Border, col(v.frame_outline.color)},
      {ImGuiCol_Separator, col(v.frame_outline.color)},
      {ImGuiCol_WindowBg, col(v.window_fill)},
      {ImGuiCol_ChildBg, col(v.panel_fill)},
      {ImGuiCol_PopupBg, col(v.window_fill)},
      {ImGuiCol_MenuBarBg, col(v.panel_fill)},
      {ImGuiCol_FrameBg, col(v.text_field)},
      {ImGuiCol_FrameBgHovered, col(v.active_fill)},
      {ImGuiCol_FrameBgActive, col(v.active_fill)},
      {ImGuiCol_Button, col(v.widget_fill)},
      {ImGuiCol_ButtonHovered, col(v.active_fill)},
      {ImGuiCol_ButtonActive, col(v.active_fill)},
      {ImGuiCol_Header, col(v.widget_fill)},
      {ImGuiCol_HeaderHovered, col(v.active_fill)},
      {ImGuiCol_HeaderActive, col(v.active_fill)},
      {ImGuiCol_TextSelectedBg, col(v.selection_fill)},
      {ImGuiCol_CheckMark, col(v.selection_outline.color)},
      {ImGuiCol_NavHighlight, col(v.selection_outline.color)},
  };
  s.frame_rounding = v.widget_radius;
  s.grab_rounding = v.widget_radius;
  s.child_rounding = v.widget_radius;
  s.window_rounding = v.window_radius;
  s.popup_rounding = v.menu_radius;
  s.frame_border = v.widget_outline.width;
  s.window_border = v.window_outline.width;
  s.popup_border = v.window_outline.width;
  s.item_spacing = ImVec2(METRICS.item_spacing_x, METRICS.item_spacing_y);
  s.frame_padding = ImVec2(METRICS.button_padding_x, METRICS.button_padding_y);
  return s;
}

void apply(ImGuiStyle& style, const Style& v) { look::apply_style(style, kit_style(v)); }

PopupLook::PopupLook() {
  const ImGuiStyle& now = ImGui::GetStyle();
  // The menus' values are the style's own: bands push others only for window padding and
  // the window border and rounding, never for the popup ones.
  const ImVec2 padding = ImGuiStyle().WindowPadding;
  const float border = now.PopupBorderSize, rounding = now.PopupRounding;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, padding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, border);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, rounding);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, now.Colors[ImGuiCol_PopupBg]);
}

PopupLook::~PopupLook() {
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
}

FontId cell_font(float size, bool bold, bool italic) {
  Family f = bold && italic ? Family::BoldItalic : bold ? Family::Bold : italic ? Family::Italic : Family::Regular;
  return {size, f};
}

}  // namespace theme
