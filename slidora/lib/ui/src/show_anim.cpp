// Click steps from the animation list, and each effect's state from its eased progress.
#include "slidora/ui/show_anim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace slidora::show {

namespace {

// A NaN operand leaves the other value: a broken duration never moves a group's end.
float max_keep(float a, float b) {
  if (std::isnan(b)) return a;
  if (std::isnan(a)) return b;
  return std::max(a, b);
}

const slidora::model::Shape* find_shape(const std::vector<slidora::model::Shape>& shapes, std::uint64_t id) {
  for (const slidora::model::Shape& s : shapes)
    if (s.id == id) return &s;
  for (const slidora::model::Shape& s : shapes)
    if (const auto* g = s.group())
      if (const slidora::model::Shape* m = find_shape(g->members, id)) return m;
  return nullptr;
}

float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

float finite_or(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

Timeline timeline(const slidora::model::Slide& slide) {
  Timeline tl;
  std::uint64_t c = 0;
  float prev_start = 0, group_end = 0;
  for (const slidora::model::Anim& a : slide.anims) {
    float start = 0;
    switch (a.start) {
      case slidora::model::Start::OnClick:
        ++c;
        start = a.delay;
        group_end = start + a.duration;
        break;
      case slidora::model::Start::WithPrevious:
        start = prev_start + a.delay;
        group_end = max_keep(group_end, start + a.duration);
        break;
      case slidora::model::Start::AfterPrevious:
        start = group_end + a.delay;
        group_end = max_keep(group_end, start + a.duration);
        break;
    }
    prev_start = start;
    tl.entries.push_back({c, start});
  }
  tl.steps = static_cast<std::size_t>(c) + 1;
  return tl;
}

slidora::paint::Fx shape_fx(const slidora::model::Deck& deck, const slidora::model::Slide& slide, std::uint64_t id, std::uint64_t step, float t) {
  const Timeline tl = timeline(slide);
  struct Kept {
    const slidora::model::Anim* anim;
    Entry entry;
  };
  std::vector<Kept> kept;
  const std::size_t n = std::min(tl.entries.size(), slide.anims.size());
  for (std::size_t i = 0; i < n; ++i)
    if (slide.anims[i].shape == id) kept.push_back({&slide.anims[i], tl.entries[i]});

  slidora::paint::Fx fx;
  fx.hidden = !kept.empty() && kept.front().anim->class_ == slidora::model::AnimClass::Entrance;
  const slidora::model::Shape* shape = find_shape(slide.shapes, id);
  if (shape == nullptr || kept.empty() || kept.front().entry.step > step) return fx;

  const float x = finite_or(shape->frame.x, 0), y = finite_or(shape->frame.y, 0);
  const float w = finite_or(shape->frame.w, 0), h = finite_or(shape->frame.h, 0);
  const float W = finite_or(deck.width, 0), H = finite_or(deck.height, 0);
  constexpr float pi = std::numbers::pi_v<float>;

  for (const Kept& k : kept) {
    if (k.entry.step > step) break;
    const slidora::model::Anim& a = *k.anim;
    float o = 1;
    if (k.entry.step == step) {
      if (k.entry.start > t) break;
      o = clamp01((t - k.entry.start) / std::max(finite_or(a.duration, 0), 0.01f));
    }
    const float e = 1 - (1 - o) * (1 - o) * (1 - o);
    if (a.class_ == slidora::model::AnimClass::Emphasis) {
      fx.hidden = false;
      switch (a.effect) {
        case slidora::model::Effect::Grow: fx.scale *= 1 + 0.5f * e; break;
        case slidora::model::Effect::Spin: fx.rot += 360 * e; break;
        case slidora::model::Effect::Teeter: fx.rot += 8 * (1 - o) * std::sin(4 * pi * o); break;
        default: fx.scale *= 1 + 0.12f * std::sin(pi * o); break;
      }
      continue;
    }
    const bool entrance = a.class_ == slidora::model::AnimClass::Entrance;
    const float v = entrance ? e : 1 - e;
    fx.hidden = entrance ? o <= 0 : o >= 1;
    fx.dx = 0;
    switch (a.effect) {
      case slidora::model::Effect::Appear:
        fx.opacity = 1, fx.dy = 0, fx.reveal = 1;
        if (v <= 0) fx.hidden = true;
        break;
      case slidora::model::Effect::Zoom:
      case slidora::model::Effect::Grow:
        fx.scale = 0.3f + 0.7f * v, fx.opacity = v, fx.dy = 0, fx.reveal = 1;
        break;
      case slidora::model::Effect::Wipe:
        fx.reveal = v, fx.dir = static_cast<std::uint8_t>(a.dir), fx.opacity = 1, fx.dy = 0;
        break;
      case slidora::model::Effect::Fly: {
        const float r = 1 - v;
        fx.dy = 0;
        switch (a.dir) {
          case slidora::model::Dir::Left: fx.dx = -r * (x + w); break;
          case slidora::model::Dir::Right: fx.dx = r * (W - x); break;
          case slidora::model::Dir::Up: fx.dy = -r * (y + h); break;
          case slidora::model::Dir::Down: fx.dy = r * (H - y); break;
        }
        fx.opacity = 1, fx.reveal = 1;
        break;
      }
      case slidora::model::Effect::Float:
        fx.dy = (1 - v) * (a.dir == slidora::model::Dir::Up ? -40.0f : 40.0f), fx.opacity = v, fx.reveal = 1;
        break;
      case slidora::model::Effect::Bounce:
        fx.dy = o < 1 ? -120 * (1 - v) * std::abs(std::cos(3 * pi * o)) : 0;
        fx.opacity = o > 0 ? std::min(v, 1.0f) : 0;
        fx.reveal = 1;
        break;
      default:  // Fade, Spin, Pulse, Split, Teeter
        fx.opacity = v, fx.dy = 0, fx.reveal = 1;
        break;
    }
  }
  return fx;
}

slidora::paint::FxOf fx_of(const slidora::model::Deck& deck, const slidora::model::Slide& slide, std::uint64_t step, float t) {
  return [&deck, &slide, step, t](std::uint64_t id) { return shape_fx(deck, slide, id, step, t); };
}

bool step_running(const slidora::model::Slide& slide, std::uint64_t step, float t) {
  const Timeline tl = timeline(slide);
  const std::size_t n = std::min(tl.entries.size(), slide.anims.size());
  for (std::size_t i = 0; i < n; ++i)
    if (tl.entries[i].step == step && tl.entries[i].start + slide.anims[i].duration + 0.05f > t) return true;
  return false;
}

}  // namespace slidora::show
