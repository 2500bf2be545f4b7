// Charts in the PDF: the layout (title, legend, plot rectangle, value scale and axes) and the
// series drawn into it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "slidora/model/shape.h"
#include "slidora/pdf/draw.h"

namespace slidora::pdf {

struct Scale {
  double min = 0, max = 1, step = 0.2;
  bool operator==(const Scale&) const = default;
};

// A scale that always includes 0 with steps of 1, 2, 2.5 or 5 times a power of ten.
Scale nice_scale(double low, double high);
// The tick values of a scale, 2 to 21 of them.
std::vector<double> ticks(const Scale& scale);
void draw_value_axis(DrawCtx& ctx, cairo_t* cr, const Scale& scale, const slidora::model::Rect& plot, bool horizontal);
std::vector<float> label_widths(DrawCtx& ctx, const std::vector<std::string>& labels);
float value_label_width(DrawCtx& ctx, const Scale& scale);
std::uint32_t series_color(DrawCtx& ctx, const slidora::model::Chart& chart, std::size_t index);
// Cumulative values: value i (0 when missing or not finite) plus base i.
std::vector<double> stack_values(const std::vector<double>& values, const std::vector<double>* base, std::size_t n);
void draw_marker(DrawCtx& ctx, cairo_t* cr, std::uint32_t rgba, float opacity, float x, float y);
// The whole chart in the shape's local space (0, 0)–(w, h), background first.
void draw_chart(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& shape, const slidora::model::Chart& chart, float w, float h);

}  // namespace slidora::pdf
