#include "slidora/ui/text_geometry.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "slidora/model/preset.h"
#include "plattform/catalogue.h"

namespace slidora::paint {

float anchor_offset(const slidora::model::TextBody& body, float rect_h, float zoom, float laid_height) {
  if (body.anchor() == slidora::model::Anchor::Top) return 0;
  const float d = (rect_h - body.inset()[1] - body.inset()[3]) * zoom - laid_height;
  return body.anchor() == slidora::model::Anchor::Bottom ? d : d * 0.5f;
}

gui::Vec2 text_offset(const slidora::model::TextBody& body, const slidora::model::Rect& rect, float zoom,
                      float laid_height) {
  return {(rect.x + body.inset()[0]) * zoom,
          (rect.y + body.inset()[1]) * zoom + anchor_offset(body, rect.h, zoom, laid_height)};
}

std::array<gui::Vec2, 4> TextGeo::quad(float x0, float y0, float x1, float y1) const {
  const float rad = rotation * 0.017453292f;
  const float c = std::cos(rad), s = std::sin(rad);
  const float cx = origin.x + size.x / 2, cy = origin.y + size.y / 2;
  auto map = [&](float x, float y) {
    const float dx = origin.x + (x + offset.x) / zoom - cx;
    const float dy = origin.y + (y + offset.y) / zoom - cy;
    const float px = cx + dx * c - dy * s, py = cy + dx * s + dy * c;
    return gui::Vec2{screen_origin.x + px * zoom, screen_origin.y + py * zoom};
  };
  return {map(x0, y0), map(x1, y0), map(x1, y1), map(x0, y1)};
}

namespace {

float span_sum(const std::vector<float>& sizes, std::size_t first, std::size_t count) {
  float sum = 0;
  for (std::size_t i = first; i < first + count && i < sizes.size(); ++i) sum += sizes[i];
  return sum;
}

}  // namespace

std::vector<PlacedCell> table_cells(const slidora::model::Rect& frame, const slidora::model::Table& table, float zoom,
                                    const Measure& measure) {
  std::vector<float> heights;
  heights.reserve(table.rows.size());
  for (const auto& row : table.rows) heights.push_back(row.height);

  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const auto& cells = table.rows[r].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const auto& cell = cells[c];
      if (cell.row_span != 1 || cell.col_span < 1) continue;
      const float width = span_sum(table.cols, c, cell.col_span);
      const auto& inset = cell.text.inset();
      const float inner = std::max(width - inset[0] - inset[2], 1.0f) * zoom;
      const float need = measure(cell.text, inner) / zoom + inset[1] + inset[3];
      if (!std::isnan(need)) heights[r] = std::max(heights[r], need);
    }
  }

  std::vector<PlacedCell> out;
  float y = frame.y;
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    float x = frame.x;
    const auto& cells = table.rows[r].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const auto& cell = cells[c];
      if (cell.row_span != 0 && cell.col_span != 0)
        out.push_back({static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c), x, y,
                       span_sum(table.cols, c, cell.col_span), span_sum(heights, r, cell.row_span)});
      x += c < table.cols.size() ? table.cols[c] : 0;
    }
    y += heights[r];
  }
  return out;
}

namespace {

constexpr plattform::TextRow PROMPTS[] = {
    {"title", "Klicken Sie, um Titel hinzuzufügen", "Click to add title", "Başlık eklemek için tıklayın",
     "Kliknij, aby dodać tytuł"},
    {"subtitle", "Klicken Sie, um Untertitel hinzuzufügen", "Click to add subtitle",
     "Alt başlık eklemek için tıklayın", "Kliknij, aby dodać podtytuł"},
    {"text", "Klicken Sie, um Text hinzuzufügen", "Click to add text", "Metin eklemek için tıklayın",
     "Kliknij, aby dodać tekst"},
    {"picture", "Klicken Sie auf das Symbol, um ein Bild hinzuzufügen", "Click the icon to add a picture",
     "Resim eklemek için simgeye tıklayın", "Kliknij ikonę, aby dodać obraz"},
};

std::string_view prompt_key(slidora::model::PhKind kind) {
  switch (kind) {
    case slidora::model::PhKind::Title:
    case slidora::model::PhKind::CenterTitle: return "title";
    case slidora::model::PhKind::Subtitle: return "subtitle";
    case slidora::model::PhKind::Picture: return "picture";
    case slidora::model::PhKind::Body:
    case slidora::model::PhKind::Date:
    case slidora::model::PhKind::Footer:
    case slidora::model::PhKind::Number:
    case slidora::model::PhKind::Other: break;
  }
  return "text";
}

float inner_px(const slidora::model::TextBody& body, float w, float zoom) {
  return std::max(w - body.inset()[0] - body.inset()[2], 1.0f) * zoom;
}

}  // namespace

std::optional<std::string_view> prompt_for(const slidora::model::Shape& shape, const slidora::model::TextBody& body,
                                           plattform::Lang lang) {
  if (!shape.placeholder) return std::nullopt;
  for (const auto& p : body.paras)
    for (const auto& r : p.runs)
      if (!r.text.empty()) return std::nullopt;
  static const plattform::Catalogue prompts{PROMPTS};
  return prompts.text(prompt_key(shape.placeholder->kind), lang);
}

std::optional<TextGeo> text_geo(const slidora::model::Shape& shape, std::optional<CellAt> cell, const GeoView& view,
                                const Lay& lay) {
  TextGeo geo;
  geo.screen_origin = view.screen_origin;
  geo.zoom = view.zoom;
  const slidora::model::TextBody* body = nullptr;
  std::optional<std::string_view> prompt;
  if (cell) {
    const auto* table = std::get_if<slidora::model::Table>(&shape.kind.v);
    if (!table || cell->row >= table->rows.size() || cell->col >= table->rows[cell->row].cells.size())
      return std::nullopt;
    const auto measure = [&](const slidora::model::TextBody& b, float width_px) {
      return lay(b, std::nullopt, width_px).height;
    };
    const auto placed = table_cells(shape.frame, *table, view.zoom, measure);
    const auto it = std::find_if(placed.begin(), placed.end(),
                                 [&](const PlacedCell& p) { return p.row == cell->row && p.col == cell->col; });
    if (it == placed.end()) return std::nullopt;
    body = &table->rows[cell->row].cells[cell->col].text;
    geo.origin = {it->x, it->y};
    geo.size = {it->w, it->h};
    geo.rect = {0, 0, it->w, it->h};
  } else {
    if (!shape.text) return std::nullopt;
    body = &*shape.text;
    const auto& f = shape.frame;
    geo.origin = {f.x, f.y};
    geo.size = {f.w, f.h};
    geo.rotation = shape.rot;
    const auto* g = std::get_if<slidora::model::Kind::Geom>(&shape.kind.v);
    geo.rect = g ? slidora::model::geom::text_rect(g->preset, f.w, f.h) : slidora::model::Rect{0, 0, f.w, f.h};
    prompt = prompt_for(shape, *body, view.lang);
  }
  geo.laid = lay(*body, prompt, inner_px(*body, geo.rect.w, view.zoom));
  geo.offset = text_offset(*body, geo.rect, view.zoom, geo.laid.height);
  return geo;
}

}  // namespace slidora::paint
