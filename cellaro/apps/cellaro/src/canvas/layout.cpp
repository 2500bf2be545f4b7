#include "canvas/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "i18n/i18n.h"

namespace canvas {

namespace {

bool filled(const cellaro::kern::Input& in) {
  const auto* v = std::get_if<cellaro::kern::Value>(&in);
  return v == nullptr || !v->is_empty();  // a formula always counts
}

// A block's first row reads as a header: every cell empty or a text constant, and a row
// below it.
bool header_row(const cellaro::kern::Sheet& sheet, const cellaro::kern::Area& block) {
  if (block.r1 == block.r0) return false;
  for (std::uint32_t c = block.c0; c <= block.c1; ++c) {
    const cellaro::kern::Cell* cell = sheet.cell(block.r0, c);
    if (cell == nullptr) continue;
    const auto* v = std::get_if<cellaro::kern::Value>(&cell->input);
    if (v == nullptr) return false;  // a formula
    if (!v->is_empty() && !v->is_text()) return false;
    if (c == block.c1) break;  // c1 may be the last column
  }
  return true;
}

struct Spot {
  std::uint32_t row;
  std::uint32_t col;
};

}  // namespace

std::vector<Run> runs(std::vector<std::uint32_t> values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::vector<Run> out;
  for (std::uint32_t v : values) {
    if (!out.empty() && out.back().last != std::numeric_limits<std::uint32_t>::max() && v == out.back().last + 1)
      out.back().last = v;
    else
      out.push_back({v, v});
  }
  return out;
}

namespace {

// The blocks of the filled cells that `keep` lets through.
template <class Keep>
std::vector<cellaro::kern::Area> blocks_of(const cellaro::kern::Sheet& sheet, Keep keep) {
  // The cell map walks in (row, column) order, so the rows come sorted.
  std::vector<Spot> spots;
  spots.reserve(sheet.cells.size());
  sheet.cells.for_each([&](const cellaro::kern::Pos& p, const cellaro::kern::Cell& c) {
    if (filled(c.input) && keep(p.row, p.col)) spots.push_back({p.row, p.col});
  });

  std::vector<cellaro::kern::Area> out;
  std::vector<std::uint32_t> cols;
  std::size_t i = 0;
  while (i < spots.size()) {
    // One row band: rows follow each other without a gap.
    std::size_t j = i + 1;
    while (j < spots.size() && spots[j].row <= spots[j - 1].row + 1) ++j;

    cols.clear();
    for (std::size_t k = i; k < j; ++k) cols.push_back(spots[k].col);
    std::vector<Run> groups = runs(cols);
    std::vector<cellaro::kern::Area> band(groups.size(), cellaro::kern::Area{std::numeric_limits<std::uint32_t>::max(), 0, 0, 0});
    for (std::size_t g = 0; g < groups.size(); ++g) band[g].c0 = groups[g].first, band[g].c1 = groups[g].last;
    for (std::size_t k = i; k < j; ++k) {
      auto g = std::upper_bound(groups.begin(), groups.end(), spots[k].col,
                                [](std::uint32_t c, const Run& r) { return c < r.first; }) -
               groups.begin() - 1;
      cellaro::kern::Area& a = band[static_cast<std::size_t>(g)];
      a.r0 = std::min(a.r0, spots[k].row);
      a.r1 = std::max(a.r1, spots[k].row);
    }
    out.insert(out.end(), band.begin(), band.end());
    i = j;
  }
  return out;
}

bool inside(const cellaro::kern::Area& a, std::uint32_t row, std::uint32_t col) {
  return a.r0 <= row && row <= a.r1 && a.c0 <= col && col <= a.c1;
}

// The parts of `a` outside `t`: the rows above and below it, then the columns left and right
// of it beside `t`'s rows.
std::vector<cellaro::kern::Area> minus(const cellaro::kern::Area& a, const cellaro::kern::Area& t) {
  if (!overlaps(a, t)) return {a};
  std::vector<cellaro::kern::Area> out;
  if (a.r0 < t.r0) out.push_back({a.r0, a.c0, t.r0 - 1, a.c1});
  if (a.r1 > t.r1) out.push_back({t.r1 + 1, a.c0, a.r1, a.c1});
  const std::uint32_t r0 = std::max(a.r0, t.r0), r1 = std::min(a.r1, t.r1);
  if (a.c0 < t.c0) out.push_back({r0, a.c0, r1, t.c0 - 1});
  if (a.c1 > t.c1) out.push_back({r0, t.c1 + 1, r1, a.c1});
  return out;
}

}  // namespace

std::vector<cellaro::kern::Area> blocks(const cellaro::kern::Sheet& sheet) {
  return blocks_of(sheet, [](std::uint32_t, std::uint32_t) { return true; });
}

bool overlaps(const cellaro::kern::Area& a, const cellaro::kern::Area& b) {
  return a.r0 <= b.r1 && b.r0 <= a.r1 && a.c0 <= b.c1 && b.c0 <= a.c1;
}

std::vector<cellaro::kern::Table> tables(const cellaro::kern::Sheet& sheet) {
  std::vector<cellaro::kern::Table> out = sheet.tables;
  const std::size_t own = out.size();
  // The blocks of the cells outside the own tables, so that no filled cell goes unseen. A
  // block wrapped around a table is cut into its parts beside it.
  std::vector<cellaro::kern::Area> found = blocks_of(sheet, [&](std::uint32_t row, std::uint32_t col) {
    for (std::size_t t = 0; t < own; ++t)
      if (inside(out[t].area, row, col)) return false;
    return true;
  });
  // Each block in turn, so that the parts keep the blocks' order; a part that was cut shrinks
  // to the blocks of its filled cells, and one without any goes.
  std::vector<cellaro::kern::Area> parts;
  for (const cellaro::kern::Area& block : found) {
    std::vector<cellaro::kern::Area> pieces{block};
    bool cut = false;
    for (std::size_t t = 0; t < own; ++t) {
      std::vector<cellaro::kern::Area> next;
      for (const cellaro::kern::Area& b : pieces)
        for (const cellaro::kern::Area& part : minus(b, out[t].area)) next.push_back(part);
      cut = cut || next.size() != pieces.size() || !(next == pieces);
      pieces = std::move(next);
    }
    if (!cut) {
      parts.push_back(block);
      continue;
    }
    for (const cellaro::kern::Area& piece : pieces)
      for (const cellaro::kern::Area& b :
           blocks_of(sheet, [&](std::uint32_t row, std::uint32_t col) { return inside(piece, row, col); }))
        parts.push_back(b);
  }
  const bool single = own == 0 && parts.size() == 1;
  std::size_t added = 0;
  for (const cellaro::kern::Area& b : parts) {
    cellaro::kern::Table t;
    t.name = single ? sheet.name : cellaro::kern::Text(i18n::tf("Table {}", own + 1 + added));
    t.area = b;
    t.header_rows = header_row(sheet, b) ? 1 : 0;
    t.header_cols = 0;
    t.footer_rows = 0;
    t.banded = true;
    t.title = true;
    t.style = 0;
    t.at.reset();
    out.push_back(std::move(t));
    ++added;
  }
  return out;
}

float col_start(const cellaro::kern::Sheet& sheet, std::uint32_t col) {
  return cellaro::kern::model::start(sheet.widths, sheet.hidden_cols, col, COL_WIDTH);
}

float row_start(const cellaro::kern::Sheet& sheet, std::uint32_t row) {
  return cellaro::kern::model::start(sheet.heights, sheet.hidden_rows, row, ROW_HEIGHT);
}

namespace {

// The edge after the last index: one past it, or the sheet's far edge for the last one.
float col_end(const cellaro::kern::Sheet& sheet, std::uint32_t col) {
  if (col < cellaro::kern::addr::LAST_COL) return col_start(sheet, col + 1);
  return col_start(sheet, col) + (sheet.hidden_cols.contains(col) ? 0 : sheet.widths.get_or(col, COL_WIDTH));
}

float row_end(const cellaro::kern::Sheet& sheet, std::uint32_t row) {
  if (row < cellaro::kern::addr::LAST_ROW) return row_start(sheet, row + 1);
  return row_start(sheet, row) + (sheet.hidden_rows.contains(row) ? 0 : sheet.heights.get_or(row, ROW_HEIGHT));
}

Rect box(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }

}  // namespace

std::size_t text_lines(std::string_view text) {
  std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (!text.empty() && text.back() == '\n') --lines;
  return std::max<std::size_t>(lines, 1);
}

std::vector<Placed> layout(const cellaro::kern::Sheet& sheet, std::span<const cellaro::kern::Table> tables, float width) {
  const float limit = width - MARGIN;
  float cursor = TOP;
  std::vector<Placed> main;
  std::vector<Placed> side;
  std::vector<bool> beside(sheet.charts.size(), false);
  main.reserve(tables.size());

  for (std::size_t i = 0; i < tables.size(); ++i) {
    const cellaro::kern::Table& t = tables[i];
    const cellaro::kern::Area& a = t.area;
    const float w = col_end(sheet, a.c1) - col_start(sheet, a.c0);
    const float h = row_end(sheet, a.r1) - row_start(sheet, a.r0);
    const float cap = t.title ? CAPTION : BAND;
    const float x = t.at ? t.at->x : LEFT;
    const float y = t.at ? t.at->y : cursor;
    const Rect rect{{x, y}, {x + w, y + cap + h}};
    const Rect body{{x, y + cap}, {x + w, y + cap + h}};

    float right_y = y;
    float below_y = y + cap + h + GAP;
    float lowest = y + cap + h;
    for (std::size_t j = 0; j < sheet.charts.size(); ++j) {
      const cellaro::kern::Chart& c = sheet.charts[j];
      if (c.at || beside[j] || !overlaps(c.data, a)) continue;
      const float cw = c.size.x, ch = c.size.y;
      const float right_x = x + w + GAP;
      float px = x, py = below_y;
      if (right_x + cw <= limit) {
        px = right_x;
        py = right_y;
        right_y += ch + GAP;
      } else {
        below_y += ch + GAP;
      }
      Rect r = box(px, py, cw, ch);
      side.push_back({Kind::Chart, j, r, r});
      beside[j] = true;
      lowest = std::fmax(lowest, py + ch);
    }
    const float next = lowest + GAP;
    cursor = t.at ? std::fmax(cursor, next) : next;
    main.push_back({Kind::Table, i, rect, body});
  }

  for (std::size_t j = 0; j < sheet.charts.size(); ++j) {
    if (beside[j]) continue;
    const cellaro::kern::Chart& c = sheet.charts[j];
    Rect r;
    if (c.at) {
      r = box(c.at->x, c.at->y, c.size.x, c.size.y);
    } else {
      r = box(LEFT, cursor, c.size.x, c.size.y);
      cursor += c.size.y + GAP;
    }
    side.push_back({Kind::Chart, j, r, r});
  }

  main.insert(main.end(), side.begin(), side.end());
  for (std::size_t j = 0; j < sheet.texts.size(); ++j) {
    const cellaro::kern::TextBox& tb = sheet.texts[j];
    const float h = static_cast<float>(text_lines(tb.text.view())) * tb.size * LINE_HEIGHT;
    Rect r = box(tb.at.x, tb.at.y, tb.width, h);
    main.push_back({Kind::Text, j, r, r});
  }
  return main;
}

float bottom(const cellaro::kern::Sheet& sheet, float width) {
  std::vector<cellaro::kern::Table> list = tables(sheet);
  float lowest = TOP;
  for (const Placed& p : layout(sheet, list, width))
    lowest = std::fmax(lowest, p.rect.max.y);
  return lowest;
}

std::optional<cellaro::kern::Area> block_at(const cellaro::kern::Sheet& sheet, std::uint32_t row, std::uint32_t col) {
  for (const cellaro::kern::Area& b : blocks(sheet))
    if (b.r0 <= row && row <= b.r1 && b.c0 <= col && col <= b.c1) return b;
  return std::nullopt;
}

Rect cell_rect(const cellaro::kern::Sheet& sheet, std::uint32_t top, std::uint32_t left, std::uint32_t row,
               std::uint32_t col, float x, float y, float zoom) {
  const float x0 = (col_start(sheet, col) - col_start(sheet, left)) * zoom + x;
  const float y0 = (row_start(sheet, row) - row_start(sheet, top)) * zoom + y;
  const float w = sheet.hidden_cols.contains(col) ? 0 : sheet.widths.get_or(col, COL_WIDTH) * zoom;
  const float h = sheet.hidden_rows.contains(row) ? 0 : sheet.heights.get_or(row, ROW_HEIGHT) * zoom;
  Rect r{{x0, y0}, {x0 + w, y0 + h}};
  for (const cellaro::kern::Area& m : sheet.merges) {
    if (m.r0 > row || row > m.r1 || m.c0 > col || col > m.c1) continue;
    if (m.r0 == row && m.c0 == col && (m.r1 != row || m.c1 != col)) {
      Rect end = cell_rect(sheet, top, left, m.r1, m.c1, x, y, zoom);
      r.min = {std::fmin(r.min.x, end.min.x), std::fmin(r.min.y, end.min.y)};
      r.max = {std::fmax(r.max.x, end.max.x), std::fmax(r.max.y, end.max.y)};
    }
    break;  // only the first merge holding the cell counts
  }
  return r;
}

}  // namespace canvas
