// Painter helpers the icon sets and the widgets share: the shape of a pictogram, faded
// colours and short texts centred on a point in the interface font.
#pragma once

#include <string_view>

#include <imgui/imgui.h>

namespace look {

// Paints one pictogram into the rectangle [min, max] in colour `c`.
using Icon = void (*)(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);

// `c` at opacity f: the rgb stays, the alpha is scaled and rounded.
ImU32 at(ImU32 c, float f);

// A short text centred on `centre`, `size` points high, in the interface font or its bold
// face; `italic` slants it.
void text(ImDrawList* p, std::string_view s, ImVec2 centre, float size, ImU32 c, bool bold, bool italic = false);
// The width of that text.
float text_width(std::string_view s, float size, bool bold);

}  // namespace look
