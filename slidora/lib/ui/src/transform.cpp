#include "slidora/ui/transform.h"

#include <cmath>
#include <numbers>

namespace slidora::paint {

bool paintable(const slidora::model::Rect& frame) {
  for (const float v : {frame.x, frame.y, frame.w, frame.h})
    if (!(std::fabs(v) <= MAX_PAINTED)) return false;
  return true;
}

Transform Transform::of(const slidora::model::Shape& shape, gui::Vec2 origin, float zoom) {
  Transform t;
  t.origin = origin;
  t.zoom = zoom;
  t.frame = shape.frame;
  const double a = shape.rot * std::numbers::pi / 180.0;
  t.cos = static_cast<float>(std::cos(a));
  t.sin = static_cast<float>(std::sin(a));
  t.flip_h = shape.flip_h;
  t.flip_v = shape.flip_v;
  return t;
}

gui::Vec2 Transform::map(float x, float y) const {
  const float w = frame.w, h = frame.h;
  if (flip_h) x = w - x;
  if (flip_v) y = h - y;
  const float dx = (x - w / 2) * scale, dy = (y - h / 2) * scale;
  const float px = frame.x + w / 2 + dx * cos - dy * sin + shift.x;
  const float py = frame.y + h / 2 + dx * sin + dy * cos + shift.y;
  return {origin.x + px * zoom, origin.y + py * zoom};
}

}  // namespace slidora::paint
