// Adding, retiming, removing and reordering the animations of a slide.
#include "slidora/doc/anim_edit.h"

#include <algorithm>
#include <array>
#include <string>

#include "slidora/doc/select.h"
#include "slidora/model/shape.h"

namespace slidora::doc {

namespace {

using slidora::model::AnimClass;
using slidora::model::Dir;
using slidora::model::Effect;

// Split before Bounce: the order the buttons have always had.
constexpr std::array ENTRANCE_EXIT{Effect::Appear, Effect::Fade, Effect::Fly,   Effect::Float,
                                   Effect::Wipe,   Effect::Zoom, Effect::Split, Effect::Bounce};
constexpr std::array EMPHASIS{Effect::Pulse, Effect::Spin, Effect::Grow, Effect::Teeter};
constexpr std::array ALL_SIDES{Dir::Left, Dir::Right, Dir::Up, Dir::Down};
constexpr std::array UP_DOWN{Dir::Up, Dir::Down};

slidora::model::Slide* anim_slide(Doc& d, std::size_t slide) {
  return slide < d.deck.slides.size() ? &d.deck.slides[slide] : nullptr;
}

void anim_step(Doc& d) {
  d.typing.reset();
  d.snapshot();
}

// The first animation of `kind` on `shape`, or none.
slidora::model::Anim* first_of(slidora::model::Slide& s, std::uint64_t shape, AnimClass kind) {
  const auto at = std::ranges::find_if(s.anims, [&](const slidora::model::Anim& a) { return a.shape == shape && a.class_ == kind; });
  return at == s.anims.end() ? nullptr : &*at;
}

// Each id once, in the order first selected: a doubled id must not add two animations.
std::vector<std::uint64_t> distinct(std::span<const std::uint64_t> selection) {
  std::vector<std::uint64_t> out;
  for (const std::uint64_t id : selection)
    if (std::ranges::find(out, id) == out.end()) out.push_back(id);
  return out;
}

}  // namespace

std::span<const Effect> offered_effects(AnimClass kind) {
  if (kind == AnimClass::Emphasis) return EMPHASIS;
  return ENTRANCE_EXIT;
}

bool has_direction(Effect e) { return e == Effect::Fly || e == Effect::Float || e == Effect::Wipe; }

std::span<const Dir> offered_dirs(Effect e) {
  if (e == Effect::Float) return UP_DOWN;
  if (has_direction(e)) return ALL_SIDES;
  return {};
}

slidora::model::Anim new_anim(std::uint64_t shape, AnimClass kind, Effect e) {
  return {.shape = shape, .class_ = kind, .effect = e, .dir = Dir::Down, .start = slidora::model::Start::OnClick, .duration = 0.6f, .delay = 0};
}

std::vector<Matching> matching_anims(const slidora::model::Slide& slide, std::span<const std::uint64_t> selection, AnimClass kind) {
  std::vector<Matching> out;
  for (std::size_t i = 0; i < slide.anims.size(); ++i) {
    const slidora::model::Anim& a = slide.anims[i];
    if (a.class_ == kind && std::ranges::find(selection, a.shape) != selection.end()) out.push_back({i, a});
  }
  return out;
}

void apply_effect(Doc& d, std::size_t slide, std::span<const std::uint64_t> selection, AnimClass kind, Effect e) {
  slidora::model::Slide* s = anim_slide(d, slide);
  if (s == nullptr) return;
  anim_step(d);
  for (const std::uint64_t id : distinct(selection)) {
    if (slidora::model::Anim* a = first_of(*s, id, kind)) {
      a->effect = e;
      if (e == Effect::Float && (a->dir == Dir::Left || a->dir == Dir::Right)) a->dir = Dir::Down;
    } else {
      s->anims.push_back(new_anim(id, kind, e));
    }
  }
}

void set_anim_fields(Doc& d, std::size_t slide, std::span<const std::uint64_t> selection, AnimClass kind,
                     const slidora::model::Anim& value, AnimFields fields) {
  slidora::model::Slide* s = anim_slide(d, slide);
  if (s == nullptr || !fields.any()) return;
  d.snapshot_typing(ANIM_KEY);
  for (const std::uint64_t id : distinct(selection)) {
    slidora::model::Anim* a = first_of(*s, id, kind);
    if (a == nullptr) continue;
    if (fields.dir) a->dir = value.dir;
    if (fields.start) a->start = value.start;
    if (fields.duration) a->duration = value.duration;
    if (fields.delay) a->delay = value.delay;
  }
}

void remove_anims(Doc& d, std::size_t slide, std::span<const std::uint64_t> selection, AnimClass kind) {
  slidora::model::Slide* s = anim_slide(d, slide);
  if (s == nullptr) return;
  anim_step(d);
  remove_selected_anims(s->anims, Selection(selection.begin(), selection.end()), kind);
}

bool move_anim(Doc& d, std::size_t slide, std::size_t index, bool earlier) {
  slidora::model::Slide* s = anim_slide(d, slide);
  if (s == nullptr || index >= s->anims.size()) return false;
  if (earlier ? index == 0 : index + 1 >= s->anims.size()) return false;
  anim_step(d);
  const std::size_t other = earlier ? index - 1 : index + 1;
  std::swap(s->anims[index], s->anims[other]);
  return true;
}

slidora::model::Slide preview_slide(const slidora::model::Slide& slide, std::span<const std::uint64_t> selection, AnimClass kind) {
  slidora::model::Slide out = slide;
  out.anims.clear();
  for (const Matching& m : matching_anims(slide, selection, kind)) {
    slidora::model::Anim a = m.anim;
    if (out.anims.empty()) a.start = slidora::model::Start::OnClick;
    else if (a.start == slidora::model::Start::OnClick) a.start = slidora::model::Start::AfterPrevious;
    out.anims.push_back(a);
  }
  return out;
}

std::string anim_shape_name(const slidora::model::Slide& slide, std::uint64_t shape) {
  for (const slidora::model::Shape& top : slide.shapes) {
    const slidora::model::Shape* found = nullptr;
    slidora::model::find_shape(top, shape, found);
    if (found != nullptr) return found->name;
  }
  return {};
}

}  // namespace slidora::doc
