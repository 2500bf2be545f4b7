// What the inspector panel keeps between frames.
#pragma once

#include <cstdint>

namespace inspector {

struct State {
  std::uint8_t tab = 0;  // the page shown
};

}  // namespace inspector
