// The format painter: a shape's look copied (fill, outline, shadow, opacity and the style of
// its text's first character) and put on another shape as one undo step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "slidora/doc/doc.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

struct CopiedFormat {
  slidora::model::Fill fill;
  slidora::model::Line line;
  std::optional<slidora::model::Shadow> shadow;
  float opacity = 1;
  std::optional<slidora::model::RunStyle> text;  // none when the shape had no text
  bool operator==(const CopiedFormat&) const = default;
};

// The look of the shape with the id on the slide (also inside a group); none when missing.
std::optional<CopiedFormat> copy_format(const slidora::model::Slide& slide, std::uint64_t shape);

// Puts the look on the shape: its text runs take the copied character style. A stale slide, a
// missing shape or a look already there takes no step; false then.
bool apply_format(Doc& d, std::size_t slide, std::uint64_t shape, const CopiedFormat& format);

}  // namespace slidora::doc
