// Reading hex colours, resolving theme colours against a theme, and theme font references.
#include "slidora/model/color.h"

#include <algorithm>
#include <cmath>

namespace slidora::model {

namespace {

// std::round rounds halves away from zero, as the brightness rule asks; a NaN (from a NaN
// brightness) becomes 0 rather than an undefined conversion.
std::uint8_t channel(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f));
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::hex(std::string_view text) {
  while (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() < 6) return std::nullopt;
  // The six must be whole characters: a multi-byte character cut at the sixth byte is no colour.
  if (text.size() > 6 && (static_cast<unsigned char>(text[6]) & 0xC0) == 0x80) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 6; ++i) {
    const int d = hex_digit(text[i]);
    if (d < 0 && !(i == 0 && text[i] == '+')) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(std::max(d, 0));
  }
  return Color::rgb(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                    static_cast<std::uint8_t>(value));
}

Color::Rgb Color::resolve(const slidora::model::Theme& theme) const {
  if (const auto* rgb = std::get_if<Rgb>(&v)) return *rgb;
  const auto& t = std::get<Theme>(v);
  const auto index = static_cast<std::size_t>(t.slot);
  const auto& triple = theme.colors[index < SLOT_COUNT ? index : 0];
  const float b = t.bright;
  auto shift = [b](std::uint8_t c8) {
    const float c = c8;
    return channel(b >= 0 ? (255.0f - c) * b + c : (1.0f + b) * c);
  };
  return Rgb{shift(triple[0]), shift(triple[1]), shift(triple[2]), t.alpha};
}

std::string Theme::font(std::string_view name) const {
  if (name.empty()) return body_font;
  if (name == "+mj-lt" || name == "+mj-ea" || name == "+mj-cs") return heading_font;
  if (name == "+mn-lt" || name == "+mn-ea" || name == "+mn-cs") return body_font;
  return std::string(name);
}

}  // namespace slidora::model
