// Text editing on the canvas: the edited text's geometry at the view, the keys and typed text
// that edit it, and the caret and selection painted over the slide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvas.h"
#include "slidora/doc/doc.h"
#include "slidora/doc/edit.h"
#include "look/look.h"
#include "plattform/gui/input.h"
#include "plattform/gui/painter.h"
#include "slidora/ui/text_geometry.h"

namespace canvas {

struct View {
  plattform::gui::Vec2 origin{0, 0};  // screen position of the slide's top-left corner
  float zoom = 1;                     // pixels per point
};

// The caret blink: shown this long of every period, and always right after it moved.
inline constexpr double BLINK_PERIOD = 1.06;
inline constexpr double BLINK_SHOWN = 0.62;

// The geometry of the edited text at the view, its rows placed where the painter draws them;
// none when the shape is not on the slide.
std::optional<slidora::paint::TextGeo> edit_laid(Kit& kit, const slidora::model::Deck& deck, std::size_t slide, const slidora::doc::TextEdit& edit,
                                        View view);
// The row queries of a layout; none answers with the text's ends.
slidora::doc::Lines lines_of(const slidora::layout::Laid* laid);

// Whether the shortcut modifier counts as held: Ctrl with Alt (AltGr on many keyboards) does not.
bool command_held(const plattform::gui::Mods& mods);

// What the keys edit: the window's document, slide, selection and open edit.
struct Editing {
  slidora::doc::Doc& doc;
  std::size_t slide;
  std::vector<std::uint64_t>& selection;
  std::optional<slidora::doc::TextEdit>& edit;
};

// Whether the canvas takes this event: text and the editing keys while a text is edited; else
// typed text and Enter on one selected shape, Delete and Backspace on a selection, Escape, the
// arrows, Page Up, Page Down and Tab.
// Text events carry the modifiers held then.
bool takes(const plattform::gui::Event& e, bool editing, std::size_t selected);

// What the keys ask of the window beyond the text: another slide, a copy.
struct KeysAsked {
  std::optional<std::size_t> slide;
  std::optional<std::string> copy;  // text for the clipboard
};


// The key that makes arrow nudges within the merge window one undo step.
inline constexpr std::uint64_t NUDGE_KEY = ~std::uint64_t{0};

// Applies the frame's events in order; once editing ends the rest is dropped. While a text is
// edited, copy and cut take its selection and paste types the clipboard's text, and Tab in a
// table's last cell adds a row. Without an edited text the arrows nudge the selected shapes (or
// step through the slides), Page Up and Page Down step through the slides, Tab selects the next
// shape, and Delete and Backspace delete the selected shapes (one undo step).
KeysAsked keys(Editing ed, const std::vector<plattform::gui::Event>& events, const slidora::doc::Lines& lines, double now);

// Starts editing the shape's own text with the caret at its end (a text shape or a plain
// geometric shape; nothing for other kinds and lines).
bool start_shape_edit(Editing ed, std::uint64_t shape, double now);

// The drawn cell after (before) `from`, row by row; none past the first or the last.
std::optional<slidora::doc::CellTarget> next_cell(const slidora::model::Table& table, slidora::doc::CellTarget from, bool back);

// Keeps a fitting text up to its height `text_pt` (points, at the body's current scale) in a
// text rectangle `rect_h` points high: a growing box follows it (its top edge stays, never
// below 12 pt); a shrinking text steps its scale down while it overflows and back up once it
// needs less than 85 % of the room. True when something changed.
bool fit_text(slidora::model::Shape& shape, float text_pt, float rect_h);

// Paints the selection and, while it blinks on, the caret; true when the caret shows, so that
// the window asks for the next blink.
bool paint_edit(plattform::gui::Painter& painter, const slidora::paint::TextGeo& geo, const slidora::doc::TextEdit& edit,
                const look::Palette& l, double now);

}  // namespace canvas
