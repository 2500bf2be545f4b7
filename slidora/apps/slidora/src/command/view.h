// The view state that commands change without touching the document: the canvas zoom and
// scroll, the format painter and the ink tool. Plain records and the rules of their commands.
#pragma once

#include <cstdint>
#include <optional>

namespace command {

struct Zoom {
  std::optional<float> fixed;  // none: the slide fits the view
  float fit = 1;               // the factor that fits, written by the canvas every frame
  float pan_x = 0;
  float pan_y = 0;
};

inline constexpr float ZOOM_MIN = 0.1f;
inline constexpr float ZOOM_MAX = 8.0f;
inline constexpr float ZOOM_STEP_IN = 1.25f;
inline constexpr float ZOOM_STEP_OUT = 0.8f;

// One step from the fixed zoom, else from the fitted one; back in the fitting range the
// scroll offset is dropped, as nothing is left to scroll.
void zoom_by(Zoom& z, float factor);
inline void zoom_fit(Zoom& z) { z.fixed.reset(); }
inline void zoom_actual(Zoom& z) { z.fixed = 1.0f; }

enum class Painter : std::uint8_t { Off, Once, Sticky };

// A press of the painter: `sticky` is the double click's second command. An armed painter is
// disarmed by a single press and made sticky by the double click's second one, so a double
// click (once, then sticky) always leaves a sticky painter.
Painter press_painter(Painter now, bool sticky);

// The ink pens: pen, red, blue, highlighter.
inline constexpr std::uint8_t INK_PENS = 4;

// The ink tool after choosing `pen`: that pen, or off when it is already on.
std::optional<std::uint8_t> choose_ink(std::optional<std::uint8_t> now, std::uint8_t pen);

}  // namespace command
