// Layout and scrolling of the grid: geometry of the frame, content extent, scrollbars and
// revealing the cursor.
#include <algorithm>

#include "grid/grid.h"

namespace grid {

using cellaro::kern::addr::LAST_COL;
using cellaro::kern::addr::LAST_ROW;

namespace {

// The used area of a sheet's cells; walking a million cells each frame would cost more than
// the whole frame, so the last answer is kept for the same version of the cell map.
std::optional<cellaro::kern::Area> used_of(const cellaro::kern::Sheet& sheet) {
  static pmap::Map<cellaro::kern::Pos, cellaro::kern::Cell> seen;
  static std::optional<cellaro::kern::Area> used;
  static bool known = false;
  if (!known || !seen.same_root(sheet.cells)) {
    seen = sheet.cells;
    used = sheet.used();
    known = true;
  }
  return used;
}

}  // namespace

Geo geometry(const cellaro::doc::Doc& d, const State& grid, float zoom, Rect area) {
  Vec2 scroll{0, 0};
  if (auto it = grid.scroll.find(d.sheet); it != grid.scroll.end()) scroll = it->second;
  return Geo::make(d.current(), area, scroll, zoom);
}

Vec2 content(const Geo& geo, cellaro::kern::Pos cursor) {
  std::uint32_t ec, er;
  if (auto u = used_of(geo.sheet)) {
    ec = std::min(std::max(u->c1, cursor.col) + 20, LAST_COL);
    er = std::min(std::max(u->r1, cursor.row) + 60, LAST_ROW);
  } else {
    ec = std::min(cursor.col + 20, LAST_COL);
    er = std::min(cursor.row + 60, LAST_ROW);
  }
  return {(geo.col_offset(ec) - geo.col_offset(geo.sheet.frozen_cols)) * geo.zoom,
          (geo.row_offset(er) - geo.row_offset(geo.sheet.frozen_rows)) * geo.zoom};
}

std::vector<Bar> scrollbars(Rect c, float fw, float fh, float cw, float ch, float vw, float vh, float sx, float sy) {
  std::vector<Bar> bars;
  if (ch > vh) {
    Rect track{{c.max.x - 11, c.min.y + fh + 2}, {c.max.x - 2, c.max.y - 12}};
    float l = track.height();
    float t = std::clamp(sy / (ch - vh), 0.0f, 1.0f);
    float len = std::max(l * vh / ch, 28.0f);
    float top = track.min.y + (l - len) * t;
    bars.push_back({track, true, {{c.max.x - 9, top}, {c.max.x - 2, top + len}}});
  }
  if (cw > vw) {
    Rect track{{c.min.x + fw + 2, c.max.y - 11}, {c.max.x - 12, c.max.y - 2}};
    float l = track.width();
    float t = std::clamp(sx / (cw - vw), 0.0f, 1.0f);
    float len = std::max(l * vw / cw, 28.0f);
    float left = track.min.x + (l - len) * t;
    bars.push_back({track, false, {{left, c.max.y - 9}, {left + len, c.max.y - 2}}});
  }
  return bars;
}

Vec2 revealed(const Geo& geo, cellaro::kern::Pos cursor) {
  if (geo.rtl) return revealed(geo.unmirrored(), cursor);  // the offset runs along the columns
  Vec2 s = geo.scroll;
  Rect r = geo.cell(cursor.row, cursor.col);
  const Rect& c = geo.rect;
  if (cursor.col >= geo.sheet.frozen_cols) {
    if (r.max.x > c.max.x) s.x += r.max.x - c.max.x + 2;
    else if (r.min.x < c.min.x + geo.frozen.x) s.x -= c.min.x + geo.frozen.x - r.min.x;
  }
  if (cursor.row >= geo.sheet.frozen_rows) {
    if (r.max.y > c.max.y) s.y += r.max.y - c.max.y + 2;
    else if (r.min.y < c.min.y + geo.frozen.y) s.y -= c.min.y + geo.frozen.y - r.min.y;
  }
  return {std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
}

Vec2 revealed(const Geo& geo, const cellaro::kern::Chart& chart) {
  if (geo.rtl) return revealed(geo.unmirrored(), chart);
  const Rect r = chart_rect(geo, chart);
  const Rect& c = geo.rect;
  // The shift that brings the far edge in, undone as far as the near edge needs.
  auto shift = [](float lo, float hi, float view_lo, float view_hi) {
    float by = hi > view_hi ? hi - view_hi + 2 : 0;
    if (lo - by < view_lo) by = lo - view_lo;
    return by;
  };
  Vec2 s = geo.scroll;
  if (chart.anchor.col >= geo.sheet.frozen_cols) s.x += shift(r.min.x, r.max.x, c.min.x + geo.frozen.x, c.max.x);
  if (chart.anchor.row >= geo.sheet.frozen_rows) s.y += shift(r.min.y, r.max.y, c.min.y + geo.frozen.y, c.max.y);
  return {std::max(s.x, 0.0f), std::max(s.y, 0.0f)};
}

}  // namespace grid
