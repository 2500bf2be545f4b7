// Charts on screen: the card in the grid, the plot on the canvas, and selection handles.
// The data and the axis scale are plain functions so that they can be checked headless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"
#include "theme/fonts.h"
#include "theme/theme.h"

namespace chart {

// [SECTION] Drawing

void card(plattform::gui::Painter& p, plattform::gui::Rect r, const cellaro::kern::Chart& chart,
          const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet, float zoom,
          const look::Palette& palette, bool selected);
// At zoom 1; the canvas passes its zoom through the overload below.
void plot(plattform::gui::Painter& p, plattform::gui::Rect r, const cellaro::kern::Chart& chart,
          const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet,
          const look::Palette& palette);
void plot(plattform::gui::Painter& p, plattform::gui::Rect r, const cellaro::kern::Chart& chart,
          const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet, float zoom,
          const look::Palette& palette);
void handles(plattform::gui::Painter& p, plattform::gui::Rect r, const look::Palette& palette);

// [SECTION] Data

// A chart's area read as categories and series (computed values, nothing cached).
struct Data {
  std::vector<std::string> categories;                // one per data line
  std::vector<std::optional<double>> xs;              // one per data line (scatter)
  std::vector<std::pair<std::string, std::vector<std::optional<double>>>> series;
  std::optional<std::string> format;                  // code of the first value cell
};
Data data(const cellaro::kern::Chart& chart, const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc,
          std::size_t sheet);

// The series colour k (modulo 8).
theme::Color series_color(std::size_t k);

// [SECTION] Axes

// Ticks lo + i × step for i = 0 … n.
struct Scale {
  double lo = 0;
  double hi = 1;
  double step = 1;
  std::uint32_t n = 0;
  double tick(std::uint32_t i) const;
  // Where v lies between lo and hi, 0 to 1 inside.
  double at(double v) const { return (v - lo) / (hi - lo); }
};
// Round steps of 1, 2 or 5 times a power of ten, about five of them over lo … hi.
Scale nice_scale(double lo, double hi);

// The value range the value axis must cover for the kind (zero included for columns,
// bars and areas; stacked columns by their positive and negative sums).
std::pair<double, double> value_range(cellaro::kern::ChartKind kind, const Data& d);

// The data's format without decimals ("#,##0.00 €" → "#,##0 €"): tick labels.
std::optional<std::string> axis_format(std::optional<std::string_view> format);

// Every k-th category label is drawn so that labels needing `room` fit into bands `band` wide.
std::size_t label_step(float room, float band);

// The legend's entries (label, colour index): categories for pie and donut, else series.
std::vector<std::pair<std::string, std::size_t>> legend_entries(cellaro::kern::ChartKind kind, const Data& d);
// Whether the legend is drawn: ticked and with something to name.
bool legend_shown(const cellaro::kern::Chart& chart, std::size_t entries);

// The automatic or given title; empty for none.
std::string title_of(const cellaro::kern::Chart& chart, const Data& d);

// [SECTION] Text (shared with the inspector)

// The width of a one-line text; estimated when no font is there.
float text_width(std::string_view text, float size, theme::Family family = theme::Family::Regular);

}  // namespace chart
