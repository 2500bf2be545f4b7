// Where a shape's local points (0, 0 at the top-left of its unrotated frame) land on the
// screen: flips, the effect scale about the frame's centre, rotation, displacement and zoom.
#pragma once

#include "slidora/model/shape.h"
#include "plattform/gui/basics.h"

namespace slidora::paint {

namespace gui = plattform::gui;

// Points either way beyond which a frame is not painted, nor one that is no finite number:
// the readers clamp far inside it, and past it the screen arithmetic overflows.
inline constexpr float MAX_PAINTED = 1.0e6f;
bool paintable(const slidora::model::Rect& frame);

struct Transform {
  gui::Vec2 origin{0, 0};  // screen position of the slide's top-left corner
  float zoom = 1;          // screen pixels per point
  slidora::model::Rect frame;
  float cos = 1, sin = 0;  // of the rotation, clockwise on screen
  float scale = 1;         // effect scale about the frame's centre
  gui::Vec2 shift{0, 0};   // effect displacement, points
  bool flip_h = false, flip_v = false;

  // The shape's own frame, rotation and flips, with neutral effects.
  static Transform of(const slidora::model::Shape& shape, gui::Vec2 origin, float zoom);
  gui::Vec2 map(float x, float y) const;
};

}  // namespace slidora::paint
