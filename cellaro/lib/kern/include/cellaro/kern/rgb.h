// A colour as three bytes red, green, blue; an absent colour (std::nullopt) means the default.
#pragma once

#include <cstdint>

namespace cellaro::kern {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace cellaro::kern
