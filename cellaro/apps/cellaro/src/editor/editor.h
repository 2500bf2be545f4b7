// The cell editors: in the cell and in the formula bar, with the formula suggestions and
// the signature hint below the active one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kern/function_help.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/context.h"
#include "theme/theme.h"

namespace app {
struct App;
}

namespace editor {

// The formula-bar editor of the active cell inside `field`.
void bar(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect field);
// The in-cell editor over the edited cell's rectangle on screen; it grows to the right up
// to the edge of `visible`.
void cell(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect cell_rect,
          plattform::gui::Rect visible);
// The same, bounded by the current toolkit window's clip rectangle.
void cell(app::App& app, plattform::gui::Context& ctx, plattform::gui::Rect cell_rect);

enum class VAlign { Bottom, Centre, Top };

// The single-line text field both editors use. Returns whether it has the keyboard focus.
bool field(const char* id, std::string& text, plattform::gui::Rect rect, float font_size,
           theme::Color color, float margin, bool take_focus, VAlign valign,
           std::uint32_t* toolkit_id = nullptr);

// The hint and the list of matching function names below an editor, at (x, y).
void suggestions(app::App& app, float x, float y);

// The signature line the last suggestions call showed; empty when it showed no hint.
const std::string& shown_hint();

// The signature line of a function's help in the current formula language.
std::string signature(const kern::hilfe::Hilfe& help);

// -- The pure parts of the suggestions, for tests --
// The name of the innermost call the text's end is inside ("" for a bare parenthesis).
std::optional<std::string> open_call(std::string_view text);
// The run of letters, digits and dots at the end of the text.
std::string_view trailing_word(std::string_view text);
// Function names (in the formula language) starting with the word; empty when no list
// should show.
std::vector<std::string> candidates(std::string_view text);

}  // namespace editor
