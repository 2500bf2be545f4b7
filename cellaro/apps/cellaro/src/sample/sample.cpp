// The sample's content is fixed: every entry, rename and table succeeds with it, so results
// are not inspected.
#include "sample/sample.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "cellaro/kern/input.h"
#include "i18n/i18n.h"
#include "cellaro/kern/lang.h"

namespace sample {
namespace {

constexpr std::int32_t YEAR = 2026;
constexpr std::uint32_t LAST_COL = 16383;

// Typing one cell: the input, and the number format the typed form implies when the cell has
// none. TODO(app17): use Workbook::enter once the model offers it.
void enter(cellaro::kern::Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col, std::string_view text) {
  auto typed = cellaro::kern::input::parse(text, YEAR);
  if (!typed) return;
  wb.sheets[sheet].set_input(row, col, typed->input);
  if (typed->code) {
    cellaro::kern::Text code(*typed->code);
    wb.style_area(sheet, {row, col, row, col}, [&](cellaro::kern::Style& st) {
      if (!st.format) st.format = code;
    });
  }
}

void number_format(cellaro::kern::Workbook& wb, std::size_t sheet, cellaro::kern::Area area, std::string_view code) {
  cellaro::kern::Text text(code);
  wb.style_area(sheet, area, [&](cellaro::kern::Style& st) { st.format = text; });
}

cellaro::kern::Chart chart(cellaro::kern::ChartKind kind, cellaro::kern::Area data, std::string_view title) {
  cellaro::kern::Chart c;
  c.kind = kind;
  c.data = data;
  c.title = cellaro::kern::Text(title);
  c.legend = true;
  c.by_rows = false;
  c.anchor = {data.r0, std::min(data.c1 + 2, LAST_COL)};
  c.size = {420, 280};
  return c;
}

// Words are catalogue keys, numbers and formulas are typed in German.
constexpr std::array<std::string_view, 5> SALES[] = {
    {"Month", "North", "South", "West", "Sum"},
    {"January", "12.400 €", "9.800 €", "7.150 €", "=SUMME(B2:D2)"},
    {"February", "13.150 €", "10.200 €", "7.900 €", "=SUMME(B3:D3)"},
    {"March", "15.900 €", "11.750 €", "8.420 €", "=SUMME(B4:D4)"},
    {"April", "14.300 €", "12.900 €", "9.100 €", "=SUMME(B5:D5)"},
    {"May", "16.750 €", "13.400 €", "10.050 €", "=SUMME(B6:D6)"},
    {"June", "18.200 €", "14.100 €", "11.300 €", "=SUMME(B7:D7)"},
    {"Total#sample", "=SUMME(B2:B7)", "=SUMME(C2:C7)", "=SUMME(D2:D7)", "=SUMME(E2:E7)"},
};

constexpr std::array<std::string_view, 3> COSTS[] = {
    {"Cost type", "Amount", "Share"},
    {"Staff", "48.000 €", "=B2/SUMME($B$2:$B$6)"},
    {"Rent", "14.400 €", "=B3/SUMME($B$2:$B$6)"},
    {"Vehicles", "9.600 €", "=B4/SUMME($B$2:$B$6)"},
    {"Software", "3.200 €", "=B5/SUMME($B$2:$B$6)"},
    {"Other#sample", "2.800 €", "=B6/SUMME($B$2:$B$6)"},
};

// A cell's text in the language; amounts and formulas as they stand.
std::string_view in(std::string_view cell, plattform::Lang lang) {
  const bool typed = cell.starts_with('=') || cell.find("\u20ac") != std::string_view::npos;
  return typed ? cell : i18n::t(cell, lang);
}

template <std::size_t C>
void enter_rows(cellaro::kern::Workbook& wb, std::size_t sheet, const std::array<std::string_view, C>* rows, std::size_t n,
                plattform::Lang lang) {
  for (std::uint32_t r = 0; r < n; ++r)
    for (std::uint32_t c = 0; c < C; ++c) enter(wb, sheet, r, c, in(rows[r][c], lang));
}

}  // namespace

cellaro::kern::Workbook workbook(plattform::Lang lang) {
  auto t = [lang](std::string_view key) { return std::string(i18n::t(key, lang)); };
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  (void)wb.rename_sheet(0, t("Sales"));
  enter_rows(wb, 0, SALES, std::size(SALES), lang);
  number_format(wb, 0, {1, 4, 7, 4}, "#,##0 €");  // E2:E8
  number_format(wb, 0, {7, 1, 7, 3}, "#,##0 €");  // B8:D8
  for (std::uint32_t col = 1; col <= 4; ++col) wb.sheets[0].widths.set(col, 96.0f);
  std::size_t t0 = wb.add_table(0, {0, 0, 7, 4}, 1);
  wb.sheets[0].tables[t0].footer_rows = 1;
  wb.sheets[0].tables[t0].name = cellaro::kern::Text(t("Sales by Region"));
  wb.sheets[0].charts.push_back(chart(cellaro::kern::ChartKind::Column, {0, 0, 6, 3}, t("Sales per Month")));

  std::size_t k = wb.add_sheet(1);
  (void)wb.rename_sheet(k, t("Costs"));
  enter_rows(wb, k, COSTS, std::size(COSTS), lang);
  number_format(wb, k, {1, 2, 5, 2}, "0.0%");  // C2:C6
  wb.sheets[k].widths.set(0, 120.0f);
  std::size_t u = wb.add_table(k, {0, 0, 5, 2}, 2);
  wb.sheets[k].tables[u].name = cellaro::kern::Text(t("Costs First Half"));
  wb.sheets[k].charts.push_back(chart(cellaro::kern::ChartKind::Donut, {0, 0, 5, 1}, t("Cost Breakdown")));
  return wb;
}

cellaro::kern::Workbook german() { return workbook(plattform::Lang::De); }

}  // namespace sample
