// Text laid out for the PDF: faces, glyph ids and metrics read from the font files through
// FreeType, one glyph per character, greedy line breaking, tab stops every 72 points.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "slidora/fonts/fonts.h"
#include "slidora/model/color.h"
#include "slidora/model/text.h"

namespace slidora::pdf {

namespace layout {

// Per em, y downward.
struct VMetrics {
  float ascent = 0.8f, descent = 0.2f;
  float underline_offset = 0.1f, underline_thickness = 0.05f;
  float strike_offset = -0.3f, strike_thickness = 0.05f;
  bool operator==(const VMetrics&) const = default;
};

struct Look {
  std::optional<slidora::fonts::Face> face;
  std::optional<std::string> link;
  VMetrics metrics;
  float size = 18;        // after clamping and autofit scaling
  float glyph_size = 18;  // 2/3 of size when raised or lowered
  float shift = 0;        // baseline offset, negative raises
  float spacing = 0;
  slidora::model::Color::Rgb color;
  std::optional<slidora::model::Color::Rgb> highlight;
  bool underline = false, strike = false;
};

struct Glyph {
  std::uint32_t start = 0, end = 0;  // byte range of its character in the span's text
  std::uint32_t id = 0;
  float advance = 0;  // points, spacing included
};

struct Decoration {
  float offset = 0, thickness = 0;
};

struct Span {
  std::string text;
  std::vector<Glyph> glyphs;
  std::optional<slidora::fonts::Face> face;  // none: not drawn
  std::optional<std::string> link;
  std::optional<Decoration> underline, strike;
  float size = 0;      // glyph size
  float x = 0, y = 0;  // left edge and baseline
  float width = 0;
  slidora::model::Color::Rgb color;
  float ascent = 0, descent = 0;
  std::optional<slidora::model::Color::Rgb> highlight;
};

struct Line {
  std::vector<Span> spans;
  float top = 0, height = 0, baseline = 0;
  float width = 0;  // without trailing tabs and spaces
};

}  // namespace layout

struct LaidText {
  std::vector<layout::Line> lines;
  float height = 0;
};

// Faces, glyphs and metrics of one export; every answer, found or not, is kept.
class FontCache {
 public:
  static FontCache of(const slidora::fonts::Fonts& registry);
  FontCache(FontCache&&) noexcept;
  FontCache& operator=(FontCache&&) noexcept;
  ~FontCache();

  std::optional<slidora::fonts::Face> face(std::string_view family, bool bold, bool italic);
  // (glyph id, advance in em); (0, 0.5) when the font does not parse or has no advance.
  std::pair<std::uint32_t, float> glyph(const slidora::fonts::Face& face, char32_t c);
  layout::VMetrics metrics(const slidora::fonts::Face& face);

 private:
  struct Parsed;
  explicit FontCache(const slidora::fonts::Fonts& registry);
  Parsed* parsed(const slidora::fonts::Face& face);

  const slidora::fonts::Fonts* registry_;
  std::map<std::tuple<std::string, bool, bool>, std::optional<slidora::fonts::Face>> faces_;
  using DataKey = std::pair<const void*, std::uint32_t>;
  std::map<std::tuple<const void*, std::uint32_t, char32_t>, std::pair<std::uint32_t, float>> glyphs_;
  std::map<DataKey, layout::VMetrics> metrics_;
  std::map<DataKey, std::unique_ptr<Parsed>> parsed_;
};

layout::Look resolve_look(const slidora::model::RunStyle& style, const slidora::model::Theme& theme, FontCache& cache, float scale);

// (character, glyph id, advance in em) of a bullet text; no face gives (0, 0.5).
std::vector<std::tuple<char32_t, std::uint32_t, float>> bullet_glyphs(std::string_view text, const layout::Look& look,
                                                                      FontCache& cache);

namespace layout {

// The body broken into lines at `width` (insets already removed); "‹#›" shows `slide_number`.
LaidText layout(const slidora::model::TextBody& body, const slidora::model::Theme& theme, unsigned slide_number, FontCache& cache,
                float width);

// Two decimals at most, trailing zeros dropped, a decimal comma: 1234.5 → "1234,5".
std::string number(double x);

}  // namespace layout

}  // namespace slidora::pdf
