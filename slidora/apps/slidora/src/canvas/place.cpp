// Fit, zoom and pan of the canvas.
#include "canvas/place.h"

#include <algorithm>

namespace canvas {

namespace gui = plattform::gui;

float fit_zoom(gui::Vec2 area, float w, float h) {
  return std::max(std::min((area.x - 2 * FIT_MARGIN) / std::max(w, 1.0f), (area.y - 2 * FIT_MARGIN) / std::max(h, 1.0f)),
                  MIN_FIT);
}

void zoom_scroll(command::Zoom& zoom, float factor, gui::Vec2 delta, bool command) {
  if (factor != 1 && factor > 0) {
    command::zoom_by(zoom, factor);
    return;
  }
  if (!command && zoom.fixed && zoom.fit < *zoom.fixed) {
    zoom.pan_x += delta.x;
    zoom.pan_y += delta.y;
  }
}

Placement place(command::Zoom& zoom, gui::Rect area, float w, float h) {
  const gui::Vec2 size = area.size();
  zoom.fit = fit_zoom(size, w, h);
  const float z = zoom.fixed.value_or(zoom.fit);
  const gui::Vec2 scaled{w * z, h * z};
  const float limit_x = std::max((scaled.x - size.x) * 0.5f + PAN_SLACK, 0.0f);
  const float limit_y = std::max((scaled.y - size.y) * 0.5f + PAN_SLACK, 0.0f);
  zoom.pan_x = std::clamp(zoom.pan_x, -limit_x, limit_x);
  zoom.pan_y = std::clamp(zoom.pan_y, -limit_y, limit_y);
  const gui::Vec2 centre{(area.min.x + area.max.x) / 2, (area.min.y + area.max.y) / 2};
  return {{centre.x - scaled.x / 2 + zoom.pan_x, centre.y - scaled.y / 2 + zoom.pan_y}, z};
}

}  // namespace canvas
