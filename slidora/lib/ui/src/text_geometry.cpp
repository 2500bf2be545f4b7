#include "ui/text_geometry.h"

#include <algorithm>
#include <cmath>

namespace paint {

float anchor_offset(const model::TextBody& body, float rect_h, float zoom, float laid_height) {
  if (body.anchor == model::Anchor::Top) return 0;
  const float d = (rect_h - body.inset[1] - body.inset[3]) * zoom - laid_height;
  return body.anchor == model::Anchor::Bottom ? d : d * 0.5f;
}

gui::Vec2 text_offset(const model::TextBody& body, const model::Rect& rect, float zoom,
                      float laid_height) {
  return {(rect.x + body.inset[0]) * zoom,
          (rect.y + body.inset[1]) * zoom + anchor_offset(body, rect.h, zoom, laid_height)};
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

std::vector<PlacedCell> table_cells(const model::Rect& frame, const model::Table& table, float zoom,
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
      const auto& inset = cell.text.inset;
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

}  // namespace paint
