// Pickers the ribbon and the format panel share: the font box with the theme's two fonts first,
// then the installed families; the character spacing box with its named steps.
#pragma once

#include <optional>
#include <string>

#include "slidora/model/deck.h"

namespace slidora::ui::fonts {
class DocFonts;
}

namespace gallery {

// The font box of `width` points (negative: the rest of the line), showing the style's font;
// the font chosen, "+mj-lt" or "+mn-lt" for the theme's heading or body font.
std::optional<std::string> font_picker(const char* id, const slidora::model::RunStyle& style, const slidora::model::Theme& theme,
                                       const slidora::ui::fonts::DocFonts* fonts, float width);

// The character spacing box of `width` points, showing `points` by its step's name (else the
// number); the step chosen, in points, 0 for normal spacing.
std::optional<float> spacing_picker(const char* id, float points, float width);

}  // namespace gallery
