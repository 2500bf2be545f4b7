// Edits of the slide list and the sections, each one undo step of the document. An index past
// the deck changes nothing and takes no step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "doc/doc.h"

namespace doc {

// Removes the slide; the last slide of a deck stays. False when nothing was removed.
bool remove_slide(Doc& d, std::size_t slide);

// Inverts the slide's hidden flag.
void toggle_hidden(Doc& d, std::size_t slide);

// Moves the slide to `to`, or last when `to` lies past the end; gives where it stands.
// Nothing for the same place or a stale `from`.
std::optional<std::size_t> move_slide(Doc& d, std::size_t from, std::size_t to);

// A new section named `name` opening at the slide, at the end of the list; a section that
// opened there before goes. Gives the new section's position.
std::optional<std::size_t> add_section(Doc& d, std::size_t slide, const std::string& name);

// Removes the section entry and, with `with_slides`, its slides, unless that would take every
// slide.
void remove_section(Doc& d, std::size_t section, bool with_slides);

}  // namespace doc
