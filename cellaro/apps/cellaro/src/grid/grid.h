// The sheet grid: the central area when the sheet is shown as rows and columns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cellui/cellui.h"
#include "cellaro/doc/doc.h"
#include "editor/editor.h"
#include "grid/geo.h"
#include "grid/state.h"
#include "cellaro/kern/addr.h"
#include "cellaro/kern/edit.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "theme/theme.h"

namespace grid {

// What the grid shows besides its own state.
struct Shown {
  const cellaro::doc::Doc& doc;
  theme::Look look = theme::Look::System;
  float zoom = 1.0f;
  bool show_formulas = false;
  const cellaro::kern::edit::Clip* cut = nullptr;  // cells of the shown sheet cut and waiting for a paste
  const std::optional<editor::Edit>& edit;  // the window's open cell edit
};

// What the pointer asked of the grid in a frame; the window does these in order.
namespace ask {
struct Run { std::string_view id; };  // a command
struct Zoom { float zoom = 1.0f; };    // a pinch
struct Point { cellaro::kern::Area area; };     // a reference into the edited formula
struct Commit {};                      // the open edit goes into its cell
// A new selection. `keep` takes the present anchor (or its row or column) when the request
// is carried out; `unless_editing` skips it while an edit stays open (a refused commit).
struct Select {
  enum class Keep : std::uint8_t { None, Anchor, AnchorRow, AnchorCol };
  cellaro::kern::Pos anchor, cursor;
  Keep keep = Keep::None;
  bool unless_editing = false;
  bool release_focus = false;  // text fields let go of the keyboard
};
struct Cursor { cellaro::kern::Pos at; bool plain = false; };  // the selection's moving end; plain: no object picked
struct PickChart { std::size_t index = 0; };
// Live edits of a drag, straight into the shown sheet; the undo step comes with Checkpoint.
struct Widths { std::uint32_t c0 = 0, c1 = 0; float width = 0; };
struct Height { std::uint32_t row = 0; float height = 0; };
struct ChartAnchor { std::size_t index = 0; cellaro::kern::Pos at; };
struct ChartSize { std::size_t index = 0; cellaro::kern::Point size; };
struct Checkpoint { cellaro::doc::UndoEntry before; };
struct Fill { cellaro::kern::Area source, dest; };  // one undo step
struct Autofit { std::uint32_t col = 0; };
struct StartEdit {};
}  // namespace ask
using Ask = std::variant<ask::Run, ask::Zoom, ask::Point, ask::Commit, ask::Select, ask::Cursor, ask::PickChart,
                         ask::Widths, ask::Height, ask::ChartAnchor, ask::ChartSize, ask::Checkpoint, ask::Fill,
                         ask::Autofit, ask::StartEdit>;

// ---- Layout and scrolling ----

// The geometry of this frame for the shown sheet in the grid area, at the app's zoom and
// the sheet's stored scroll offset.
Geo geometry(const cellaro::doc::Doc& d, const State& grid, float zoom, Rect area);

// Width and height of the scrollable content: a margin of columns and rows past the used
// area or the cursor, whichever lies further.
Vec2 content(const Geo& geo, cellaro::kern::Pos cursor);

struct Bar {
  Rect track;
  bool vertical = false;
  Rect thumb;
};
// At most two bars, the vertical one first; a bar only where the content is larger.
std::vector<Bar> scrollbars(Rect cells, float frozen_w, float frozen_h, float content_w, float content_h,
                            float view_w, float view_h, float scroll_x, float scroll_y);

// Scrolls the cursor cell into view (not along an axis where it is frozen).
Vec2 revealed(const Geo& geo, cellaro::kern::Pos cursor);
// Scrolls a chart into view: whole where it fits, else its top-left corner (not along an
// axis where its anchor is frozen).
Vec2 revealed(const Geo& geo, const cellaro::kern::Chart& chart);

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
  std::vector<Ask> asked{};
};

// The input step of one frame: selection, pointing, resizing, filling, chart drags,
// scrollbar drags, double and secondary clicks. `area` is the whole grid area. The scroll
// offset it changes is stored in the grid state.
Reaction input(const Shown& shown, State& st, Geo& geo, Rect area, const Pointer& p);

// One frame of the grid in two steps, so that the window does what the pointer asked
// before the sheet is painted: begin claims the area, scrolls and reads the pointer; paint
// draws the sheet with the popups and the in-cell editor over it.
struct Begun {
  bool drawn = false;  // false: the area is empty, nothing more to do
  Geo geo{};
  Pointer pointer{};
  std::vector<Ask> asked{};
};
Begun begin(plattform::gui::Context& ctx, const Shown& shown, State& st, Rect area);
// What the cell popups and the in-cell editor reported while the grid was painted.
struct Painted {
  cellui::Asked popups{};
  editor::Asked editor{};
};
Painted paint(plattform::gui::Context& ctx, const Shown& shown, State& st, std::optional<editor::Edit>& edit,
              std::optional<cellui::Popup>& popup, const Begun& begun, Rect area);

// Where a fill-handle drag from the source to the target cell fills: the rows or the
// columns beyond the source, whichever reach further; rows on ties.
cellaro::kern::Area fill_destination(cellaro::kern::Area source, cellaro::kern::Pos target);

// ---- References of the formula being edited, autofit ----

struct RefMark {
  std::optional<std::string> sheet;
  cellaro::kern::Pos first, second;
  cellaro::kern::Area area() const;
};
// The references of a formula text (with or without "="), repaired when unfinished.
std::vector<RefMark> formula_refs(std::string_view text);
// The colour of the i-th reference.
plattform::gui::Color ref_color(std::size_t i);

// The width that fits a column of the shown sheet to its widest shown text: the text plus a
// margin, within 24 to 600 points.
float fit_width(const cellaro::doc::Doc& d, std::uint32_t col);

}  // namespace grid
