// The picture of a slide transition as data: which slide is painted where, how large, how
// opaque and clipped to what, at an eased progress. The show paints the layers in order.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "slidora/model/deck.h"
#include "plattform/gui/basics.h"

namespace slidora::show {

// A clip piece: a rectangle on the screen and the offset the slide is painted with in it.
struct Piece {
  plattform::gui::Rect rect;
  float dx = 0, dy = 0;
  bool operator==(const Piece&) const = default;
};

// One paint of the old or the new slide.
struct Layer {
  bool old = false;
  plattform::gui::Vec2 origin;  // the slide's top-left corner on the screen
  float scale = 1;              // screen units per slide point
  float opacity = 1;
  std::optional<plattform::gui::Rect> clip;  // besides the slide rectangle
};

struct Picture {
  std::vector<Layer> layers;  // back to front
  std::uint8_t flash = 0;     // white over everything, premultiplied alpha
};

// Linear progress of a transition started at `t0`; a short or broken duration counts as 0.05 s.
float progress(float duration, double t0, double now);
// The eased progress 1 − (1 − p)³.
float eased(float p);

// The clip pieces of the patterned kinds (RandomBars, Blinds, Checker, Comb, Circle, Diamond);
// none for the others. `r` is the slide rectangle on the screen.
std::vector<Piece> transition_pieces(slidora::model::TransitionKind kind, slidora::model::Dir dir, const plattform::gui::Rect& r, float e);

// The picture at eased progress `e` of a slide rectangle `r` painted at `scale`.
Picture picture(const slidora::model::Transition& tr, const plattform::gui::Rect& r, float scale, float e);

}  // namespace slidora::show
