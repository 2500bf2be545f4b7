#include "canvas/ink.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "slidora/model/shape.h"
#include "plattform/gui/painter.h"
#include "plattform/gui/path.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

constexpr InkTool TOOLS[] = {
    {"Stift", 0, 0, 0, 255, 2},
    {"Rot", 220, 30, 40, 255, 2},
    {"Blau", 30, 90, 200, 255, 2},
    {"Textmarker", 255, 214, 0, 120, 14},
};

// Screen pixels a new point must lie from the last one: a slow hand adds no heap of points.
constexpr float MIN_STEP_PIXELS = 2;

}  // namespace

const InkTool& ink_tool(std::uint8_t index) { return TOOLS[std::min<std::size_t>(index, std::size(TOOLS) - 1)]; }

slidora::model::Color ink_colour(const slidora::model::Deck& deck, std::size_t slide, std::uint8_t tool) {
  const InkTool& pen = ink_tool(tool);
  // A theme colour, so that the ink keeps showing when the design changes, as text does.
  if (tool == 0 && slide < deck.slides.size() && deck.text_slot(deck.slides[slide]) == slidora::model::Slot::Lt1)
    return slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255});
  return slidora::model::Color::rgb(pen.r, pen.g, pen.b, pen.a);
}

std::optional<std::uint64_t> ink_step(slidora::doc::Doc& doc, std::size_t slide, std::vector<gui::Vec2>& points,
                                      std::uint8_t tool, gui::Vec2 point, float zoom, bool pressed, bool held) {
  if (pressed) {
    points.assign(1, point);
    return std::nullopt;
  }
  if (held) {
    if (points.empty()) return std::nullopt;
    const gui::Vec2 last = points.back();
    if (std::hypot(point.x - last.x, point.y - last.y) * zoom > MIN_STEP_PIXELS) points.push_back(point);
    return std::nullopt;
  }
  std::vector<gui::Vec2> stroke = std::exchange(points, {});
  if (stroke.size() < 2 || slide >= doc.deck.slides.size()) return std::nullopt;
  return add_ink_shape(doc, slide, stroke, tool);
}

std::uint64_t add_ink_shape(slidora::doc::Doc& doc, std::size_t slide, const std::vector<gui::Vec2>& points, std::uint8_t tool) {
  float lo_x = points.front().x, hi_x = lo_x, lo_y = points.front().y, hi_y = lo_y;
  for (const gui::Vec2 p : points) {
    lo_x = std::min(lo_x, p.x), hi_x = std::max(hi_x, p.x);
    lo_y = std::min(lo_y, p.y), hi_y = std::max(hi_y, p.y);
  }
  const float w = std::max(hi_x - lo_x, 1.0f), h = std::max(hi_y - lo_y, 1.0f);
  slidora::model::Path path;
  path.fill = false;
  path.stroke = true;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const float x = (points[i].x - lo_x) / w, y = (points[i].y - lo_y) / h;
    if (i == 0)
      path.segs.push_back({slidora::model::Seg::Move{x, y}});
    else
      path.segs.push_back({slidora::model::Seg::Line{x, y}});
  }
  const InkTool& pen = ink_tool(tool);
  doc.typing.reset();
  doc.snapshot();
  const std::uint64_t id = ++doc.deck.next_id;
  slidora::model::Shape shape = slidora::model::Shape::geom(id, pen.name == "Textmarker" ? "Textmarker" : "Freihand", {lo_x, lo_y, w, h}, "rect");
  shape.kind.v = slidora::model::Kind::Path{{std::move(path)}};
  shape.fill = slidora::model::Fill{};
  shape.line = slidora::model::Line{.color = ink_colour(doc.deck, slide, tool), .width = pen.width};
  doc.deck.slides[slide].shapes.push_back(std::move(shape));
  return id;
}

void paint_ink(gui::Painter& painter, const std::vector<gui::Vec2>& points, std::uint8_t tool, View view,
               const slidora::model::Deck& deck, std::size_t slide) {
  if (points.size() < 2) return;
  const InkTool& pen = ink_tool(tool);
  const auto c = ink_colour(deck, slide, tool).resolve(deck.theme);
  gui::Polyline line;
  line.points.reserve(points.size());
  for (const gui::Vec2 p : points) line.points.push_back({view.origin.x + p.x * view.zoom, view.origin.y + p.y * view.zoom});
  gui::Stroke stroke;
  stroke.width = pen.width * view.zoom;
  stroke.cap = gui::LineCap::round;
  stroke.join = gui::LineJoin::round;
  painter.polyline(line, gui::Color::unmultiplied(c.r, c.g, c.b, c.a), stroke);
}

}  // namespace canvas
