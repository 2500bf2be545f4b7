// The ribbon's transition gallery: the 21 kinds of slide transition in three rows of seven,
// the current slide's kind shown selected.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "look/look.h"
#include "slidora/model/deck.h"

namespace gallery {

struct TransitionCell {
  std::string_view label;  // key; a context from "#" on is never shown
  slidora::model::TransitionKind kind;
};
// In the gallery's order, which puts Split before Reveal and Cover.
std::span<const TransitionCell> transition_cells();

inline constexpr std::size_t TRANSITIONS_PER_ROW = 7;
inline constexpr float TRANSITION_CELL_WIDTH = 74, TRANSITION_CELL_HEIGHT = 20;

// The grid "rb-trans" where the cursor stands; the kind whose cell was clicked, the selected
// one included.
std::optional<slidora::model::TransitionKind> transition_grid(const look::Palette& l, slidora::model::TransitionKind current);

}  // namespace gallery
