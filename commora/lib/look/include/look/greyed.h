// The look of a control whose command the dispatcher refuses now (`appkit::Table::status`):
// greyed, and answering nothing. Ribbons, toolbars and menus draw such controls this one way.
#pragma once

#include "look/palette.h"

namespace look {

// While it lives with `greyed` set, the toolkit draws disabled: its own widgets fade and no
// item answers the pointer or the keyboard.
class Greyed {
 public:
  explicit Greyed(bool greyed);
  ~Greyed();
  Greyed(const Greyed&) = delete;
  Greyed& operator=(const Greyed&) = delete;

 private:
  bool greyed_;
};

// What a control paints itself in `c` while the toolkit draws disabled: the palette's faint
// colour, that of disabled text; `c` otherwise.
Color ink(const Palette& l, Color c);

}  // namespace look
