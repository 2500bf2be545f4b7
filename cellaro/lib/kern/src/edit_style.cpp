// Area styling: the one operation through which every formatting action changes styles.
#include <algorithm>
#include <optional>
#include <utility>

#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

// Areas above this are cut to the used part of the sheet.
constexpr std::uint64_t CUT_ABOVE = 100'000;
// Areas that still hold more positions after the cut (a sheet whose content touches far
// corners) change only their stored cells: visiting billions of positions is no option.
constexpr std::uint64_t VISIT_AT_MOST = std::uint64_t{1} << 21;

std::uint64_t count(const Area& a) {
  return (std::uint64_t{a.r1} - a.r0 + 1) * (std::uint64_t{a.c1} - a.c0 + 1);
}

// Each position's style changed, and the last result remembered: the cells of an area
// mostly end up with one style, and comparing with it costs less than the table lookup.
struct Restyle {
  const Workbook::Change& change;
  std::optional<std::pair<Style, CellStyle>> last{};

  void operator()(Sheet& sh, Pos p) {
    const Cell* c = sh.cell(p.row, p.col);
    Style st = c ? c->style.get() : PLAIN;
    change(st);
    if (!last || !(last->first == st)) last.emplace(st, CellStyle(st));
    sh.put(p.row, p.col, Cell{c ? c->input : EMPTY, last->second});
  }
};

}  // namespace

void Workbook::style_area(std::size_t sheet, Area area, const Change& change) {
  if (sheet >= sheets.size() || !change) return;
  Sheet& sh = sheets[sheet];
  // Nothing beyond the sheet is ever stored.
  area.r1 = std::min(area.r1, addr::LAST_ROW);
  area.c1 = std::min(area.c1, addr::LAST_COL);
  if (area.r0 > area.r1 || area.c0 > area.c1) return;

  if (count(area) > CUT_ABOVE) {
    if (auto used = sh.used()) {
      area.r1 = std::min(area.r1, std::max(used->r1, area.r0));
      area.c1 = std::min(area.c1, std::max(used->c1, area.c0));
    } else {
      // A sheet without cells: the first cell, as the program's own commands do.
      area.r1 = area.r0;
      area.c1 = area.c0;
    }
  }

  Restyle restyle{change};
  if (count(area) > VISIT_AT_MOST) {
    const pmap::Map<Pos, Cell> before = sh.cells;  // walked while sh.cells changes
    for (auto e : before.range_closed({area.r0, area.c0}, {area.r1, area.c1})) {
      if (e.key.col >= area.c0 && e.key.col <= area.c1) restyle(sh, e.key);
    }
    return;
  }
  for (std::uint32_t r = area.r0;; ++r) {
    for (std::uint32_t c = area.c0;; ++c) {
      restyle(sh, {r, c});
      if (c == area.c1) break;
    }
    if (r == area.r1) break;
  }
}

}  // namespace cellaro::kern
