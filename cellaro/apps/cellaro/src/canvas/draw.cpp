#include "canvas/draw.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "chart/chart.h"
#include "paint/cells.h"
#include "paint/text.h"
#include "theme/fonts.h"

namespace canvas {

namespace gui = plattform::gui;

theme::Color table_line(std::uint8_t style, bool dark) {
  static constexpr std::array<theme::Color, 6> LIGHT{theme::rgb(0xdf, 0xdf, 0xe3), theme::rgb(0xd5, 0xe6, 0xdc),
                                                     theme::rgb(0xd4, 0xe0, 0xf0), theme::rgb(0xf0, 0xde, 0xc8),
                                                     theme::rgb(0xdd, 0xdd, 0xe0), theme::rgb(0xe6, 0xe6, 0xe9)};
  static constexpr std::array<theme::Color, 6> DARK{theme::rgb(0x3c, 0x3c, 0x40), theme::rgb(0x34, 0x45, 0x3b),
                                                    theme::rgb(0x34, 0x3e, 0x4d), theme::rgb(0x48, 0x3c, 0x30),
                                                    theme::rgb(0x3c, 0x3c, 0x40), theme::rgb(0x38, 0x38, 0x3b)};
  return (dark ? DARK : LIGHT)[style % 6];
}

namespace {

bool meets(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect intersect(const Rect& a, const Rect& b) {
  return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
          {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

Rect clip_of(const gui::Painter& p) {
  ImVec2 lo = p.list()->GetClipRectMin();
  ImVec2 hi = p.list()->GetClipRectMax();
  return {lo, hi};
}

// Draws into the intersection of the painter's clip and `r` until the scope ends.
class Clip {
 public:
  Clip(gui::Painter& p, Rect r) : p_(p) { p_.list()->PushClipRect(r.min, r.max, true); }
  ~Clip() { p_.list()->PopClipRect(); }
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

 private:
  gui::Painter& p_;
};

// Text of the sheet in its glyphs for this size and zoom, inside the painter's clip.
void text_in(gui::Painter& p, gui::Vec2 pos, theme::Color c, std::string_view text, theme::Family family,
             float size, float wrap = 0.0f) {
  if (text.empty()) return;
  paint::draw_text(p.list(), theme::FontId{size, family}, pos, c, text, wrap,
                   Rect{p.list()->GetClipRectMin(), p.list()->GetClipRectMax()});
}

// The first index of a table's range whose band reaches into the visible span, and the
// screen edges of each index from there on.
template <class Edge>
std::uint32_t first_visible(std::uint32_t first, std::uint32_t last, float from, Edge&& end_of) {
  // Binary search over the monotone edges keeps very long tables cheap.
  std::uint32_t lo = first, hi = last;
  while (lo < hi) {
    std::uint32_t mid = lo + (hi - lo) / 2;
    if (end_of(mid) < from) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

void move_handle(gui::Painter& p, gui::Vec2 c, const look::Palette& pal) {
  p.circle_filled(c, 6, pal.canvas);
  p.circle_stroke(c, 6, pal.line, 1.0f);
  for (float dy : {-2.0f, 0.0f, 2.0f}) p.line({c.x - 2.5f, c.y + dy}, {c.x + 2.5f, c.y + dy}, pal.muted, 0.9f);
}

void size_handle(gui::Painter& p, Rect r, const look::Palette& pal) {
  p.rect_filled(r, pal.canvas, 3);
  p.rect_stroke(r.expand(-0.5f), pal.line, 3, 1.0f);  // inside the edge
  gui::Vec2 c{(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2};
  for (float dy : {-1.5f, 1.5f}) p.line({c.x - 3.5f, c.y + dy}, {c.x + 3.5f, c.y + dy}, pal.muted, 1.0f);
}

void object_frame(gui::Painter& p, Rect r, const look::Palette& pal) {
  Rect f = r.expand(4);
  p.rect_stroke(f, pal.accent, 4, 1.0f);
  chart::handles(p, f, pal);
}

struct TableCtx {
  gui::Painter& p;
  const cellaro::kern::Workbook& book;
  const cellaro::kern::Calc& calc;
  std::size_t sheet;
  const look::Palette& pal;
  gui::Vec2 origin;
  float zoom;
  Rect clip;
};

void paint_table(const TableCtx& t, const cellaro::kern::Table& table, const Placed& item, bool adorned) {
  const cellaro::kern::Sheet& sh = t.book.sheets[t.sheet];
  const cellaro::kern::Area& a = table.area;
  const Rect frame = on_screen(item.rect, t.origin, t.zoom);
  const Rect cells = on_screen(item.body, t.origin, t.zoom);
  const theme::Color line = table_line(table.style, t.pal.dark);

  if (table.title) {
    const float size = theme::METRICS.heading * t.zoom;
    text_in(t.p, frame.min, t.pal.text, table.name.view(), theme::Family::Semibold, size);
  }

  const float left0 = col_start(sh, a.c0);
  const float top0 = row_start(sh, a.r0);
  const Rect inside = intersect(cells, t.clip);
  if (inside.max.x > inside.min.x && inside.max.y > inside.min.y) {
    Clip scope(t.p, inside);
    t.p.rect_filled(cells, t.pal.field);
    if (a.c1 > a.c0) {
      auto edge = [&](std::uint32_t c) { return cells.min.x + (col_start(sh, c) - left0) * t.zoom; };
      std::uint32_t c = first_visible(a.c0 + 1, a.c1, inside.min.x, edge);
      for (; c <= a.c1 && c > a.c0; ++c) {
        float x = edge(c);
        if (x > inside.max.x) break;
        t.p.line({x, cells.min.y}, {x, cells.max.y}, line, 0.5f);
        if (c == cellaro::kern::addr::LAST_COL) break;
      }
    }
    paint::Cells painter{t.book, t.calc, t.pal, t.sheet, t.zoom, false};
    const cellaro::kern::Sheet* shp = &sh;
    const float x = cells.min.x, y = cells.min.y, z = t.zoom;
    const std::uint32_t top = a.r0, left = a.c0;
    paint::RectOf rect_of = [shp, top, left, x, y, z](std::uint32_t row, std::uint32_t col) {
      return cell_rect(*shp, top, left, row, col, x, y, z);
    };
    painter.paint(t.p, a, rect_of, inside);
  }
  t.p.rect_stroke(cells.expand(0.4f), line, 0, 0.8f);  // outside the cells

  if (!adorned) return;
  // Column letters above the cells.
  {
    auto lo = [&](std::uint32_t c) { return cells.min.x + (col_start(sh, c) - left0) * t.zoom; };
    auto hi = [&](std::uint32_t c) {
      float w = sh.hidden_cols.contains(c) ? 0 : sh.widths.get_or(c, COL_WIDTH);
      return lo(c) + w * t.zoom;
    };
    for (std::uint32_t c = first_visible(a.c0, a.c1, t.clip.min.x, hi);; ++c) {
      const float x0 = lo(c), x1 = hi(c);
      if (x0 > t.clip.max.x) break;
      Rect band{{x0, cells.min.y - COL_BAND}, {x1, cells.min.y - 1}};
      if (x1 > x0) {
        t.p.rect_filled({{x0 + 0.5f, band.min.y}, {x1 - 0.5f, band.max.y}}, t.pal.header, 2);
        paint::label(t.p, band, cellaro::kern::addr::col_name(c), t.pal.muted, 10);
      }
      if (c >= a.c1) break;
    }
  }
  // Row numbers left of the cells.
  {
    auto lo = [&](std::uint32_t r) { return cells.min.y + (row_start(sh, r) - top0) * t.zoom; };
    auto hi = [&](std::uint32_t r) {
      float h = sh.hidden_rows.contains(r) ? 0 : sh.heights.get_or(r, ROW_HEIGHT);
      return lo(r) + h * t.zoom;
    };
    for (std::uint32_t r = first_visible(a.r0, a.r1, t.clip.min.y, hi);; ++r) {
      const float y0 = lo(r), y1 = hi(r);
      if (y0 > t.clip.max.y) break;
      Rect band{{cells.min.x - ROW_BAND, y0}, {cells.min.x - 1, y1}};
      if (y1 > y0) {
        t.p.rect_filled({{band.min.x, y0 + 0.5f}, {band.max.x, y1 - 0.5f}}, t.pal.header, 2);
        paint::label(t.p, band, std::to_string(r + 1), t.pal.muted, 10);
      }
      if (r >= a.r1) break;
    }
  }
  move_handle(t.p, {cells.min.x - 13, cells.min.y - 9}, t.pal);
  size_handle(t.p, {{cells.max.x + 2, cells.max.y + 4}, {cells.max.x + 18, cells.max.y + 16}}, t.pal);
}

}  // namespace

void draw(gui::Painter& p, const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet,
          std::span<const cellaro::kern::Table> tables, gui::Vec2 origin, float zoom, std::span<const Placed> placed,
          const look::Palette& palette, bool adorn, std::size_t adorned, const cellaro::doc::Picked& object,
          bool editing, std::size_t edited) {
  if (sheet >= book.sheets.size()) return;
  // Blocks that are no tables yet are styled like tables: the painter reads the copy.
  std::optional<cellaro::kern::Workbook> styled;
  if (tables.size() != book.sheets[sheet].tables.size()) {
    styled = book;
    styled->sheets[sheet].tables.assign(tables.begin(), tables.end());
  }
  const cellaro::kern::Workbook& shown = styled ? *styled : book;
  const cellaro::kern::Sheet& sh = shown.sheets[sheet];
  const Rect clip = clip_of(p);
  const TableCtx ctx{p, shown, calc, sheet, palette, origin, zoom, clip};

  for (const Placed& item : placed) {
    const Rect frame = on_screen(item.rect, origin, zoom);
    if (!meets(frame.expand(40), clip)) continue;
    switch (item.kind) {
      case Kind::Table:
        if (item.index < tables.size()) paint_table(ctx, tables[item.index], item, adorn && adorned == item.index);
        break;
      case Kind::Chart: {
        if (item.index >= sh.charts.size()) break;
        // On its card, as in the grid: a chart over a table hides the numbers beneath.
        chart::card(p, frame, sh.charts[item.index], shown, calc, sheet, zoom, palette, false);
        const auto* picked = std::get_if<cellaro::doc::PickChart>(&object);
        if (picked && picked->index == item.index) object_frame(p, frame, palette);
        break;
      }
      case Kind::Text: {
        if (item.index >= sh.texts.size() || (editing && edited == item.index)) break;
        const cellaro::kern::TextBox& tb = sh.texts[item.index];
        const float size = tb.size * zoom;
        const theme::Family family = tb.bold ? theme::Family::Bold : theme::Family::Regular;
        text_in(p, frame.min, palette.text, tb.text.view(), family, size, std::max(1.0f, frame.width()));
        const auto* picked = std::get_if<cellaro::doc::PickTextBox>(&object);
        if (picked && picked->index == item.index) object_frame(p, frame, palette);
        break;
      }
    }
  }
}

}  // namespace canvas
