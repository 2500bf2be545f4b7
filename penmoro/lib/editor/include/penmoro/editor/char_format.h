// Character formatting: what a command acts on (the selection, else the word around the
// caret, else the format for the next typed text), the range change and query over runs,
// the toggles, setters, the size ladder, links and clearing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "penmoro/doc/editor.h"
#include "penmoro/doc/model.h"

namespace penmoro::editor {

using Change = std::function<void(penmoro::doc::CharFormat&)>;
using Test = std::function<bool(const penmoro::doc::CharFormat&)>;

// Applies the change to the characters between two positions of the body, cutting runs at the
// ends and merging equal neighbours; an empty paragraph's only run takes it.
void format_range(penmoro::doc::Doc& d, penmoro::doc::Pos from, penmoro::doc::Pos to, const Change& change);
// True when every run touched by the range passes the test (also when none is touched).
bool range_all(const penmoro::doc::Doc& d, penmoro::doc::Pos from, penmoro::doc::Pos to, const Test& test);
// The next size of the ladder 8 … 96 up or down; beyond it by 10 up, by 1 down (not below 1).
float step_size(bool grow, float size);

// The target rule: a range gets the change as one undo step; without a range the typing
// format takes it. Returns whether the document changed.
bool apply_change(penmoro::doc::Editor& e, const Change& change);
// The query rule for a toggle button.
bool holds(const penmoro::doc::Editor& e, const Test& test);

penmoro::doc::CharFormat current_fmt(const penmoro::doc::Editor& e);
bool is_bold(const penmoro::doc::Editor& e);
bool is_italic(const penmoro::doc::Editor& e);
bool is_underlined(const penmoro::doc::Editor& e);
bool is_struck(const penmoro::doc::Editor& e);
bool is_subscript(const penmoro::doc::Editor& e);
bool is_superscript(const penmoro::doc::Editor& e);

void toggle_format(penmoro::doc::Editor& e, const Test& get, const std::function<void(penmoro::doc::CharFormat&, bool)>& set);
void set_font(penmoro::doc::Editor& e, std::string_view family);
void set_size(penmoro::doc::Editor& e, float points);  // clamped to 1..1638
void set_color(penmoro::doc::Editor& e, std::optional<penmoro::doc::Rgb> color);
void set_highlight(penmoro::doc::Editor& e, std::optional<penmoro::doc::Rgb> color);
void set_link(penmoro::doc::Editor& e, std::string_view text, std::string_view target);
void change_format(penmoro::doc::Editor& e, const penmoro::doc::CharFormat& f);      // all but the link
void apply_font_dialog(penmoro::doc::Editor& e, const penmoro::doc::CharFormat& f);  // all but link and highlight
void step_font_size(penmoro::doc::Editor& e, bool grow, float fallback);
// The language choice: a selection's text takes the language (none of its own when it is the
// document's); without a selection the document takes it.
void set_language(penmoro::doc::Editor& e, std::string_view tag);
// The language of the text at the caret or the selection's start: its own, else the document's.
std::string language_at(const penmoro::doc::Editor& e);
void clear_format(penmoro::doc::Editor& e);  // the link stays
void remove_link(penmoro::doc::Editor& e);

}  // namespace penmoro::editor
