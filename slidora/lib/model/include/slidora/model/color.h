// Colours of a presentation: plain RGBA or a theme slot with a brightness shift, the theme that
// gives the slots their values, and the heading and body fonts the theme names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace slidora::model {

struct Theme;

// A theme colour slot; the value is the index into `Theme::colors`.
enum class Slot : std::uint8_t {
  Dk1, Lt1, Dk2, Lt2, Accent1, Accent2, Accent3, Accent4, Accent5, Accent6, Link, FollowedLink,
};
inline constexpr std::size_t SLOT_COUNT = 12;

// The two kinds of colour, declared outside `Color` so that their defaults are usable in it.
namespace color_kinds {
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgb&) const = default;
};
struct Theme {
  Slot slot = Slot::Dk1;
  float bright = 0;  // -1 darkens to black, 1 lightens to white
  std::uint8_t alpha = 255;
  bool operator==(const Theme&) const = default;
};
}  // namespace color_kinds

struct Color {
  using Rgb = color_kinds::Rgb;
  using Theme = color_kinds::Theme;

  std::variant<Rgb, Theme> v;

  Color() = default;
  Color(Rgb rgb) : v(rgb) {}
  Color(Theme theme) : v(theme) {}
  static Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) { return Rgb{r, g, b, a}; }

  // "#1f2933" or "1f2933"; only the first six characters count. Nothing for anything else.
  static std::optional<Color> hex(std::string_view text);
  // The straight (unpremultiplied) colour against the deck's theme.
  Rgb resolve(const slidora::model::Theme& theme) const;

  bool operator==(const Color&) const = default;
};

struct Theme {
  std::string name;
  std::array<std::array<std::uint8_t, 3>, SLOT_COUNT> colors{};  // in `Slot` order
  std::string heading_font;
  std::string body_font;

  // The family a run's font names: "+mj-…" the heading font, "+mn-…" and "" the body font.
  std::string font(std::string_view name) const;

  bool operator==(const Theme&) const = default;
};

}  // namespace slidora::model
