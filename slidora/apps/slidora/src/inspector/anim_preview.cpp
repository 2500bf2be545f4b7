// The Animate page's preview: the selected shapes' effects played once on the canvas.
#include "inspector/animate.h"

#include <imgui/imgui.h>

#include "show/screen.h"
#include "slidora/ui/show_anim.h"
#include "slidora/ui/transition.h"

namespace inspector {

std::optional<PreviewFrame> preview_frame(AnimateState& state, const slidora::model::Deck& deck, std::size_t slide, double clock) {
  if (!state.preview) return std::nullopt;
  const AnimPreview& p = *state.preview;
  const float t = static_cast<float>(clock - p.started);
  // Another slide, or every effect over: the canvas shows the slide as it is.
  if (p.slide != slide || t < 0 || !slidora::show::step_running(p.played, 1, t)) {
    state.preview.reset();
    return std::nullopt;
  }
  return PreviewFrame{&p.played, slidora::show::fx_of(deck, p.played, 1, t)};
}

std::optional<float> transition_progress(AnimateState& state, const slidora::model::Deck& deck, std::size_t slide, double clock) {
  if (!state.transition) return std::nullopt;
  if (state.transition->slide != slide || slide >= deck.slides.size()) {
    state.transition.reset();
    return std::nullopt;
  }
  const float p = slidora::show::progress(deck.slides[slide].transition.duration, state.transition->started, clock);
  if (p >= 1) {
    state.transition.reset();
    return std::nullopt;
  }
  return slidora::show::eased(p);
}

bool paint_transition_preview(AnimateState& state, plattform::gui::Painter& painter, canvas::Kit& kit, const slidora::model::Deck& deck,
                              std::size_t slide, plattform::gui::Rect r, float scale, double clock) {
  const std::optional<float> e = transition_progress(state, deck, slide, clock);
  if (!e) return false;
  const slidora::show::Picture pic = slidora::show::picture(deck.slides[slide].transition, r, scale, *e);
  ImDrawList* list = painter.list();
  // Nothing of a moving slide shows beside the slide's place.
  list->PushClipRect({r.min.x, r.min.y}, {r.max.x, r.max.y}, true);
  // The first slide enters over black, as at the start of a show.
  painter.rect_filled(r, plattform::gui::Color::rgb(0, 0, 0));
  for (const slidora::show::Layer& l : pic.layers) {
    if (l.old && slide == 0) continue;
    if (l.clip) list->PushClipRect({l.clip->min.x, l.clip->min.y}, {l.clip->max.x, l.clip->max.y}, true);
    if (l.old)
      slidora::show::paint_slide(painter, kit, deck, slide - 1, l.origin, l.scale, slidora::show::timeline(deck.slides[slide - 1]).steps - 1, l.opacity,
                        slidora::show::BUILT);
    else
      slidora::show::paint_slide(painter, kit, deck, slide, l.origin, l.scale, 0, l.opacity, slidora::show::BEFORE);
    if (l.clip) list->PopClipRect();
  }
  if (pic.flash > 0) painter.rect_filled(r, plattform::gui::Color::premultiplied(pic.flash, pic.flash, pic.flash, pic.flash));
  list->PopClipRect();
  return true;
}

}  // namespace inspector
