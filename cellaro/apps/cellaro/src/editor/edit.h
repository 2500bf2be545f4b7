// The one open cell edit of a window: the text being typed and the cell it goes to. The
// editors change only this; writing it into the sheet is the window's work.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "cellaro/kern/addr.h"

namespace editor {

struct Edit {
  std::optional<std::pair<std::size_t, std::size_t>> point{};  // reference inserted last by pointing
  std::string text{};
  std::size_t sheet = 0;
  cellaro::kern::Pos pos{};
  bool typed = false;   // began by typing: arrows commit
  bool in_bar = false;  // edited in the formula bar
  bool fresh = true;    // the editor takes focus and puts the caret at the end next frame

  // Whether a click on a cell now inserts a reference into the text.
  bool pointing() const;
};

}  // namespace editor
