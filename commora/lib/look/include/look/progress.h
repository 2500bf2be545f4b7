// The band long work (opening a file, recalculating) shows over a window: what runs, a moving
// bar, since how long the work takes is not known, and Cancel; Escape cancels too. The texts
// come translated from the program, the colours from its palette.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <imgui/imgui.h>

#include "look/palette.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "plattform/gui/input.h"

namespace look {

struct ProgressBand {
  std::string_view what;    // the line above the bar
  std::string_view cancel;  // the button's label; the registry notes the button under it
  double seconds = 0;       // how long the work has run
  double delay = 0;         // seconds of work before the band shows
  ImFont* font = nullptr;   // none: the toolkit's current font
  // The button's fill under the pointer; none: the palette's `hover`.
  std::optional<Color> cancel_hovered{};
};

// Seconds until the band shows for work that has run `seconds`; none once it shows.
std::optional<double> progress_until_shown(double seconds, double delay);

// Takes the Escape presses and releases out of the frame's events; true when one was pressed.
bool take_escape(std::vector<plattform::gui::Event>& events);

// Draws the band centred at the top of `area` and asks for the frames that move its bar; before
// the delay it draws nothing and asks for the frame it shows in. True when Cancel was clicked.
// The registry notes it under "progress": the band as "band", Cancel by its label.
bool progress_band(plattform::gui::Context& ctx, const Palette& p, const ProgressBand& band, plattform::gui::Rect area);

}  // namespace look
