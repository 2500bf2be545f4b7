// What the canvas and presentation views keep between frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "cellaro/doc/doc.h"
#include "cellaro/kern/addr.h"
#include "plattform/gui/basics.h"

namespace canvas {

// The pointer gesture in progress; one at a time.
namespace drag {
struct None {
  friend bool operator==(const None&, const None&) = default;
};
struct Cells {  // selecting cells of one laid-out table
  std::size_t table = 0;
  friend bool operator==(const Cells&, const Cells&) = default;
};
struct Point {  // pointing at cells for the formula being typed
  cellaro::kern::Pos start{};
  friend bool operator==(const Point&, const Point&) = default;
};
struct MoveTable {
  std::size_t table = 0;
  plattform::gui::Vec2 offset{};  // pointer minus the frame's top-left, screen points
  friend bool operator==(const MoveTable& a, const MoveTable& b) {
    return a.table == b.table && a.offset.x == b.offset.x && a.offset.y == b.offset.y;
  }
};
struct SizeTable {
  std::size_t table = 0;
  friend bool operator==(const SizeTable&, const SizeTable&) = default;
};
struct MoveChart {
  std::size_t chart = 0;
  plattform::gui::Vec2 offset{};
  friend bool operator==(const MoveChart& a, const MoveChart& b) {
    return a.chart == b.chart && a.offset.x == b.offset.x && a.offset.y == b.offset.y;
  }
};
struct SizeChart {
  std::size_t chart = 0;
  friend bool operator==(const SizeChart&, const SizeChart&) = default;
};
struct MoveText {
  std::size_t text = 0;
  plattform::gui::Vec2 offset{};
  friend bool operator==(const MoveText& a, const MoveText& b) {
    return a.text == b.text && a.offset.x == b.offset.x && a.offset.y == b.offset.y;
  }
};
}  // namespace drag

using Drag = std::variant<drag::None, drag::Cells, drag::Point, drag::MoveTable, drag::SizeTable,
                          drag::MoveChart, drag::SizeChart, drag::MoveText>;

struct State {
  std::optional<std::size_t> editing{};          // text box edited in place
  std::optional<cellaro::doc::UndoEntry> snapshot{};      // taken when a gesture or text edit starts
  Drag drag{};
  std::pair<cellaro::kern::Pos, cellaro::kern::Pos> seen{};        // (anchor, cursor) of the previous frame
  bool hidden = false;                           // cell selection not shown
  plattform::gui::Vec2 origin{};                 // screen point of the page's (0, 0), last frame
  float width = 0;                               // page width of the last frame's layout
  std::optional<std::size_t> page{};             // shown page of the presentation
  bool reveal = false;                           // scroll the picked object into view
  bool reveal_cell = false;                      // scroll the active cell into view
};

}  // namespace canvas
