// The navigator's outline: each slide's title and body text as plain text that can be typed in
// place, and the list level of a body paragraph moved one step (Tab, Shift+Tab).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "slidora/doc/doc.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

struct OutlineText {
  std::uint64_t shape = 0;
  std::string text;  // paragraphs joined by "\n"
  bool operator==(const OutlineText&) const = default;
};

// A slide's outline: the text of its first title (or centred title) placeholder and of its first
// subtitle or body placeholder; such a placeholder without a text body gives none.
struct OutlineRow {
  std::optional<OutlineText> title;
  std::optional<OutlineText> body;
  bool operator==(const OutlineRow&) const = default;
};

OutlineRow outline_row(const slidora::model::Slide& slide);

// Typing in the outline: the shape's text becomes `text`, styles outside the changed stretch
// kept; edits of one shape in a burst share one undo step. False, with the document only marked
// changed, when the slide or shape is gone or the shape has no text body.
bool set_outline_text(Doc& doc, std::size_t slide, std::uint64_t shape, std::string_view text);

// The paragraph a byte offset of a plain text lies in.
std::size_t para_at(std::string_view plain, std::size_t byte);

// The list level of one paragraph one deeper (`deeper`) or shallower, moving its margin; one undo
// step of its own. False, with no step, when there is nothing to change.
bool shift_outline_level(Doc& doc, std::size_t slide, std::uint64_t shape, std::size_t para, bool deeper);

}  // namespace slidora::doc
