#include "look/palette.h"

#include <cstdint>

namespace look {

namespace {

constexpr Color hex(std::uint32_t v) {
  return Color::rgb(static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

// The account panels' white on the accent and red for danger hold in every set.
constexpr Color WHITE_INK = hex(0xFFFFFF);
constexpr Color RED = hex(0xC03A2B);

constexpr Color CLEAR = Color::transparent();

// Eight initials on their circles, calm enough for every appearance.
constexpr std::array<InkOnFill, 8> AVATARS{{
    {hex(0x2A5F9E), hex(0xE1EAF4)},
    {hex(0xC8861A), hex(0xF8EED9)},
    {hex(0x3E7048), hex(0xE2EEE3)},
    {hex(0xA2442C), hex(0xF6E4DE)},
    {hex(0x6B4F9A), hex(0xEAE4F3)},
    {hex(0x1F7A7A), hex(0xDDEFEE)},
    {hex(0x9A4F7A), hex(0xF4E3EC)},
    {hex(0x5C6B83), hex(0xE8EBEF)},
}};

// The kit's push buttons, switches, badges and bands in the colours of a set's own roles.
constexpr Palette with_widgets(Palette p) {
  p.paper = p.surface;
  p.sand = p.hover;
  p.border = p.line;
  p.pressed = p.line;
  const ButtonInk filled{p.accent, CLEAR, p.on_accent};
  p.buttons = {{
      {filled, filled},
      {filled, filled},
      {filled, filled},
      {{p.surface, p.line, p.text}, {p.surface, p.accent, p.accent}},
      {{p.surface, p.danger, p.danger}, {p.danger, p.danger, p.on_accent}},
      {{CLEAR, CLEAR, p.text}, {p.hover, CLEAR, p.text}},
  }};
  p.avatars = AVATARS;
  p.notice_error = {p.danger, p.header};
  p.notice_hint = {p.text, p.accent_tint};
  p.notice_muted = {p.muted, p.header};
  return p;
}

constexpr Palette LIGHT = with_widgets({
    .band = hex(0xF3F4F6),
    .panel = hex(0xFBFBFC),
    .canvas = hex(0xE6E8EC),
    .field = hex(0xFFFFFF),
    .grid = hex(0xE3E3E6),
    .header = hex(0xF4F4F6),
    .header_selected = hex(0xDFE9F6),
    .text = hex(0x1F2328),
    .muted = hex(0x6B7280),
    .faint = hex(0xA1A1A6),
    .line = hex(0xDCDFE4),
    .accent = hex(0x2A5F9E),
    .on_accent = WHITE_INK,
    .link = hex(0x2A5F9E),
    .accent_tint = hex(0xDFE9F6),
    .hover = hex(0xE8EAEE),
    .shade = Color::premultiplied(0, 0, 0, 14),
    .surface = hex(0xFFFFFF),
    .danger = RED,
    .dark = false});

// Light with white bands and panels, the pages on a paler grey.
constexpr Palette WHITE = with_widgets({
    .band = hex(0xFFFFFF),
    .panel = hex(0xFFFFFF),
    .canvas = hex(0xF2F3F5),
    .field = hex(0xFFFFFF),
    .grid = hex(0xE3E3E6),
    .header = hex(0xF4F4F6),
    .header_selected = hex(0xE4EDF8),
    .text = hex(0x1F2328),
    .muted = hex(0x6B7280),
    .faint = hex(0xA1A1A6),
    .line = hex(0xE6E8EB),
    .accent = hex(0x2A5F9E),
    .on_accent = WHITE_INK,
    .link = hex(0x2A5F9E),
    .accent_tint = hex(0xE4EDF8),
    .hover = hex(0xF1F3F6),
    .shade = Color::premultiplied(0, 0, 0, 14),
    .surface = hex(0xFFFFFF),
    .danger = RED,
    .dark = false});

constexpr Palette DARK = with_widgets({
    .band = hex(0x26272B),
    .panel = hex(0x2E2F34),
    .canvas = hex(0x1C1D20),
    .field = hex(0x1F2024),
    .grid = hex(0x38383B),
    .header = hex(0x27272A),
    .header_selected = hex(0x2D405C),
    .text = hex(0xE8E9EC),
    .muted = hex(0x9A9DA6),
    .faint = hex(0x6C6C70),
    .line = hex(0x3A3C42),
    .accent = hex(0x6EA3E8),
    .on_accent = WHITE_INK,
    .link = hex(0x6EA3E8),
    .accent_tint = hex(0x2D405C),
    .hover = hex(0x3A3C43),
    .shade = Color::premultiplied(16, 16, 16, 16),  // white at opacity 16
    .surface = hex(0x1F2024),
    .danger = RED,
    .dark = true});

}  // namespace

const Palette& Palette::of(bool dark, bool white) {
  if (dark) return DARK;
  return white ? WHITE : LIGHT;
}

std::uint32_t to_im(Color c, std::uint8_t alpha) {
  return (c.to_im() & ~IM_COL32_A_MASK) | (static_cast<std::uint32_t>(alpha) << IM_COL32_A_SHIFT);
}

}  // namespace look
