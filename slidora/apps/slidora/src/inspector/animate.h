// The Animate page's own state between frames: the chosen class of animations, and the
// preview playing on the canvas.
#pragma once

#include <cstddef>
#include <optional>

#include "slidora/model/deck.h"
#include "plattform/gui/painter.h"
#include "slidora/ui/painter.h"

namespace canvas {
struct Kit;
}

namespace inspector {

// The selected shapes' animations playing once on the canvas, on a copy of the slide.
struct AnimPreview {
  std::size_t slide = 0;
  slidora::model::Slide played;
  double started = 0;  // the toolkit's clock
};

// The current slide's transition playing once on the canvas, from the slide before it.
struct TransitionPreview {
  std::size_t slide = 0;
  double started = 0;  // the toolkit's clock
};

struct AnimateState {
  slidora::model::AnimClass kind = slidora::model::AnimClass::Entrance;  // which animations are shown and edited
  std::optional<AnimPreview> preview;
  std::optional<TransitionPreview> transition;
};

// While a preview plays on slide `slide`: the effects of its shapes at `clock`, and the slide
// it plays on. It ends by itself when its last effect is over (then none).
struct PreviewFrame {
  const slidora::model::Slide* slide = nullptr;
  slidora::paint::FxOf fx;
};
std::optional<PreviewFrame> preview_frame(AnimateState& state, const slidora::model::Deck& deck, std::size_t slide, double clock);

// While the transition preview of slide `slide` plays: its eased progress at `clock`. It ends by
// itself after the transition's duration, or when another slide is shown (then none).
std::optional<float> transition_progress(AnimateState& state, const slidora::model::Deck& deck, std::size_t slide, double clock);

// Paints the transition preview's picture over the slide rectangle `r` (`scale` pixels per
// point); false, painting nothing, when none plays.
bool paint_transition_preview(AnimateState& state, plattform::gui::Painter& painter, canvas::Kit& kit, const slidora::model::Deck& deck,
                              std::size_t slide, plattform::gui::Rect r, float scale, double clock);

}  // namespace inspector
