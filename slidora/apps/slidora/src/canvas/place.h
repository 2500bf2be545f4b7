// Where the current slide lies in the canvas: the fit zoom, the user's zoom and pan, and the
// limits that keep the slide in reach.
#pragma once

#include <optional>

#include "plattform/gui/basics.h"

namespace canvas {

inline constexpr float FIT_MARGIN = 36;  // pixels on each side at fit zoom
inline constexpr float MIN_FIT = 0.05f;
inline constexpr float MIN_ZOOM = 0.1f;
inline constexpr float MAX_ZOOM = 8.0f;
inline constexpr float PAN_SLACK = 40;  // pixels the slide's edge may come inside the area

struct Sight {
  std::optional<float> zoom;  // pixels per point; none: fit
  plattform::gui::Vec2 pan{0, 0};
  float fit = 1;  // the fit zoom of the last frame
};

// The zoom at which a W by H point slide fits an area of the given size.
float fit_zoom(plattform::gui::Vec2 area, float w, float h);

// A pinch or Command+wheel by `factor`, else a scroll by `delta` pixels (only when zoomed in
// beyond fit and without Command).
void zoom_scroll(Sight& sight, float factor, plattform::gui::Vec2 delta, bool command);

struct Placement {
  plattform::gui::Vec2 origin{0, 0};  // the slide's top-left corner on the screen
  float zoom = 1;
};

// Fits, clamps the pan and places the slide in the area.
Placement place(Sight& sight, plattform::gui::Rect area, float w, float h);

}  // namespace canvas
