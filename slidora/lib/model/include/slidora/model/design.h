// The built-in designs: a theme (twelve colours, heading and body font) and a decoration scheme
// for the built-in layouts each, the theme made from one, and applying one to an open deck.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "slidora/model/color.h"
#include "slidora/model/deck.h"
#include "slidora/model/text.h"

namespace slidora::model::templates {

struct Design {
  std::string_view name;
  std::array<std::string_view, SLOT_COUNT> colors;  // RRGGBB, in `Slot` order
  std::string_view heading_font;
  std::string_view body_font;
  std::uint8_t decor = 0;  // backgrounds, decorations and text colours of the layouts, 0 to 3
};

// Every built-in design, the first being the default.
std::span<const Design> designs();
// The design of that exact name; any other name gives the first.
const Design& design(std::string_view name);
Theme theme(const Design& design);
// Body text of the given colour and size; every other field inherits.
RunStyle body_style(Color color, float size);
// New theme and layouts for the deck; every slide moves to the new layout of its layout's name
// and its placeholders take the frames, fonts, colours and anchors of the new models.
void apply_design(Deck& deck, std::string_view name);

}  // namespace slidora::model::templates
