// What the inspector panel keeps between frames: the chosen page and the typing in progress
// in one of its text fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cellaro/doc/doc.h"

namespace inspector {

// A text field that writes its record while the user types (chart title, text box text):
// the document before the first keystroke becomes one undo step when the field
// lets go of the keyboard, so one edit is one step however many frames it took.
struct Typing {
  std::uint32_t field = 0;   // the field's toolkit id
  std::uint64_t doc = 0;     // the document it belongs to
  cellaro::doc::UndoEntry before{};
  bool wrote = false;        // the record was changed since
};

struct State {
  std::uint8_t tab = 0;              // the page of the cells: 0 table, 1 cell, 2 text
  std::optional<Typing> typing{};
  // A field whose text is applied only when it is left (data area, own format code): the
  // text being typed, kept apart from the record.
  std::uint32_t draft_field = 0;
  std::string draft{};
  std::string draft_owner{};  // the record the text was typed for

};

}  // namespace inspector
