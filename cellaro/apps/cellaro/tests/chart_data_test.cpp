// Chart data read from a sheet: where the header line and the label lane are found, the
// categories, x values, series and the format the value axis borrows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "i18n/i18n.h"
#include "cellaro/doc/doc.h"
#include "cellaro/kern/edit.h"

namespace chart {
namespace {

using Values = std::vector<std::optional<double>>;
constexpr auto NONE = std::nullopt;

cellaro::kern::Calc recalc(const cellaro::kern::Workbook& wb) { return cellaro::doc::Doc::new_(wb).calc; }

// A sheet filled row by row from A1; "" leaves a cell empty.
struct Book {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Calc calc{};

  explicit Book(const std::vector<std::vector<std::string>>& rows) {
    for (std::uint32_t r = 0; r < rows.size(); ++r)
      for (std::uint32_t c = 0; c < rows[r].size(); ++c)
        if (!rows[r][c].empty()) {
          EXPECT_TRUE(cellaro::kern::edit::enter(wb, 0, r, c, rows[r][c], 2026));
        }
    calc = recalc(wb);
  }
  void format(const char* cell, const char* code) {
    auto a = cellaro::kern::Area::parse(cell);
    cellaro::kern::Style s = wb.sheets[0].style(a->r0, a->c0);
    s.format = cellaro::kern::Text(code);
    wb.sheets[0].set_style(a->r0, a->c0, s);
  }
  Data read(const char* area, bool by_rows = false) const {
    cellaro::kern::Chart c;
    c.data = *cellaro::kern::Area::parse(area);
    c.by_rows = by_rows;
    return data(c, wb, calc, 0);
  }
};

std::vector<std::string> names(const Data& d) {
  std::vector<std::string> out;
  for (const auto& s : d.series) out.push_back(s.first);
  return out;
}

TEST(ChartData, HeaderAndLabels) {
  Book b({{"", "Nord", "Süd"}, {"Jan", "1", "2"}, {"Feb", "3", "4"}, {"Mär", "5", "6"}});
  b.wb.sheets[0].set_input(0, 0, cellaro::kern::Input{cellaro::kern::Value::text(std::string("Monat"))});
  b.calc = recalc(b.wb);
  Data d = b.read("A1:C4");
  EXPECT_EQ(d.categories, (std::vector<std::string>{"Jan", "Feb", "Mär"}));
  EXPECT_EQ(names(d), (std::vector<std::string>{"Nord", "Süd"}));
  EXPECT_EQ(d.series[0].second, (Values{1, 3, 5}));
  EXPECT_EQ(d.series[1].second, (Values{2, 4, 6}));
}

TEST(ChartData, AnEmptyCornerMakesNumbersLabels) {
  Book b({{"", "Umsatz", "Kosten"}, {"2021", "10", "7"}, {"2022", "12", "8"}, {"2023", "15", "9"}});
  Data d = b.read("A1:C4");
  EXPECT_EQ(d.categories, (std::vector<std::string>{"2021", "2022", "2023"}));
  EXPECT_EQ(d.xs, (Values{2021, 2022, 2023}));
  EXPECT_EQ(names(d), (std::vector<std::string>{"Umsatz", "Kosten"}));
}

TEST(ChartData, OneColumnOfNumbers) {
  plattform::set_interface_lang(plattform::Lang::De);
  Book b({{"4"}, {"5"}, {"6"}});
  Data d = b.read("A1:A3");
  EXPECT_EQ(d.categories, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(d.xs, (Values{1, 2, 3}));
  EXPECT_EQ(names(d), (std::vector<std::string>{"Reihe 1"}));
  EXPECT_EQ(d.series[0].second, (Values{4, 5, 6}));
}

TEST(ChartData, NumbersInTheCornerGiveNoLabels) {
  Book b({{"1", "2"}, {"3", "4"}});
  Data d = b.read("A1:B2");
  EXPECT_EQ(d.categories, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(names(d), (std::vector<std::string>{"Reihe 1", "Reihe 2"}));
  EXPECT_EQ(d.series[0].second, (Values{1, 3}));
}

TEST(ChartData, MissingHeaderWithTextLabels) {
  // No text in the first line's value cells: no header, the labels still come from A.
  Book b({{"Ost", "5", "1"}, {"West", "-3", "2"}});
  Data d = b.read("A1:C2");
  EXPECT_EQ(d.categories, (std::vector<std::string>{"Ost", "West"}));
  EXPECT_EQ(names(d), (std::vector<std::string>{"Reihe 1", "Reihe 2"}));
  EXPECT_EQ(d.series[0].second, (Values{5, -3}));
}

TEST(ChartData, TextInAValueLaneIsAbsent) {
  Book b({{"", "A"}, {"x", "1"}, {"y", "n/a"}, {"z", "3"}});
  Data d = b.read("A1:B4");
  EXPECT_EQ(d.series[0].second, (Values{1, NONE, 3}));
}

TEST(ChartData, SeriesInRows) {
  Book b({{"", "Q1", "Q2", "Q3"}, {"Nord", "1", "2", "3"}, {"Süd", "4", "5", "6"}});
  Data d = b.read("A1:D3", true);
  EXPECT_EQ(d.categories, (std::vector<std::string>{"Q1", "Q2", "Q3"}));
  EXPECT_EQ(names(d), (std::vector<std::string>{"Nord", "Süd"}));
  EXPECT_EQ(d.series[1].second, (Values{4, 5, 6}));
}

TEST(ChartData, XValuesFromTheLabelLane) {
  // Empty gives 0, a number itself, a numeric text its number, a boolean 0 or 1, an error
  // or other text nothing.
  Book b({{"", "Y"}, {"", "1"}, {"2,5", "2"}, {"WAHR", "3"}, {"=1/0", "4"}, {"abc", "5"}, {"7", "6"}});
  b.wb.sheets[0].set_input(2, 0, cellaro::kern::Input{cellaro::kern::Value::text(std::string("2,5"))});
  b.calc = recalc(b.wb);
  Data d = b.read("A1:B7");
  EXPECT_EQ(d.xs, (Values{0, 2.5, 1, NONE, NONE, 7}));
}

TEST(ChartData, FormatOfTheFirstValueCell) {
  Book b({{"", "Betrag"}, {"a", "1"}, {"b", "2"}});
  b.format("B2", "#,##0.00 €");
  EXPECT_EQ(b.read("A1:B3").format, std::optional<std::string>("#,##0.00 €"));
  EXPECT_FALSE(b.read("A1:B1").format);  // a single header row has no value cell
}

TEST(ChartData, CategoriesShowTheirOwnFormat) {
  Book b({{"", "V"}, {"46023", "1"}});
  b.format("A2", "DD.MM.YYYY");
  EXPECT_EQ(b.read("A1:B2").categories, (std::vector<std::string>{"01.01.2026"}));
}

TEST(ChartData, LongAndReversedAreas) {
  std::vector<std::vector<std::string>> rows{{"", "Wert"}};
  for (int i = 0; i < 300; ++i) rows.push_back({"Eintrag " + std::to_string(i), std::to_string(i - 150)});
  Book b(rows);
  cellaro::kern::Chart c;
  c.data = cellaro::kern::Area{300, 1, 0, 0};  // corners swapped
  Data d = data(c, b.wb, b.calc, 0);
  ASSERT_EQ(d.categories.size(), 300u);
  EXPECT_EQ(d.series[0].second.front(), -150);
  c.data = *cellaro::kern::Area::parse("A:B");  // whole columns shrink to the content
  EXPECT_EQ(data(c, b.wb, b.calc, 0).categories.size(), 300u);
}

TEST(ChartData, NothingForAMissingSheet) {
  Book b({{"1"}});
  cellaro::kern::Chart c;
  EXPECT_TRUE(data(c, b.wb, b.calc, 7).series.empty());
}

}  // namespace
}  // namespace chart
