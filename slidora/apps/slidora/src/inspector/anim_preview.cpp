// The Animate page's preview: the selected shapes' effects played once on the canvas.
#include "inspector/animate.h"

#include "ui/show_anim.h"

namespace inspector {

std::optional<PreviewFrame> preview_frame(AnimateState& state, const model::Deck& deck, std::size_t slide, double clock) {
  if (!state.preview) return std::nullopt;
  const AnimPreview& p = *state.preview;
  const float t = static_cast<float>(clock - p.started);
  // Another slide, or every effect over: the canvas shows the slide as it is.
  if (p.slide != slide || t < 0 || !show::step_running(p.played, 1, t)) {
    state.preview.reset();
    return std::nullopt;
  }
  return PreviewFrame{&p.played, show::fx_of(deck, p.played, 1, t)};
}

}  // namespace inspector
