// Transitions, backgrounds and the document's properties.
#include "slidora/doc/transition_edit.h"

#include <vector>

#include "slidora/model/design.h"

namespace slidora::doc {

namespace {

using slidora::model::TransitionKind;

void transition_step(Doc& d) {
  d.typing.reset();
  d.snapshot();
}

std::vector<slidora::model::Slide*> transition_slides(Doc& d, std::span<const std::size_t> slides) {
  std::vector<slidora::model::Slide*> out;
  for (const std::size_t i : slides)
    if (i < d.deck.slides.size()) out.push_back(&d.deck.slides[i]);
  return out;
}

}  // namespace

Pointing pointing(TransitionKind k) {
  switch (k) {
    case TransitionKind::Push:
    case TransitionKind::Wipe:
    case TransitionKind::Cover:
    case TransitionKind::Reveal:
    case TransitionKind::Flip:
    case TransitionKind::Gallery: return Pointing::Sides;
    case TransitionKind::RandomBars:
    case TransitionKind::Blinds:
    case TransitionKind::Checker:
    case TransitionKind::Comb:
    case TransitionKind::Doors:
    case TransitionKind::Window: return Pointing::Orientation;
    default: return Pointing::None;
  }
}

void set_transition_kind(Doc& d, std::span<const std::size_t> slides, TransitionKind k) {
  const std::vector<slidora::model::Slide*> targets = transition_slides(d, slides);
  if (targets.empty()) return;
  transition_step(d);
  for (slidora::model::Slide* s : targets) s->transition.kind = k;
}

void set_transition_fields(Doc& d, std::span<const std::size_t> slides, const slidora::model::Transition& value,
                           TransitionFields fields) {
  const std::vector<slidora::model::Slide*> targets = transition_slides(d, slides);
  if (targets.empty() || !fields.any()) return;
  d.snapshot_typing(TRANSITION_KEY);
  for (slidora::model::Slide* s : targets) {
    slidora::model::Transition& t = s->transition;
    if (fields.dir) t.dir = value.dir;
    if (fields.duration) t.duration = value.duration;
    if (fields.on_click) t.on_click = value.on_click;
    if (fields.after) t.after = value.after;
  }
}

void transition_to_all(Doc& d, std::size_t from) {
  if (from >= d.deck.slides.size()) return;
  const slidora::model::Transition t = d.deck.slides[from].transition;
  transition_step(d);
  for (slidora::model::Slide& s : d.deck.slides) s.transition = t;
}

void set_slide_background(Doc& d, std::size_t slide, const std::optional<slidora::model::Fill>& fill) {
  if (slide >= d.deck.slides.size()) return;
  transition_step(d);
  d.deck.slides[slide].background = fill;
}

void apply_design(Doc& d, std::string_view name) {
  transition_step(d);
  slidora::model::templates::apply_design(d.deck, name);
}

void set_title(Doc& d, const std::string& title) {
  d.snapshot_typing(TITLE_KEY);
  d.deck.props.title = title;
}

void set_author(Doc& d, const std::string& author) {
  d.snapshot_typing(AUTHOR_KEY);
  d.deck.props.author = author;
}

}  // namespace slidora::doc
