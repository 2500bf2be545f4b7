// How the kit's multi-line editor flows its text, without a window: rows broken at word
// boundaries to a width, the caret's stops (a character with its combining marks is one), words
// and lines, and the way between positions and points. Positions count characters (Unicode
// scalar values) from 0 before the first to the text's length after the last.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace look::flow {

// One visual row: the characters [start, end); a row ended by a line break leaves the break
// out, a row broken by the width keeps the blanks it ends with.
struct Row {
  std::size_t start = 0, end = 0;
  bool soft = false;  // broken by the width, its text going on in the next row
  bool operator==(const Row&) const = default;
};

// The rows of `text` in `width`, given each character's advance: broken after blanks and
// hyphens, a word wider than the width broken between its characters (never inside a
// combining sequence), blanks at a row's end allowed to pass the width. At least one row; a
// text ending with a line break ends with an empty row. Linear in the text's length.
std::vector<Row> wrap(std::u32string_view text, std::span<const float> advance, float width);

// Whether the character joins the one before it (combining marks, joiners, variation selectors).
bool joins_previous(char32_t c);
// Whether the character belongs to a word (letters and digits of any script, "_", marks).
bool word_char(char32_t c);

// The caret's next and previous stop from `pos`: a whole character with its marks.
std::size_t next_stop(std::u32string_view text, std::size_t pos);
std::size_t previous_stop(std::u32string_view text, std::size_t pos);
// Ctrl+arrows: to the end of this or the next word, and to the start of this or the previous one.
std::size_t word_right(std::u32string_view text, std::size_t pos);
std::size_t word_left(std::u32string_view text, std::size_t pos);
// What a double click on the character at `pos` selects: the word, the run of blanks or the
// one sign there.
std::pair<std::size_t, std::size_t> word_at(std::u32string_view text, std::size_t pos);
// What a triple click selects: the line between two line breaks, without them.
std::pair<std::size_t, std::size_t> line_at(std::u32string_view text, std::size_t pos);

// The row showing the caret at `pos`: where a row broken by the width meets the next, the next.
std::size_t row_of(std::span<const Row> rows, std::size_t pos);
// Where Home and End take the caret on its row. End stays before the blank a broken row
// ends with, so that the caret shows on that row.
std::size_t row_home(const Row& row);
std::size_t row_end(std::u32string_view text, const Row& row);
// The distance of `pos` from its row's start.
float x_in_row(std::span<const float> advance, const Row& row, std::size_t pos);
// The caret stop in the row nearest to the distance `x` from its start; not `nearest`: the
// stop before the character under `x`.
std::size_t at_x(std::u32string_view text, std::span<const float> advance, const Row& row, float x, bool nearest = true);

}  // namespace look::flow
