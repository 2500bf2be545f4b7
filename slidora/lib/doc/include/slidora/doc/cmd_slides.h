// Edits of the sections, each one undo step of the document (the slide list's own edits are in
// slides.h). An index past the deck changes nothing and takes no step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "slidora/doc/doc.h"

namespace slidora::doc {

// A new section named `name` opening at the slide, at the end of the list; a section that
// opened there before goes. Gives the new section's position.
std::optional<std::size_t> add_section(Doc& d, std::size_t slide, const std::string& name);

// Removes the section entry and, with `with_slides`, its slides, unless that would take every
// slide.
void remove_section(Doc& d, std::size_t section, bool with_slides);

}  // namespace slidora::doc
