// The find-and-replace dialog: the search and replacement texts, a message line, and the
// buttons. Draws and reports which button was chosen; the window searches and replaces.
#pragma once

#include <string>

#include "look/look.h"

namespace find {

struct State {
  std::string needle;
  std::string replacement;
  std::string message;  // shown translated under the fields
  bool replace = false;  // the replacement field and its buttons show
};

struct Asked {
  bool next = false;
  bool replace_one = false;
  bool replace_all = false;
  bool close = false;
};

Asked dialog(const look::Palette& l, State& state);

}  // namespace find
