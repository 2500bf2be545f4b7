// The format painter on the canvas: while it is armed with a copied look, a click puts that look
// on the shape under the pointer (once, or until disarmed when sticky), and Escape disarms it.
#pragma once

#include <optional>
#include <vector>

#include "canvas/text.h"
#include "command/view.h"
#include "slidora/doc/painter_format.h"

namespace canvas {

struct PainterState {
  command::Painter& armed;
  std::optional<slidora::doc::CopiedFormat>& format;
};

// True when the press was the painter's: the look went on the shape under the point (one undo
// step), which becomes the selection; a press on the empty slide only disarms a one-time painter.
bool painter_press(Editing ed, PainterState painter, View view, plattform::gui::Vec2 screen);

// An Escape press among the events disarms an armed painter and is taken out.
void painter_escape(std::vector<plattform::gui::Event>& events, PainterState painter);

}  // namespace canvas
