// Workbook edits of the document that the engine does not provide: removing the rows that
// repeat others in some of their columns only.
#include <string>
#include <unordered_set>
#include <utility>

#include "doc/doc_internal.h"
#include "kern/edit.h"
#include "kern/text.h"
#include "kern/tools.h"

namespace doc::detail {

bool valid_utf8(std::string_view s) noexcept {
  auto* p = reinterpret_cast<const unsigned char*>(s.data());
  auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    std::size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3
                                   : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    if (n == 0 || static_cast<std::size_t>(end - p) < n) return false;
    for (std::size_t i = 1; i < n; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] >= 0xA0) ||
        (c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] >= 0x90))
      return false;
    p += n;
  }
  return true;
}

std::size_t remove_duplicate_rows(kern::Workbook& wb, const kern::Calc& calc, std::size_t sheet,
                                  const kern::Area& area, const std::vector<std::uint32_t>& keys,
                                  bool header) {
  if (sheet >= wb.sheets.size() || area.r0 > area.r1 || area.c0 > area.c1) return 0;
  const std::uint64_t first64 = std::uint64_t{area.r0} + (header ? 1 : 0);
  if (first64 > area.r1) return 0;
  const auto first = static_cast<std::uint32_t>(first64);

  std::unordered_set<std::string> seen;
  std::vector<std::uint32_t> kept;
  std::string key;
  for (std::uint32_t r = first;; ++r) {
    key.clear();
    for (std::uint32_t c : keys) {
      // Each text with its length in front, so no two rows share a key by accident.
      const std::string t = kern::text::lower(kern::tools::shown(wb, calc, sheet, r, c));
      key += std::to_string(t.size());
      key += ':';
      key += t;
    }
    if (seen.insert(key).second) kept.push_back(r);
    if (r == area.r1) break;
  }
  const std::size_t removed = (std::size_t{area.r1} - first + 1) - kept.size();
  if (removed == 0) return 0;

  kern::Sheet& sh = wb.sheets[sheet];
  std::vector<std::pair<kern::Pos, kern::Cell>> moved;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const std::uint32_t from = kept[k];
    const auto to = static_cast<std::uint32_t>(first + k);
    for (auto e : sh.cells.range_closed({from, area.c0}, {from, area.c1})) {
      if (e.key.col < area.c0 || e.key.col > area.c1) continue;
      kern::Cell cell = e.value;
      if (const auto* f = std::get_if<kern::Formula>(&cell.input); f && f->expr && to != from)
        cell.input = kern::Formula::from_expr(f->expr->moved(std::int64_t{to} - from, 0));
      moved.emplace_back(kern::Pos{to, e.key.col}, std::move(cell));
    }
  }
  kern::edit::clear(wb, sheet, {first, area.c0, area.r1, area.c1}, true, true);
  for (auto& [p, cell] : moved) sh.put(p.row, p.col, std::move(cell));
  return removed;
}

}  // namespace doc::detail
