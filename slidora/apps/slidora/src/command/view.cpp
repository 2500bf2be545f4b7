#include "command/view.h"

#include <algorithm>

namespace command {

void zoom_by(Zoom& z, float factor) {
  const float base = z.fixed.value_or(z.fit);
  const float next = std::clamp(base * factor, ZOOM_MIN, ZOOM_MAX);
  z.fixed = next;
  if (z.fit >= next) {
    z.pan_x = 0;
    z.pan_y = 0;
  }
}

Painter press_painter(Painter now, bool sticky) {
  if (now == Painter::Off) return sticky ? Painter::Sticky : Painter::Once;
  return sticky ? Painter::Sticky : Painter::Off;
}

std::optional<std::uint8_t> choose_ink(std::optional<std::uint8_t> now, std::uint8_t pen) {
  if (pen >= INK_PENS || now == pen) return std::nullopt;
  return pen;
}

}  // namespace command
