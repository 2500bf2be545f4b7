// The colour menu of a colour well: the theme's ten colours in six brightness steps, ten
// standard colours, a free picker and, where allowed, no colour. Theme choices stay theme
// colours, so they follow the deck when its design changes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "look/look.h"
#include "slidora/model/color.h"

namespace menus {

// The theme columns left to right.
inline constexpr std::array<slidora::model::Slot, 10> COLOUR_COLUMNS = {
    slidora::model::Slot::Lt1,     slidora::model::Slot::Dk1,     slidora::model::Slot::Lt2,     slidora::model::Slot::Dk2,     slidora::model::Slot::Accent1,
    slidora::model::Slot::Accent2, slidora::model::Slot::Accent3, slidora::model::Slot::Accent4, slidora::model::Slot::Accent5, slidora::model::Slot::Accent6,
};

// The six brightness steps of a column, top to bottom, by how light its base colour is:
// very dark bases lighten, very light ones darken, the rest go both ways.
std::array<float, 6> brightness_steps(std::array<std::uint8_t, 3> base);

// The theme swatch of `row` and `column` as the colour it stores: slot, step, full opacity.
slidora::model::Color theme_swatch(const slidora::model::Theme& theme, std::size_t row, std::size_t column);

// The ten standard colours, opaque.
std::array<slidora::model::Color, 10> standard_colours();

// What the menu stored: nothing, a colour, or no colour (the inner none).
using ColourPick = std::optional<std::optional<slidora::model::Color>>;

// The menu's body inside an open popup; `current` is the well's colour resolved (transparent
// when it has none). Theme and standard swatches and "Keine" close the popup; the picker
// stores every change and keeps it open. Swatches are noted as "theme-<row>-<column>" and
// "plain-<i>" in the caller's item scope.
ColourPick colour_menu(const look::Palette& l, const slidora::model::Theme& theme, slidora::model::Color::Rgb current, bool offer_none);

// The colour button, 46 by 22 points: a click opens the menu under it.
ColourPick colour_well(const look::Palette& l, const char* id, const std::optional<slidora::model::Color>& current,
                       const slidora::model::Theme& theme, bool offer_none);

}  // namespace menus
