#include "look/look.h"

#include <imgui/imgui.h>

#include <cmath>

namespace look {

namespace {

constexpr Rgb hex(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

ImVec4 vec(Rgb c, std::uint8_t alpha = 255) { return ImGui::ColorConvertU32ToFloat4(c.im(alpha)); }
ImVec4 gray(std::uint8_t n) { return vec({n, n, n}); }

}  // namespace

std::uint32_t Rgb::im(std::uint8_t alpha) const { return IM_COL32(r, g, b, alpha); }

Look Look::of(bool dark, bool white) {
  if (dark)
    return {hex(0x26272B), hex(0x2E2F34), hex(0x1C1D20), hex(0x3A3C42), hex(0xE8E9EC),
            hex(0x9A9DA6), hex(0x6EA3E8), hex(0x2D405C), hex(0x3A3C43), hex(0x1F2024), true};
  if (white)
    return {hex(0xFFFFFF), hex(0xFFFFFF), hex(0xF2F3F5), hex(0xE6E8EB), hex(0x1F2328),
            hex(0x6B7280), hex(0x2A5F9E), hex(0xE4EDF8), hex(0xF1F3F6), hex(0xFFFFFF), false};
  return {hex(0xF3F4F6), hex(0xFBFBFC), hex(0xE6E8EC), hex(0xDCDFE4), hex(0x1F2328),
          hex(0x6B7280), hex(0x2A5F9E), hex(0xDFE9F6), hex(0xE8EAEE), hex(0xFFFFFF), false};
}

void apply_style(ImGuiStyle& s, bool dark) {
  if (dark)
    ImGui::StyleColorsDark(&s);
  else
    ImGui::StyleColorsLight(&s);
  const Rgb accent = dark ? Rgb{110, 163, 232} : Rgb{42, 95, 158};
  // The selection is the accent at 35 % brightness, rounded, at opacity 89.
  auto scaled = [](std::uint8_t c) { return static_cast<std::uint8_t>(std::floor(c * 0.35 + 0.5)); };
  const Rgb selection{scaled(accent.r), scaled(accent.g), scaled(accent.b)};
  s.FramePadding = {8, 4};
  s.FrameRounding = 5;
  s.GrabRounding = 5;
  s.FrameBorderSize = 1;
  s.WindowRounding = 10;
  s.PopupRounding = 8;
  s.ChildRounding = 8;
  s.Colors[ImGuiCol_Border] = dark ? gray(70) : gray(205);
  s.Colors[ImGuiCol_Button] = dark ? gray(32) : gray(255);
  s.Colors[ImGuiCol_TextSelectedBg] = vec(selection, 89);
  s.Colors[ImGuiCol_Header] = vec(selection, 89);
  s.Colors[ImGuiCol_NavHighlight] = vec(accent);
  s.Colors[ImGuiCol_CheckMark] = vec(accent);
  // Popups and menus are opaque: the toolkit's dark set lets the ruler and the page show through.
  s.Colors[ImGuiCol_PopupBg].w = 1;
  if (!dark) {
    s.Colors[ImGuiCol_FrameBg] = gray(255);
    s.Colors[ImGuiCol_ButtonHovered] = vec({232, 234, 238});
    s.Colors[ImGuiCol_ButtonActive] = vec({220, 223, 228});
    s.Colors[ImGuiCol_PopupBg] = gray(255);
  }
}

}  // namespace look
