// Operations on shapes: the preset constructor, line presets, resizing with contents, where
// the members of turned or flipped groups lie, and the walks that find and move shapes.
#include <array>
#include <cmath>
#include <string_view>

#include "slidora/model/shape.h"

namespace slidora::model {

Shape Shape::geom(std::uint64_t id, std::string name, Rect frame, std::string preset) {
  Shape s;
  s.id = id;
  s.name = std::move(name);
  s.frame = frame;
  s.kind.v = Kind::Geom{std::move(preset), {}};
  s.fill.v = Fill::None{};
  s.line = Line{std::nullopt, 1, Dash::Solid, Arrow::None, Arrow::None};
  return s;
}

bool Shape::is_line() const {
  static constexpr std::array<std::string_view, 6> LINES{
      "line", "arc", "bentConnector2", "bentConnector3", "curvedConnector3", "straightConnector1"};
  const auto* g = std::get_if<Kind::Geom>(&kind.v);
  if (!g) return false;
  for (std::string_view name : LINES)
    if (g->preset == name) return true;
  return false;
}

namespace {

// Maps group members, at every depth, by the change of their group's frame.
void scale_members(std::vector<Shape>& members, const Rect& old, const Rect& now, float sx, float sy) {
  for (Shape& m : members) {
    m.frame.x = now.x + (m.frame.x - old.x) * sx;
    m.frame.y = now.y + (m.frame.y - old.y) * sy;
    m.frame.w *= sx;
    m.frame.h *= sy;
    if (auto* g = m.group()) scale_members(g->members, old, now, sx, sy);
  }
}

}  // namespace

void Shape::set_frame(const Rect& now) {
  const Rect old = frame;
  const float sx = old.w > 0 ? now.w / old.w : 1.0f;
  const float sy = old.h > 0 ? now.h / old.h : 1.0f;
  // An extent that was 0 stays 0: a line drawn flat keeps its flatness.
  frame = Rect{now.x, now.y, old.w * sx, old.h * sy};
  if (auto* g = group()) {
    scale_members(g->members, old, now, sx, sy);
  } else if (auto* t = std::get_if<Kind::Table>(&kind.v)) {
    for (float& w : t->cols) w *= sx;
    for (Row& r : t->rows) r.height *= sy;
  }
}

std::vector<Shape> Shape::placed_members() const {
  const auto* g = group();
  if (!g) return {};
  if (rot == 0 && !flip_h && !flip_v) return g->members;
  const float gx = frame.x + frame.w / 2;
  const float gy = frame.y + frame.h / 2;
  const float turn = rot * 0.017453292f;
  const float cos = std::cos(turn), sin = std::sin(turn);
  std::vector<Shape> placed;
  placed.reserve(g->members.size());
  for (const Shape& member : g->members) {
    Shape m = member;
    const float cx = m.frame.x + m.frame.w / 2;
    const float cy = m.frame.y + m.frame.h / 2;
    float mx = cx, my = cy;
    if (flip_h) {
      m.flip_h = !m.flip_h;
      m.rot = -m.rot;
      mx = 2 * gx - cx;
    }
    if (flip_v) {
      m.flip_v = !m.flip_v;
      m.rot = -m.rot;
      my = 2 * gy - cy;
    }
    const float nx = gx + (mx - gx) * cos - (my - gy) * sin;
    const float ny = gy + (mx - gx) * sin + (my - gy) * cos;
    offset_shape(m, nx - cx, ny - cy);
    float r = std::fmod(m.rot + rot, 360.0f);
    if (r < 0) r += 360.0f;
    m.rot = r;
    placed.push_back(std::move(m));
  }
  return placed;
}

void find_shape(const Shape& shape, std::uint64_t id, const Shape*& found) {
  if (!found && shape.id == id) found = &shape;
  if (const auto* g = shape.group())
    for (const Shape& m : g->members) find_shape(m, id, found);
}

Shape* find_shape_mut(std::vector<Shape>& shapes, std::uint64_t id) {
  for (Shape& s : shapes) {
    if (s.id == id) return &s;
    if (auto* g = s.group())
      if (Shape* hit = find_shape_mut(g->members, id)) return hit;
  }
  return nullptr;
}

void offset_shape(Shape& shape, float dx, float dy) {
  shape.frame.x += dx;
  shape.frame.y += dy;
  if (auto* g = shape.group())
    for (Shape& m : g->members) offset_shape(m, dx, dy);
}

}  // namespace slidora::model
