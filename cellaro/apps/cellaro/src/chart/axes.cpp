// The pieces of a chart's layout that need no painter: the series colours, the round value
// scale, the axis number format, label thinning, legend entries, the title, text widths.
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/chart.h"
#include "cellaro/kern/numfmt.h"
#include "theme/fonts.h"

namespace chart {

namespace {

constexpr theme::Color SERIES[8] = {
    theme::rgb(47, 122, 79),  theme::rgb(42, 95, 158),  theme::rgb(196, 114, 26), theme::rgb(142, 75, 142),
    theme::rgb(42, 140, 140), theme::rgb(192, 69, 62),  theme::rgb(122, 139, 47), theme::rgb(91, 107, 122)};

// More ticks than this means a degenerate range; the axis then shows its two ends.
constexpr double MAX_TICKS = 1000;

bool pie_like(cellaro::kern::ChartKind k) { return k == cellaro::kern::ChartKind::Pie || k == cellaro::kern::ChartKind::Donut; }

}  // namespace

theme::Color series_color(std::size_t k) { return SERIES[k % 8]; }

double Scale::tick(std::uint32_t i) const {
  double v = lo + static_cast<double>(i) * step;
  // lo + i × step misses zero by rounding noise; that would print as "5,55E-17".
  return std::abs(v) < std::abs(step) * 1e-9 ? 0.0 : v;
}

Scale nice_scale(double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) {
    lo = 0;
    hi = 1;
  } else if (lo == hi) {
    double a = lo - 1, b = hi + 1;
    if (!(b > a)) {  // too large for ±1 to make a range
      a = lo - std::abs(lo) * 0.01;
      b = hi + std::abs(hi) * 0.01;
    }
    lo = a;
    hi = b;
  }
  // Ranges the round steps cannot split keep their two ends as the only ticks.
  auto ends = [&] { return hi > lo && std::isfinite(hi - lo) ? Scale{lo, hi, hi - lo, 1} : Scale{0, 1, 1, 1}; };
  const double raw = (hi - lo) / 5;
  if (!(raw > 0) || !std::isfinite(raw)) return ends();
  const double m = std::pow(10.0, std::floor(std::log10(raw)));
  const double r = raw / m;
  const double nice = r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10;
  const double step = nice * m;
  const double a = std::floor(lo / step) * step, b = std::ceil(hi / step) * step;
  const double count = std::round((b - a) / step);
  if (!(step > 0) || !std::isfinite(step) || !(b > a) || !(count <= MAX_TICKS))
    return ends();
  return Scale{a, b, step, static_cast<std::uint32_t>(std::max(0.0, count))};
}

std::pair<double, double> value_range(cellaro::kern::ChartKind kind, const Data& d) {
  using K = cellaro::kern::ChartKind;
  const bool open = kind == K::Line || kind == K::Scatter;
  double lo = open ? std::numeric_limits<double>::infinity() : 0.0;
  double hi = open ? -std::numeric_limits<double>::infinity() : 0.0;
  if (kind == K::StackedColumn) {
    for (std::size_t i = 0; i < d.categories.size(); ++i) {
      double pos = 0, neg = 0;
      for (const auto& s : d.series)
        if (i < s.second.size() && s.second[i]) (*s.second[i] < 0 ? neg : pos) += *s.second[i];
      lo = std::min(lo, neg);
      hi = std::max(hi, pos);
    }
  } else {
    for (const auto& s : d.series)
      for (const auto& v : s.second)
        if (v) {
          lo = std::min(lo, *v);
          hi = std::max(hi, *v);
        }
  }
  return {lo, hi};
}

std::optional<std::string> axis_format(std::optional<std::string_view> format) {
  if (!format) return std::nullopt;
  return cellaro::kern::numfmt::without_decimals(*format);
}

std::size_t label_step(float room, float band) {
  if (!(band > 0)) return std::numeric_limits<std::size_t>::max();
  double k = std::ceil(static_cast<double>(room) / band);
  if (!(k >= 1)) return 1;
  if (k > 1e9) return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(k);
}

std::vector<std::pair<std::string, std::size_t>> legend_entries(cellaro::kern::ChartKind kind, const Data& d) {
  std::vector<std::pair<std::string, std::size_t>> out;
  if (pie_like(kind))
    for (std::size_t i = 0; i < d.categories.size(); ++i) out.emplace_back(d.categories[i], i);
  else
    for (std::size_t i = 0; i < d.series.size(); ++i) out.emplace_back(d.series[i].first, i);
  return out;
}

bool legend_shown(const cellaro::kern::Chart& chart, std::size_t entries) {
  // Ticked means shown, one series included, as in the PDF.
  return chart.legend && entries >= 1;
}

std::string title_of(const cellaro::kern::Chart& chart, const Data& d) {
  if (!chart.title.view().empty()) return chart.title.str();
  if (d.series.size() == 1) return d.series[0].first;
  return {};
}

float text_width(std::string_view text, float size, theme::Family family) {
  if (ImFont* f = theme::font(family, size))
    return f->CalcTextSizeA(size, std::numeric_limits<float>::max(), 0, text.data(), text.data() + text.size()).x;
  // Headless: about half an em per character (UTF-8 continuation bytes not counted).
  std::size_t chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return 0.55f * size * static_cast<float>(chars);
}

}  // namespace chart
