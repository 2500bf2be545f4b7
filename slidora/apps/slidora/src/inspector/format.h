// The Format page's own state between frames.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace inspector {

struct FormatState {
  std::uint32_t held = 0;  // the toolkit id of the field whose gesture has taken its step
  // The segment last chosen on each page (picture, table, chart, line, shape): a new selection
  // of the same kind shows it again.
  std::array<std::optional<std::size_t>, 6> segment{};
  std::optional<bool> aspect_lock;  // none: on for pictures, off for the rest
};

}  // namespace inspector
