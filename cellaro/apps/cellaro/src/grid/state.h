// What the sheet grid keeps between frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>

#include "cellaro/doc/doc.h"
#include "plattform/gui/basics.h"

namespace grid {

// The pointer drag in progress.
struct GridDrag {
  enum Kind : std::uint32_t {
    None = 0,
    Cells = 1,        // row, col: where the press happened
    Columns = 2,
    Rows = 3,
    Point = 4,        // row, col: first corner of the pointed reference
    Fill = 5,         // row, col: target under the pointer
    ColumnWidth = 6,  // index: the column
    RowHeight = 7,    // index: the row
    MoveChart = 8,    // index: the chart; grab: pointer minus the chart's top-left
    SizeChart = 9,    // index: the chart
    HScrollbar = 10,  // grab.x: pointer minus thumb start
    VScrollbar = 11,  // grab.y: pointer minus thumb start
  };
  Kind kind = None;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  std::size_t index = 0;
  plattform::gui::Vec2 grab{0, 0};
};

struct State {
  // Taken when a resize or chart drag starts; the whole drag becomes one undo step.
  std::optional<cellaro::doc::UndoEntry> snapshot{};
  GridDrag drag{};
  std::map<std::size_t, plattform::gui::Vec2> scroll{};  // per sheet index, screen points
  double scrolled_at = -1e9;  // input time of the last wheel or scrollbar scroll
  bool reveal = false;        // scroll the active cell into view on the next frame
  bool reveal_object = false; // scroll the picked chart into view on the next frame
};

}  // namespace grid
