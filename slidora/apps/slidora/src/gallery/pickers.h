// Pickers the ribbon and the format panel share: the font box with the theme's two fonts first,
// then the installed families.
#pragma once

#include <optional>
#include <string>

#include "model/deck.h"

namespace fonts {
class DocFonts;
}

namespace gallery {

// The font box of `width` points (negative: the rest of the line), showing the style's font;
// the font chosen, "+mj-lt" or "+mn-lt" for the theme's heading or body font.
std::optional<std::string> font_picker(const char* id, const model::RunStyle& style, const model::Theme& theme,
                                       const fonts::DocFonts* fonts, float width);

}  // namespace gallery
