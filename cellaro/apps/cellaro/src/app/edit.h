// The one open cell edit of a window: the text being typed and the cell it goes to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

  // Whether a click on a cell now inserts a reference into the text.
  bool pointing() const;
};

// Cycles the "$" signs of the reference at the end of the text: A1, $A$1, A$1, $A1.
std::string toggle_absolute(std::string_view text);
// A formula text with its missing closing parentheses appended.
std::string closed(std::string_view text);
// Line ends as LF, trailing line feeds removed: for comparing clipboard texts.
std::string norm(std::string_view text);

}  // namespace app
