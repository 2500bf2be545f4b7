// The groups of the ribbon that show the deck and edit it themselves: the transition gallery,
// the timing column, the font row's pickers and the selection's size fields. Each edit leaves
// as a request of the frame (State::asked) that the window makes after the frame: one undo
// step, a dragged or typed value one per gesture.
#pragma once

#include <optional>
#include <string>

#include "ribbon/ribbon.h"

namespace ribbon {

// The 21 kinds of transition; a click sets the current slide's kind and nothing else.
void transition_gallery_group(Frame& f);
// Duration, on click, after a time: the current slide's; then "Auf alle anwenden".
void timing_group(Frame& f);
// The font and size of the edited text or of the selected shapes' text with the size and case
// letters; then bold, italic, underline, strike, superscript, subscript, the character spacing
// and the highlight and text colour wells.
void font_group(Frame& f);
// Lists and list levels, then the alignments and the anchor toggles.
void paragraph_group(Frame& f);
// Top, middle, bottom: the text anchor of the selected shapes that have text.
void anchor_toggles(Frame& f);
// The fill and outline wells of the selected shapes and "Form formatieren …".
void shape_format_column(Frame& f);
// "Referentenansicht verwenden": ticked while the presenter view is on; a change asks to flip it.
void monitors_group(Frame& f);
// The built-in designs; a click on one that is not the deck's applies it.
void design_gallery(Frame& f);
// Height, then width of the selected shapes, the format panel's aspect lock kept.
void size_group(Frame& f);

// A number field dragged or typed within [lo, hi], shown with `decimals` in the interface
// language (a comma in German) and `unit`; none: as many decimals as the value needs. True
// when the value changed; `goes_on` tells whether the gesture that changed it had already
// changed it before (one undo step for all of it).
struct Number {
  float lo = 0, hi = 1;
  float speed = 0.1f;
  std::optional<std::uint16_t> decimals{};
  std::string_view unit{};
  float width = 56;
};
bool number_field(State& state, std::string_view id, float& value, const Number& n, bool& goes_on);
// What such a field shows.
std::string number_text(float value, std::optional<std::uint16_t> decimals, std::string_view unit);

}  // namespace ribbon
