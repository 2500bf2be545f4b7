// The show on the screen: one frame's input read from the window's events, the slide with its
// animations and transition, the blank and end screens, ink, laser, the rehearsal box and the
// control bar; and the presenter window's content.
#pragma once

#include <cstddef>

#include "canvas/canvas.h"
#include "slidora/model/deck.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/input.h"
#include "plattform/gui/painter.h"
#include "slidora/ui/show.h"

namespace slidora::show {

// Takes the keys and buttons of this frame from the window's events, so that nothing behind the
// show sees them, and adds them to `in`.
void take_input(plattform::gui::RawInput& raw, Input& in, bool& primary_down);

// Paints slide `index` with its top-left corner at `origin`, `scale` pixels per point, at click
// step `step`, `t` seconds after it began.
void paint_slide(plattform::gui::Painter& painter, canvas::Kit& kit, const slidora::model::Deck& deck, std::size_t index,
                 plattform::gui::Vec2 origin, float scale, std::size_t step, float opacity, float t);

// What the show's picture needs of the window.
struct Screen {
  const slidora::model::Deck& deck;
  const Show& show;
  canvas::Kit& kit;
  plattform::gui::Rect content;
  double now = 0;
  std::optional<plattform::gui::Vec2> pointer;
};

// Draws the show; gives when the window must be drawn again (none: only on input).
std::optional<double> draw(plattform::gui::Painter& painter, const Screen& s);

// The presenter window's content in `area`: header with the slide number and the clock, the
// current slide built, the next visible one, and the notes.
void presenter_body(plattform::gui::Painter& painter, const Screen& s, plattform::gui::Rect area);

}  // namespace slidora::show
