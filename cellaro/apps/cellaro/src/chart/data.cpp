// A chart's data area read as categories, x values and named series: the header line and
// the label lane are found from the computed values, never from the typed input.
#include <algorithm>
#include <cmath>
#include <string>

#include "chart/chart.h"
#include "i18n/i18n.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/pdf.h"

namespace chart {

namespace {

// The PDF export reads chart areas under the same limits: whole columns shrink to the
// sheet's content, and no more cells than this are read per frame.
constexpr std::uint64_t MAX_CELLS = 1'000'000;
constexpr double MAX_VALUE = 1e300;  // sums of clamped values stay finite

std::optional<double> finite(double x) {
  if (!std::isfinite(x)) return std::nullopt;
  return std::clamp(x, -MAX_VALUE, MAX_VALUE);
}

// The area in order and cut to what can hold data; none when nothing remains.
std::optional<cellaro::kern::Area> readable(cellaro::kern::Area a, const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc,
                                   std::size_t sheet) {
  if (a.r0 > a.r1) std::swap(a.r0, a.r1);
  if (a.c0 > a.c1) std::swap(a.c0, a.c1);
  a.r1 = std::min(a.r1, cellaro::kern::addr::LAST_ROW);
  a.c1 = std::min(a.c1, cellaro::kern::addr::LAST_COL);
  if (a.r0 > a.r1 || a.c0 > a.c1) return std::nullopt;
  if (a.whole_cols() || a.whole_rows()) {
    auto used = cellaro::kern::pdf::used(book, calc, sheet);
    if (!used) return std::nullopt;
    cellaro::kern::Area b{std::max(a.r0, used->r0), std::max(a.c0, used->c0), std::min(a.r1, used->r1),
                 std::min(a.c1, used->c1)};
    if (b.r0 > b.r1 || b.c0 > b.c1) return std::nullopt;
    a = b;
  }
  return a;
}

std::string shown(const cellaro::kern::Workbook& book, std::size_t sheet, cellaro::kern::Pos p, const cellaro::kern::Value& v) {
  const cellaro::kern::Style& st = book.sheets[sheet].style(p.row, p.col);
  return cellaro::kern::numfmt::show(v, st.format ? std::optional<std::string_view>(st.format->view()) : std::nullopt)
      .text;
}

}  // namespace

Data data(const cellaro::kern::Chart& chart, const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet) {
  Data d;
  if (sheet >= book.sheets.size()) return d;
  auto area = readable(chart.data, book, calc, sheet);
  if (!area) return d;
  const cellaro::kern::Area a = *area;
  const bool rows = chart.by_rows;
  const std::uint64_t height = std::uint64_t{a.r1} - a.r0 + 1, width = std::uint64_t{a.c1} - a.c0 + 1;
  const std::uint64_t lanes = rows ? height : width;  // series
  std::uint64_t lines = rows ? width : height;        // categories
  if (lanes > MAX_CELLS) return d;
  lines = std::min(lines, std::max<std::uint64_t>(1, MAX_CELLS / lanes));

  auto pos = [&](std::uint64_t line, std::uint64_t lane) {
    return rows ? cellaro::kern::Pos{static_cast<std::uint32_t>(a.r0 + lane), static_cast<std::uint32_t>(a.c0 + line)}
                : cellaro::kern::Pos{static_cast<std::uint32_t>(a.r0 + line), static_cast<std::uint32_t>(a.c0 + lane)};
  };
  auto value = [&](cellaro::kern::Pos p) { return cellaro::kern::Calc::value(calc, book, sheet, p.row, p.col); };

  // Series names in the first line when any of its value cells holds a text.
  bool header = false;
  if (lines >= 2 && lanes >= 2)
    for (std::uint64_t j = 1; j < lanes && !header; ++j) header = value(pos(0, j)).is_text();
  const std::uint64_t first_line = header ? 1 : 0;

  // Category labels in the first lane: a text below the header, an empty corner, or a
  // text corner above a header line.
  bool labels = false;
  if (lanes >= 2) {
    for (std::uint64_t i = first_line; i < lines && !labels; ++i) labels = value(pos(i, 0)).is_text();
    if (!labels) {
      cellaro::kern::Value corner = value(pos(0, 0));
      labels = corner.is_empty() || (header && corner.is_text());
    }
  }
  const std::uint64_t first_lane = labels ? 1 : 0;

  for (std::uint64_t i = first_line; i < lines; ++i) {
    const double number = static_cast<double>(i - first_line + 1);
    if (!labels) {
      d.categories.push_back(std::to_string(i - first_line + 1));
      d.xs.emplace_back(number);
      continue;
    }
    cellaro::kern::Pos p = pos(i, 0);
    cellaro::kern::Value v = value(p);
    d.categories.push_back(shown(book, sheet, p, v));
    std::optional<double> x;
    if (v.is_empty()) x = 0.0;
    else if (v.is_number()) x = finite(v.num());
    else if (v.is_bool()) x = v.flag() ? 1.0 : 0.0;
    else if (v.is_text()) {
      if (auto n = cellaro::kern::input::number(v.str().view())) x = finite(n->value);
    }
    d.xs.push_back(x);
  }

  for (std::uint64_t j = first_lane; j < lanes; ++j) {
    std::string name;
    if (header) {
      cellaro::kern::Pos p = pos(0, j);
      name = shown(book, sheet, p, value(p));
    } else {
      name = i18n::tf("Series {}", j - first_lane + 1);
    }
    std::vector<std::optional<double>> values;
    values.reserve(d.categories.size());
    for (std::uint64_t i = first_line; i < lines; ++i) {
      cellaro::kern::Value v = value(pos(i, j));
      values.push_back(v.is_number() ? finite(v.num()) : std::nullopt);
    }
    d.series.emplace_back(std::move(name), std::move(values));
  }

  if (first_line < lines && first_lane < lanes) {
    cellaro::kern::Pos p = pos(first_line, first_lane);
    const cellaro::kern::Style& st = book.sheets[sheet].style(p.row, p.col);
    if (st.format) d.format = st.format->str();
  }
  return d;
}

}  // namespace chart
