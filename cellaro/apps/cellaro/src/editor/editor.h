// The cell editors: in the cell and in the formula bar, with the formula suggestions and
// the signature hint below the active one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/doc/doc.h"
#include "editor/edit.h"
#include "cellaro/kern/function_help.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "theme/theme.h"

namespace editor {

// What the editors show besides the open edit.
struct Shown {
  const cellaro::doc::Doc& doc;
  theme::Look look = theme::Look::System;
  float zoom = 1.0f;  // of the in-cell editor
};

// What an editor did in a frame. The editors change only the open edit's text; anything
// else is the window's to do.
struct Asked {
  bool focused = false;                       // its field had the keyboard focus
  std::optional<std::uint32_t> toolkit_id{};  // the toolkit id of its field, when drawn
  // The formula bar was typed into (or took the focus) while no edit was open: the window
  // opens an edit in the bar with this text.
  std::optional<std::string> start{};
};

// The formula-bar editor of the active cell inside `field`; `own` is the text the active
// cell offers for editing, shown while no edit is open.
Asked bar(plattform::gui::Context& ctx, const Shown& shown, std::optional<Edit>& edit, std::string_view own,
          plattform::gui::Rect field);
// The in-cell editor over the edited cell's rectangle on screen; it grows to the right up
// to the edge of `visible`.
Asked cell(plattform::gui::Context& ctx, const Shown& shown, std::optional<Edit>& edit,
           plattform::gui::Rect cell_rect, plattform::gui::Rect visible);
// The same, bounded by the current toolkit window's clip rectangle.
Asked cell(plattform::gui::Context& ctx, const Shown& shown, std::optional<Edit>& edit,
           plattform::gui::Rect cell_rect);

enum class VAlign { Bottom, Centre, Top };

// The single-line text field both editors use. Returns whether it has the keyboard focus.
bool field(const char* id, std::string& text, plattform::gui::Rect rect, float font_size,
           theme::Color color, float margin, bool take_focus, VAlign valign,
           std::uint32_t* toolkit_id = nullptr);

// The hint and the list of matching function names below an editor, at (x, y).
void suggestions(theme::Look look, std::optional<Edit>& edit, float x, float y);

// The signature line the last suggestions call showed; empty when it showed no hint.
const std::string& shown_hint();

// The signature line of a function's help in the current formula language.
std::string signature(const cellaro::kern::hilfe::Hilfe& help);

// -- The pure parts of the suggestions, for tests --
// The name of the innermost call the text's end is inside ("" for a bare parenthesis).
std::optional<std::string> open_call(std::string_view text);
// The run of letters, digits and dots at the end of the text.
std::string_view trailing_word(std::string_view text);
// Function names (in the formula language) starting with the word; empty when no list
// should show.
std::vector<std::string> candidates(std::string_view text);

}  // namespace editor
