// Drawing menu entries inside an open menu: shared by the strip and the context menu.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "menue/modell.h"
#include "plattform/gui/basics.h"

namespace menue::detail {

using Rects = std::vector<std::pair<std::string, plattform::gui::Rect>>;

// Notes where the last item was drawn under its label.
void note(Rects& rects, const std::string& label);

// Draws entries; `tag` runs on over closed submenus so that tags match collect(). `chosen`
// gets the tag of an item clicked in this frame.
void fill(const std::vector<Entry>& entries, std::size_t& tag, Rects& rects, plattform::Lang lang,
          const std::function<void(std::size_t)>& chosen);

}  // namespace menue::detail
