// What the canvas draws over the selection while the pointer works on it: the eight resize
// handles and the turning dot of the one selected shape (a line's two ends instead), the guide
// lines a move snapped to and the marquee.
#pragma once

#include <optional>
#include <vector>

#include "canvas/text.h"
#include "slidora/doc/gesture.h"

namespace canvas {

// Radius of a handle and of the turning dot, in screen pixels.
inline constexpr float HANDLE_RADIUS = 4;

void paint_handles(plattform::gui::Painter& painter, const slidora::model::Slide& slide, const slidora::doc::Selection& selection,
                   View view, plattform::gui::Color accent);
void paint_guides(plattform::gui::Painter& painter, const slidora::model::Deck& deck, const std::vector<slidora::doc::GuideLine>& guides,
                  View view, plattform::gui::Color accent);
void paint_marquee(plattform::gui::Painter& painter, const plattform::gui::Rect& rect, plattform::gui::Color accent);

}  // namespace canvas
