// Charts on slides: title, legend, value axis with gridlines, category labels, and the series
// as columns, bars, lines, areas, points or pie and doughnut slices. Charts are drawn into
// their unrotated frame; the numbers behind them are pure functions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "slidora/model/shape.h"
#include "plattform/lang.h"
#include "slidora/ui/fill.h"

namespace slidora::paint {

void chart(Paint& p, const slidora::model::Shape& shape, float alpha);

// Slots along the category axis: the categories or the longest series, at least 1.
std::size_t slot_count(const slidora::model::Chart& chart);
// A series' value in a slot; 0 past its end and for what is no finite number.
double value_at(const slidora::model::Series& series, std::size_t i);
// Only columns, bars and areas stack.
bool stacks(const slidora::model::Chart& chart);

struct ValueAxis {
  double lo = 0, hi = 0;    // the data, 0 always inside
  double step = 1;          // 1, 2, 2.5 or 5 times a power of ten
  double min = 0, max = 0;  // whole steps around the data
};
ValueAxis value_axis(const slidora::model::Chart& chart);
// The gridline values from the axis minimum to its maximum.
std::vector<double> axis_ticks(const ValueAxis& axis);

// Whole numbers as they are, others with one decimal in the language's separator.
std::string number_text(double v, plattform::Lang lang);

// Slices of the first series, clockwise from 12 o'clock; radians.
struct Slice {
  double start = 0, sweep = 0;
  std::size_t index = 0;  // of the value
};
std::vector<Slice> pie_slices(const slidora::model::Chart& chart);

// The automatic colour of a series or pie slice: the accents in turn, darker from the seventh.
slidora::model::Color::Rgb item_color(const slidora::model::Theme& theme, std::size_t i, bool pie);

// Opaque colour of the chart's texts, axis and gridlines: the slide's text colour.
slidora::model::Color::Rgb chart_ink(const slidora::model::Deck& deck, slidora::model::Slot text_slot);

// The outer frame on the screen, the inner box left after title and legend, and the plot
// area inside the axis margins.
struct ChartBoxes {
  gui::Rect outer, inner, plot;
};
ChartBoxes chart_boxes(const slidora::model::Chart& chart, const slidora::model::Rect& frame, gui::Vec2 origin, float zoom);

}  // namespace slidora::paint
