// The sample workbook: its structure as built, and the values it shows after recalculation.
#include <gtest/gtest.h>

#include <cmath>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "plattform/lang.h"
#include "sample/sample.h"

namespace {

cellaro::kern::Workbook build() {
  cellaro::kern::LangScope german(cellaro::kern::Lang::De);
  return sample::german();
}

std::string format_of(const cellaro::kern::Sheet& s, std::uint32_t row, std::uint32_t col) {
  const auto& f = s.style(row, col).format;
  return f ? f->str() : std::string();
}

TEST(Sample, TwoSheetsWithTablesChartsAndWidths) {
  cellaro::kern::Workbook wb = build();
  ASSERT_EQ(wb.sheets.size(), 2u);
  const cellaro::kern::Sheet& u = wb.sheets[0];
  const cellaro::kern::Sheet& k = wb.sheets[1];
  EXPECT_EQ(u.name.view(), "Umsatz");
  EXPECT_EQ(k.name.view(), "Kosten");

  for (std::uint32_t c = 1; c <= 4; ++c) EXPECT_EQ(u.widths.get_or(c, cellaro::kern::DEFAULT_WIDTH), 96.0f);
  EXPECT_EQ(u.widths.get_or(0, cellaro::kern::DEFAULT_WIDTH), cellaro::kern::DEFAULT_WIDTH);
  EXPECT_EQ(k.widths.get_or(0, cellaro::kern::DEFAULT_WIDTH), 120.0f);

  ASSERT_EQ(u.tables.size(), 1u);
  EXPECT_EQ(u.tables[0].name.view(), "Umsatz nach Region");
  EXPECT_EQ(u.tables[0].area, (cellaro::kern::Area{0, 0, 7, 4}));
  EXPECT_EQ(u.tables[0].style, 1);
  EXPECT_EQ(u.tables[0].header_rows, 1u);
  EXPECT_EQ(u.tables[0].footer_rows, 1u);
  EXPECT_FALSE(u.tables[0].at);
  ASSERT_EQ(k.tables.size(), 1u);
  EXPECT_EQ(k.tables[0].name.view(), "Kosten 1. Halbjahr");
  EXPECT_EQ(k.tables[0].area, (cellaro::kern::Area{0, 0, 5, 2}));
  EXPECT_EQ(k.tables[0].style, 2);
  EXPECT_EQ(k.tables[0].footer_rows, 0u);

  ASSERT_EQ(u.charts.size(), 1u);
  const cellaro::kern::Chart& c = u.charts[0];
  EXPECT_EQ(c.kind, cellaro::kern::ChartKind::Column);
  EXPECT_EQ(c.data, (cellaro::kern::Area{0, 0, 6, 3}));
  EXPECT_EQ(c.title.view(), "Umsatz je Monat");
  EXPECT_EQ(c.anchor, (cellaro::kern::Pos{0, 5}));  // F1
  EXPECT_EQ(c.size, (cellaro::kern::Point{420, 280}));
  EXPECT_TRUE(c.legend);
  EXPECT_FALSE(c.by_rows);
  ASSERT_EQ(k.charts.size(), 1u);
  EXPECT_EQ(k.charts[0].kind, cellaro::kern::ChartKind::Donut);
  EXPECT_EQ(k.charts[0].data, (cellaro::kern::Area{0, 0, 5, 1}));
  EXPECT_EQ(k.charts[0].anchor, (cellaro::kern::Pos{0, 3}));  // D1
  EXPECT_EQ(k.charts[0].title.view(), "Kostenverteilung");
}

TEST(Sample, NumberFormats) {
  cellaro::kern::Workbook wb = build();
  const cellaro::kern::Sheet& u = wb.sheets[0];
  for (std::uint32_t r = 1; r <= 7; ++r) EXPECT_EQ(format_of(u, r, 4), "#,##0 €") << r;
  for (std::uint32_t c = 1; c <= 3; ++c) EXPECT_EQ(format_of(u, 7, c), "#,##0 €") << c;
  // Typed amounts keep the currency format their typing implies.
  EXPECT_NE(format_of(u, 1, 1).find("€"), std::string::npos);
  for (std::uint32_t r = 1; r <= 5; ++r) EXPECT_EQ(format_of(wb.sheets[1], r, 2), "0.0%") << r;
}

TEST(Sample, ComputedValues) {
  cellaro::kern::Workbook wb = build();
  cellaro::kern::Calc calc = cellaro::kern::eval::recalc(wb, cellaro::kern::Calc{}, cellaro::kern::Clock{});
  auto num = [&](std::size_t sheet, std::uint32_t row, std::uint32_t col) {
    cellaro::kern::Value v = calc.value(wb, sheet, row, col);
    EXPECT_TRUE(v.is_number()) << sheet << ":" << row << "," << col;
    return v.is_number() ? v.num() : std::nan("");
  };
  EXPECT_EQ(num(0, 1, 1), 12400);
  const double totals[] = {29350, 31250, 36070, 36300, 40200, 43600};
  for (std::uint32_t r = 1; r <= 6; ++r) EXPECT_DOUBLE_EQ(num(0, r, 4), totals[r - 1]) << "E" << r + 1;
  EXPECT_DOUBLE_EQ(num(0, 7, 1), 90700);
  EXPECT_DOUBLE_EQ(num(0, 7, 2), 72150);
  EXPECT_DOUBLE_EQ(num(0, 7, 3), 53920);
  EXPECT_DOUBLE_EQ(num(0, 7, 4), 216770);
  EXPECT_DOUBLE_EQ(num(1, 1, 2), 48000.0 / 78000.0);
  double share = 0;
  for (std::uint32_t r = 1; r <= 5; ++r) share += num(1, r, 2);
  EXPECT_NEAR(share, 1.0, 1e-12);
}

// The sample speaks the interface language: its words, sheet, table and chart names are
// translated, its numbers and sums are the same in every language.
TEST(Sample, InTheInterfaceLanguage) {
  struct Case {
    plattform::Lang lang;
    std::string sheet, month, table, chart, costs;
  };
  for (const Case& c : {Case{plattform::Lang::En, "Sales", "January", "Sales by Region", "Sales per Month", "Costs"},
                        Case{plattform::Lang::De, "Umsatz", "Januar", "Umsatz nach Region", "Umsatz je Monat", "Kosten"},
                        Case{plattform::Lang::Pl, "Sprzedaż", "Styczeń", "Sprzedaż według regionów",
                             "Sprzedaż w miesiącach", "Koszty"}}) {
    cellaro::kern::Workbook wb;
    {
      cellaro::kern::LangScope german(cellaro::kern::Lang::De);
      wb = sample::workbook(c.lang);
    }
    ASSERT_EQ(wb.sheets.size(), 2u);
    EXPECT_EQ(wb.sheets[0].name.view(), c.sheet);
    EXPECT_EQ(wb.sheets[1].name.view(), c.costs);
    EXPECT_EQ(wb.sheets[0].tables[0].name.view(), c.table);
    EXPECT_EQ(wb.sheets[0].charts[0].title.view(), c.chart);
    cellaro::kern::Calc calc = cellaro::kern::eval::recalc(wb, cellaro::kern::Calc{}, cellaro::kern::Clock{});
    EXPECT_EQ(calc.value(wb, 0, 1, 0).as_text().view(), c.month);
    EXPECT_DOUBLE_EQ(calc.value(wb, 0, 7, 4).num(), 216770) << c.sheet;
    EXPECT_DOUBLE_EQ(calc.value(wb, 1, 1, 2).num(), 48000.0 / 78000.0) << c.sheet;
  }
}

}  // namespace
