// Shaping and character classes shared by the layouter and the measuring functions.
#pragma once

#include <string_view>
#include <vector>

#include "font_internal.h"
#include "plattform/text/layout.h"

namespace plattform::text {

struct ShapedGlyphRaw {
  uint32_t id;
  uint32_t cluster;  // index of the first character of its cluster in the whole text
  float x_offset;
  float y_offset;    // upwards
  float advance;
};

// Shapes text[start, start + len) in one face; glyphs are appended in visual (left to right)
// order with positions scaled to `size`. Words are shaped one at a time and remembered, so a
// word seen before in the same face costs a lookup (kerning across a space is not applied,
// as in browsers' word caches).
void shape_item(FontLibrary::Impl& lib, FaceId face, std::u32string_view text, size_t start,
                size_t len, float size, bool no_ligatures, std::vector<ShapedGlyphRaw>& out);

// Characters that end a row by themselves.
inline bool is_hard_break(char32_t c) {
  return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
         c == 0x2029;
}

// Spaces that may hang past the wrap width at a row's end.
inline bool is_hanging_space(char32_t c) {
  return c == ' ' || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) ||
         c == 0x205F;
}

// True where a caret may not stand: inside a grapheme (before a combining mark, a joiner's
// continuation, or the LF of CR LF).
bool continues_grapheme(char32_t prev, char32_t c);

}  // namespace plattform::text
