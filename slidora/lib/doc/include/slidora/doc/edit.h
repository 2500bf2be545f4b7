// The text being edited in a window: which text (a shape's body or a table cell), the caret, the
// anchor and the style chosen at a bare caret, and the edits on it — typing, deleting, caret
// moves, and paragraph and character settings. Every change of the deck is one undo step of
// `Doc`; typing into one shape merges through the keyed merge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "slidora/doc/doc.h"
#include "slidora/model/deck.h"
#include "slidora/model/text.h"

namespace slidora::doc {

struct BodyTarget {
  bool operator==(const BodyTarget&) const = default;
};
struct CellTarget {
  std::uint32_t row = 0, col = 0;
  bool operator==(const CellTarget&) const = default;
};
// The shape's own text body, or the text of one cell of a table shape.
using EditTarget = std::variant<BodyTarget, CellTarget>;

struct TextEdit {
  EditTarget target;
  std::uint64_t shape = 0;
  std::size_t caret = 0;   // the moving end of the selection
  std::size_t anchor = 0;  // the fixed end
  std::optional<slidora::model::RunStyle> typing_style{};  // chosen at a bare caret for the next typed text
  double blink_start = 0;  // input time at which the caret blink restarts

  std::size_t lo() const { return caret < anchor ? caret : anchor; }
  std::size_t hi() const { return caret < anchor ? anchor : caret; }
  bool operator==(const TextEdit&) const = default;
};

// The edited text on a slide (group members included); none when the shape, its body or the
// cell is missing.
const slidora::model::TextBody* edit_body(const slidora::model::Slide& slide, const TextEdit& e);
slidora::model::TextBody* edit_body_mut(slidora::model::Slide& slide, const TextEdit& e);

// The largest flat position of a body: characters plus paragraph breaks.
std::size_t last_position(const slidora::model::TextBody& body);

// Starts editing the shape's text on the slide: a plain geometric shape without text gets an
// empty centred body first. Caret at the end; with `collapsed` unset the whole text is selected.
// The selection becomes that one shape.
TextEdit start_edit(slidora::model::Slide& slide, std::vector<std::uint64_t>& selection, std::uint64_t shape, EditTarget target,
                    bool collapsed, double now);

// Replaces the selection by `text` ("\n" starts a paragraph, U+2028 breaks a line) as one step
// of continuous typing.
void type_text(Doc& doc, slidora::model::Slide& slide, TextEdit& e, std::string_view text, double now);

// Where the laid text puts visual rows; the canvas answers from its layout, tests from tables.
struct Lines {
  std::function<std::size_t(std::size_t pos, bool end)> edge;  // start or end of the row
  std::function<std::size_t(std::size_t pos, bool down)> step;  // one row down or up
};

enum class Move : std::uint8_t {
  Left,       // one character (a letter with its combining marks)
  Right,
  WordLeft,
  WordRight,
  Up,         // one visual row
  Down,
  LineStart,  // of the visual row
  LineEnd,
  Start,      // of the whole text
  End,
};

// Where a move from the caret lands (a selection collapses to its edge on Left / Right unless
// it is extended).
std::size_t destination(const slidora::model::TextBody& body, const TextEdit& e, Move move, bool extend, const Lines& lines);
// Moves the caret; the anchor follows unless the selection is extended.
void move_caret(const slidora::model::TextBody& body, TextEdit& e, Move move, bool extend, const Lines& lines, double now);
void select_all(const slidora::model::TextBody& body, TextEdit& e, double now);
// Selects the word around a flat position (`TextBody::word_at`).
void select_word(const slidora::model::TextBody& body, TextEdit& e, std::size_t pos, double now);
// Selects the paragraph holding a flat position, without its paragraph end.
void select_paragraph(const slidora::model::TextBody& body, TextEdit& e, std::size_t pos, double now);

// Deletes the selection, or from the caret one step (Left, WordLeft, LineStart backwards;
// Right, WordRight forwards). Nothing to delete changes nothing.
void delete_text(Doc& doc, slidora::model::Slide& slide, TextEdit& e, Move step, const Lines& lines, double now);

// Flat positions to UTF-32 and back to the letter steps: a base character with the combining
// marks that follow it is one step.
std::size_t grapheme_step(const std::u32string& text, std::size_t pos, bool forward);

// [SECTION] Paragraph and character settings

using ParaChange = std::function<void(slidora::model::Para&)>;
using StyleChange = std::function<void(slidora::model::RunStyle&)>;

// The style the controls show: the pending typing style, else the style at the caret (the first
// selected character); not editing, the first run of the first selected shape.
slidora::model::RunStyle style_now(const slidora::model::Slide& slide, const std::optional<TextEdit>& edit,
                          const std::vector<std::uint64_t>& selection);

// A paragraph setting on the paragraphs the selection touches, or on every paragraph of the
// selected shapes. One undo step; a typing run ends.
void edit_paras(Doc& doc, slidora::model::Slide& slide, const std::optional<TextEdit>& edit,
                const std::vector<std::uint64_t>& selection, const ParaChange& change);
// A character setting on the selected characters, on the typing style at a bare caret (no undo
// step), or on every run of the selected shapes and their table cells.
void edit_runs(Doc& doc, slidora::model::Slide& slide, std::optional<TextEdit>& edit, const std::vector<std::uint64_t>& selection,
               const StyleChange& change);

enum class Toggle : std::uint8_t { Bold, Italic, Underline, Strike };
// Sets the field to the opposite of what the controls showed.
StyleChange toggle(Toggle what, const slidora::model::RunStyle& now);
StyleChange set_size(float points);
// Unsets everything but the font, size, colour and link.
StyleChange clear_formatting();
// The next size of the usual steps above (or below) `size`.
float step_size(float size, bool larger);
ParaChange set_align(slidora::model::Align align);
ParaChange level_up();
ParaChange level_down();
// List level of every paragraph the range touches: one down (or up), moving the margin.
void indent_paras(slidora::model::TextBody& body, std::size_t from, std::size_t to, bool outdent);

}  // namespace slidora::doc
