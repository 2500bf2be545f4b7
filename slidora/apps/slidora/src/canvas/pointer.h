// The pointer on the canvas, as far as text needs it: a click selects the shape under it, a
// double click opens its text at the word under the pointer, and inside the edited text a press
// places the caret, a double click selects the word and a drag selects.
#pragma once

#include <cstdint>
#include <optional>

#include "canvas/text.h"

namespace canvas {

// Hit tolerance in screen pixels.
inline constexpr float HIT_PIXELS = 5;

// The topmost visible shape at a slide point.
std::optional<std::uint64_t> shape_at(const slidora::model::Slide& slide, plattform::gui::Vec2 point, float zoom);
// The table cell under a slide point, its rows grown to fit their text as drawn.
std::optional<slidora::doc::CellTarget> cell_hit(Kit& kit, const slidora::model::Deck& deck, std::size_t slide, const slidora::model::Shape& shape,
                                        const slidora::model::Table& table, View view, plattform::gui::Vec2 point);
// The flat position nearest to a screen point in laid text (turned shapes included).
std::size_t caret_at(const slidora::paint::TextGeo& geo, plattform::gui::Vec2 screen);

// A primary press at a screen point, counted as `clicks` (2 for a double click). A single click
// on a shape not selected selects it alone, on a selected one keeps the selection; with shift it
// adds the shape or takes it out, and a click on the empty slide keeps the selection. A click
// that leaves an empty title or body placeholder selected alone opens its text at the start.
// A double click on a shape's text (or inside the edited text) selects the word under the
// pointer, a third click inside the edited text its paragraph; on an empty picture placeholder
// a double click asks for a picture file instead, on a chart for its data.
struct PressAsked {
  bool picture = false;
  bool chart = false;
};
PressAsked press(Editing ed, Kit& kit, View view, plattform::gui::Vec2 screen, int clicks, bool shift, double now);
// A secondary press: a shape already selected keeps the whole selection, another becomes the
// only one, none empties it; text editing ends.
void secondary_press(Editing ed, View view, plattform::gui::Vec2 screen);
// The pointer held and moved after a press in the edited text: the caret follows.
void drag_to(Editing ed, Kit& kit, View view, plattform::gui::Vec2 screen, double now);

}  // namespace canvas
