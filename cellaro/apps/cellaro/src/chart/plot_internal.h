// What the chart layout hands to the series drawing: the plot rectangle, the scales and
// the colours, all for one frame.
#pragma once

#include "chart/chart.h"

namespace chart::detail {

struct Frame {
  plattform::gui::Painter* p = nullptr;
  plattform::gui::Rect q{};  // plot rectangle (pie: what remains after title and legend)
  Scale values{};            // the value axis
  Scale xs{};                // scatter's x axis
  float z = 1;
  const look::Palette* palette = nullptr;

  // The position of v along the value axis: y, or x for bar charts.
  float value_y(double v) const;
  float value_x(double v) const;
  float x_at(double x) const;  // scatter
};

// The eight kinds' shapes over the laid-out frame.
void draw_series(const Frame& f, cellaro::kern::ChartKind kind, const Data& d);

// Geometry kept apart from painting so that it can be checked headless.
struct Bar {
  plattform::gui::Rect r;
  std::size_t series = 0;
  float radius = 0;
  bool round_high = true;  // the rounded end is the top (columns) or right (bars)
};
std::vector<Bar> grouped_bars(const Frame& f, bool horizontal, const Data& d);

struct Slice {
  double start = 0;
  double sweep = 0;
  double fraction = 0;
  std::size_t index = 0;
};
std::vector<Slice> slices(const std::vector<std::optional<double>>& values);
// The label of a slice's share: "50%".
std::string share_text(double fraction);

// Where the legend row puts its keys: the left edge of each entry that fits, in order, for
// entries `widths` wide in a row from `left` to `right`. At most twelve are considered; the
// row is centred, and the first entry that would pass the right edge ends it.
std::vector<float> legend_row(const std::vector<float>& widths, float left, float right);

}  // namespace chart::detail
