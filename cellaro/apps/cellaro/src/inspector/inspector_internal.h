// What the inspector's files share: fonts, text fields bound to records, and the one way a
// page writes a record.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cellaro/doc/doc.h"
#include "inspector/inspector.h"
#include "inspector/state.h"
#include "look/controls.h"
#include "look/framed.h"
#include "look/items.h"

namespace inspector::detail {

// Pushes the interface font of a family and size for the next widgets (pop_font after).
void push_font(theme::Family family, float size);
void pop_font();

// A text field bound to a record's text: the record follows every keystroke, and the
// whole edit becomes one undo step when the field lets go of the keyboard. True when the
// text changed in this frame.
bool live_field(Page& page, const char* id, std::string& text, std::string_view hint, bool multiline,
                float height = 0);

// A text field that shows `shown` until it is focused and keeps what is typed apart; the
// typed text once the field is left (only when Enter left it, with `enter_only`). `owner`
// names the record: text typed for another record (the selection moved under the field)
// is dropped rather than written to the wrong one.
std::optional<std::string> draft_field(Page& page, const char* id, const std::string& owner,
                                       const std::string& shown, std::string_view hint, bool enter_only);

// The owner key of a record of the current sheet ("chart", "table", "cells" and an index).
std::string owner(const cellaro::doc::Doc& doc, std::string_view what, std::uint64_t index);

// Asks for a record change: while a live field is being typed into, straight into the
// workbook (its undo step comes when the typing ends); otherwise as one Doc::change.
void apply(Page& page, const cellaro::doc::Action& action);

// The undo step of a finished typing, if one finished; asked once per frame after the pages.
void finish_typing(const cellaro::doc::Doc& doc, State& state, Asked& asked);

// A full-width button of the inspector.
bool wide_button(std::string_view label);

}  // namespace inspector::detail
