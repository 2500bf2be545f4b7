// Where the pointer is on the canvas page: the laid-out tables, hits, handles and cells.
#include "canvas/input.h"

#include <algorithm>
#include <cmath>

#include "canvas/draw.h"

namespace canvas {

namespace {

bool inside(const cellaro::kern::Area& a, cellaro::kern::Pos p) {
  return a.r0 <= p.row && p.row <= a.r1 && a.c0 <= p.col && p.col <= a.c1;
}

bool contains(const Rect& r, Vec2 p) { return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y; }

}  // namespace

const Placed* table_item(const Page& page, std::size_t t) {
  if (t >= page.placed.size() || page.placed[t].kind != Kind::Table || page.placed[t].index != t) return nullptr;
  return &page.placed[t];
}

Page page_of(const cellaro::kern::Sheet& sheet, float width) {
  Page p;
  p.tables = tables(sheet);
  p.placed = layout(sheet, p.tables, width);
  return p;
}

std::optional<std::size_t> active_table(const cellaro::doc::Doc& doc, const State& state, const Page& page) {
  if (state.hidden || !std::holds_alternative<std::monostate>(doc.object)) return std::nullopt;
  for (std::size_t t = 0; t < page.tables.size(); ++t)
    if (inside(page.tables[t].area, doc.sel.cursor) && table_item(page, t) != nullptr) return t;
  return std::nullopt;
}

std::optional<std::size_t> hit(const Page& page, Vec2 origin, float zoom, Vec2 point) {
  for (std::size_t i = page.placed.size(); i-- > 0;)
    if (contains(on_screen(page.placed[i].rect, origin, zoom).expand(HIT_MARGIN), point)) return i;
  return std::nullopt;
}

Rect move_handle(const Rect& cells) {
  const Vec2 c{cells.min.x - 13, cells.min.y - 9};
  return {{c.x - 10, c.y - 10}, {c.x + 10, c.y + 10}};
}

Rect size_handle(const Rect& cells) {
  return {{cells.max.x - 1, cells.max.y + 1}, {cells.max.x + 21, cells.max.y + 19}};
}

cellaro::kern::Pos cell_at(const cellaro::kern::Sheet& sheet, const cellaro::kern::Table& table, const Rect& cells, float zoom, Vec2 point) {
  const cellaro::kern::Area& a = table.area;
  std::uint32_t row = cellaro::kern::model::index_at(sheet.heights, sheet.hidden_rows, ROW_HEIGHT,
                                            (point.y - cells.min.y) / zoom + row_start(sheet, a.r0));
  std::uint32_t col = cellaro::kern::model::index_at(sheet.widths, sheet.hidden_cols, COL_WIDTH,
                                            (point.x - cells.min.x) / zoom + col_start(sheet, a.c0));
  row = std::clamp(std::min(row, cellaro::kern::addr::LAST_ROW), a.r0, a.r1);
  col = std::clamp(std::min(col, cellaro::kern::addr::LAST_COL), a.c0, a.c1);
  return {row, col};
}

Shape shape(const cellaro::doc::Doc& doc, const State& state, const Page& page, Vec2 origin, float zoom, Vec2 point) {
  if (auto t = active_table(doc, state, page)) {
    const Rect cells = on_screen(page.placed[*t].body, origin, zoom);
    if (contains(move_handle(cells), point)) return Shape::Move;
    if (contains(size_handle(cells), point)) return Shape::Resize;
  }
  const auto h = hit(page, origin, zoom, point);
  if (!h) return Shape::Arrow;
  const Placed& item = page.placed[*h];
  if (item.kind != Kind::Table) return Shape::Grab;
  return contains(on_screen(item.body, origin, zoom), point) ? Shape::Cell : Shape::Arrow;
}

}  // namespace canvas
