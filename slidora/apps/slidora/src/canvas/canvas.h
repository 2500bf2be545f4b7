// A slide painted into a rectangle of the window: the page in its background, the shapes'
// fills, outlines and texts. The one entry the window and the start screen paint slides by.
#pragma once

#include "model/deck.h"
#include "plattform/gui/painter.h"
#include "ui/images.h"

namespace canvas {

// Paints `slide` of `deck` with its top-left corner at `origin`, `zoom` pixels per point; the
// window's texture cache keeps what fills need.
void canvas_slide(plattform::gui::Painter& painter, paint::Images& images, const model::Deck& deck,
                  const model::Slide& slide, plattform::gui::Vec2 origin, float zoom);

}  // namespace canvas
