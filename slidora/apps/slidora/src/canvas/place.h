// Where the current slide lies in the canvas: the fit zoom, the window's zoom and pan
// (`command::Zoom`, which the zoom commands change too) and the limits that keep the slide
// in reach.
#pragma once

#include "command/view.h"
#include "plattform/gui/basics.h"

namespace canvas {

inline constexpr float FIT_MARGIN = 36;  // pixels on each side at fit zoom
inline constexpr float MIN_FIT = 0.05f;
inline constexpr float PAN_SLACK = 40;  // pixels the slide's edge may come inside the area

// The zoom at which a W by H point slide fits an area of the given size.
float fit_zoom(plattform::gui::Vec2 area, float w, float h);

// A pinch or Command+wheel by `factor`, else a scroll by `delta` pixels (only when zoomed in
// beyond fit and without Command).
void zoom_scroll(command::Zoom& zoom, float factor, plattform::gui::Vec2 delta, bool command);

struct Placement {
  plattform::gui::Vec2 origin{0, 0};  // the slide's top-left corner on the screen
  float zoom = 1;
};

// Fits, clamps the pan and places the slide in the area.
Placement place(command::Zoom& zoom, plattform::gui::Rect area, float w, float h);

}  // namespace canvas
