// A context menu drawn from the menu model: the same items, separators and submenus as the
// menus of the strip, in a popup that opens where the secondary click was. What the user
// chooses comes back as the item's tag, its place in collect() order, so that entries may
// carry actions of the program's own beside command ids.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menue/modell.h"
#include "plattform/gui/basics.h"
#include "plattform/lang.h"

namespace menue {

class ContextMenu {
 public:
  // Opens the menu at the pointer in this frame (ImGui's frame must be open).
  void open(const char* id);

  // Draws the menu `id` while it is open, at least `min_width` points wide, and returns the
  // tag of the item chosen in this frame. Choosing an item closes the whole menu, submenus
  // included.
  std::optional<std::size_t> show(const char* id, const std::vector<Entry>& entries, float min_width,
                                  plattform::Lang lang = plattform::Lang::En);

  // Whether the menu was open in the last frame it was shown.
  bool is_open() const { return open_; }

  // Where an item or submenu title was drawn in the last frame (for scripted clicks).
  std::optional<plattform::gui::Rect> rect(const std::string& label) const;

 private:
  bool open_ = false;
  std::vector<std::pair<std::string, plattform::gui::Rect>> rects_;
};

}  // namespace menue
