// Changing the text at the caret: typing with typographic quotes and automatic lists,
// inserting, Enter, Backspace, Delete, page breaks, list commands, counts and style sizes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "penmoro/doc/editor.h"
#include "penmoro/doc/model.h"
#include "plattform/lang.h"

namespace penmoro::editor {

// Points that one indent step moves a paragraph outside a list: 1.25 cm.
inline constexpr float INDENT_STEP = 35.43307f;

// The typographic quotation mark for a typed ' (double false) or " (double true), opening
// after nothing, white space or one of ( [ { - /, closing after anything else.
char32_t smart_quote(plattform::Lang lang, bool double_quote, std::optional<char32_t> previous);
// Typed text with its quotes mapped when the editor's smart quotes are on; `previous` is
// read and left at the last character produced.
std::string apply_smart_quotes(std::string_view typed, const penmoro::doc::Editor& e,
                               std::optional<char32_t>& previous);

void type_text(penmoro::doc::Editor& e, std::string_view text);  // undo kind Typing (merges)
penmoro::doc::Pos insert_text(penmoro::doc::Editor& e, std::string_view text);  // a step of its own
void enter(penmoro::doc::Editor& e);
void backspace(penmoro::doc::Editor& e, bool word_wise);
void delete_forward(penmoro::doc::Editor& e, bool word_wise);
void page_break(penmoro::doc::Editor& e);
// Removes the selected text and collapses the selection there; records nothing.
penmoro::doc::Pos delete_selection(penmoro::doc::Editor& e);
void toggle_list(penmoro::doc::Editor& e, penmoro::doc::ListKind kind);
void change_indent(penmoro::doc::Editor& e, int step);  // +1 or -1

// Words and characters of the body, also while a header or footer is edited.
std::pair<std::size_t, std::size_t> stats(const penmoro::doc::Editor& e);

// The size a paragraph style shows its text at for a document base size.
float style_size(penmoro::doc::Style style, float base);

// The caret placed at a position clamped to the story, the selection collapsed there.
void settle(penmoro::doc::Editor& e, penmoro::doc::Pos p);

}  // namespace penmoro::editor
