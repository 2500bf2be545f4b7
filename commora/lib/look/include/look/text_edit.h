// The multi-line editor's edits without a window: its text as characters with the caret and
// the selection, the edits the keys make, and undo and redo with a run of typing undone as
// one step. Positions count characters, as in look/text_flow.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace look::edit {

// How an edit joins the step before it: typing and deleting runs join while the caret goes on
// from where the last edit left it; anything else is a step of its own.
enum class Kind : std::uint8_t { typing, deleting, other };

// One undo step: at `at`, `removed` gave way to `inserted`; the caret and anchor before it.
struct Step {
  std::size_t at = 0;
  std::u32string removed, inserted;
  std::size_t anchor_before = 0, caret_before = 0;
  Kind kind = Kind::other;
};

struct Buffer {
  std::u32string text;
  std::size_t anchor = 0, caret = 0;  // the selection runs between them; equal: none
  std::vector<Step> undo, redo;
  bool joinable = false;  // the next typing or deleting may join the last step

  std::pair<std::size_t, std::size_t> selection() const;  // (low, high)
  bool has_selection() const { return anchor != caret; }
  std::u32string selected() const;
};

// The most undo steps kept; the oldest go first.
inline constexpr std::size_t UNDO_STEPS = 500;

// Puts the caret at `pos` (within the text); `extend` keeps the anchor, else it follows.
// Ends a run of typing.
void move(Buffer& b, std::size_t pos, bool extend);
// Selects [anchor, caret) as given, within the text.
void select(Buffer& b, std::size_t anchor, std::size_t caret);
// Replaces the selection (or inserts at the caret) with `s`; the caret after it.
void insert(Buffer& b, std::u32string_view s, Kind kind = Kind::typing);
// Replaces [from, to) with `s` as one step; the caret after it.
void replace(Buffer& b, std::size_t from, std::size_t to, std::u32string_view s, Kind kind);
// Backspace and Delete: the selection, else the range up to `to` (a stop or a word's edge).
void erase_to(Buffer& b, std::size_t to);
bool undo(Buffer& b);
bool redo(Buffer& b);
// The text was changed from outside (the caller's own edit): the difference becomes one
// step, so that undo takes it back too; caret and anchor stay within the text.
void take_outside(Buffer& b, std::u32string_view now);

}  // namespace look::edit
