// Charts: axis ticks, reading categories and series from the data area, and the drawing
// of pies, columns, lines and category labels.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "cellaro/kern/pdf.h"
#include "pdf_helper.h"

namespace cellaro::kern::pdf {
namespace {

using cellaro::kern::testing::Book;
using testing::content;
using testing::count;

TEST(PdfTicks, RoundSteps) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double lo, hi;
    std::vector<double> want;
  };
  const Case cases[] = {
      {0, 7, {0, 2, 4, 6, 8}},
      {5, 5, {4, 4.5, 5, 5.5, 6}},
      {0, 1000, {0, 200, 400, 600, 800, 1000}},
      {inf, -inf, {0, 0.2, 0.4, 0.6, 0.8, 1}},
      {nan, 3, {0, 0.2, 0.4, 0.6, 0.8, 1}},
      {-7, 0, {-8, -6, -4, -2, 0}},
      {0, 1, {0, 0.2, 0.4, 0.6, 0.8, 1}},
  };
  for (const Case& c : cases) {
    auto t = ticks(c.lo, c.hi);
    ASSERT_EQ(t.size(), c.want.size()) << c.lo << ".." << c.hi;
    for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], c.want[i], 1e-9);
  }
  // Huge and tiny ranges stay finite and bounded.
  for (auto [lo, hi] : {std::pair{-1e308, 1e308}, std::pair{1e20, 1e20}, std::pair{0.0, 1e-300}}) {
    auto t = ticks(lo, hi);
    EXPECT_GE(t.size(), 2u);
    EXPECT_LE(t.size(), 21u);
    for (double v : t) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST(PdfData, HeaderAndLabelLines) {
  Book b(Lang::De);
  Sheet& s = b.wb.sheets[0];
  s.set_input(0, 1, Value::text("Nord"));
  s.set_input(0, 2, Value::text("Süd"));
  for (std::uint32_t r = 1; r <= 3; ++r) {
    s.set_input(r, 0, Value::text("Q" + std::to_string(r)));
    s.set_input(r, 1, Value::number(r));
    s.set_input(r, 2, Value::number(10 * r));
  }
  s.set_input(2, 2, Value::text("n/a"));
  Chart c;
  c.data = Area{0, 0, 3, 2};
  Data d = data(b.wb, b.calc, 0, c);
  EXPECT_EQ(d.categories, (std::vector<std::string>{"Q1", "Q2", "Q3"}));
  ASSERT_EQ(d.series.size(), 2u);
  EXPECT_EQ(d.series[0].first, "Nord");
  EXPECT_EQ(d.series[1].first, "Süd");
  EXPECT_EQ(d.series[1].second, (std::vector<std::optional<double>>{10, std::nullopt, 30}));
  EXPECT_EQ(d.xs, (std::vector<std::optional<double>>{std::nullopt, std::nullopt, std::nullopt}));

  // Numbers only: numbered categories and default series names.
  c.data = Area{1, 1, 3, 2};
  s.set_input(2, 2, Value::number(20));
  d = data(b.wb, b.calc, 0, c);
  EXPECT_EQ(d.categories, (std::vector<std::string>{"1", "2", "3"}));
  ASSERT_EQ(d.series.size(), 2u);
  EXPECT_EQ(d.series[0].first, "Reihe 1");
  EXPECT_EQ(d.series[1].first, "Reihe 2");
  EXPECT_EQ(d.xs, (std::vector<std::optional<double>>{1, 2, 3}));

  // By rows the two directions swap: rows 1 to 3 become three series of two categories.
  c.by_rows = true;
  d = data(b.wb, b.calc, 0, c);
  EXPECT_EQ(d.categories.size(), 2u);
  ASSERT_EQ(d.series.size(), 3u);
  EXPECT_EQ(d.series[2].second, (std::vector<std::optional<double>>{3, 30}));

  // Values that are not finite are left out.
  s.set_input(1, 1, Value::number(std::numeric_limits<double>::infinity()));
  c.by_rows = false;
  d = data(b.wb, b.calc, 0, c);
  EXPECT_EQ(d.series[0].second[0], std::nullopt);

  // Whole columns are read within the used area only.
  c.data = Area{0, 1, addr::LAST_ROW, 2};
  d = data(b.wb, b.calc, 0, c);
  EXPECT_EQ(d.categories.size(), 3u);
}

// One chart alone on a page, drawn from a column of values (A1 empty, B1 "Wert").
std::string chart_page(ChartKind kind, const std::vector<std::optional<double>>& values,
                       Chart c = {}) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  s.set_input(0, 1, Value::text("Wert"));
  for (std::size_t i = 0; i < values.size(); ++i) {
    auto r = static_cast<std::uint32_t>(i + 1);
    s.set_input(r, 0, Value::text("K" + std::to_string(i + 1)));
    if (values[i]) s.set_input(r, 1, Value::number(*values[i]));
  }
  c.kind = kind;
  c.data = Area{0, 0, static_cast<std::uint32_t>(values.size()), 1};
  s.charts = {c};
  std::vector<Page> pages{ChartPage{{0}, 0}};
  return content(render(b.wb, b.calc, {}, pages), 1);
}

TEST(PdfChart, PieTakesPositiveValuesFromTheTop) {
  std::string c = chart_page(ChartKind::Pie, {1, 0, -2, 3});
  // Two wedges: a quarter (one curve) in the first colour, three quarters (three curves)
  // in the fourth.
  // The legend's squares come first; the wedges are the last fills in their colours.
  std::size_t first = c.rfind("0.184 0.478 0.310 rg ");
  std::size_t fourth = c.rfind("0.557 0.294 0.557 rg ");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(fourth, std::string::npos);
  auto wedge = [&](std::size_t at) { return c.substr(at, c.find('\n', at) - at); };
  EXPECT_EQ(count(wedge(first), " c "), 1u);
  EXPECT_EQ(count(wedge(fourth), " c "), 3u);
  // Nothing else is a wedge: the legend's squares are rectangles.
  EXPECT_EQ(count(c, " c h f\n"), 2u);
}

TEST(PdfChart, DonutHasAWhiteCentre) {
  std::string c = chart_page(ChartKind::Donut, {1, 1});
  EXPECT_NE(c.find("1.000 1.000 1.000 rg "), std::string::npos);
}

TEST(PdfChart, NegativeColumnsKeepTheZeroLine) {
  std::string c = chart_page(ChartKind::Column, {-3, -5, -1});
  // Ticks -5 … 0; the top one is the darker zero line.
  EXPECT_EQ(count(c, "0.431 0.431 0.451 RG 0.6 w"), 1u);
  EXPECT_EQ(count(c, "0.855 0.855 0.875 RG 0.3 w"), 5u);
  EXPECT_NE(c.find("Td (-5) Tj"), std::string::npos);
  EXPECT_NE(c.find("Td (0) Tj"), std::string::npos);
}

TEST(PdfChart, LineJoinsAcrossGaps) {
  std::string c = chart_page(ChartKind::Line, {1, std::nullopt, 3, 2});
  std::size_t at = c.find(" RG 1.5 w 1 j [] 0 d ");
  ASSERT_NE(at, std::string::npos);
  std::string path = c.substr(at, c.find('\n', at) - at);
  EXPECT_EQ(count(path, " m "), 1u);
  EXPECT_EQ(count(path, " l "), 2u);
  // Area fills below the same path first, lighter.
  c = chart_page(ChartKind::Area, {1, std::nullopt, 3, 2});
  EXPECT_NE(c.find("0.796 0.871 0.827 rg "), std::string::npos);
}

TEST(PdfChart, CategoryLabelsThinOutWhenCrowded) {
  // 40 labels of about 29 points in a plot of 300: slot 7.5, need 35.2, every fifth.
  std::vector<std::optional<double>> values;
  for (int i = 1; i <= 40; ++i) values.push_back(i);
  Book b;
  Sheet& s = b.wb.sheets[0];
  s.set_input(0, 1, Value::text("Wert"));
  for (std::uint32_t i = 1; i <= 40; ++i) {
    s.set_input(i, 0, Value::text(fmt::format("Monat {:02}", i)));
    s.set_input(i, 1, Value::number(i));
  }
  Chart c;
  c.data = Area{0, 0, 40, 1};
  c.legend = false;
  // Inner width w − 24, less the widest tick label ("40") + 6: a plot of 300.
  c.size = {324 + width("40", false, 7).points + 6, 260};
  s.charts = {c};
  std::vector<Page> pages{ChartPage{{0}, 0}};
  std::string out = content(render(b.wb, b.calc, {}, pages), 1);
  EXPECT_EQ(count(out, "(Monat "), 8u);
  EXPECT_NE(out.find("(Monat 01)"), std::string::npos);
  EXPECT_NE(out.find("(Monat 06)"), std::string::npos);
  EXPECT_EQ(out.find("(Monat 02)"), std::string::npos);
  EXPECT_NE(out.find("(Wert) Tj"), std::string::npos);  // the one series names the chart
}

// The value axis speaks the values' own format, currency sign included, as on screen.
TEST(PdfChart, ValueAxisKeepsTheCurrencyOfTheValues) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  s.set_input(0, 1, Value::text("Umsatz"));
  Style money;
  money.format = Text("#,##0.00 €");
  for (std::uint32_t i = 1; i <= 3; ++i) {
    s.set_input(i, 0, Value::text("K" + std::to_string(i)));
    s.put(i, 1, Cell{Value::number(1000.0 * i), money});
  }
  Chart c;
  c.data = Area{0, 0, 3, 1};
  c.legend = false;
  EXPECT_EQ(data(b.wb, b.calc, 0, c).format, std::optional<std::string>("#,##0.00 €"));
  s.charts = {c};
  std::vector<Page> pages{ChartPage{{0}, 0}};
  std::string out = content(render(b.wb, b.calc, {}, pages), 1);
  // Whole ticks drop the decimals but keep the sign: "1,000 €".
  EXPECT_NE(out.find("(1,000 \\200) Tj"), std::string::npos) << out;
  EXPECT_EQ(out.find(".00 \\200"), std::string::npos);
}

TEST(PdfChart, SmallChartsGrowToTheMinimumBox) {
  Chart c;
  c.size = {100, 50};
  std::string out = chart_page(ChartKind::Bar, {1, 2}, c);
  // The frame: 120 × 90, centred in the content width.
  EXPECT_NE(out.find("0.855 0.855 0.875 RG 0.5 w\n237.64 693.37 120 90 re\nS\n"), std::string::npos)
      << out;
}

TEST(PdfChart, EveryKindDrawsWithoutData) {
  for (int k = 0; k < 8; ++k) {
    std::string c = chart_page(static_cast<ChartKind>(k), {});
    EXPECT_NE(c.find(" re\nS\n"), std::string::npos) << k;  // the frame at least
  }
}

}  // namespace
}  // namespace cellaro::kern::pdf
