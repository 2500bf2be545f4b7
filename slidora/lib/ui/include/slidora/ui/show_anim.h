// The animation timeline of a slide in the show: click steps, start times and the effect
// state each animated shape is painted with at a step and a time.
#pragma once

#include <cstdint>
#include <vector>

#include "slidora/model/deck.h"
#include "slidora/ui/painter.h"

namespace slidora::show {

// Painting a step with every animation finished, and before any of them began.
inline constexpr float BUILT = 1000000.0f;
inline constexpr float BEFORE = -1.0f;

struct Entry {
  std::uint64_t step = 0;  // the click step it plays in
  float start = 0;         // seconds after that step began
  bool operator==(const Entry&) const = default;
};

struct Timeline {
  std::vector<Entry> entries;  // one per animation, in playing order
  std::size_t steps = 1;       // click steps including step 0
};

Timeline timeline(const slidora::model::Slide& slide);

// The effect state of shape `id` at click step `step`, `t` seconds after that step began.
slidora::paint::Fx shape_fx(const slidora::model::Deck& deck, const slidora::model::Slide& slide, std::uint64_t id, std::uint64_t step, float t);

// The per-shape effect function of one slide at one step and time, for the painter.
slidora::paint::FxOf fx_of(const slidora::model::Deck& deck, const slidora::model::Slide& slide, std::uint64_t step, float t);

// Whether an animation of `step` still runs at `t` (its end, with a little slack, lies ahead).
bool step_running(const slidora::model::Slide& slide, std::uint64_t step, float t);

}  // namespace slidora::show
