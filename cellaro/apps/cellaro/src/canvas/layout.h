// The sheet as a page: blocks of filled cells become tables, and tables, charts and text
// boxes are laid out one below the other. Pure functions of the sheet, in canvas points at
// zoom 1 with (0, 0) the page's top-left corner; the views call them again every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "cellaro/kern/addr.h"
#include "cellaro/kern/model.h"
#include "plattform/gui/basics.h"

namespace canvas {

using Rect = plattform::gui::Rect;

// Page constants, canvas points.
inline constexpr float COL_WIDTH = 84;
inline constexpr float ROW_HEIGHT = 22;
inline constexpr float LEFT = 48;       // left edge of placed items
inline constexpr float TOP = 48;        // top of the first placed item
inline constexpr float GAP = 44;        // between items, below and beside
inline constexpr float CAPTION = 34;    // caption band of a table with title
inline constexpr float BAND = 16;       // the same band without title
inline constexpr float MARGIN = 24;     // kept free right of charts beside a table
inline constexpr float LINE_HEIGHT = 1.6f;  // text box line, times its font size

enum class Kind : std::uint8_t { Table, Chart, Text };

// One laid-out item. For a table `index` counts in the table list handed to layout(),
// `rect` includes the caption band and `body` holds the cells; for charts and text boxes
// `index` counts in the sheet's lists and body equals rect.
struct Placed {
  Kind kind = Kind::Table;
  std::size_t index = 0;
  Rect rect{};
  Rect body{};
};

// A run of consecutive numbers, bounds inclusive.
struct Run {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  friend bool operator==(const Run&, const Run&) = default;
};

// The runs of consecutive values, ascending (values are sorted and deduplicated in place).
std::vector<Run> runs(std::vector<std::uint32_t> values);

// The blocks of filled cells: band by band from the top, left to right within a band.
std::vector<cellaro::kern::Area> blocks(const cellaro::kern::Sheet& sheet);

// The sheet's own tables, then one table for every block that no own table overlaps.
std::vector<cellaro::kern::Table> tables(const cellaro::kern::Sheet& sheet);

// Tables, then charts beside tables, then the other charts, then the text boxes. `width`
// is the visible page width in canvas points and may be +infinity.
std::vector<Placed> layout(const cellaro::kern::Sheet& sheet, std::span<const cellaro::kern::Table> tables, float width);

// The lowest edge of the layout at a page width (+infinity: one row); 48 for an empty page.
float bottom(const cellaro::kern::Sheet& sheet, float width = std::numeric_limits<float>::infinity());

// The first block holding the cell.
std::optional<cellaro::kern::Area> block_at(const cellaro::kern::Sheet& sheet, std::uint32_t row, std::uint32_t col);

// The screen rectangle of a cell of a table whose first cell (top, left) sits at (x, y); the
// top-left cell of a merge gives the whole merge.
Rect cell_rect(const cellaro::kern::Sheet& sheet, std::uint32_t top, std::uint32_t left, std::uint32_t row,
               std::uint32_t col, float x, float y, float zoom);

// The number of lines a text box reserves: a final line break opens no line; at least 1.
std::size_t text_lines(std::string_view text);

// The toolkit's rectangles have no comparison of their own.
inline bool same(const Rect& a, const Rect& b) {
  return a.min.x == b.min.x && a.min.y == b.min.y && a.max.x == b.max.x && a.max.y == b.max.y;
}

// Rows and columns both intersect, bounds inclusive.
bool overlaps(const cellaro::kern::Area& a, const cellaro::kern::Area& b);

// Offsets of a column or row edge from the sheet's first column or row, hidden ones taking
// no room.
float col_start(const cellaro::kern::Sheet& sheet, std::uint32_t col);
float row_start(const cellaro::kern::Sheet& sheet, std::uint32_t row);

}  // namespace canvas
