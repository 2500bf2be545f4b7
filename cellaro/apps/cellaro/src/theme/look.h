// The appearance preference that the window's palette follows.
#pragma once

#include <cstdint>

namespace theme {

// The toolkit's three-valued appearance preference, in the toolkit's order.
enum class Look : std::uint8_t { Dark = 0, Light = 1, System = 2 };

}  // namespace theme
