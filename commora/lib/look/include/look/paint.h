// Painter helpers the icon sets and the widgets share: the shape of a pictogram, faded
// colours and short texts centred on a point in the interface font.
#pragma once

#include <string_view>

#include <imgui/imgui.h>

#include "look/palette.h"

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

// Blends two premultiplied colours channel by channel: a·(1 − t) + b·t, rounded, held in 0..255.
Color mix(Color a, Color b, float t);
// All four channels of a premultiplied colour times f, rounded, held in 0..255: the colour at
// opacity f.
Color fade(Color c, float f);
// 1 − (1 − t)³ of t held in 0..1: fast at first, settling at the end.
float ease_out(float t);

// Text in one of the kit's faces: `face` when the palette has one, else the current font, and
// for a bold face the text once more a little to the right. Top left at `at`.
struct Face {
  ImFont* font = nullptr;
  float size = 14;
  bool bold = false;  // drawn twice when there is no font of its own
};
Face face(const TypeFaces& faces, ImFont* TypeFaces::*which, float size);
ImVec2 text_size(const Face& f, std::string_view s);
void text_at(ImDrawList* p, const Face& f, ImVec2 at, ImU32 c, std::string_view s);

}  // namespace look
