// Outlines of preset shapes in the shape's own frame, the arrowheads at the ends of open
// outlines and the rectangle each preset lays its text out in. Every function here is pure.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "slidora/model/shape.h"

namespace slidora::model::geom {

// The outline of a preset at w × h; an id outside the table draws the rectangle. Missing
// adjust values take the preset's defaults.
std::vector<Path> preset(std::string_view id, float w, float h, std::span<const float> adj = {});

// The head drawn at `tip` of a line arriving from `from`; nothing for `Arrow::None` or a line
// too short to have a direction.
std::optional<Path> arrow_head(Arrow kind, Point tip, Point from, float width);

// Where the shape's text is laid out, relative to its frame.
Rect text_rect(std::string_view id, float w, float h);

}  // namespace slidora::model::geom
