// A preset shape inserted from the ribbon's shape gallery or the Insert menu: one undo step,
// centred on the slide and selected.
#pragma once

#include <cstddef>
#include <string_view>

#include "doc/doc.h"
#include "doc/select.h"

namespace doc {

inline constexpr float NEW_SHAPE_W = 160, NEW_SHAPE_H = 120;
inline constexpr float NEW_LINE_W = 200;

// Lines and connectors ("line", "straightConnector1", "bentConnector3", "curvedConnector3")
// lie flat; every other preset is a box.
bool is_line_preset(std::string_view preset);

// A 160 by 120 point shape of `preset` (a line 200 by 0) named `name` and its id, centred on the
// slide; the new shape selected. An empty preset or no such slide: nothing, no step.
Selection insert_preset(Doc& doc, std::size_t slide, std::string_view preset, std::string_view name);

}  // namespace doc
