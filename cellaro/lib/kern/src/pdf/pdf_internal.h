// What the parts of the PDF writer share: the number and text formatters, the page canvas,
// the page grid with its cell layout, and the chart drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/pdf.h"

namespace cellaro::kern::pdf {

// ---- Sizes from files -------------------------------------------------------------------

// Largest length taken from a file (column width, row height, chart side), in points.
inline constexpr float MAX_LENGTH = 14'400;  // 200 inches
// A stored length made safe: not finite gives the default, below 0 gives 0.
float sane(float x, float fallback) noexcept;

// ---- Formatters -------------------------------------------------------------------------

void put_f(std::string& out, float x);  // length: hundredths, trailing zeros dropped
void put_c(std::string& out, Rgb c);    // colour: "0.431 0.431 0.451"
void put_text(std::string& out, std::string_view text);  // escaped WinAnsi bytes
// "(..) Tj" or "[..] TJ"; `more` when the line goes on after this piece.
void put_show(std::string& out, std::string_view text, bool more = false);

// ---- Canvas -----------------------------------------------------------------------------

// A rectangle in page points, y downward: x, y its top-left corner.
struct R {
  float x = 0, y = 0, w = 0, h = 0;
};

inline constexpr Rgb GREY{110, 110, 115};
inline constexpr Rgb LIGHT{241, 241, 243};
inline constexpr Rgb LINE{218, 218, 223};
inline constexpr Rgb GRIDLINE{199, 199, 204};
inline constexpr Rgb BLACK{0, 0, 0};
inline constexpr Rgb WHITE{255, 255, 255};

// A page's content stream. Every method takes downward y and writes upward y (h − y);
// every operator line ends with a line feed.
struct FontUse;

struct Canvas {
  std::string out;
  float h = 0;  // page height
  FontUse* fonts = nullptr;  // collects the embedded glyphs the file needs

  // Text with its baseline at y; font 1 to 4. Characters WinAnsi lacks are set in an
  // embedded face (/F5 and up).
  void text(int font, float size, Rgb c, float x, float y, std::string_view s);
  void fill(Rgb c, const R& r);
  // Dash "" for solid.
  void line(Rgb c, float width, std::string_view dash, float x1, float y1, float x2, float y2);
  void clip(const R& r);
  void unclip() { out += "Q\n"; }
  void boxes(std::span<const R> rs, Rgb c, float width);
  // A filled wedge (or full circle) around (cx, cy); angles clockwise from the x axis.
  void wedge(float cx, float cy, Rgb c, float r, float a0, float a1);
  // Path pieces, collected into `path` (no line feed) and then written as one operator.
  void move(std::string& path, float x, float y) const;
  void point(std::string& path, float x, float y, bool first) const;
  void fill_path(Rgb c, std::string_view path);
  void stroke_polyline(Rgb c, std::string_view path);
  void fill_down(Rgb c, std::string_view path, float last_x, float base_y, float first_x);
};

// ---- The grid of one page ---------------------------------------------------------------

struct Band {
  std::uint32_t index = 0;
  float at = 0;    // x or y
  float size = 0;  // width or height
};

// One cell's laid-out text.
struct Laid {
  struct Line {
    float x = 0, y = 0, w = 0;
    std::string text;
  };
  std::vector<Line> lines;
  int font = 0;  // 0 regular, 1 bold, 2 italic, 3 bold italic
  R box{};
  bool clip = false;
  float size = 12;
  bool underline = false;
  bool strike = false;
  Rgb color{};
  std::size_t spread = 0;  // page columns the text overflowed into
};

struct Grid {
  const Workbook* wb = nullptr;
  const Calc* calc = nullptr;
  std::size_t sheet_index = 0;
  const Sheet* sheet = nullptr;  // null when the index names no sheet
  float scale = 1;
  bool gridlines = false;
  std::vector<Band> cols;  // in page order, which is increasing index
  std::vector<Band> rows;
  // Per page cell (row position × column count + column position): the index of the
  // merged area that holds it, or −1.
  std::vector<std::int32_t> merged;

  static Grid build(const Workbook& wb, const Calc& calc, const PageFrame& frame,
                    const GridPage& page, bool gridlines);

  // Positions of an index among the page's columns or rows.
  std::optional<std::size_t> col_at(std::uint32_t col) const;
  std::optional<std::size_t> row_at(std::uint32_t row) const;
  std::int32_t merge_of(std::size_t ri, std::size_t ci) const {
    return merged.empty() ? -1 : merged[ri * cols.size() + ci];
  }

  struct Span {
    std::uint32_t row = 0, col = 0;
    std::size_t ri = 0, ci = 0;  // their positions on the page
    std::size_t ri1 = 0, ci1 = 0;  // positions of the last page row and column inside
    R rect{};
  };
  std::optional<Span> span(const Area& a) const;

  // Lays out one cell's value in its box (ci: the column's page position).
  Laid layout(std::uint32_t row, std::size_t ci, R box, bool is_merged, const Value& value,
              const Overlay& overlay) const;

  struct Heading {
    R r{};
    std::string text;
  };
  std::vector<Heading> headings(const PageFrame& frame, const GridPage& page) const;
};

// The size a style asks for, made safe (1 to 409 points; 12 without one).
float font_size(const Style& st) noexcept;

// Draws a grid page (the part inside the page frame).
void draw_grid(Canvas& cv, const Workbook& wb, const Calc& calc, const PageFrame& frame,
               bool gridlines, const GridPage& page, const OverlaySource& overlays);

// Draws a chart page's charts.
void draw_charts(Canvas& cv, const Workbook& wb, const Calc& calc, const PageFrame& frame,
                 const ChartPage& page);

// A chart's box on the page, before the fit: its stored size made safe, at least 120 × 90.
std::pair<float, float> chart_size(const Chart& c) noexcept;
// The fit of a box into the content box (at most 1).
float chart_fit(const PageFrame& frame, float w, float h) noexcept;

// Colour channels moved toward white: 255 − (255 − c) × k, rounded, held in 0 … 255.
Rgb lighter(Rgb c, float k) noexcept;

}  // namespace cellaro::kern::pdf
