// Edits of whole selected shapes: fill, alignment to a rectangle, the standard shadow and
// cropping a picture to a preset outline. Each is one undo step taken before the shapes are
// looked up (also inside groups); ids not found are skipped. A stale slide takes no step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slidora/doc/doc.h"

namespace slidora::doc {

enum class AlignTo : std::uint8_t { Left, Centre, Right, Top, Middle, Bottom };

void set_fill(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids, const slidora::model::Fill& fill);

// Each shape on its own against the rectangle; a group moves with its members.
void align_shapes(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids, const slidora::model::Rect& to, AlignTo how);

// On: black at alpha 90, blur 8, distance 3, angle 90; off: none. A group's leaves take it.
void set_shadow(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids, bool on);

// Pictures become a preset outline filled with their picture; other shapes stay.
void crop_to_shape(Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids, const std::string& preset);

}  // namespace slidora::doc
