// Text measuring without a window, for PDF writers and layout engines: the same font data and
// shaping as on screen.
#pragma once

#include <string_view>

#include "plattform/text/font.h"
#include "plattform/text/layout.h"

namespace plattform::text {

struct Extent {
  float width = 0;    // advance of the whole text (letter spacing included)
  float ascent = 0;   // of the faces used
  float descent = 0;
  float line_gap = 0;
};

// One line of text in one format, shaped with kerning and fallback; line breaks are measured
// as nothing.
Extent measure(FontLibrary& fonts, std::string_view utf8, const TextFormat& format);

// Shaped glyphs of one line in one format, for writers that place glyphs themselves.
struct ShapedGlyph {
  FaceId face = 0;
  uint32_t glyph = 0;
  float x = 0;        // pen position from the line start
  float y = 0;        // offset from the baseline, downwards
  float advance = 0;
  uint32_t char_index = 0;
};
std::vector<ShapedGlyph> shape_line(FontLibrary& fonts, std::string_view utf8,
                                    const TextFormat& format);

}  // namespace plattform::text
