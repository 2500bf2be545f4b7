// Pointer input of the canvas view without the toolkit: the view reads the pointer, these
// functions select cells, move and resize tables, charts and text boxes, and settle each
// gesture as one undo step. Tests drive them with scripted pointers.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "canvas/layout.h"
#include "kern/addr.h"
#include "kern/model.h"
#include "plattform/gui/basics.h"

namespace app {
struct App;
}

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
  std::vector<kern::Table> tables;
  std::vector<Placed> placed;  // tables first, in table order
};
Page page_of(const kern::Sheet& sheet, float width);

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
std::optional<std::size_t> active_table(const app::App& app, const Page& page);

// The topmost item whose frame, grown by the hit margin, holds the point.
std::optional<std::size_t> hit(const Page& page, Vec2 origin, float zoom, Vec2 point);

// The grab areas of the active table's handles around its cells on screen.
Rect move_handle(const Rect& cells);
Rect size_handle(const Rect& cells);

// The cell of a table under a screen point, kept inside the table.
kern::Pos cell_at(const kern::Sheet& sheet, const kern::Table& table, const Rect& cells, float zoom, Vec2 point);

// The pointer shape over the page.
Shape shape(const app::App& app, const Page& page, Vec2 origin, float zoom, Vec2 point);

// One frame of pointer input: press, drag, release and clicks, in that order. `page` is
// the layout the frame started with.
Effects input(app::App& app, const Page& page, Vec2 origin, float zoom, const Pointer& pointer);

// Ends a gesture: one undo step when the sheet's tables, charts or text boxes changed.
void release(app::App& app);

// Starts editing a text box in place (from a double click).
void edit_text(app::App& app, std::size_t index);
// Ends the in-place edit: one undo step when the text boxes changed.
void end_text_edit(app::App& app);

}  // namespace canvas
