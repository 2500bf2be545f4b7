// Character formatting: what a command acts on (the selection, else the word around the
// caret, else the format for the next typed text), the range change and query over runs,
// the toggles, setters, the size ladder, links and clearing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "doc/editor.h"
#include "doc/model.h"

namespace editor {

using Change = std::function<void(doc::CharFormat&)>;
using Test = std::function<bool(const doc::CharFormat&)>;

// Applies the change to the characters between two positions of the body, cutting runs at the
// ends and merging equal neighbours; an empty paragraph's only run takes it.
void format_range(doc::Doc& d, doc::Pos from, doc::Pos to, const Change& change);
// True when every run touched by the range passes the test (also when none is touched).
bool range_all(const doc::Doc& d, doc::Pos from, doc::Pos to, const Test& test);
// The next size of the ladder 8 … 96 up or down; beyond it by 10 up, by 1 down (not below 1).
float step_size(bool grow, float size);

// The target rule: a range gets the change as one undo step; without a range the typing
// format takes it. Returns whether the document changed.
bool apply_change(doc::Editor& e, const Change& change);
// The query rule for a toggle button.
bool holds(const doc::Editor& e, const Test& test);

doc::CharFormat current_fmt(const doc::Editor& e);
bool is_bold(const doc::Editor& e);
bool is_italic(const doc::Editor& e);
bool is_underlined(const doc::Editor& e);
bool is_struck(const doc::Editor& e);
bool is_subscript(const doc::Editor& e);
bool is_superscript(const doc::Editor& e);

void toggle_format(doc::Editor& e, const Test& get, const std::function<void(doc::CharFormat&, bool)>& set);
void set_font(doc::Editor& e, std::string_view family);
void set_size(doc::Editor& e, float points);  // clamped to 1..1638
void set_color(doc::Editor& e, std::optional<doc::Rgb> color);
void set_highlight(doc::Editor& e, std::optional<doc::Rgb> color);
void set_link(doc::Editor& e, std::string_view text, std::string_view target);
void change_format(doc::Editor& e, const doc::CharFormat& f);      // all but the link
void apply_font_dialog(doc::Editor& e, const doc::CharFormat& f);  // all but link and highlight
void step_font_size(doc::Editor& e, bool grow, float fallback);
// The language choice: a selection's text takes the language (none of its own when it is the
// document's); without a selection the document takes it.
void set_language(doc::Editor& e, std::string_view tag);
// The language of the text at the caret or the selection's start: its own, else the document's.
std::string language_at(const doc::Editor& e);
void clear_format(doc::Editor& e);  // the link stays
void remove_link(doc::Editor& e);

}  // namespace editor
