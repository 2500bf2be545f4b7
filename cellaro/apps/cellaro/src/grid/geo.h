// Where rows, columns and cells of the shown sheet lie on screen in one frame, with frozen
// panes and scrolling, and which cell lies under a point. A right-to-left sheet is the same
// layout mirrored about the grid area: column A and the row numbers at the right.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cellaro/kern/addr.h"
#include "cellaro/kern/model.h"
#include "plattform/gui/basics.h"

namespace grid {

using plattform::gui::Rect;
using plattform::gui::Vec2;

inline constexpr float ROW_HEADER = 44;  // width of the row-number column
inline constexpr float COL_HEADER = 22;  // height of the column-letter row

// Visible indices of one axis: the frozen part (absent without frozen lines) and the
// scrolled part, which is empty when first > last.
struct Span {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  bool empty() const { return first > last; }
};
struct Spans {
  std::optional<Span> frozen_rows, frozen_cols;
  Span rows, cols;
};

struct Geo {
  cellaro::kern::Sheet sheet;
  Rect rect;            // the cells area: grid area without the headers
  Vec2 scroll{0, 0};    // of the scrolled pane, screen points; along the columns' own direction
  float zoom = 1;
  Vec2 frozen{0, 0};    // screen width of the frozen columns, height of the frozen rows
  bool rtl = false;     // the sheet runs right to left: every x below is mirrored

  // Builds the geometry; `area` is the whole grid area with its headers.
  static Geo make(cellaro::kern::Sheet sheet, Rect area, Vec2 scroll, float zoom);

  // The same frame laid out left to right, of which this one is the mirror image; itself
  // for a left-to-right sheet. Pointer logic works there on flipped points.
  Geo unmirrored() const;
  // A screen x, or a rectangle, in the other of the two images (no change left to right).
  float flip(float px) const { return rtl ? axis_ - px : px; }
  Rect flip(Rect r) const { return rtl ? Rect{{axis_ - r.max.x, r.min.y}, {axis_ - r.min.x, r.max.y}} : r; }
  // The cells area of the unmirrored image.
  Rect unmirrored_rect() const { return flip(rect); }

  // Unscaled distance from the sheet's start to column or row n.
  float col_offset(std::uint32_t n) const;
  float row_offset(std::uint32_t n) const;

  // The left edge of a column on screen (its far edge on a right-to-left sheet), the top
  // edge of a row.
  float x(std::uint32_t col) const;
  float y(std::uint32_t row) const;
  // The right edge of a column on screen, the bottom edge of a row. For the last frozen line
  // the far edge is the frozen pane's edge, not where the next (scrolled) line starts.
  float right(std::uint32_t col) const;
  float bottom(std::uint32_t row) const;
  Rect cell(std::uint32_t row, std::uint32_t col) const;
  // An area inside one pane. One that crosses the freeze line has a corner in each pane and
  // no single rectangle once the sheet scrolls: draw it through pieces().
  Rect area(const cellaro::kern::Area& a) const;

  // One pane's share of an area: the area in that pane's coordinates (it may reach past the
  // pane) and the pane itself, to clip the drawing to.
  struct Piece {
    Rect rect;
    Rect pane;
    bool frozen_rows = false, frozen_cols = false;  // which pane
  };
  // The pieces of every pane the area reaches: frozen rows and columns first, the scrolled
  // pane last. Panes the window leaves no room for are left out.
  std::vector<Piece> pieces(const cellaro::kern::Area& a) const;
  // The area in the coordinates of the pane of frozen (true) or scrolled rows and columns.
  Rect in_pane(const cellaro::kern::Area& a, bool frozen_rows, bool frozen_cols) const;
  // The screen rectangle of that pane, inside the cells area.
  Rect pane(bool frozen_rows, bool frozen_cols) const;
  std::uint32_t col_at(float px) const;
  std::uint32_t row_at(float py) const;
  cellaro::kern::Pos pos_at(Vec2 p) const { return {row_at(p.y), col_at(p.x)}; }
  Spans spans() const;

  // The column or row a header drag starting at this coordinate would resize.
  std::optional<std::uint32_t> col_edge(float px) const;
  std::optional<std::uint32_t> row_edge(float py) const;
  // The merged area holding the cell, else the cell itself.
  Rect merged(std::uint32_t row, std::uint32_t col) const;

  // Remembers the offsets of the visible lines so that painting asks the size maps once per
  // line and frame. Call again after scrolling.
  void remember();

 private:
  // The unmirrored image: x positions as drawn left to right.
  float start_x(std::uint32_t col) const;
  float end_x(std::uint32_t col) const;
  Rect unmirrored_area(const cellaro::kern::Area& a) const;
  std::uint32_t unmirrored_col_at(float px) const;
  float axis_ = 0;  // left plus right edge of the grid area: the mirror's axis times two
  struct Run {
    std::uint32_t first = 0;
    std::vector<float> offsets;  // of first, first + 1, ...
    const float* find(std::uint32_t n) const {
      return n >= first && n - first < offsets.size() ? &offsets[n - first] : nullptr;
    }
  };
  std::uint64_t unscaled_col(float px) const;
  std::uint64_t unscaled_row(float py) const;
  Run runs_[4];  // frozen columns, scrolled columns, frozen rows, scrolled rows
};

// The screen rectangle of a chart of the sheet: 4 points (scaled) inside its anchor cell.
Rect chart_rect(const Geo& geo, const cellaro::kern::Chart& chart);

// Whether two rectangles share a point, edges included.
inline bool touches(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}
inline bool holds(const Rect& r, Vec2 p) {
  return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
}

}  // namespace grid
