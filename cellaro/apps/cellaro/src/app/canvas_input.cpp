// What the pointer does on the canvas: selecting cells, moving and resizing tables, charts
// and text boxes, each gesture one undo step, and text boxes edited in place.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "app/app.h"
#include "cellaro/doc/changes.h"
#include "canvas/canvas.h"
#include "canvas/draw.h"
#include "canvas/input.h"

namespace app {

namespace {

using namespace canvas;
using canvas::Vec2;

bool in_area(const cellaro::kern::Area& a, cellaro::kern::Pos p) {
  return a.r0 <= p.row && p.row <= a.r1 && a.c0 <= p.col && p.col <= a.c1;
}

bool covers(const canvas::Rect& r, Vec2 p) { return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y; }

cellaro::kern::Area spanned(cellaro::kern::Pos a, cellaro::kern::Pos b) {
  return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col)};
}

// A position on the page from a pointer position: never left of or above 8, whole points.
cellaro::kern::Point page_point(Vec2 pointer, Vec2 offset, Vec2 origin, float zoom) {
  auto coord = [&](float p, float off, float o) { return std::round(std::fmax(MIN_POS, (p - off - o) / zoom)); };
  return {coord(pointer.x, offset.x, origin.x), coord(pointer.y, offset.y, origin.y)};
}

Vec2 minus(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }

void take_snapshot(App& app) { app.canvas.snapshot = app.doc.snapshot(); }

// Settles the snapshot of a gesture: one undo step when `changed` says the sheet differs.
template <class Changed>
void settle(App& app, Changed&& changed) {
  if (!app.canvas.snapshot) return;
  cellaro::doc::UndoEntry snap = std::move(*app.canvas.snapshot);
  app.canvas.snapshot.reset();
  const std::size_t s = app.doc.sheet;
  if (s >= snap.book.sheets.size() || s >= app.doc.book.sheets.size() ||
      changed(snap.book.sheets[s], app.doc.book.sheets[s]))
    app.doc.checkpoint(std::move(snap));
}

void commit_open(App& app) {
  if (app.edit) app.commit(0, 0);
}


// The laid-out place of a chart in this frame's page.
const Placed* chart_item(const Page& page, std::size_t c) {
  for (const Placed& p : page.placed)
    if (p.kind == Kind::Chart && p.index == c) return &p;
  return nullptr;
}

void press(App& app, const Page& page, Vec2 origin, float zoom, const Pointer& ptr, Effects& fx) {
  if (app.canvas.editing) end_text_box_edit(app);
  const std::optional<std::size_t> active = active_table(app.doc, app.canvas, page);

  if (active) {
    const Rect cells = on_screen(page.placed[*active].body, origin, zoom);
    const bool on_move = covers(move_handle(cells), ptr.pos);
    const bool on_size = !on_move && covers(size_handle(cells), ptr.pos);
    if (on_move || on_size) {
      commit_open(app);
      take_snapshot(app);
      // A block becomes a real table when its handles are grabbed; the other blocks stay
      // what the view makes of the cells.
      std::size_t index = *active;
      if (index >= app.doc.current().tables.size() && index < page.tables.size())
        index = cellaro::doc::act::adopt_block(app.doc.book, app.doc.sheet, page.tables[index]);
      if (on_move)
        app.canvas.drag = drag::MoveTable{index, minus(ptr.pos, on_screen(page.placed[*active].rect, origin, zoom).min)};
      else
        app.canvas.drag = drag::SizeTable{index};
      return;
    }
  }

  const std::optional<std::size_t> h = hit(page, origin, zoom, ptr.pos);
  if (!h) {
    commit_open(app);
    app.doc.object = std::monostate{};
    app.canvas.hidden = true;
    app.canvas.drag = drag::None{};
    return;
  }
  const Placed& item = page.placed[*h];
  const Rect frame = on_screen(item.rect, origin, zoom);
  switch (item.kind) {
    case Kind::Chart: {
      commit_open(app);
      app.doc.object = cellaro::doc::PickChart{item.index};
      take_snapshot(app);
      const float dx = frame.max.x - ptr.pos.x, dy = frame.max.y - ptr.pos.y;
      if (std::hypot(dx, dy) < CORNER)
        app.canvas.drag = drag::SizeChart{item.index};
      else
        app.canvas.drag = drag::MoveChart{item.index, minus(ptr.pos, frame.min)};
      return;
    }
    case Kind::Text:
      commit_open(app);
      app.doc.object = cellaro::doc::PickTextBox{item.index};
      take_snapshot(app);
      app.canvas.drag = drag::MoveText{item.index, minus(ptr.pos, frame.min)};
      return;
    case Kind::Table:
      break;
  }

  const cellaro::kern::Table& table = page.tables[item.index];
  const Rect cells = on_screen(item.body, origin, zoom);
  if (!covers(cells, ptr.pos)) {
    // Caption or margin: the whole table.
    commit_open(app);
    app.doc.sel = {{table.area.r0, table.area.c0}, {table.area.r1, table.area.c1}};
    app.doc.object = std::monostate{};
    app.canvas.drag = drag::None{};
    return;
  }
  const cellaro::kern::Pos pos = cell_at(app.doc.current(), table, cells, zoom, ptr.pos);
  if (app.edit && app.edit->pointing()) {
    app.point_at(cellaro::kern::Area::cell(pos));
    app.canvas.drag = drag::Point{pos};
    return;
  }
  if (app.edit && app.edit->sheet == app.doc.sheet && app.edit->pos == pos) {
    app.canvas.drag = drag::Cells{item.index};
    return;
  }
  commit_open(app);
  if (app.edit) {  // the commit was refused
    app.canvas.drag = drag::Cells{item.index};
    return;
  }
  if (ptr.shift && active == item.index)
    app.doc.sel.cursor = pos;
  else
    app.doc.sel = {pos, pos};
  app.doc.object = std::monostate{};
  app.canvas.hidden = false;
  fx.release_focus = true;
  app.canvas.drag = drag::Cells{item.index};
}

void hold(App& app, const Page& page, Vec2 origin, float zoom, const Pointer& ptr) {
  cellaro::kern::Sheet& sheet = app.doc.current();
  std::visit(
      [&](const auto& d) {
        using D = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<D, drag::Cells>) {
          const Placed* item = table_item(page, d.table);
          if (item == nullptr) return;
          cellaro::kern::Pos pos = cell_at(sheet, page.tables[d.table], on_screen(item->body, origin, zoom), zoom, ptr.pos);
          if (!app.edit && !(pos == app.doc.sel.cursor)) {
            app.doc.sel.cursor = pos;
            app.doc.object = std::monostate{};
          }
        } else if constexpr (std::is_same_v<D, drag::Point>) {
          for (std::size_t t = 0; t < page.tables.size(); ++t) {
            if (!in_area(page.tables[t].area, d.start)) continue;
            const Placed* item = table_item(page, t);
            if (item == nullptr) return;
            cellaro::kern::Pos pos = cell_at(sheet, page.tables[t], on_screen(item->body, origin, zoom), zoom, ptr.pos);
            app.point_at(spanned(d.start, pos));
            return;
          }
        } else if constexpr (std::is_same_v<D, drag::MoveTable>) {
          if (d.table < sheet.tables.size()) sheet.tables[d.table].at = page_point(ptr.pos, d.offset, origin, zoom);
        } else if constexpr (std::is_same_v<D, drag::MoveChart>) {
          if (d.chart < sheet.charts.size()) sheet.charts[d.chart].at = page_point(ptr.pos, d.offset, origin, zoom);
        } else if constexpr (std::is_same_v<D, drag::MoveText>) {
          if (d.text < sheet.texts.size()) sheet.texts[d.text].at = page_point(ptr.pos, d.offset, origin, zoom);
        } else if constexpr (std::is_same_v<D, drag::SizeTable>) {
          const Placed* item = table_item(page, d.table);
          if (item == nullptr || d.table >= sheet.tables.size()) return;
          cellaro::kern::Table& t = sheet.tables[d.table];
          const Rect cells = on_screen(item->body, origin, zoom);
          const cellaro::kern::Area& a = t.area;
          std::uint32_t row = cellaro::kern::model::index_at(sheet.heights, sheet.hidden_rows, ROW_HEIGHT,
                                                    (ptr.pos.y - cells.min.y) / zoom + row_start(sheet, a.r0));
          std::uint32_t col = cellaro::kern::model::index_at(sheet.widths, sheet.hidden_cols, COL_WIDTH,
                                                    (ptr.pos.x - cells.min.x) / zoom + col_start(sheet, a.c0));
          row = std::min(row, cellaro::kern::addr::LAST_ROW);
          col = std::min(col, cellaro::kern::addr::LAST_COL);
          const std::uint64_t least = static_cast<std::uint64_t>(a.r0) + t.header_rows;
          cellaro::kern::Area next{a.r0, a.c0,
                          static_cast<std::uint32_t>(std::min<std::uint64_t>(std::max<std::uint64_t>(row, least),
                                                                             cellaro::kern::addr::LAST_ROW)),
                          std::max(col, a.c0)};
          for (std::size_t o = 0; o < sheet.tables.size(); ++o)
            if (o != d.table && overlaps(sheet.tables[o].area, next)) return;
          t.area = next;
        } else if constexpr (std::is_same_v<D, drag::SizeChart>) {
          const Placed* item = chart_item(page, d.chart);
          if (item == nullptr || d.chart >= sheet.charts.size()) return;
          cellaro::kern::Chart& c = sheet.charts[d.chart];
          const Rect frame = on_screen(item->rect, origin, zoom);
          c.at = cellaro::kern::Point{item->rect.min.x, item->rect.min.y};
          c.size = {std::round(std::fmax(MIN_CHART_W, (ptr.pos.x - frame.min.x) / zoom)),
                    std::round(std::fmax(MIN_CHART_H, (ptr.pos.y - frame.min.y) / zoom))};
        }
      },
      app.canvas.drag);
}

void clicks(App& app, const Page& page, Vec2 origin, float zoom, const Pointer& ptr) {
  if (!ptr.double_click && !ptr.secondary) return;
  const std::optional<std::size_t> h = hit(page, origin, zoom, ptr.pos);
  if (!h) return;
  const Placed& item = page.placed[*h];
  if (ptr.double_click && item.kind == Kind::Text) {
    edit_text_box(app, item.index);
    return;
  }
  if (item.kind != Kind::Table) return;
  const Rect cells = on_screen(item.body, origin, zoom);
  if (!covers(cells, ptr.pos)) return;
  if (ptr.double_click && !app.edit) app.start_edit(std::nullopt, false);
  if (ptr.secondary) {
    cellaro::kern::Pos pos = cell_at(app.doc.current(), page.tables[item.index], cells, zoom, ptr.pos);
    if (!in_area(app.doc.sel.area(), pos)) {
      app.doc.sel = {pos, pos};
      app.doc.object = std::monostate{};
    }
  }
}

}  // namespace

canvas::Effects canvas_input(App& app, const canvas::Page& page, canvas::Vec2 origin, float zoom,
                             const canvas::Pointer& pointer) {
  using namespace canvas;
  Effects fx;
  if (app.doc.sheet >= app.doc.book.sheets.size()) return fx;
  if (pointer.pressed && pointer.hovered) press(app, page, origin, zoom, pointer, fx);
  if (pointer.held) {
    hold(app, page, origin, zoom, pointer);
  } else if (!std::holds_alternative<drag::None>(app.canvas.drag)) {
    canvas_release(app);
  }
  if (pointer.hovered) clicks(app, page, origin, zoom, pointer);
  return fx;
}

void canvas_release(App& app) {
  namespace drag = canvas::drag;
  const bool gesture = !std::holds_alternative<drag::None>(app.canvas.drag) &&
                       !std::holds_alternative<drag::Cells>(app.canvas.drag) &&
                       !std::holds_alternative<drag::Point>(app.canvas.drag);
  app.canvas.drag = drag::None{};
  if (!gesture || app.canvas.editing) return;  // the snapshot of a text edit stays
  settle(app, [](const cellaro::kern::Sheet& before, const cellaro::kern::Sheet& now) {
    return !(before.tables == now.tables && before.charts == now.charts && before.texts == now.texts);
  });
}

void edit_text_box(App& app, std::size_t index) {
  namespace drag = canvas::drag;
  if (index >= app.doc.current().texts.size()) return;
  if (app.canvas.editing) end_text_box_edit(app);
  // The press of this double click took its snapshot already; the edit carries it on, so
  // that a nudge of that press and the typing become one step.
  const bool pressed = !std::holds_alternative<drag::None>(app.canvas.drag) && app.canvas.snapshot;
  app.canvas.drag = drag::None{};
  if (!pressed) take_snapshot(app);
  app.canvas.editing = index;
}

void end_text_box_edit(App& app) {
  app.canvas.editing.reset();
  settle(app, [](const cellaro::kern::Sheet& before, const cellaro::kern::Sheet& now) { return !(before.texts == now.texts); });
}

void canvas_frame(App& app, plattform::gui::Context& ctx, plattform::gui::Rect area) {
  canvas::Hands hands{
      [&app](const canvas::Page& page, canvas::Vec2 origin, float zoom, const canvas::Pointer& pointer) {
        return canvas_input(app, page, origin, zoom, pointer);
      },
      [&app](std::size_t box, std::string text) {
        if (box < app.doc.current().texts.size()) app.doc.current().texts[box].text = cellaro::kern::Text(text);
      },
      [&app] { end_text_box_edit(app); }};
  canvas::Asked asked = canvas::show(ctx, {app.doc, app.look, app.zoom}, app.canvas, app.edit, hands, area);
  if (asked.zoom) app.zoom = *asked.zoom;
  app.took(asked.editor, false);
  if (asked.command) app.run(ctx, *asked.command);
}

}  // namespace app
