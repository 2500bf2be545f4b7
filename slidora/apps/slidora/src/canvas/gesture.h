// The pointer's gestures on the canvas in screen terms: what a press starts (a handle's resize
// or turn, a move of the selection, a marquee) and each held frame after it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/text.h"
#include "slidora/doc/gesture.h"

namespace canvas {

// Modifiers held with a press or a drag.
struct Held {
  bool shift = false;
  bool command = false;
  bool alt = false;
};

// A primary single press with no text edited: a handle of the one selected shape first; then,
// after the press has set the selection, a move of the selected shapes when one lies under the
// pointer, else a marquee.
std::optional<slidora::doc::Gesture> handle_gesture(Editing ed, View view, plattform::gui::Vec2 screen);
std::optional<slidora::doc::Gesture> gesture_after_press(Editing ed, View view, plattform::gui::Vec2 screen, Held held);

// One held frame of the gesture; a move leaves the guide lines it snapped to.
void gesture_step(Editing ed, slidora::doc::Gesture& g, View view, plattform::gui::Vec2 screen, Held held,
                  slidora::doc::Snapping snapping, std::vector<slidora::doc::GuideLine>& guides);

// The cursor over the canvas while no gesture runs: the text cursor over the shape whose text
// is edited; with no text edited, a resize arrow over a handle of the one selected shape; none
// otherwise.
enum class HoverCursor : std::uint8_t { NwSe, Ns, NeSw, Ew, Text };
std::optional<HoverCursor> hover_cursor(Editing ed, View view, plattform::gui::Vec2 screen);

// The marquee's screen rectangle while one is drawn.
std::optional<plattform::gui::Rect> marquee_rect(const slidora::doc::Gesture& g, View view, plattform::gui::Vec2 screen);

}  // namespace canvas
