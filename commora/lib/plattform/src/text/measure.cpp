// Measuring and shaping single lines for writers that have no window.
#include "plattform/text/measure.h"

#include <algorithm>

#include "plattform/text/utf.h"
#include "shape.h"

namespace plattform::text {

std::vector<ShapedGlyph> shape_line(FontLibrary& fonts, std::string_view utf8,
                                    const TextFormat& format) {
  std::vector<ShapedGlyph> out;
  std::u32string chars = decode_utf8(utf8);
  FaceId primary = fonts.face(format.family, format.weight, format.italic);
  std::vector<ShapedGlyphRaw> raw;
  float pen = 0;
  size_t n = chars.size();
  for (size_t i = 0; i < n;) {
    if (is_hard_break(chars[i])) {
      ++i;
      continue;
    }
    FaceId face = chars[i] < 0x20 ? primary : fonts.fallback_for(primary, chars[i]);
    size_t j = i + 1;
    while (j < n && !is_hard_break(chars[j]) &&
           (chars[j] < 0x20 ? primary : fonts.fallback_for(primary, chars[j])) == face) {
      ++j;
    }
    raw.clear();
    shape_item(fonts.impl(), face, chars, i, j - i, format.size, format.letter_spacing != 0, raw);
    for (size_t k = 0; k < raw.size(); ++k) {
      const ShapedGlyphRaw& g = raw[k];
      float advance = g.advance;
      bool last_of_cluster = k + 1 == raw.size() || raw[k + 1].cluster != g.cluster;
      if (last_of_cluster) advance += format.letter_spacing;
      out.push_back({face, g.id, pen + g.x_offset, -g.y_offset, advance, g.cluster});
      pen += advance;
    }
    i = j;
  }
  return out;
}

Extent measure(FontLibrary& fonts, std::string_view utf8, const TextFormat& format) {
  Extent e;
  FaceId primary = fonts.face(format.family, format.weight, format.italic);
  FontMetrics pm = fonts.metrics(primary, format.size);
  e.ascent = pm.ascent;
  e.descent = pm.descent;
  e.line_gap = pm.line_gap;
  FaceId last = primary;
  for (const ShapedGlyph& g : shape_line(fonts, utf8, format)) {
    e.width += g.advance;
    if (g.face != last) {
      FontMetrics m = fonts.metrics(g.face, format.size);
      e.ascent = std::max(e.ascent, m.ascent);
      e.descent = std::max(e.descent, m.descent);
      e.line_gap = std::max(e.line_gap, m.line_gap);
      last = g.face;
    }
  }
  return e;
}

}  // namespace plattform::text
