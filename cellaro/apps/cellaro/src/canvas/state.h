// What the canvas and presentation views keep between frames.
#pragma once

#include <cstddef>
#include <optional>

namespace canvas {

struct State {
  std::optional<std::size_t> page{};  // shown page of the presentation
};

}  // namespace canvas
