// The one open cell edit of a window: the text being typed and the cell it goes to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "kern/addr.h"

namespace app {

struct Edit {
  std::optional<std::pair<std::size_t, std::size_t>> point{};  // reference inserted last by pointing
  std::string text{};
  std::size_t sheet = 0;
  kern::Pos pos{};
  bool typed = false;   // began by typing: arrows commit
  bool in_bar = false;  // edited in the formula bar
  bool fresh = true;    // the editor takes focus and puts the caret at the end next frame
};

}  // namespace app
