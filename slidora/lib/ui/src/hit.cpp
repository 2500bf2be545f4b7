#include "slidora/ui/hit.h"

#include <algorithm>
#include <cmath>

#include "slidora/model/preset.h"
#include "slidora/ui/painter.h"

namespace slidora::paint {

namespace {

bool line_preset(std::string_view preset) {
  slidora::model::Shape probe;
  probe.kind.v = slidora::model::Kind::Geom{std::string(preset), {}};
  return probe.is_line();
}

}  // namespace

slidora::model::Point local_point(const slidora::model::Shape& shape, float x, float y) {
  const auto& f = shape.frame;
  const float a = -shape.rot * 0.017453292f;
  const float dx = x - (f.x + f.w / 2), dy = y - (f.y + f.h / 2);
  const float c = std::cos(a), s = std::sin(a);
  slidora::model::Point p{dx * c - dy * s + f.w / 2, dx * s + dy * c + f.h / 2};
  if (shape.flip_h) p.x = f.w - p.x;
  if (shape.flip_v) p.y = f.h - p.y;
  return p;
}

float segment_distance(slidora::model::Point p, slidora::model::Point a, slidora::model::Point b) {
  const float vx = b.x - a.x, vy = b.y - a.y;
  const float len2 = vx * vx + vy * vy;
  float t = 0;
  if (len2 > 0) t = std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / len2, 0.0f, 1.0f);
  const float qx = a.x + t * vx - p.x, qy = a.y + t * vy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

bool hit(const slidora::model::Shape& shape, float x, float y, float tolerance) {
  const slidora::model::Point p = local_point(shape, x, y);
  const float w = shape.frame.w, h = shape.frame.h;
  if (!shape.is_line())
    return p.x >= -tolerance && p.x <= w + tolerance && p.y >= -tolerance && p.y <= h + tolerance;
  const float reach = shape.line.width / 2 + tolerance;
  for (const slidora::model::Path& path : shape_paths(shape))
    for (const slidora::model::Polyline& line : path.flatten(12)) {
      const auto& pts = line.points;
      for (std::size_t i = 1; i < pts.size(); ++i)
        if (segment_distance(p, pts[i - 1], pts[i]) <= reach) return true;
    }
  return false;
}

std::optional<CellAt> cell_at(std::span<const PlacedCell> cells, float x, float y) {
  for (const PlacedCell& c : cells)
    if (x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) return CellAt{c.row, c.col};
  return std::nullopt;
}

gui::Vec2 preview_size(std::string_view preset, float w, float h) {
  return line_preset(preset) ? gui::Vec2{w, h} : gui::Vec2{w, 0.8f * h};
}

void preset_preview(gui::Painter& painter, const gui::Rect& rect, std::string_view preset, gui::Color fill,
                    gui::Color stroke) {
  const gui::Vec2 size = preview_size(preset, rect.width(), rect.height());
  const gui::Vec2 at{rect.min.x + (rect.width() - size.x) / 2, rect.min.y + (rect.height() - size.y) / 2};
  const auto paths = slidora::model::geom::preset(preset, size.x, size.y);
  auto moved = [&](const slidora::model::Point& q) { return gui::Vec2{at.x + q.x, at.y + q.y}; };
  if (!line_preset(preset)) {
    std::vector<slidora::model::Path> filled;
    for (const auto& p : paths)
      if (p.fill) filled.push_back(p);
    auto tris = gui::tessellate(fill_contours(filled, 0.2f), gui::FillRule::non_zero);
    if (tris && !tris->indices.empty()) {
      for (gui::Vec2& v : tris->vertices) v = moved({v.x, v.y});
      painter.fill_triangles(*tris, fill);
    }
  }
  const bool none = stroke.r == 0 && stroke.g == 0 && stroke.b == 0 && stroke.a == 0;
  for (const auto& p : paths) {
    if (!p.stroke) continue;
    for (const slidora::model::Polyline& l : p.flatten(10)) {
      gui::Polyline screen;
      for (const slidora::model::Point& q : l.points) screen.points.push_back(moved(q));
      screen.closed = l.closed;
      gui::Stroke s;
      s.width = none ? 0 : l.closed ? 1.0f : 1.5f;
      if (s.width > 0) painter.polyline(screen, stroke, s);
    }
  }
}

}  // namespace slidora::paint
