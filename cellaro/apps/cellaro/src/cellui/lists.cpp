// The choices of list validations and the check of typed text against them.
#include "cellui/cellui.h"

#include <algorithm>
#include <map>
#include <set>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/tools.h"
#include "plattform/chars.h"

namespace cellui {

namespace {

bool contains(const cellaro::kern::Area& a, cellaro::kern::Pos p) {
  return a.r0 <= p.row && p.row <= a.r1 && a.c0 <= p.col && p.col <= a.c1;
}

}  // namespace

std::vector<std::string> list_items(const cellaro::doc::Doc& doc, std::size_t sheet, cellaro::kern::Pos cell) {
  if (sheet >= doc.book.sheets.size()) return {};
  const cellaro::kern::Sheet& sh = doc.book.sheets[sheet];
  for (const cellaro::kern::Validation& v : sh.validations) {
    if (!contains(v.area, cell)) continue;
    if (v.source) {
      std::string_view src = v.source->view();
      bool had_eq = !src.empty() && src.front() == '=';
      if (had_eq) src.remove_prefix(1);
      bool local = cellaro::kern::lang() != cellaro::kern::Lang::En;
      auto expr = cellaro::kern::formula::parse(src, cellaro::kern::Notation{had_eq ? cellaro::kern::Lang::De : cellaro::kern::Lang::En, local});
      if (expr) {
        auto refs = expr->refs();
        if (!refs.empty()) {
          const auto& r = refs.front();
          std::size_t s = sheet;
          if (r.sheet)
            if (auto found = doc.book.sheet_index(r.sheet->view())) s = *found;
          cellaro::kern::Area a{std::min(r.first.row, r.second.row), std::min(r.first.col, r.second.col),
                       std::max(r.first.row, r.second.row), std::max(r.first.col, r.second.col)};
          std::vector<std::string> out;
          // The used part is enough: a whole-column source must not walk a million cells.
          if (s < doc.book.sheets.size()) {
            auto used = doc.book.sheets[s].used();
            if (!used) return out;
            a.r1 = std::min(a.r1, used->r1);
            a.c1 = std::min(a.c1, used->c1);
            for (cellaro::kern::Pos p : a.iter()) {
              std::string t = cellaro::kern::tools::shown(doc.book, doc.calc, s, p.row, p.col);
              if (!t.empty()) out.push_back(std::move(t));
            }
          }
          return out;
        }
      }
    }
    std::vector<std::string> out;
    for (const cellaro::kern::Text& t : v.values) out.push_back(t.str());
    return out;
  }
  return {};
}

bool list_allows(const cellaro::doc::Doc& doc, std::size_t sheet, cellaro::kern::Pos cell, std::string_view text) {
  std::vector<std::string> items = list_items(doc, sheet, cell);
  if (items.empty()) return true;
  std::string_view t = plattform::trim(text);
  if (t.empty()) return true;
  return std::any_of(items.begin(), items.end(),
                     [&](const std::string& item) { return cellaro::kern::text::ascii_iequal(item, t); });
}

}  // namespace cellui
