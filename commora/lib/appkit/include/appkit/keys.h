// How the programs write a keyboard shortcut on Linux: Ctrl, Shift and Alt joined with "+" in the words of
// the interface language ("Strg+Umschalt+S"), the one rule every shown shortcut goes through.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "plattform/catalogue.h"
#include "plattform/gui/input.h"
#include "plattform/lang.h"

namespace appkit::keys {

// A shortcut in parts. `key` is the key's English name ("B", "F3", "Enter", "<", "←"); an
// empty key is a modifier named alone in prose ("click with Ctrl").
struct Chord {
  bool ctrl = false;   // the command modifier
  bool shift = false;
  bool alt = false;
  std::string_view key;
};

// "Ctrl+Shift+Alt+Key", modifiers in that order, key words in the language: "Strg+Eingabe".
// Shift is not written before "<" and ">", the characters it types.
std::string text(const Chord& chord, plattform::Lang lang);

// The English name of a toolkit key in a shortcut: "A", "7", "F7", "Enter", "Del", "←", ",".
std::string_view name(plattform::gui::Key key);

// The chord of a toolkit key: Shift with Comma or Period names the character typed, "<" or ">".
Chord chord(plattform::gui::Key key, bool ctrl, bool shift, bool alt);

// A key word in the language ("Enter" → "Eingabe"); words without a row stay as they are.
std::string_view word(std::string_view english, plattform::Lang lang);

// Whether a text holds a modifier glyph of the other platform's style (⌃ ⌥ ⇧ ⌘).
bool has_glyph(std::string_view text);

// The text with every glyph shortcut written as `text` writes a chord: "⇧⌘Z" → "Ctrl+Shift+Z",
// "⌘↩" → "Ctrl+Enter", "⌘-click" → "Ctrl+click", a lone "⌘" → "Ctrl". Other text stays.
std::string rewrite(std::string_view text, plattform::Lang lang);

// The key words that differ between the languages, as catalogue rows keyed by the English.
std::span<const plattform::TextRow> words();

}  // namespace appkit::keys
