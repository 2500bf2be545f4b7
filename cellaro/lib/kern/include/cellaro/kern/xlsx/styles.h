// The style sheet (cell styles and conditional-format looks) and the colours of the theme,
// reduced to what the model keeps.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cellaro/kern/model.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/tree.h"

namespace cellaro::kern::xlsx {

// Light 1, dark 1, light 2, dark 2, accents 1 to 6, hyperlink, followed hyperlink.
Palette default_palette();

// The theme's colours; the default palette without a part. Malformed XML: the message.
Res<Palette> palette(const std::string* theme_part);

struct StyleSheet {
  std::vector<Style> styles;  // one per xf of cellXfs
  std::vector<Look> looks;    // one per dxf of dxfs
};
Res<StyleSheet> styles(std::string_view bytes, const Palette& pal);

// A colour element (rgb, theme or indexed, with tint); nothing when it names none.
std::optional<Rgb> color(const El& el, const Palette& pal);
// A border side; none (255) without a style, black when it gives no colour.
BorderLine line(const El& side, const Palette& pal);
// The lightness of a colour moved towards black (tint < 0) or white (tint > 0).
Rgb tinted(Rgb c, double tint);

// The code of a built-in number format id, or nothing.
std::optional<std::string_view> builtin_format(std::uint32_t id);

}  // namespace cellaro::kern::xlsx
