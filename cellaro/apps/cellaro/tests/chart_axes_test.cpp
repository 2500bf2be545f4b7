// The chart layout without a painter: value ranges and round scales, the axis format, label
// thinning, legend entries, titles, bar geometry and pie slices.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "chart/chart.h"
#include "chart/plot_internal.h"

namespace chart {
namespace {

using cellaro::kern::ChartKind;
using Values = std::vector<std::optional<double>>;

Data of(std::vector<Values> series, std::size_t categories = 0) {
  Data d;
  std::size_t n = categories != 0 ? categories : (series.empty() ? 0 : series[0].size());
  for (std::size_t i = 0; i < n; ++i) d.categories.push_back("c" + std::to_string(i));
  for (std::size_t s = 0; s < series.size(); ++s) d.series.emplace_back("s" + std::to_string(s), series[s]);
  return d;
}

std::vector<double> ticks(const Scale& s) {
  std::vector<double> out;
  for (std::uint32_t i = 0; i <= s.n; ++i) out.push_back(s.tick(i));
  return out;
}

TEST(ChartAxes, NiceScales) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double lo, hi;
    std::vector<double> want;
  };
  const Case cases[] = {
      {0, 87, {0, 20, 40, 60, 80, 100}},
      {-3, 12, {-5, 0, 5, 10, 15}},
      {5, 7, {5, 5.5, 6, 6.5, 7}},
      {0, 7, {0, 1, 2, 3, 4, 5, 6, 7}},
      {3, 3, {2, 2.5, 3, 3.5, 4}},           // equal ends widen by one
      {0, 0, {-1, -0.5, 0, 0.5, 1}},         // all zero in a column chart
      {inf, -inf, {0, 0.2, 0.4, 0.6, 0.8, 1}},  // nothing collected
      {-0.3, 0.3, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3}},
      {0, 1e-7, {0, 2e-8, 4e-8, 6e-8, 8e-8, 1e-7}},
  };
  for (const Case& c : cases) {
    std::vector<double> got = ticks(nice_scale(c.lo, c.hi));
    ASSERT_EQ(got.size(), c.want.size()) << c.lo << " " << c.hi;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-12 + 1e-9 * std::abs(c.want[i]));
  }
  EXPECT_EQ(nice_scale(-0.3, 0.3).tick(3), 0.0);  // exactly zero, not rounding noise
}

TEST(ChartAxes, DegenerateRangesStayFinite) {
  for (auto [lo, hi] : {std::pair{1e300, 1e300}, {-1e308, 1e308}, {std::nan(""), 1.0}, {0.0, 1e-320}}) {
    Scale s = nice_scale(lo, hi);
    EXPECT_TRUE(std::isfinite(s.lo) && std::isfinite(s.hi)) << lo << " " << hi;
    EXPECT_LT(s.lo, s.hi) << lo << " " << hi;
    EXPECT_LE(s.n, 1000u);
    EXPECT_TRUE(std::isfinite(s.at(s.tick(s.n))));  // positions stay numbers
  }
}

TEST(ChartAxes, ValueRangePerKind) {
  Data five_seven = of({{5, 7}});
  EXPECT_EQ(value_range(ChartKind::Column, five_seven), (std::pair{0.0, 7.0}));
  EXPECT_EQ(value_range(ChartKind::Line, five_seven), (std::pair{5.0, 7.0}));
  EXPECT_EQ(value_range(ChartKind::Area, five_seven), (std::pair{0.0, 7.0}));
  // Stacked: positive and negative sums per category.
  Data stacked = of({{3, 1}, {-1, -4}, {2, std::nullopt}});
  EXPECT_EQ(value_range(ChartKind::StackedColumn, stacked), (std::pair{-4.0, 5.0}));
  EXPECT_EQ(value_range(ChartKind::Column, stacked), (std::pair{-4.0, 3.0}));
  // Series without numbers.
  Data empty = of({{std::nullopt, std::nullopt}});
  auto [lo, hi] = value_range(ChartKind::Scatter, empty);
  EXPECT_TRUE(std::isinf(lo) && std::isinf(hi));
}

TEST(ChartAxes, AxisFormatDropsDecimals) {
  struct Case {
    std::optional<std::string_view> in;
    std::optional<std::string> want;
  };
  const Case cases[] = {{"#,##0.00 €", "#,##0 €"}, {"0.0%", "0%"},     {"0.00%", "0%"},
                        {"0.###", "0"},            {"0.00E+00", "0E+00"}, {"DD.MM.YYYY", "DD.MM.YYYY"},
                        {"0.", "0."},              {std::nullopt, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(axis_format(c.in), c.want) << (c.in ? *c.in : "none");
}

TEST(ChartAxes, LabelThinning) {
  EXPECT_EQ(label_step(20, 30), 1u);
  EXPECT_EQ(label_step(30, 30), 1u);
  EXPECT_EQ(label_step(31, 30), 2u);
  EXPECT_EQ(label_step(200, 9), 23u);  // 30 long labels in a narrow chart
  EXPECT_GT(label_step(10, 0), 1000u);
}

TEST(ChartAxes, LegendAndTitle) {
  cellaro::kern::Chart c;
  Data one = of({{1, 2}});
  Data two = of({{1, 2}, {3, 4}});
  EXPECT_EQ(title_of(c, one), "s0");  // the only series names the chart
  EXPECT_EQ(title_of(c, two), "");
  c.title = cellaro::kern::Text("Umsatz");
  EXPECT_EQ(title_of(c, two), "Umsatz");

  c.kind = ChartKind::Column;
  c.legend = true;
  EXPECT_TRUE(legend_shown(c, legend_entries(c.kind, one).size())) << "one series, ticked: shown";
  EXPECT_TRUE(legend_shown(c, legend_entries(c.kind, two).size()));
  EXPECT_FALSE(legend_shown(c, 0)) << "nothing to name";
  c.kind = ChartKind::Pie;
  Data pie = of({{5}});
  EXPECT_EQ(legend_entries(c.kind, pie).size(), 1u);
  EXPECT_TRUE(legend_shown(c, 1));
  c.legend = false;
  EXPECT_FALSE(legend_shown(c, 3));
  EXPECT_EQ(legend_entries(ChartKind::Pie, two).size(), 2u);  // one per category
}

TEST(ChartAxes, LegendRowCentresAndDropsFromTheRight) {
  struct Case {
    const char* what;
    std::vector<float> widths;
    float left, right;
    std::vector<float> want;
  };
  const Case cases[] = {
      {"three that fit, centred", {50, 50, 50}, 0, 300, {75, 125, 175}},
      {"a thirteenth gets no entry", std::vector<float>(13, 10), 0, 1000,
       {440, 450, 460, 470, 480, 490, 500, 510, 520, 530, 540, 550}},
      {"too wide: starts at the left, the last is dropped", {100, 100, 100}, 0, 250, {0, 100}},
      {"the row ends at the first that does not fit", {100, 200, 10}, 0, 250, {0}},
      {"nothing to place", {}, 0, 100, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(detail::legend_row(c.widths, c.left, c.right), c.want) << c.what;
}

TEST(ChartAxes, SeriesPaletteWraps) {
  EXPECT_EQ(series_color(0), theme::rgb(47, 122, 79));
  EXPECT_EQ(series_color(8), series_color(0));
  EXPECT_EQ(series_color(13), theme::rgb(192, 69, 62));
}

detail::Frame frame(double lo, double hi) {
  detail::Frame f;
  f.q = {{0, 0}, {300, 200}};
  f.values = nice_scale(lo, hi);
  return f;
}

TEST(ChartSeries, ColumnsShareTheBand) {
  // Three series, one category: 72 % of the band, each bar 84 % of its slot.
  Data d = of({{1}, {2}, {3}});
  auto bars = detail::grouped_bars(frame(0, 3), false, d);
  ASSERT_EQ(bars.size(), 3u);
  const float band = 300, slot = 0.72f * band / 3;
  for (std::size_t s = 0; s < 3; ++s) {
    EXPECT_NEAR(bars[s].r.min.x, band / 2 - 0.36f * band + s * slot + 0.08f * slot, 1e-3);
    EXPECT_NEAR(bars[s].r.width(), 0.84f * slot, 1e-3);
    EXPECT_NEAR(bars[s].r.max.y, 200, 1e-3);  // from zero at the bottom
  }
}

TEST(ChartSeries, NegativeColumnsRoundTheirFarEnd) {
  Data d = of({{4, -2}});
  auto bars = detail::grouped_bars(frame(-2, 4), false, d);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_TRUE(bars[0].round_high);
  EXPECT_FALSE(bars[1].round_high);
  const float zero = 200 - 200 * static_cast<float>(frame(-2, 4).values.at(0));
  EXPECT_NEAR(bars[0].r.max.y, zero, 1e-3);
  EXPECT_NEAR(bars[1].r.min.y, zero, 1e-3);
  EXPECT_EQ(bars[0].radius, 3);
  // Absent values leave their slot empty.
  EXPECT_EQ(detail::grouped_bars(frame(0, 1), false, of({{std::nullopt, 1}})).size(), 1u);
}

TEST(ChartSeries, PieSlices) {
  auto s = detail::slices({50, 30, 20});
  ASSERT_EQ(s.size(), 3u);
  EXPECT_NEAR(s[0].start, -std::numbers::pi / 2, 1e-12);  // from the top, clockwise
  EXPECT_NEAR(s[0].sweep, std::numbers::pi, 1e-12);
  EXPECT_NEAR(s[1].start, std::numbers::pi / 2, 1e-12);
  EXPECT_EQ(detail::share_text(s[0].fraction), "50%");
  EXPECT_EQ(detail::share_text(s[2].fraction), "20%");

  auto gaps = detail::slices({5, -3, std::nullopt, 5});  // colours keep their index
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_EQ(gaps[1].index, 3u);
  EXPECT_TRUE(detail::slices({0, -1, std::nullopt}).empty());

  auto small = detail::slices({97, 3});
  EXPECT_LT(small[1].fraction, 0.04);  // no label for 3 %
  EXPECT_EQ(detail::share_text(0.125), "13%");  // halves away from zero
}

}  // namespace
}  // namespace chart
