// The sheet grid: the central area when the sheet is shown as rows and columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/doc.h"
#include "grid/geo.h"
#include "grid/state.h"
#include "kern/addr.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}  // namespace app

namespace grid {

void show(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect area);

// ---- Layout and scrolling ----

// The geometry of this frame for the shown sheet in the grid area, at the app's zoom and
// the sheet's stored scroll offset.
Geo geometry(const doc::Doc& d, const State& grid, float zoom, Rect area);

// Width and height of the scrollable content: a margin of columns and rows past the used
// area or the cursor, whichever lies further.
Vec2 content(const Geo& geo, kern::Pos cursor);

struct Bar {
  Rect track;
  bool vertical = false;
  Rect thumb;
};
// At most two bars, the vertical one first; a bar only where the content is larger.
std::vector<Bar> scrollbars(Rect cells, float frozen_w, float frozen_h, float content_w, float content_h,
                            float view_w, float view_h, float scroll_x, float scroll_y);

// Scrolls the cursor cell into view (not along an axis where it is frozen).
Vec2 revealed(const Geo& geo, kern::Pos cursor);

// ---- Pointer input ----

// What the toolkit reported about the pointer in this frame.
struct Pointer {
  std::optional<Vec2> pos;
  bool pressed = false;         // primary button went down in this frame
  bool down = false;            // primary button is down
  bool shift = false;
  bool hovered = false;         // over the grid and not covered by another layer
  bool double_clicked = false;  // primary double click on the grid
  bool secondary = false;       // secondary click or long touch on the grid
  double time = 0;              // input time in seconds
};

enum class Cursor : std::uint8_t { Default, Cell, ResizeColumn, ResizeRow, Crosshair, Grab };

struct Reaction {
  Cursor cursor = Cursor::Default;
  bool repaint = false;  // keep frames coming (automatic scrolling)
};

// The input step of one frame: selection, pointing, resizing, filling, chart drags,
// scrollbar drags, double and secondary clicks. `area` is the whole grid area. The scroll
// offset it changes is stored in the grid state.
Reaction input(app::App& app, plattform::gui::Context& ctx, Geo& geo, Rect area, const Pointer& p);

// Where a fill-handle drag from the source to the target cell fills: the rows or the
// columns beyond the source, whichever reach further; rows on ties.
kern::Area fill_destination(kern::Area source, kern::Pos target);

// ---- References of the formula being edited, autofit ----

struct RefMark {
  std::optional<std::string> sheet;
  kern::Pos first, second;
  kern::Area area() const;
};
// The references of a formula text (with or without "="), repaired when unfinished.
std::vector<RefMark> formula_refs(std::string_view text);
// The colour of the i-th reference.
plattform::gui::Color ref_color(std::size_t i);

// The width that fits a column of the shown sheet to its widest shown text: the text plus a
// margin, within 24 to 600 points.
float fit_width(const doc::Doc& d, std::uint32_t col);

}  // namespace grid
