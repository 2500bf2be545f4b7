// What the sheet grid keeps between frames.
#pragma once

namespace grid {

struct State {
  bool reveal = false;  // scroll the active cell into view on the next frame
};

}  // namespace grid
