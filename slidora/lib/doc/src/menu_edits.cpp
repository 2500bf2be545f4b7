#include "slidora/doc/menu_edits.h"

#include <array>
#include <cmath>
#include <utility>

#include "slidora/doc/shape_insert.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

float turned(float rot, float by) {
  const float r = std::fmod(rot + by, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

Selection insert_chart(Doc& doc, std::size_t slide, slidora::model::ChartKind kind, std::span<const std::string> series) {
  if (slide >= doc.deck.slides.size()) return {};
  slidora::model::Chart chart;
  chart.kind = kind;
  chart.categories = {"Q1", "Q2", "Q3", "Q4"};
  // Values that differ per series and category, so every kind shows something to read.
  constexpr std::array<std::array<double, 4>, 3> VALUES{{{4.3, 2.5, 3.5, 4.5}, {2.4, 4.4, 1.8, 2.8}, {2.0, 2.0, 3.0, 5.0}}};
  for (std::size_t i = 0; i < series.size(); ++i) {
    const auto& v = VALUES[i % VALUES.size()];
    chart.series.push_back({series[i], {v.begin(), v.end()}, std::nullopt});
  }
  // A pie's legend names its slices, so it has one even with a single series.
  chart.legend = series.size() > 1 || kind == slidora::model::ChartKind::Pie || kind == slidora::model::ChartKind::Doughnut;
  const std::uint64_t id = ++doc.deck.next_id;
  slidora::model::Shape shape = slidora::model::Shape::geom(id, "Diagramm " + std::to_string(id), {0, 0, NEW_CHART_W, NEW_CHART_H}, "rect");
  shape.kind.v = std::move(chart);
  return place_new_object(doc, slide, std::move(shape), true);
}

std::string_view trimmed_name(std::string_view name) {
  constexpr std::string_view BLANKS = " \t\r\n\v\f";
  const std::size_t first = name.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(BLANKS) - first + 1);
}

bool rename_shape(Doc& doc, std::size_t slide, std::uint64_t id, std::string_view name) {
  const std::string_view clean = trimmed_name(name);
  if (clean.empty() || slide >= doc.deck.slides.size()) return false;
  const slidora::model::Shape* found = doc.deck.slides[slide].shape(id);
  if (found == nullptr || found->name == clean) return false;
  doc.typing.reset();
  doc.snapshot();
  slidora::model::find_shape_mut(doc.deck.slides[slide].shapes, id)->name = std::string(clean);
  return true;
}

}  // namespace slidora::doc
