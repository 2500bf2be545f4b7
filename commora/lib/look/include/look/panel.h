// A fixed part of a window: a borderless toolkit window at a given place and size, filled with
// one colour, that the chrome's bands, side panels and the central area are drawn in.
#pragma once

#include <imgui/imgui.h>

#include "look/look.h"
#include "look/palette.h"

namespace look {

// Begins a panel at `min` of `size` in `fill`, its content `padding` in from the top left. True
// when its content is to be drawn; end_panel follows either way.
bool begin_panel(const char* id, ImVec2 min, ImVec2 size, Color fill, ImVec2 padding = {0, 0});
void end_panel();

// Draws `draw` inside a panel at `min` of `size` in `fill`; the content starts `padding` in from
// the top left.
template <class Draw>
void panel(const char* id, ImVec2 min, ImVec2 size, Color fill, Draw&& draw, ImVec2 padding = {0, 0}) {
  if (begin_panel(id, min, size, fill, padding)) draw();
  end_panel();
}

// A strip of `size` at the cursor whose content may be wider than it (a ribbon's body at a narrow
// window): it scrolls sideways by its thin scroll bar, a sideways wheel, Shift with the wheel and
// the plain wheel, as a strip has no rows to scroll. True when its content is to be drawn;
// end_sideways follows either way.
bool begin_sideways(const char* id, ImVec2 size);
void end_sideways();

// A grip on a side panel's edge at `x`, from `top` to `bottom`: the pointer's horizontal travel
// while it drags the grip, else 0.
float edge_grip(const char* id, float x, float top, float bottom);

// A grip on a bottom or top panel's edge at `y`, from `left` to `right`: the pointer's vertical
// travel while it drags the grip, else 0.
float edge_grip_across(const char* id, float y, float left, float right);

// A side panel's width after dragging its edge by `dx` (a panel at the right edge grows when
// dragged left), held between `min` and `max`.
float dragged_width(float width, float dx, bool right_edge, float min, float max);
// A bottom or top panel's height alike (one at the bottom grows when dragged up).
float dragged_height(float height, float dy, bool bottom_edge, float min, float max);

}  // namespace look
