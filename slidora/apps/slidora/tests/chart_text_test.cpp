// A chart's data as text and back, in the notation of each language.
#include <gtest/gtest.h>

#include "dialogs/chart_text.h"

namespace {

using plattform::Lang;

slidora::model::Chart sales() {
  slidora::model::Chart c;
  c.categories = {"Q1", "Q2"};
  c.series = {{"Umsatz", {10, 12.5}, std::nullopt}};
  return c;
}

TEST(ChartText, WritesTheTableInTheLanguagesNotation) {
  EXPECT_EQ(dialogs::chart_text(sales(), Lang::De), "\tQ1\tQ2\nUmsatz\t10\t12,5\n");
  EXPECT_EQ(dialogs::chart_text(sales(), Lang::En), "\tQ1\tQ2\nUmsatz\t10\t12.5\n");
}

TEST(ChartText, NumbersSurviveTheRoundTrip) {
  const double values[] = {0.04, 2.0000000004, -3, 1234567.25, 1e-7, 0.1 + 0.2, -0.0};
  for (Lang lang : {Lang::De, Lang::En, Lang::Tr, Lang::Pl}) {
    slidora::model::Chart c;
    c.categories = {"a"};
    c.series = {{"s", std::vector<double>(std::begin(values), std::end(values)), std::nullopt}};
    slidora::model::Chart back = c;
    dialogs::parse_chart_text(back, dialogs::chart_text(c, lang), lang);
    EXPECT_EQ(back.series.front().values, c.series.front().values) << static_cast<int>(lang);
  }
  slidora::model::Chart small;
  small.series = {{"s", {0.04}, std::nullopt}};
  EXPECT_EQ(dialogs::chart_text(small, Lang::En), "\ns\t0.04\n");
}

TEST(ChartText, ReadsTabsSemicolonsAndGrouping) {
  slidora::model::Chart c = sales();
  dialogs::parse_chart_text(c, "Jahr;A;B\r\nX;1.234,5;7\r\n", Lang::De);
  EXPECT_EQ(c.categories, (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(c.series.size(), 1u);
  EXPECT_EQ(c.series[0].name, "X");
  EXPECT_EQ(c.series[0].values, (std::vector<double>{1234.5, 7}));

  dialogs::parse_chart_text(c, "Jahr;A;B\nX;1.234,5;7\n", Lang::En);
  EXPECT_DOUBLE_EQ(c.series[0].values[0], 1.2345);

  dialogs::parse_chart_text(c, "  \n\tP\tQ\n\n Y \t abc \t 3 \n", Lang::De);
  EXPECT_EQ(c.categories, (std::vector<std::string>{"P", "Q"}));
  EXPECT_EQ(c.series[0].name, "Y");
  EXPECT_EQ(c.series[0].values, (std::vector<double>{0, 3}));

  dialogs::parse_chart_text(c, "Kopf\n", Lang::De);
  EXPECT_TRUE(c.categories.empty());
  EXPECT_TRUE(c.series.empty());
}

TEST(ChartText, BlankTextChangesNothingAndColoursStayByPosition) {
  slidora::model::Chart c = sales();
  c.series.push_back({"Kosten", {1, 2}, std::nullopt});
  c.series[0].color = slidora::model::Color::rgb(0x11, 0x22, 0x33);
  c.series[1].color = slidora::model::Color::rgb(0x44, 0x55, 0x66);
  const slidora::model::Chart before = c;
  dialogs::parse_chart_text(c, " \n\t\n", Lang::De);
  EXPECT_EQ(c, before);
  dialogs::parse_chart_text(c, "\tQ1\nA\t1\nB\t2\nC\t3\n", Lang::De);
  ASSERT_EQ(c.series.size(), 3u);
  EXPECT_EQ(c.series[0].color, before.series[0].color);
  EXPECT_EQ(c.series[1].color, before.series[1].color);
  EXPECT_EQ(c.series[2].color, std::nullopt);
}

}  // namespace
