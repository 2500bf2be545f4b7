// Rich-text layout: a job of styled sections is shaped (HarfBuzz), broken into rows (UAX #14
// through ICU), aligned, and kept as a galley that answers hit tests, carets and selections.
// Every position is a character index (Unicode scalar values), never a byte offset.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "plattform/text/font.h"

namespace plattform::text {

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

// All lengths are in layout units: whatever unit `size` is given in (points for documents,
// pixels for interface text). Drawing scales the whole galley.
struct TextFormat {
  std::string family = "DejaVu Sans";
  float size = 14;
  int weight = 400;
  bool italic = false;
  Color color{0, 0, 0, 255};
  Color background{0, 0, 0, 0};  // highlight; fully transparent means none
  bool underline = false;
  bool strikethrough = false;
  float letter_spacing = 0;  // added after every character
  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

enum class Align : uint8_t { left, center, right, justify };

struct Section {
  uint32_t start = 0;  // characters
  uint32_t end = 0;
  uint32_t format = 0;  // index into LayoutJob::formats
  friend bool operator==(const Section&, const Section&) = default;
};

struct LayoutJob {
  std::string text;  // UTF-8; invalid bytes count as one U+FFFD character each
  std::vector<TextFormat> formats;
  std::vector<Section> sections;  // cover the text in order; gaps take the last format
  float wrap_width = std::numeric_limits<float>::infinity();
  Align align = Align::left;
  float line_spacing = 1.0f;  // factor on the natural row height
  float tab_width = 0;        // distance between tab stops; 0 means four spaces

  void append(std::string_view utf8, const TextFormat& format);
  static LayoutJob simple(std::string_view utf8, TextFormat format,
                          float wrap_width = std::numeric_limits<float>::infinity());
  friend bool operator==(const LayoutJob&, const LayoutJob&) = default;
};

struct Glyph {
  uint32_t id = 0;  // glyph index in the run's face
  float x = 0;      // pen position on the baseline, galley coordinates
  float y = 0;
  uint32_t char_index = 0;
};

// Consecutive glyphs of one face, size and colour.
struct GlyphRun {
  FaceId face = 0;
  float size = 0;
  Color color;
  uint32_t first_glyph = 0;
  uint32_t glyph_count = 0;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Decoration {
  enum class Kind : uint8_t { highlight, underline, strikethrough };
  Kind kind;
  Rect rect;
  Color color;
};

struct Row {
  uint32_t start = 0;  // first character
  uint32_t end = 0;    // one past the last, including a closing line break
  bool hard_break = false;  // ends with a line break character
  float top = 0;
  float height = 0;
  float baseline = 0;  // absolute y
  float ascent = 0;
  float descent = 0;
  float left = 0;   // x of the first character after alignment
  float width = 0;  // of the visible text, trailing spaces left out
};

// A caret position. At a soft wrap the same index is both the end of one row and the start
// of the next; `at_row_end` picks the former.
struct Cursor {
  uint32_t index = 0;
  bool at_row_end = false;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};

class Galley {
 public:
  std::vector<Row> rows;
  std::vector<Glyph> glyphs;
  std::vector<GlyphRun> runs;
  std::vector<Decoration> decorations;
  std::vector<float> caret_x;  // x before each character in its row; size char_count + 1
  std::vector<float> row_end_x;  // x after the last visible character of each row
  uint32_t char_count = 0;
  float width = 0;   // widest row
  float height = 0;  // bottom of the last row

  size_t row_of(Cursor c) const;
  Cursor hit_test(float x, float y) const;  // nearest caret position
  Rect caret_rect(Cursor c) const;          // zero width; height of the row
  std::vector<Rect> selection_rects(uint32_t from, uint32_t to) const;  // one per row touched

  // Caret movement helpers for editors.
  Cursor row_start(Cursor c) const;
  Cursor row_end(Cursor c) const;
  Cursor vertical(Cursor c, int rows, float preferred_x) const;

  std::vector<uint8_t> cursor_stops;  // 1 where a caret may stand (grapheme starts); char_count + 1
  std::vector<float> newline_width;   // per row: selection marker width shown for a line break
  bool is_cursor_stop(uint32_t index) const {
    return index >= cursor_stops.size() || cursor_stops[index];
  }
};

std::shared_ptr<const Galley> layout(FontLibrary& fonts, const LayoutJob& job);
// The working memory the calling thread's layouts keep between calls, in bytes: small after
// any layout, however long its text (test hook).
size_t layout_scratch_bytes();

// Galleys of unchanged jobs come back without shaping again. Entries not asked for during two
// calls of end_frame() are dropped.
class LayoutCache {
 public:
  explicit LayoutCache(FontLibrary& fonts) : fonts_(fonts) {}
  std::shared_ptr<const Galley> get(const LayoutJob& job);
  void end_frame();
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    LayoutJob job;
    std::shared_ptr<const Galley> galley;
    uint64_t last_used = 0;
  };
  FontLibrary& fonts_;
  std::unordered_multimap<uint64_t, Entry> entries_;
  uint64_t generation_ = 0;
};

uint64_t hash_of(const LayoutJob& job);

}  // namespace plattform::text
