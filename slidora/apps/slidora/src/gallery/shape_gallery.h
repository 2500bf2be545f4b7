// The shape gallery of the ribbon's "Formen" buttons: the Insert menu's six groups of preset
// shapes as rows of previews; a click asks for that shape.
#pragma once

#include <string>
#include <vector>

#include "look/look.h"

namespace gallery {

inline constexpr float SHAPE_GALLERY_WIDTH = 330;
inline constexpr float SHAPE_CELL_W = 34, SHAPE_CELL_H = 30;

// The popup "shapes", opened under the "Formen" button that was clicked when `open`; a click on
// a shape appends its insert command to `out` and closes the popup.
void shape_gallery(bool open, const look::Palette& l, std::vector<std::string>& out);

}  // namespace gallery
