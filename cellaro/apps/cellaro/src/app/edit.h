// The window's cell edit (the editors' own record) and the text helpers of cell input.
#pragma once

#include <string>
#include <string_view>

#include "editor/edit.h"

namespace app {

using Edit = editor::Edit;

// Cycles the "$" signs of the reference at the end of the text: A1, $A$1, A$1, $A1.
std::string toggle_absolute(std::string_view text);
// A formula text with its missing closing parentheses appended.
std::string closed(std::string_view text);
// Line ends as LF, trailing line feeds removed: for comparing clipboard texts.
std::string norm(std::string_view text);

}  // namespace app
