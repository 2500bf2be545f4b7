// Writing a block of cells: sort, removing duplicates and paste clear an area and store
// a new set of cells in it. Small blocks go cell by cell; a block that holds a good part
// of the sheet rebuilds the persistent map from one ordered merge, which is far cheaper
// than as many single erasures and insertions.
#include <algorithm>
#include <optional>
#include <utility>

#include "edit_internal.h"

namespace cellaro::kern::edit {

Cell moved_cell(const Cell& c, std::int64_t dr, std::int64_t dc) {
  const Formula* f = std::get_if<Formula>(&c.input);
  if (!f || !f->expr || (dr == 0 && dc == 0)) return c;
  return Cell{Formula::from_expr(f->expr->moved(dr, dc)), c.style};
}

void replace_block(Sheet& sh, const Area& area, const std::vector<Placed>& placed,
                   const std::vector<std::uint32_t>* by_source) {
  // The placed cells point into this map: keep its nodes alive and unchanged meanwhile.
  const pmap::Map<Pos, Cell> old = sh.cells;
  auto inside = [&](Pos p) {
    return p.row >= area.r0 && p.row <= area.r1 && p.col >= area.c0 && p.col <= area.c1;
  };
  if (placed.size() * 4 < old.size()) {
    clear_cells(sh, area, true, true);
    for (const Placed& p : placed) {
      if (inside(p.to)) sh.put(p.to.row, p.to.col, moved_cell(*p.cell, p.dr, 0));
    }
    return;
  }
  // Copies made in memory order, then moved into the new map in key order.
  std::vector<std::optional<Cell>> staged;
  if (by_source) {
    staged.resize(placed.size());
    for (std::uint32_t k : *by_source) {
      const Placed& p = placed[k];
      if (p.dr != 0 && std::holds_alternative<Formula>(p.cell->input))
        staged[k].emplace(moved_cell(*p.cell, p.dr, 0));
      else
        staged[k].emplace(*p.cell);
    }
  }
  pmap::Map<Pos, Cell>::Builder b;
  std::size_t next = 0;
  auto flush_until = [&](const Pos* limit) {
    for (; next < placed.size() && (!limit || placed[next].to < *limit); ++next) {
      const Placed& p = placed[next];
      if (!inside(p.to)) continue;
      if (!staged.empty())
        b.push(p.to, std::move(*staged[next]));
      else if (p.dr != 0 && std::holds_alternative<Formula>(p.cell->input))
        b.push(p.to, moved_cell(*p.cell, p.dr, 0));
      else
        b.push(p.to, *p.cell);
    }
  };
  for (auto e : old) {
    flush_until(&e.key);
    if (!inside(e.key)) b.push(e.key, e.value);
  }
  flush_until(nullptr);
  sh.cells = std::move(b).finish();
}

}  // namespace cellaro::kern::edit
