// The start screen: the built-in designs as tiles, one chosen, and the button that makes a new
// presentation of it. Draws and reports; the window does what was asked.
#pragma once

#include <cstddef>
#include <string_view>

#include "look/look.h"
#include "model/deck.h"
#include "canvas/canvas.h"

namespace start {

struct Start {
  std::size_t selected = 0;  // index into the built-in designs
  // The design of that name preselected; an unknown name selects the first.
  static Start with_design(std::string_view name);
};

struct Asked {
  bool create = false;  // a new presentation of the selected design
  bool close = false;   // keep the blank deck
};

// A deck per built-in design whose title slide shows the sample texts; made once.
const model::Deck& sample(std::size_t design);

// The body over the whole window; `state.selected` follows a click on a tile.
Asked body(const look::Look& l, Start& state, canvas::Kit& slides);

}  // namespace start
