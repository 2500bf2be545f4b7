// References of the formula being edited, point mode, and fitting a column to its texts.
#include <algorithm>
#include <cmath>

#include "grid/grid.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "paint/text.h"
#include "theme/theme.h"

namespace grid {

cellaro::kern::Area RefMark::area() const {
  return {std::min(first.row, second.row), std::min(first.col, second.col), std::max(first.row, second.row),
          std::max(first.col, second.col)};
}

std::vector<RefMark> formula_refs(std::string_view text) {
  if (!text.empty() && text.front() == '=') text.remove_prefix(1);
  cellaro::kern::Lang lang = cellaro::kern::lang();
  const cellaro::kern::Notation n = cellaro::kern::Notation::of(lang);
  static constexpr std::string_view REPAIRS[] = {"", ")", "))", ")))", "0", "0)"};
  for (std::string_view fix : REPAIRS) {
    std::string attempt(text);
    attempt += fix;
    auto e = cellaro::kern::formula::parse(attempt, n);
    if (!e) continue;
    std::vector<RefMark> out;
    for (const auto& r : e->refs()) {
      RefMark m;
      if (r.sheet) m.sheet = r.sheet->str();
      m.first = r.first;
      m.second = r.second;
      out.push_back(std::move(m));
    }
    return out;
  }
  return {};
}

plattform::gui::Color ref_color(std::size_t i) {
  static constexpr plattform::gui::Color CYCLE[6] = {
      plattform::gui::Color::rgb(42, 111, 214), plattform::gui::Color::rgb(208, 78, 44),
      plattform::gui::Color::rgb(142, 75, 142), plattform::gui::Color::rgb(30, 140, 69),
      plattform::gui::Color::rgb(196, 114, 26), plattform::gui::Color::rgb(42, 140, 140)};
  return CYCLE[i % 6];
}

float fit_width(const cellaro::doc::Doc& d, std::uint32_t col) {
  const cellaro::kern::Sheet& sh = d.current();
  auto used = sh.used();
  if (!used) return 0;
  std::uint32_t last = std::min<std::uint64_t>(std::uint64_t{used->r0} + 5000, used->r1);
  float widest = 0;
  for (std::uint32_t row = used->r0;; ++row) {
    const cellaro::kern::Style& st = sh.style(row, col);
    std::optional<std::string_view> code;
    if (st.format) code = st.format->view();
    std::string text = cellaro::kern::numfmt::show(cellaro::kern::Calc::value(d.calc, d.book, d.sheet, row, col), code).text;
    if (!text.empty()) {
      theme::FontId f = theme::cell_font(st.size ? *st.size : 12.0f, st.bold, st.italic);
      widest = std::max(widest, paint::measure(f, text).x);
    }
    if (row == last) break;
  }
  return std::floor(std::min(600.0f, std::max(24.0f, widest + 14)) + 0.5f);
}

}  // namespace grid
