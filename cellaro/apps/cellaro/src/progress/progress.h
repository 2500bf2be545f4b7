// The bar that long work (opening, recalculating) shows once it has run half a second: what
// runs, a moving bar and a Cancel button. Escape cancels too.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "plattform/gui/context.h"
#include "theme/theme.h"

namespace progress {

namespace gui = plattform::gui;

// Seconds of work before the bar shows.
inline constexpr double DELAY = 0.5;

// Seconds until the bar shows for work that has run `seconds`; none once it shows.
std::optional<double> until_shown(double seconds);

// Takes the Escape presses and releases out of the frame's events; true when one was pressed.
bool take_escape(std::vector<gui::Event>& events);

// Draws the bar for work that has run `seconds` at the top of `area` and asks for the frames
// that move it; true when Cancel was clicked. Nothing shows before DELAY.
bool show(gui::Context& ctx, std::string_view what, double seconds, theme::Look look, gui::Rect area);

}  // namespace progress
