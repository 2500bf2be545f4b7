// The new-presentation screen over the whole window: the title, the eight designs as cards,
// the interface-style switch and the row to open a file instead, with the confirming buttons.
#pragma once

#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "look/look.h"
#include "settings/stored_prefs.h"
#include "start/start.h"

namespace newdeck {

// The content's width, centred in the window.
inline constexpr float WIDTH = 820;

struct Asked {
  bool create = false;      // a new presentation of the selected design
  bool cancel = false;      // close the screen, keep the deck behind it
  std::vector<std::string> commands;  // the open dialog, or a recent file to open
  bool prefs_changed = false;         // the interface style was chosen: save at once
};

// Draws the screen into the current panel of `size`; a clicked card becomes the selection.
// `keys`: Enter creates and Escape cancels (not while a dialog lies over the screen).
Asked body(const look::Palette& l, start::Start& state, prefs::Prefs& p, canvas::Kit& slides, plattform::gui::Vec2 size,
           bool keys);

}  // namespace newdeck
