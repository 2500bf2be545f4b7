// What describes a command without running it: where it lives in the window, its shortcut
// text, the command search of the title band, the key presses of a frame that are shortcuts,
// and the JSON dump of the whole table.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.h"
#include "plattform/gui/input.h"
#include "plattform/lang.h"

namespace penmoro::command {

// The whole table as pretty-printed JSON, labels in the interface language; empty when the
// writer fails.
std::string json();

// Where the command lives in the window, translated: "Tab „Home“", "Menu „File“".
std::string place(std::string_view id);
// "Tab „<name>“" with both words translated.
std::string tab_place(std::string_view name);

// At most 8 rows, best first; nothing for a query shorter than 2 characters after trimming.
std::vector<const Entry*> search(std::string_view query);
// 0 (no hit) to 4 (the label begins with the query); `folded` went through i18n::fold.
std::uint8_t score(const Entry& row, plattform::Lang lang, std::string_view folded);
// Whether a word of `words` (split at white space) begins with `prefix`.
bool any_word_starts_with(std::string_view words, std::string_view prefix);

// The first shortcut of the id in the interface language ("Ctrl+Shift+S", "Strg+>", "F7");
// none without one.
std::optional<std::string> shortcut(std::string_view id);
// The label in the interface language with that shortcut after it, "Fett (Strg+B)"; the label
// alone for an id without one. Shortcuts are never part of a catalogue text.
std::string with_shortcut(std::string_view label, std::string_view id);
// The same with a chord that no record holds because the editor's typing takes it (Ctrl+Enter
// for a page break).
std::string with_chord(std::string_view label, const appkit::Chord& chord);
// A key as the shortcut text writes it, in the interface language.
std::string key_text(plattform::gui::Key key);

// Removes every key press of the frame that is a shortcut and appends its id to `out`; with
// `all` false only the global shortcuts count. A press that ran a shortcut, or any press with
// Ctrl, types nothing: its text goes too; `waiting` carries a press whose text comes in the
// next frame.
void take_shortcuts(std::vector<plattform::gui::Event>& events, bool all, std::vector<std::string>& out,
                    bool& waiting);
void take_shortcuts(std::vector<plattform::gui::Event>& events, bool all, std::vector<std::string>& out);

}  // namespace penmoro::command
