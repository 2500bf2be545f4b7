#include "look/look.h"

#include <cmath>

namespace look {

namespace {

ImVec4 vec(Color c) { return ImGui::ColorConvertU32ToFloat4(c.to_im()); }
ImVec4 vec(Color c, std::uint8_t alpha) { return ImGui::ColorConvertU32ToFloat4(to_im(c, alpha)); }
ImVec4 gray(std::uint8_t n) { return vec(Color::rgb(n, n, n)); }

}  // namespace


Style Style::of(bool dark) {
  const Color accent = dark ? Color::rgb(110, 163, 232) : Color::rgb(42, 95, 158);
  // The selection is the accent at 35 % brightness, rounded, at opacity 89.
  auto scaled = [](std::uint8_t c) { return static_cast<std::uint8_t>(std::floor(c * 0.35 + 0.5)); };
  const Color selection = Color::rgb(scaled(accent.r), scaled(accent.g), scaled(accent.b));
  Style s;
  s.base = dark ? Base::dark : Base::light;
  // Popups and menus are opaque: the toolkit's dark set lets the ruler and the page show through.
  s.opaque_popups = true;
  s.frame_padding = ImVec2{8, 4};
  s.frame_rounding = 5;
  s.grab_rounding = 5;
  s.frame_border = 1;
  s.window_rounding = 10;
  s.popup_rounding = 8;
  s.child_rounding = 8;
  s.colours = {
      {ImGuiCol_Border, dark ? gray(70) : gray(205)},
      {ImGuiCol_Button, dark ? gray(32) : gray(255)},
      {ImGuiCol_TextSelectedBg, vec(selection, 89)},
      {ImGuiCol_Header, vec(selection, 89)},
      {ImGuiCol_NavHighlight, vec(accent)},
      {ImGuiCol_CheckMark, vec(accent)},
  };
  if (!dark) {
    s.colours.push_back({ImGuiCol_FrameBg, gray(255)});
    s.colours.push_back({ImGuiCol_ButtonHovered, vec(Color::rgb(232, 234, 238))});
    s.colours.push_back({ImGuiCol_ButtonActive, vec(Color::rgb(220, 223, 228))});
    s.colours.push_back({ImGuiCol_PopupBg, gray(255)});
  }
  return s;
}

void apply_style(ImGuiStyle& s, const Style& v) {
  if (v.base == Style::Base::dark) ImGui::StyleColorsDark(&s);
  if (v.base == Style::Base::light) ImGui::StyleColorsLight(&s);
  if (v.opaque_popups) s.Colors[ImGuiCol_PopupBg].w = 1;
  for (const auto& [slot, colour] : v.colours) s.Colors[slot] = colour;
  // The toolkit paints the backdrop after every window, with the style's colour of that time:
  // a colour pushed around the dialog is gone by then.
  const Color b = v.measures.backdrop;
  s.Colors[ImGuiCol_ModalWindowDimBg] = {b.r / 255.0f, b.g / 255.0f, b.b / 255.0f, v.measures.backdrop_alpha / 255.0f};
  auto set = [](auto& field, const auto& value) {
    if (value) field = *value;
  };
  set(s.FramePadding, v.frame_padding);
  set(s.ItemSpacing, v.item_spacing);
  set(s.FrameRounding, v.frame_rounding);
  set(s.GrabRounding, v.grab_rounding);
  set(s.ChildRounding, v.child_rounding);
  set(s.WindowRounding, v.window_rounding);
  set(s.PopupRounding, v.popup_rounding);
  set(s.FrameBorderSize, v.frame_border);
  set(s.WindowBorderSize, v.window_border);
  set(s.PopupBorderSize, v.popup_border);
  set(s.ScrollbarSize, v.scrollbar_size);
  set(s.ScrollbarRounding, v.scrollbar_rounding);
}

}  // namespace look
