// The band a window shows while it opens a file that takes longer than a moment: the file's
// name, a moving bar and Cancel. Escape cancels too.
#pragma once

#include <string_view>
#include <vector>

#include "look/palette.h"
#include "plattform/gui/context.h"
#include "plattform/gui/input.h"

namespace progress {

// Takes the Escape presses and releases out of the frame's events; true when one was pressed.
bool take_escape(std::vector<plattform::gui::Event>& events);

// Draws the band for `name` at the top of `area`, its bar at `clock` (seconds of the toolkit),
// and asks for the frames that move it; true when Cancel was clicked.
bool band(plattform::gui::Context& ctx, const look::Palette& l, std::string_view name, double clock,
          plattform::gui::Rect area);

}  // namespace progress
