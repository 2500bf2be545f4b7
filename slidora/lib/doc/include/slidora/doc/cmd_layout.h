// A slide's layout and the deck's slide size, each as one undo step of the document.
#pragma once

#include <cstddef>
#include <cstdint>

#include "slidora/doc/doc.h"

namespace slidora::doc {

// Gives the slide the layout: placeholders with content stay and take the frame of the
// layout's placeholder of their kind or index, empty ones go, and the layout's placeholders
// the slide lacks come with fresh ids. A stale slide takes no step.
void set_layout(Doc& d, std::size_t slide, std::uint64_t layout);

// The same with the slide's own layout: deleted placeholders and their places come back.
void reset_slide(Doc& d, std::size_t slide);

// Scales every layout and slide by the width ratio and centres it vertically; set font sizes
// of shape texts scale along. Sizes that are not finite or under 1 pt, or an unchanged size,
// take no step; false then.
bool resize_deck(Doc& d, float width, float height);

}  // namespace slidora::doc
