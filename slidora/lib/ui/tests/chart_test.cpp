// Chart numbers: axis steps and ranges, gridline values and their texts, pie angles,
// automatic colours and the boxes title and legend leave to the plot.
#include "slidora/ui/chart.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "slidora/model/design.h"
#include "slidora/model/layout.h"

namespace slidora::paint {
namespace {

slidora::model::Chart column(std::vector<std::vector<double>> series, bool stacked = false,
                    slidora::model::ChartKind kind = slidora::model::ChartKind::Column) {
  slidora::model::Chart c;
  c.kind = kind;
  c.stacked = stacked;
  for (auto& v : series) c.series.push_back({"s", std::move(v), std::nullopt});
  return c;
}

TEST(ChartAxis, StepsAndRanges) {
  struct Case {
    const char* name;
    slidora::model::Chart chart;
    double step, min, max;
  } cases[] = {
      {"3, 7, 12: f 2.4 gives 2.5", column({{3, 7, 12}}), 2.5, 0, 12.5},
      {"0.5 and 1: f 2 gives 0.2", column({{0.5, 1}}), 0.2, 0, 1},
      {"f exactly 1", column({{5}}), 1, 0, 5},
      {"f 3 gives 5", column({{15}}), 5, 0, 15},
      {"f 6 gives 10", column({{30}}), 10, 0, 30},
      {"negative values reach below 0", column({{-7, 4}}), 2.5, -7.5, 5},
      {"all zero", column({{0, 0}}), 2e-10, 0, 0},
      {"no series", column({}), 2e-10, 0, 0},
      {"stacked adds the positive values of a slot", column({{3, 4}, {5, -2}}, true), 2, 0, 8},
      {"a line never stacks", column({{3, 4}, {5, 2}}, true, slidora::model::ChartKind::Line), 1, 0, 5},
      {"stacked areas do", column({{3, 4}, {5, 2}}, true, slidora::model::ChartKind::Area), 2, 0, 8},
      {"non-numbers are skipped", column({{NAN, 9}}), 2, 0, 10},
      {"infinities too", column({{-INFINITY, 9, INFINITY}}), 2, 0, 10},
  };
  for (const Case& c : cases) {
    const ValueAxis a = value_axis(c.chart);
    EXPECT_NEAR(a.step, c.step, c.step * 1e-9) << c.name;
    EXPECT_NEAR(a.min, c.min, 1e-9) << c.name;
    EXPECT_NEAR(a.max, c.max, 1e-9) << c.name;
  }
}

TEST(ChartAxis, ShortSeriesCountZeroInTheirMissingSlots) {
  slidora::model::Chart c = column({{-3}, {1, 2, 3}});
  c.categories = {"a", "b", "c", "d"};
  EXPECT_EQ(slot_count(c), 4u);
  EXPECT_EQ(value_at(c.series[0], 2), 0);
  const ValueAxis a = value_axis(c);
  EXPECT_EQ(a.lo, -3);
  EXPECT_EQ(a.hi, 3);
  EXPECT_EQ(slot_count(slidora::model::Chart{}), 1u);
}

TEST(ChartAxis, GridlineValuesAndTheirTexts) {
  const ValueAxis a = value_axis(column({{3, 7, 12}}));
  std::vector<std::string> de, en;
  for (double v : axis_ticks(a)) {
    de.push_back(number_text(v, plattform::Lang::De));
    en.push_back(number_text(v, plattform::Lang::En));
  }
  EXPECT_EQ(de, (std::vector<std::string>{"0", "2,5", "5", "7,5", "10", "12,5"}));
  EXPECT_EQ(en, (std::vector<std::string>{"0", "2.5", "5", "7.5", "10", "12.5"}));
  std::vector<std::string> fine;
  for (double v : axis_ticks(value_axis(column({{0.5, 1}})))) fine.push_back(number_text(v, plattform::Lang::Pl));
  EXPECT_EQ(fine, (std::vector<std::string>{"0", "0,2", "0,4", "0,6", "0,8", "1"}));
}

TEST(ChartAxis, NumberTexts) {
  struct Case {
    double v;
    plattform::Lang lang;
    const char* want;
  } cases[] = {
      {12, plattform::Lang::De, "12"},          {12.0000000001, plattform::Lang::De, "12"},
      {-4, plattform::Lang::En, "-4"},          {1.25, plattform::Lang::En, "1.2"},
      {1.26, plattform::Lang::Tr, "1,3"},       {-0.5, plattform::Lang::De, "-0,5"},
      {1234567.5, plattform::Lang::En, "1234567.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(number_text(c.v, c.lang), c.want) << c.v;
}

TEST(ChartPie, SlicesRunClockwiseFromTwelveOClock) {
  slidora::model::Chart c = column({{1, 1, 2}, {9}}, false, slidora::model::ChartKind::Pie);
  const auto slices = pie_slices(c);
  ASSERT_EQ(slices.size(), 3u);
  const double pi = std::numbers::pi;
  const double want_start[] = {-pi / 2, 0, pi / 2};
  const double want_sweep[] = {pi / 2, pi / 2, pi};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(slices[i].start, want_start[i], 1e-12) << i;
    EXPECT_NEAR(slices[i].sweep, want_sweep[i], 1e-12) << i;
    EXPECT_EQ(slices[i].index, i);
  }
  // Negative values take no room but keep their place.
  c.series[0].values = {3, -5, 1};
  const auto kept = pie_slices(c);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_NEAR(kept[0].sweep, 1.5 * pi, 1e-12);
  EXPECT_EQ(kept[1].sweep, 0);
  EXPECT_NEAR(kept[2].start, pi, 1e-12);
  // Nothing to share out: no slices.
  c.series[0].values = {0, -1};
  EXPECT_TRUE(pie_slices(c).empty());
  c.series.clear();
  EXPECT_TRUE(pie_slices(c).empty());
}

TEST(ChartColours, AccentsInTurnAndDarkerFromTheSeventh) {
  const slidora::model::Theme theme = slidora::model::templates::theme(slidora::model::templates::design("Klar"));
  const auto accent1 = theme.colors[static_cast<std::size_t>(slidora::model::Slot::Accent1)];
  const auto accent3 = theme.colors[static_cast<std::size_t>(slidora::model::Slot::Accent3)];
  EXPECT_EQ(item_color(theme, 0, false), (slidora::model::Color::Rgb{accent1[0], accent1[1], accent1[2], 255}));
  EXPECT_EQ(item_color(theme, 2, true), (slidora::model::Color::Rgb{accent3[0], accent3[1], accent3[2], 255}));
  auto dark = [](std::uint8_t v) { return static_cast<std::uint8_t>(std::lround(v * 0.7)); };
  const slidora::model::Color::Rgb seventh{dark(accent1[0]), dark(accent1[1]), dark(accent1[2]), 255};
  EXPECT_EQ(item_color(theme, 6, false), seventh);
  EXPECT_EQ(item_color(theme, 6, true), seventh);
}

// Relative luminance and the contrast ratio of two colours, as readability is judged.
double luminance(std::array<std::uint8_t, 3> c) {
  auto lin = [](std::uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(ChartColours, TextAndLinesReadOnEveryDesignsBackgrounds) {
  for (const slidora::model::templates::Design& design : slidora::model::templates::designs()) {
    slidora::model::Deck deck = slidora::model::templates::new_deck(design.name, "", "2026-12-19T10:00:00Z");
    deck.slides.clear();
    for (const slidora::model::Layout& layout : deck.layouts) slidora::model::templates::add_slide(deck, layout.id, deck.slides.size());
    for (const slidora::model::Slide& slide : deck.slides) {
      const slidora::model::Fill back = deck.background(slide);
      const slidora::model::Color::Rgb ink = chart_ink(deck, deck.text_slot(slide));
      std::vector<slidora::model::Color> under;
      if (const auto* solid = std::get_if<slidora::model::Fill::Solid>(&back.v)) under.push_back(solid->color);
      if (const auto* g = std::get_if<slidora::model::Fill::Gradient>(&back.v))
        for (const auto& stop : g->stops) under.push_back(stop.second);
      ASSERT_FALSE(under.empty()) << design.name;
      for (const slidora::model::Color& c : under) {
        const slidora::model::Color::Rgb b = c.resolve(deck.theme);
        EXPECT_GT(contrast(luminance({ink.r, ink.g, ink.b}), luminance({b.r, b.g, b.b})), 4.5) << design.name;
      }
      EXPECT_EQ(ink.a, 255);
    }
  }
  // The dark design writes light; a light one keeps its dark text colour.
  slidora::model::Deck night = slidora::model::templates::new_deck("Nacht", "", "2026-12-19T10:00:00Z");
  ASSERT_FALSE(night.slides.empty());
  const slidora::model::Color::Rgb light = chart_ink(night, night.text_slot(night.slides[0]));
  EXPECT_GT(luminance({light.r, light.g, light.b}), 0.9);
  slidora::model::Deck clear = slidora::model::templates::new_deck("Klar", "", "2026-12-19T10:00:00Z");
  const auto dk1 = clear.theme.colors[static_cast<std::size_t>(slidora::model::Slot::Dk1)];
  EXPECT_EQ(chart_ink(clear, clear.text_slot(clear.slides[0])), (slidora::model::Color::Rgb{dk1[0], dk1[1], dk1[2], 255}));
  // Under a picture nothing is known of the background: the text colour stays Dk1.
  clear.slides[0].background = slidora::model::Fill{slidora::model::Fill::Picture{"x.png", false}};
  EXPECT_EQ(clear.text_slot(clear.slides[0]), slidora::model::Slot::Dk1);
}

TEST(ChartBoxes, TitleAndLegendTakeTheirBandsBeforeTheAxisMargins) {
  slidora::model::Chart c = column({{1}});
  const slidora::model::Rect frame{100, 50, 400, 300};
  const ChartBoxes plain = chart_boxes(c, frame, {10, 20}, 2);
  EXPECT_EQ(plain.outer, (gui::Rect{{210, 120}, {1010, 720}}));
  EXPECT_EQ(plain.inner, (gui::Rect{{222, 132}, {998, 708}}));
  EXPECT_EQ(plain.plot, (gui::Rect{{278, 132}, {998, 680}}));
  c.title = "";
  c.legend = true;
  const ChartBoxes both = chart_boxes(c, frame, {10, 20}, 2);
  EXPECT_EQ(both.inner, (gui::Rect{{222, 132 + 44}, {998, 708 - 36}}));
  EXPECT_EQ(both.plot, (gui::Rect{{278, 176}, {998, 672 - 28}}));
}

}  // namespace
}  // namespace slidora::paint
