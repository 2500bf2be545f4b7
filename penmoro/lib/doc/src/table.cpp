// Tables as runs of cell-tagged body paragraphs: inserting a table, the row, column and
// table edits through a grid of cells, finding a table's span and the Tab move between cells.
#include <algorithm>
#include <cmath>
#include <optional>

#include "penmoro/doc/model.h"

namespace penmoro::doc {

namespace {

using Diff = std::ptrdiff_t;
using Cell = std::vector<Para>;
using Grid = std::vector<std::vector<Cell>>;

// The span read into rows of cells; gaps in the numbering become empty cells.
Grid grid_of(const std::vector<Para>& body, std::size_t first, std::size_t end) {
  Grid g;
  for (std::size_t i = first; i < end; ++i) {
    const CellRef& c = *body[i].cell;
    while (g.size() <= c.row) g.emplace_back();
    auto& row = g[c.row];
    while (row.size() <= c.col) row.emplace_back();
    row[c.col].push_back(body[i]);
  }
  return g;
}

// A cell paragraph made from a template paragraph: its properties, one empty run with its
// format at offset 0.
Para blank_like(const Para& tpl) {
  Para p = Para::shell(tpl);
  Run r;
  r.format = tpl.fmt_at(0);
  p.runs.push_back(std::move(r));
  return p;
}

std::optional<std::size_t> find_cell(const std::vector<Para>& body, CellRef c) {
  for (std::size_t i = 0; i < body.size(); ++i)
    if (body[i].cell == c) return i;
  return std::nullopt;
}

}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> Doc::table_span(std::uint32_t id) const {
  std::size_t first = 0;
  while (first < body.size() && !(body[first].cell && body[first].cell->table == id)) ++first;
  if (first == body.size()) return std::nullopt;
  std::size_t end = first;
  while (end < body.size() && body[end].cell && body[end].cell->table == id) ++end;
  return std::pair{first, end};
}

Pos Doc::insert_table(std::size_t para, std::size_t offset, std::uint32_t rows, std::uint32_t cols) {
  if (body[para].cell || rows == 0 || cols == 0) return {para, offset};
  const std::uint32_t id = next_table_id();
  const float width = (page_width - margins[3] - margins[1]) / static_cast<float>(cols);
  tables.push_back(Table{std::vector<float>(cols, width), id});

  std::size_t at = para;
  if (body[para].len() > 0) {
    split(para, offset);
    if (offset != 0) at = para + 1;
  }
  const CharFormat format = body[at].fmt_at(0);
  std::vector<Para> cells;
  for (std::uint32_t k = 0; k < rows * cols; ++k) {
    Para p;
    p.runs[0].format = format;
    p.cell = CellRef{id, k / cols, k % cols};
    p.space_after = 0.0f;
    p.line_spacing = 1.0f;
    cells.push_back(std::move(p));
  }
  body.insert(body.begin() + static_cast<Diff>(at), cells.begin(), cells.end());
  tidy();
  return {at, 0};
}

float Doc::text_width() const noexcept { return page_width - margins[1] - margins[3]; }

void Doc::fit_tables(float old_text_width) {
  const float now = text_width();
  if (!(now > 0)) return;
  for (Table& t : tables) {
    float total = 0;
    for (float w : t.widths) total += w;
    if (!(total > 0)) continue;
    const bool full = std::abs(total - old_text_width) < 1.0f;
    if (!full && total <= now) continue;
    for (float& w : t.widths) w *= now / total;
  }
}

Pos Doc::table_edit(std::size_t para, std::size_t offset, std::uint8_t op) {
  if (!body[para].cell) return {para, offset};
  const CellRef here = *body[para].cell;
  const std::uint32_t t = here.table;
  std::size_t row = here.row, col = here.col;
  const auto [first, end] = *table_span(t);
  Grid g = grid_of(body, first, end);
  std::size_t widest = 0;
  for (const auto& r : g) widest = std::max(widest, r.size());
  auto table = std::find_if(tables.begin(), tables.end(), [&](const Table& x) { return x.id == t; });
  std::vector<float> no_widths;
  std::vector<float>& widths = table != tables.end() ? table->widths : no_widths;
  std::vector<CellFill> no_fills;
  std::vector<CellFill>& fills = table != tables.end() ? table->fills : no_fills;
  // Shading moves with its cells: rows or columns from `at` on shift by `by`, `gone` drops.
  const auto shift = [&](bool rows, std::size_t at, int by, std::optional<std::size_t> gone) {
    std::erase_if(fills, [&](const CellFill& f) { return gone && (rows ? f.row : f.col) == *gone; });
    for (CellFill& f : fills) {
      std::uint32_t& k = rows ? f.row : f.col;
      if (k >= at) k = static_cast<std::uint32_t>(static_cast<int>(k) + by);
    }
  };

  switch (op) {
    case table_op::ROW_ABOVE:
    case table_op::ROW_BELOW: {
      std::vector<Cell> fresh;
      if (row < g.size())
        for (const Cell& c : g[row]) fresh.push_back(c.empty() ? Cell{Para{}} : Cell{blank_like(c.front())});
      const std::size_t at = std::min(op == table_op::ROW_ABOVE ? row : row + 1, g.size());
      g.insert(g.begin() + static_cast<Diff>(at), std::move(fresh));
      shift(true, at, 1, std::nullopt);
      row = at;
      break;
    }
    case table_op::COL_LEFT:
    case table_op::COL_RIGHT: {
      const std::size_t a = op == table_op::COL_LEFT ? col : col + 1;
      for (auto& r : g) {
        Cell fresh;
        if (r.empty()) {
          fresh.emplace_back();
        } else {
          const Cell& tpl = r[std::min(col, r.size() - 1)];
          fresh.push_back(tpl.empty() ? Para{} : blank_like(tpl.front()));
        }
        r.insert(r.begin() + static_cast<Diff>(std::min(a, r.size())), std::move(fresh));
      }
      const float n = static_cast<float>(widest + 1);
      float total = 0;
      for (float w : widths) total += w;
      for (float& w : widths) w *= (n - 1) / n;
      widths.insert(widths.begin() + static_cast<Diff>(std::min(a, widths.size())), total / n);
      shift(false, a, 1, std::nullopt);
      col = a;
      break;
    }
    case table_op::DELETE_ROW:
      if (row < g.size()) g.erase(g.begin() + static_cast<Diff>(row));
      shift(true, row + 1, -1, row);
      row = g.empty() ? 0 : std::min(row, g.size() - 1);
      break;
    case table_op::DELETE_COL: {
      for (auto& r : g)
        if (r.size() > col) r.erase(r.begin() + static_cast<Diff>(col));
      shift(false, col + 1, -1, col);
      std::erase_if(g, [](const auto& r) { return r.empty(); });
      if (col < widths.size() && widths.size() > 1) {
        const float gone = widths[col];
        widths.erase(widths.begin() + static_cast<Diff>(col));
        for (float& w : widths) w += gone / static_cast<float>(widths.size());
      }
      col = col == 0 ? 0 : col - 1;
      break;
    }
    case table_op::DELETE_TABLE:
      g.clear();
      break;
    default:
      return {para, offset};
  }

  std::vector<Para> rebuilt;
  for (std::size_t i = 0; i < g.size(); ++i) {
    for (std::size_t j = 0; j < g[i].size(); ++j) {
      Cell cell = std::move(g[i][j]);
      if (cell.empty()) cell.emplace_back();
      for (Para& p : cell) {
        p.cell = CellRef{t, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)};
        rebuilt.push_back(std::move(p));
      }
    }
  }
  if (rebuilt.empty()) std::erase_if(tables, [&](const Table& x) { return x.id == t; });
  body.erase(body.begin() + static_cast<Diff>(first), body.begin() + static_cast<Diff>(end));
  body.insert(body.begin() + static_cast<Diff>(first), std::make_move_iterator(rebuilt.begin()),
              std::make_move_iterator(rebuilt.end()));
  if (body.empty()) body.emplace_back();
  tidy();
  if (auto i = find_cell(body, CellRef{t, static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col)}))
    return {*i, 0};
  return {std::min(first, body.size() - 1), 0};
}

std::optional<Sel> Doc::next_cell(std::size_t para, std::size_t offset, bool backward) {
  (void)offset;
  if (!body[para].cell) return std::nullopt;
  const CellRef here = *body[para].cell;
  const auto [first, end] = *table_span(here.table);
  const Grid g = grid_of(body, first, end);
  const std::size_t cols = g.empty() ? 1 : std::max<std::size_t>(g.front().size(), 1);
  const std::size_t rows = g.size();
  const std::size_t k = cols * here.row + here.col;
  std::size_t target;
  if (backward) {
    if (k == 0) return std::nullopt;
    target = k - 1;
  } else {
    target = k + 1;
  }
  if (target >= cols * rows) {
    const Pos at = table_edit(para, offset, table_op::ROW_BELOW);
    Pos p = at;
    if (auto i = find_cell(body, CellRef{here.table, static_cast<std::uint32_t>(rows), 0})) p = {*i, 0};
    return Sel{p, p};
  }
  const CellRef want{here.table, static_cast<std::uint32_t>(target / cols),
                     static_cast<std::uint32_t>(target % cols)};
  auto i = find_cell(body, want);
  if (!i) return std::nullopt;
  std::size_t last = *i;
  while (last + 1 < body.size() && body[last + 1].cell == want) ++last;
  return Sel{{*i, 0}, {last, body[last].len()}};
}

}  // namespace penmoro::doc
