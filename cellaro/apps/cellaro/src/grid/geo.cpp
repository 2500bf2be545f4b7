// Screen positions of rows, columns and cells with frozen panes and scrolling; the lines
// visible in a frame are remembered so that painting asks the size maps once per line. Along
// x everything is computed left to right and mirrored on the way out for right-to-left sheets.
#include "grid/geo.h"

#include <algorithm>
#include <cmath>

namespace grid {

using cellaro::kern::addr::LAST_COL;
using cellaro::kern::addr::LAST_ROW;

namespace {

// The size of one line: hidden lines take none.
float extent(const cellaro::kern::Sizes& sizes, const cellaro::kern::Indices& hidden, std::uint32_t i, float d) {
  if (hidden.contains(i)) return 0;
  const float* s = sizes.get(i);
  return s ? *s : d;
}

}  // namespace

Geo Geo::make(cellaro::kern::Sheet sheet, Rect area, Vec2 scroll, float zoom) {
  Geo g;
  g.sheet = std::move(sheet);
  g.rtl = g.sheet.right_to_left;
  g.axis_ = area.min.x + area.max.x;
  g.rect = g.flip(Rect{{area.min.x + ROW_HEADER, area.min.y + COL_HEADER}, area.max});
  g.scroll = scroll;
  g.zoom = zoom;
  // A file may freeze more than the window shows (even the whole sheet): the frozen part
  // ends at the window's edge.
  g.frozen = {std::min(g.col_offset(g.sheet.frozen_cols) * zoom, std::max(0.0f, g.rect.max.x - g.rect.min.x)),
              std::min(g.row_offset(g.sheet.frozen_rows) * zoom, std::max(0.0f, g.rect.max.y - g.rect.min.y))};
  g.remember();
  return g;
}

float Geo::col_offset(std::uint32_t n) const {
  for (int k : {0, 1})
    if (const float* o = runs_[k].find(n)) return *o;
  return cellaro::kern::model::start(sheet.widths, sheet.hidden_cols, n, cellaro::kern::DEFAULT_WIDTH);
}

float Geo::row_offset(std::uint32_t n) const {
  for (int k : {2, 3})
    if (const float* o = runs_[k].find(n)) return *o;
  return cellaro::kern::model::start(sheet.heights, sheet.hidden_rows, n, cellaro::kern::DEFAULT_HEIGHT);
}

Geo Geo::unmirrored() const {
  Geo g = *this;
  g.rect = unmirrored_rect();
  g.rtl = false;
  return g;
}

float Geo::start_x(std::uint32_t col) const {
  const float left = unmirrored_rect().min.x;
  if (col < sheet.frozen_cols) return left + col_offset(col) * zoom;
  return left + frozen.x + (col_offset(col) - col_offset(sheet.frozen_cols)) * zoom - scroll.x;
}

float Geo::end_x(std::uint32_t col) const {
  std::uint32_t next = std::min(col + 1, cellaro::kern::addr::COLS);
  if (col < sheet.frozen_cols) return unmirrored_rect().min.x + col_offset(next) * zoom;
  return start_x(next);
}

float Geo::x(std::uint32_t col) const { return rtl ? flip(end_x(col)) : start_x(col); }

float Geo::y(std::uint32_t row) const {
  if (row < sheet.frozen_rows) return rect.min.y + row_offset(row) * zoom;
  return rect.min.y + frozen.y + (row_offset(row) - row_offset(sheet.frozen_rows)) * zoom - scroll.y;
}

float Geo::right(std::uint32_t col) const { return rtl ? flip(start_x(col)) : end_x(col); }

float Geo::bottom(std::uint32_t row) const {
  std::uint32_t next = std::min(row + 1, cellaro::kern::addr::ROWS);
  if (row < sheet.frozen_rows) return rect.min.y + row_offset(next) * zoom;
  return y(next);
}

Rect Geo::cell(std::uint32_t row, std::uint32_t col) const {
  return {{x(col), y(row)}, {right(col), bottom(row)}};
}

Rect Geo::unmirrored_area(const cellaro::kern::Area& a) const {
  return {{start_x(a.c0), y(a.r0)}, {end_x(a.c1), bottom(a.r1)}};
}

Rect Geo::area(const cellaro::kern::Area& a) const { return flip(unmirrored_area(a)); }

Rect Geo::in_pane(const cellaro::kern::Area& a, bool frozen_rows, bool frozen_cols) const {
  const std::uint32_t fr = sheet.frozen_rows, fc = sheet.frozen_cols;
  const float left = unmirrored_rect().min.x;
  auto along_x = [&](std::uint32_t col) {
    if (frozen_cols) return left + col_offset(col) * zoom;
    return left + frozen.x + (col_offset(col) - col_offset(fc)) * zoom - scroll.x;
  };
  auto along_y = [&](std::uint32_t row) {
    if (frozen_rows) return rect.min.y + row_offset(row) * zoom;
    return rect.min.y + frozen.y + (row_offset(row) - row_offset(fr)) * zoom - scroll.y;
  };
  return flip(Rect{{along_x(a.c0), along_y(a.r0)},
                   {along_x(std::min(a.c1 + 1, cellaro::kern::addr::COLS)), along_y(std::min(a.r1 + 1, cellaro::kern::addr::ROWS))}});
}

Rect Geo::pane(bool frozen_rows, bool frozen_cols) const {
  const Rect r = unmirrored_rect();
  const float fx = std::min(r.min.x + frozen.x, r.max.x), fy = std::min(r.min.y + frozen.y, r.max.y);
  return flip(Rect{{frozen_cols ? r.min.x : fx, frozen_rows ? r.min.y : fy},
                   {frozen_cols ? fx : r.max.x, frozen_rows ? fy : r.max.y}});
}

std::vector<Geo::Piece> Geo::pieces(const cellaro::kern::Area& a) const {
  std::vector<Piece> out;
  const std::uint32_t fr = sheet.frozen_rows, fc = sheet.frozen_cols;
  for (bool frozen_rows : {true, false}) {
    if (frozen_rows ? (fr == 0 || a.r0 >= fr) : a.r1 < fr) continue;
    for (bool frozen_cols : {true, false}) {
      if (frozen_cols ? (fc == 0 || a.c0 >= fc) : a.c1 < fc) continue;
      const Rect p = pane(frozen_rows, frozen_cols);
      if (p.width() <= 0 || p.height() <= 0) continue;
      out.push_back({in_pane(a, frozen_rows, frozen_cols), p, frozen_rows, frozen_cols});
    }
  }
  return out;
}

std::uint64_t Geo::unscaled_col(float px) const {
  float rel = px - unmirrored_rect().min.x;
  float u = rel < frozen.x ? rel / zoom : col_offset(sheet.frozen_cols) + (rel - frozen.x + scroll.x) / zoom;
  return cellaro::kern::model::index_at(sheet.widths, sheet.hidden_cols, cellaro::kern::DEFAULT_WIDTH, u);
}

std::uint64_t Geo::unscaled_row(float py) const {
  float rel = py - rect.min.y;
  float u = rel < frozen.y ? rel / zoom : row_offset(sheet.frozen_rows) + (rel - frozen.y + scroll.y) / zoom;
  return cellaro::kern::model::index_at(sheet.heights, sheet.hidden_rows, cellaro::kern::DEFAULT_HEIGHT, u);
}

std::uint32_t Geo::unmirrored_col_at(float px) const {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(unscaled_col(px), LAST_COL));
}

std::uint32_t Geo::col_at(float px) const { return unmirrored_col_at(flip(px)); }

std::uint32_t Geo::row_at(float py) const {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(unscaled_row(py), LAST_ROW));
}

Spans Geo::spans() const {
  Spans s;
  std::uint32_t fr = sheet.frozen_rows, fc = sheet.frozen_cols;
  const Rect r = unmirrored_rect();
  // Frozen lines beyond the window's edge are not visited: a pane freezing the whole sheet
  // would otherwise paint seventeen billion cells.
  if (fr > 0) s.frozen_rows = Span{0, std::min({fr, cellaro::kern::addr::ROWS, row_at(r.max.y - 0.5f) + 1}) - 1};
  if (fc > 0) s.frozen_cols = Span{0, std::min({fc, cellaro::kern::addr::COLS, unmirrored_col_at(r.max.x - 0.5f) + 1}) - 1};
  s.rows.first = std::max(row_at(r.min.y + frozen.y + 0.5f), std::min(fr, LAST_ROW));
  s.rows.last = row_at(r.max.y - 0.5f);
  s.cols.first = std::max(unmirrored_col_at(r.min.x + frozen.x + 0.5f), std::min(fc, LAST_COL));
  s.cols.last = unmirrored_col_at(r.max.x - 0.5f);
  // A window smaller than the frozen panes leaves first > last: no scrolled pane.
  return s;
}

std::optional<std::uint32_t> Geo::col_edge(float screen_px) const {
  // The far edge of a column is the one that resizes it, on either side.
  const float px = flip(screen_px);
  std::uint64_t c = unscaled_col(px);
  std::uint32_t g = static_cast<std::uint32_t>(std::min<std::uint64_t>(c, LAST_COL));
  if (std::fabs(end_x(g) - px) < 4) return g;
  if (c == 0 || g == 0) return std::nullopt;
  // At the frozen pane's edge the line before is the last frozen one, not a scrolled-away one.
  std::uint32_t fc = sheet.frozen_cols;
  std::uint32_t prev = fc > 0 && g >= fc && start_x(g) <= unmirrored_rect().min.x + frozen.x + 0.5f ? fc - 1 : g - 1;
  if (std::fabs(end_x(prev) - px) < 4) return prev;
  return std::nullopt;
}

std::optional<std::uint32_t> Geo::row_edge(float py) const {
  std::uint64_t r = unscaled_row(py);
  std::uint32_t g = static_cast<std::uint32_t>(std::min<std::uint64_t>(r, LAST_ROW));
  if (std::fabs(bottom(g) - py) < 3) return g;
  if (r == 0 || g == 0) return std::nullopt;
  std::uint32_t fr = sheet.frozen_rows;
  std::uint32_t prev = fr > 0 && g >= fr && y(g) <= rect.min.y + frozen.y + 0.5f ? fr - 1 : g - 1;
  if (std::fabs(bottom(prev) - py) < 3) return prev;
  return std::nullopt;
}

Rect Geo::merged(std::uint32_t row, std::uint32_t col) const {
  for (const cellaro::kern::Area& m : sheet.merges)
    if (m.r0 <= row && row <= m.r1 && m.c0 <= col && col <= m.c1) return area(m);
  return cell(row, col);
}

void Geo::remember() {
  for (Run& r : runs_) r = Run{};
  Spans s = spans();
  auto fill = [](Run& run, const cellaro::kern::Sizes& sizes, const cellaro::kern::Indices& hidden, float d,
                 std::uint32_t first, std::uint32_t last, std::uint32_t limit) {
    if (first > last) return;
    last = std::min(last, limit);
    run.first = first;
    run.offsets.reserve(last - first + 1);
    float o = cellaro::kern::model::start(sizes, hidden, first, d);
    for (std::uint32_t i = first;; ++i) {
      run.offsets.push_back(o);
      if (i == last) break;
      o += extent(sizes, hidden, i, d);
    }
  };
  Run runs[4];
  if (s.frozen_cols) fill(runs[0], sheet.widths, sheet.hidden_cols, cellaro::kern::DEFAULT_WIDTH, 0, s.frozen_cols->last + 1, cellaro::kern::addr::COLS);
  if (!s.cols.empty())
    fill(runs[1], sheet.widths, sheet.hidden_cols, cellaro::kern::DEFAULT_WIDTH, s.cols.first, s.cols.last + 1, cellaro::kern::addr::COLS);
  if (s.frozen_rows) fill(runs[2], sheet.heights, sheet.hidden_rows, cellaro::kern::DEFAULT_HEIGHT, 0, s.frozen_rows->last + 1, cellaro::kern::addr::ROWS);
  if (!s.rows.empty())
    fill(runs[3], sheet.heights, sheet.hidden_rows, cellaro::kern::DEFAULT_HEIGHT, s.rows.first, s.rows.last + 1, cellaro::kern::addr::ROWS);
  for (int k = 0; k < 4; ++k) runs_[k] = std::move(runs[k]);
}

Rect chart_rect(const Geo& geo, const cellaro::kern::Chart& chart) {
  // The chart hangs from the anchor cell's starting corner: its top right on a right-to-left sheet.
  const float w = chart.size.x * geo.zoom;
  float left = geo.rtl ? geo.right(chart.anchor.col) - 4 * geo.zoom - w : geo.x(chart.anchor.col) + 4 * geo.zoom;
  float top = geo.y(chart.anchor.row) + 4 * geo.zoom;
  return {{left, top}, {left + w, top + chart.size.y * geo.zoom}};
}

}  // namespace grid
