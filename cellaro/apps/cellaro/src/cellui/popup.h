// The one open cell popup of a window: the choice of a list-validated cell, or the filter
// popup of one column.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "plattform/gui/basics.h"

namespace cellui {

struct Popup {
  struct List {
    plattform::gui::Rect anchor;  // the cell on screen
    std::uint32_t row = 0;
    std::uint32_t col = 0;
  };
  struct Entry {
    std::string text;
    bool ticked = true;
  };
  struct Filter {
    std::vector<Entry> entries;
    plattform::gui::Rect anchor;  // the header cell on screen
    std::uint32_t col = 0;        // absolute column
  };
  std::variant<List, Filter> kind;
};

}  // namespace cellui
