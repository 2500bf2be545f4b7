// Fit, zoom and pan of the canvas.
#include "canvas/place.h"

#include <algorithm>

namespace canvas {

namespace gui = plattform::gui;

float fit_zoom(gui::Vec2 area, float w, float h) {
  return std::max(std::min((area.x - 2 * FIT_MARGIN) / std::max(w, 1.0f), (area.y - 2 * FIT_MARGIN) / std::max(h, 1.0f)),
                  MIN_FIT);
}

void zoom_scroll(Sight& sight, float factor, gui::Vec2 delta, bool command) {
  if (factor != 1 && factor > 0) {
    sight.zoom = std::clamp(factor * sight.zoom.value_or(sight.fit), MIN_ZOOM, MAX_ZOOM);
    if (*sight.zoom <= sight.fit) sight.pan = {0, 0};
    return;
  }
  if (!command && sight.zoom && sight.fit < *sight.zoom) {
    sight.pan.x += delta.x;
    sight.pan.y += delta.y;
  }
}

Placement place(Sight& sight, gui::Rect area, float w, float h) {
  const gui::Vec2 size = area.size();
  sight.fit = fit_zoom(size, w, h);
  const float z = sight.zoom.value_or(sight.fit);
  const gui::Vec2 scaled{w * z, h * z};
  const float limit_x = std::max((scaled.x - size.x) * 0.5f + PAN_SLACK, 0.0f);
  const float limit_y = std::max((scaled.y - size.y) * 0.5f + PAN_SLACK, 0.0f);
  sight.pan.x = std::clamp(sight.pan.x, -limit_x, limit_x);
  sight.pan.y = std::clamp(sight.pan.y, -limit_y, limit_y);
  const gui::Vec2 centre{(area.min.x + area.max.x) / 2, (area.min.y + area.max.y) / 2};
  return {{centre.x - scaled.x / 2 + sight.pan.x, centre.y - scaled.y / 2 + sight.pan.y}, z};
}

}  // namespace canvas
