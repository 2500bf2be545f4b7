// What is made from nothing: the nine built-in layouts of a design, a new deck, a new slide on
// a layout, a new text box and a new preset shape, each taking fresh identifiers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slidora/model/deck.h"
#include "slidora/model/design.h"

namespace slidora::model::templates {

// The layouts for a slide of width × height; placeholders, then the decoration, then the
// layout itself take identifiers from `counter` (raised before each use).
std::vector<Layout> layouts(const Design& design, std::uint64_t& counter, float width, float height);
Deck new_deck(std::string_view design_name, std::string_view author, std::string_view date);
// A slide with copies of the layout's placeholders, inserted at `position` or at the end;
// gives where it went.
std::size_t add_slide(Deck& deck, std::uint64_t layout, std::size_t position);
// Neither inserts the shape: the caller does.
Shape text_box(Deck& deck, Rect frame, std::string_view text);
Shape new_shape(Deck& deck, Rect frame, std::string_view preset);

}  // namespace slidora::model::templates
