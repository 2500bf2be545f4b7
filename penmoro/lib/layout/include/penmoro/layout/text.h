// The paragraph text engine: sections of formatted text with their own leading space and line
// height, shaped with HarfBuzz (no ligatures, so every character keeps one glyph record),
// broken into rows at UAX #14 opportunities, aligned and justified. Lengths are pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "plattform/text/font.h"

namespace penmoro::layout {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

struct Stroke {
  float width = 1;
  Rgba color;
  bool operator==(const Stroke&) const = default;
};

enum class VAlign : std::uint8_t { Top, Bottom };

struct TextFormat {
  std::string family;  // a face name registered with the font library ("Arial#1")
  float size = 14;
  float letter_spacing = 0;  // added after every character
  float line_height = 0;     // the row height this section asks for
  Rgba color{0, 0, 0, 255};
  std::optional<Rgba> background;
  bool slant = false;
  std::optional<Stroke> underline;
  std::optional<Stroke> strike;
  VAlign valign = VAlign::Bottom;
  bool operator==(const TextFormat&) const = default;
};

struct Section {
  std::uint32_t start = 0, end = 0;  // characters
  TextFormat format;
  float leading = 0;  // space before the section's first character
  bool operator==(const Section&) const = default;
};

enum class HAlign : std::uint8_t { Left, Center, Right };

struct TextJob {
  std::u32string text;
  std::vector<Section> sections;  // in order, covering the text
  float wrap_width = 1e9f;
  HAlign align = HAlign::Left;
  bool justify = false;
  float first_row_min_height = 0;

  // Appends text as a new section; returns its index.
  std::size_t append(std::u32string_view chars, const TextFormat& format, float leading = 0);
};

// One per character, newline characters included.
struct Glyph {
  char32_t ch = 0;
  float x = 0;        // pen position within the row
  float advance = 0;  // letter spacing and justification included
  float baseline = 0; // y of the baseline within the row
  std::uint32_t section = 0;
  plattform::text::FaceId face = 0;
  std::uint32_t id = 0;  // glyph index in `face`
  bool joined = false;   // drawn by the glyph of the character before (a merged cluster)
  bool operator==(const Glyph&) const = default;
};

// One laid-out line of a text.
struct TextLine {
  float x = 0, y = 0;  // relative to the alignment anchor and the text's top
  float width = 0;     // visible width, trailing spaces left out
  float height = 0;
  std::uint32_t start = 0;  // first character
  std::uint32_t count = 0;  // characters, the closing line break left out
  bool newline = false;     // ends with a line break
  std::uint32_t end() const { return start + count; }
  std::uint32_t next() const { return start + count + (newline ? 1 : 0); }
  bool operator==(const TextLine&) const = default;
};

struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Rect&) const = default;
};

struct TextSource;

struct Text {
  TextJob job;
  std::vector<TextLine> rows;  // at least one
  std::vector<Glyph> glyphs;  // one per character of job.text
  float width = 0;   // widest row
  float height = 0;  // bottom of the last row
  // Set when this is an outline of a text (see `outline`): what shapes it again, while job and
  // glyphs are empty. Rows and sizes are those of the shaped text.
  std::shared_ptr<const TextSource> outlined;

  std::size_t char_count() const { return glyphs.size(); }
  // The row holding an offset; at a wrap boundary the earlier row wins.
  std::size_t row_of(std::size_t offset) const;
  // x of the caret before `offset` within its row (row x not added).
  float x_in_row(std::size_t row, std::size_t offset) const;
  // The character boundary nearest to a point.
  std::size_t cursor_at(float x, float y) const;
  // Zero-width caret rectangle, full row height.
  Rect caret_rect(std::size_t offset) const;
};
using TextRef = std::shared_ptr<const Text>;

// Faces, metrics and shaping for one thread's font library.
class FontContext {
 public:
  explicit FontContext(plattform::text::FontLibrary& fonts);
  ~FontContext();
  FontContext(const FontContext&) = delete;
  FontContext& operator=(const FontContext&) = delete;

  plattform::text::FontLibrary& fonts() { return fonts_; }
  plattform::text::FaceId face(const std::string& family);
  // Ascent + descent + line gap of a family's face at a size.
  float row_height(const std::string& family, float size);
  // The advance of one character alone, as the text engine measures it.
  float advance(const std::string& family, float size, char32_t ch);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  plattform::text::FontLibrary& fonts_;
  std::unique_ptr<Impl> impl_;
};

TextRef lay_out(FontContext& fonts, TextJob job);

// The job of an outline, held compactly: the characters in UTF-8 and the sections, whose
// formats are shared with equal ones.
struct TextSource {
  struct Part {
    std::uint32_t start = 0, end = 0;
    float leading = 0;
    std::shared_ptr<const TextFormat> format;
  };
  std::string chars;
  std::vector<Part> sections;
  float wrap_width = 1e9f;
  HAlign align = HAlign::Left;
  bool justify = false;
  float first_row_min_height = 0;
};

// Equal formats given out once, while outlines are made.
class FormatPool {
 public:
  std::shared_ptr<const TextFormat> get(const TextFormat& f);
  std::size_t size() const { return formats_.size(); }

 private:
  std::unordered_multimap<std::size_t, std::shared_ptr<const TextFormat>> formats_;
};

// A laid-out text without its glyphs: the rows and sizes that page flow and row queries read,
// and its job with the characters held in UTF-8. Null when the text holds a value beyond
// U+10FFFF.
TextRef outline(const Text& t, FormatPool& formats);
// An outline shaped again: the glyphs of the text it was made from, and its rows as they were.
// A text that is no outline is returned as it is.
TextRef reshape(FontContext& fonts, const TextRef& t);

}  // namespace penmoro::layout
