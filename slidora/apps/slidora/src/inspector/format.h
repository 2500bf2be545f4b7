// The Format page's own state between frames.
#pragma once

#include <cstdint>

namespace inspector {

struct FormatState {
  std::uint32_t held = 0;  // the toolkit id of the field whose gesture has taken its step
};

}  // namespace inspector
