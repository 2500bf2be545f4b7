// The Animate page's own state between frames: the chosen class of animations, and the
// preview playing on the canvas.
#pragma once

#include <cstddef>
#include <optional>

#include "model/deck.h"
#include "ui/painter.h"

namespace inspector {

// The selected shapes' animations playing once on the canvas, on a copy of the slide.
struct AnimPreview {
  std::size_t slide = 0;
  model::Slide played;
  double started = 0;  // the toolkit's clock
};

struct AnimateState {
  model::AnimClass kind = model::AnimClass::Entrance;  // which animations are shown and edited
  std::optional<AnimPreview> preview;
};

// While a preview plays on slide `slide`: the effects of its shapes at `clock`, and the slide
// it plays on. It ends by itself when its last effect is over (then none).
struct PreviewFrame {
  const model::Slide* slide = nullptr;
  paint::FxOf fx;
};
std::optional<PreviewFrame> preview_frame(AnimateState& state, const model::Deck& deck, std::size_t slide, double clock);

}  // namespace inspector
