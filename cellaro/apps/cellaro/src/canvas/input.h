// Pointer input of the canvas view without the toolkit: the view reads the pointer, and the
// window's gestures (app/canvas_input.cpp) select cells, move and resize tables, charts and
// text boxes with what is here. Tests drive them with scripted pointers.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "canvas/layout.h"
#include "canvas/state.h"
#include "cellaro/doc/doc.h"
#include "cellaro/kern/addr.h"
#include "cellaro/kern/model.h"
#include "plattform/gui/basics.h"

namespace canvas {

using Vec2 = plattform::gui::Vec2;

// Screen sizes that do not follow the zoom.
inline constexpr float HIT_MARGIN = 4;     // items react this far outside their frame
inline constexpr float CORNER = 14;        // a chart's resize corner
inline constexpr float MIN_POS = 8;        // moved items stay this far from the page's edges
inline constexpr float MIN_CHART_W = 180;  // canvas points
inline constexpr float MIN_CHART_H = 130;

// The tables of the shown sheet and their layout, for one frame.
struct Page {
  std::vector<cellaro::kern::Table> tables;
  std::vector<Placed> placed;  // tables first, in table order
};
Page page_of(const cellaro::kern::Sheet& sheet, float width);

// The pointer as one frame of the view sees it.
struct Pointer {
  Vec2 pos{};
  bool hovered = false;       // over the visible part of the page
  bool pressed = false;       // primary button went down this frame
  bool held = false;          // primary button is down
  bool shift = false;
  bool double_click = false;  // primary double click this frame
  bool secondary = false;     // secondary click or long touch this frame
};

enum class Shape { Arrow, Move, Resize, Grab, Cell };

// What the view does on the toolkit's side after the input step.
struct Effects {
  bool release_focus = false;  // a text field must give up the keyboard
};

// The laid-out table holding the cursor, unless an object is picked or the selection is
// hidden. Tables lead the layout, so the index is also the table's place in `placed`.
std::optional<std::size_t> active_table(const cellaro::doc::Doc& doc, const State& state, const Page& page);
// The laid-out place of table t, if it is laid out as a table.
const Placed* table_item(const Page& page, std::size_t t);

// The topmost item whose frame, grown by the hit margin, holds the point.
std::optional<std::size_t> hit(const Page& page, Vec2 origin, float zoom, Vec2 point);

// The grab areas of the active table's handles around its cells on screen.
Rect move_handle(const Rect& cells);
Rect size_handle(const Rect& cells);

// The cell of a table under a screen point, kept inside the table.
cellaro::kern::Pos cell_at(const cellaro::kern::Sheet& sheet, const cellaro::kern::Table& table, const Rect& cells, float zoom, Vec2 point);

// The pointer shape over the page.
Shape shape(const cellaro::doc::Doc& doc, const State& state, const Page& page, Vec2 origin, float zoom, Vec2 point);

}  // namespace canvas
