// The tools that put a new table or chart on a slide from plain data; they choose its look.
#include <algorithm>

#include "slidora/model/design.h"
#include "tools.h"

namespace slidora::ki::tools {

namespace {

constexpr float ROW_HEIGHT = 34;

// A new table or chart shape with the deck's next id; the kind comes from the caller.
slidora::model::Shape data_shape(slidora::model::Deck& d, std::string_view word, slidora::model::Rect frame, slidora::model::Kind kind) {
  slidora::model::Shape s;
  s.id = ++d.next_id;
  s.name = fill(word, {num(s.id)});
  s.frame = frame;
  s.kind = std::move(kind);
  s.fill = slidora::model::Fill{slidora::model::Fill::None{}};
  s.line = slidora::model::Line{};
  return s;
}

}  // namespace

Outcome insert_table(Window& w, const Json& args) {
  slidora::model::Deck& d = w.doc.deck;
  auto index = folie_arg(args, d.slides.size());
  if (!index) return tl::unexpected(index.error());
  std::vector<std::vector<std::string>> rows;
  if (const Json* v = arg(args, "rows"); v != nullptr && v->is_array()) {
    if (v->size() > MAX_ROWS) return failed(fill("rows: höchstens {} Zeilen", {num(MAX_ROWS)}));
    for (const Json& r : *v) {
      std::vector<std::string> cells;
      if (r.is_array()) {
        if (r.size() > MAX_COLUMNS) return failed(fill("rows: höchstens {} Spalten", {num(MAX_COLUMNS)}));
        for (const Json& c : r) cells.push_back(cell_text(c));
      }
      rows.push_back(std::move(cells));
    }
  }
  std::size_t columns = 0;
  for (const auto& r : rows) columns = std::max(columns, r.size());
  if (columns == 0) return failed("rows ist leer");

  const float width = zahl_arg(args, "w").value_or(std::min(0.8f * d.width, 160.0f * static_cast<float>(columns)));
  const slidora::model::Rect frame{zahl_arg(args, "x").value_or((d.width - width) / 2), zahl_arg(args, "y").value_or(0.3f * d.height),
                          width, ROW_HEIGHT * static_cast<float>(rows.size())};
  const slidora::model::RunStyle body = slidora::model::templates::body_style(slot_colour(slidora::model::Slot::Dk1), 16);
  slidora::model::RunStyle header = slidora::model::templates::body_style(slot_colour(slidora::model::Slot::Lt1), 16);
  header.bold = true;

  slidora::model::Table table;
  table.cols.assign(columns, width / static_cast<float>(columns));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    slidora::model::Row row;
    row.height = ROW_HEIGHT;
    const float tint = r == 0 ? 0.0f : r % 2 == 1 ? 0.85f : 0.93f;
    for (std::size_t c = 0; c < columns; ++c) {
      slidora::model::Cell cell;
      cell.text = slidora::model::TextBody::plain_text(c < rows[r].size() ? rows[r][c] : std::string(), r == 0 ? header : body);
      cell.fill = slidora::model::Fill{slidora::model::Fill::Solid{slot_colour(slidora::model::Slot::Accent1, tint)}};
      row.cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(row));
  }
  table.border = slidora::model::Line{slot_colour(slidora::model::Slot::Lt1), 1, slidora::model::Dash::Solid, slidora::model::Arrow::None, slidora::model::Arrow::None};
  table.header = true;
  table.banded = true;
  table.first_col = false;

  edit_step(w);
  slidora::model::Shape s = data_shape(d, "Tabelle {}", frame, slidora::model::Kind{std::move(table)});
  const std::uint64_t id = s.id;
  d.slides[*index].shapes.push_back(std::move(s));
  return fill("Tabelle {} angelegt.", {num(id)});
}

Outcome insert_chart(Window& w, const Json& args) {
  slidora::model::Deck& d = w.doc.deck;
  auto index = folie_arg(args, d.slides.size());
  if (!index) return tl::unexpected(index.error());
  const std::string type = text_arg(args, "type").value_or("");
  slidora::model::Chart chart;
  chart.kind = type == "bar"        ? slidora::model::ChartKind::Bar
               : type == "line"     ? slidora::model::ChartKind::Line
               : type == "area"     ? slidora::model::ChartKind::Area
               : type == "pie"      ? slidora::model::ChartKind::Pie
               : type == "doughnut" ? slidora::model::ChartKind::Doughnut
               : type == "scatter"  ? slidora::model::ChartKind::Scatter
                                    : slidora::model::ChartKind::Column;
  if (const Json* v = arg(args, "categories"); v != nullptr && v->is_array()) {
    if (v->size() > MAX_CATEGORIES) return failed(fill("categories: höchstens {}", {num(MAX_CATEGORIES)}));
    for (const Json& c : *v) chart.categories.push_back(cell_text(c));
  }
  const Json* series = arg(args, "series");
  if (series == nullptr || !series->is_array() || series->empty()) return failed("series ist leer");
  if (series->size() > MAX_SERIES) return failed(fill("series: höchstens {}", {num(MAX_SERIES)}));
  for (const Json& e : *series) {
    slidora::model::Series s;
    const Json* name = arg(e, "name");
    s.name = name != nullptr && name->is_string() ? name->get<std::string>() : fill("Reihe {}", {num(chart.series.size() + 1)});
    if (const Json* values = arg(e, "values"); values != nullptr && values->is_array()) {
      if (values->size() > MAX_CATEGORIES) return failed(fill("values: höchstens {}", {num(MAX_CATEGORIES)}));
      for (const Json& n : *values)
        if (n.is_number()) s.values.push_back(n.get<double>());
    }
    chart.series.push_back(std::move(s));
  }
  chart.title = text_arg(args, "title");
  chart.legend = true;
  chart.labels = false;
  chart.stacked = false;
  const slidora::model::Rect frame{zahl_arg(args, "x").value_or(0.15f * d.width), zahl_arg(args, "y").value_or(0.25f * d.height),
                          zahl_arg(args, "w").value_or(0.7f * d.width), zahl_arg(args, "h").value_or(0.6f * d.height)};
  edit_step(w);
  slidora::model::Shape s = data_shape(d, "Diagramm {}", frame, slidora::model::Kind{std::move(chart)});
  const std::uint64_t id = s.id;
  d.slides[*index].shapes.push_back(std::move(s));
  return fill("Diagramm {} angelegt.", {num(id)});
}

}  // namespace slidora::ki::tools
