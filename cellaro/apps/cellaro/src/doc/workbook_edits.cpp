// Workbook edits of the document that the engine does not provide: typed entry into a
// cell, applying a stored filter and clearing an area.
#include <algorithm>
#include <vector>

#include "doc/doc_internal.h"
#include "kern/input.h"
#include "kern/numfmt.h"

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

std::optional<std::string> enter(kern::Workbook& wb, std::size_t sheet, std::uint32_t row,
                                 std::uint32_t col, std::string_view text, std::int32_t year) {
  if (sheet >= wb.sheets.size()) return std::nullopt;
  auto typed = kern::input::parse(text, year);
  if (!typed) return typed.error();
  kern::Sheet& sh = wb.sheets[sheet];
  kern::Cell cell{std::move(typed->input), sh.style(row, col)};
  if (typed->code) {
    const auto& have = cell.style.format;
    if (!have || kern::numfmt::kind(have->view()) != kern::numfmt::kind(*typed->code))
      cell.style.format = kern::Text(*typed->code);
  }
  sh.put(row, col, std::move(cell));
  return std::nullopt;
}

void apply_filter(kern::Workbook& wb, const kern::Calc& calc, std::size_t sheet) {
  if (sheet >= wb.sheets.size()) return;
  kern::Sheet& sh = wb.sheets[sheet];
  if (!sh.filter) return;
  const kern::Filter f = *sh.filter;
  for (std::uint32_t r = f.area.r0 + 1; r <= f.area.r1 && r > f.area.r0; ++r) {
    sh.hidden_rows.erase(r);
    for (const auto& [offset, texts] : f.criteria) {
      std::uint64_t c = std::uint64_t{f.area.c0} + offset;
      if (c > kern::addr::LAST_COL) continue;
      auto col = static_cast<std::uint32_t>(c);
      std::optional<std::string_view> code;
      if (const kern::Cell* cell = sh.cell(r, col); cell && cell->style.format)
        code = cell->style.format->view();
      std::string shown = kern::numfmt::show(calc.value(wb, sheet, r, col), code).text;
      if (std::find(texts.begin(), texts.end(), shown) != texts.end()) {
        sh.hidden_rows.insert(r);
        break;
      }
    }
    if (r == kern::addr::LAST_ROW) break;
  }
}

void clear(kern::Workbook& wb, std::size_t sheet, const kern::Area& area, bool formats) {
  if (sheet >= wb.sheets.size()) return;
  kern::Sheet& sh = wb.sheets[sheet];
  std::vector<kern::Pos> hit;
  for (auto it = sh.cells.lower_bound({area.r0, area.c0}); it != sh.cells.end(); ++it) {
    kern::Pos p = it.key();
    if (p.row > area.r1) break;
    if (p.col >= area.c0 && p.col <= area.c1) hit.push_back(p);
  }
  for (kern::Pos p : hit) {
    if (formats) sh.cells.erase(p);
    else sh.set_input(p.row, p.col, kern::EMPTY);
  }
}

}  // namespace doc::detail
