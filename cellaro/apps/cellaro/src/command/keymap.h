// The keys that move the cursor or steer the cell editor, for the guide. The keys that run
// a command are chords of its record (command/command.h). Ctrl is the shortcut key on Linux,
// Alt the left Alt key; AltGr types characters and never matches a shortcut. Each key is a
// chord, written by the kit's one rule like every other shortcut.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "appkit/chord.h"
#include "appkit/keys.h"
#include "i18n/i18n.h"

namespace command::keymap {

using appkit::Chord;
using appkit::Chords;
using plattform::gui::Key;

// A key the keyboard layer handles itself: its chords (either does it), whether it acts while
// a cell is edited, and what it does (its catalogue key).
struct Described {
  Chords keys;
  bool editing = false;
  std::string_view effect;
};

// The four arrow keys as one, for the guide's prose; never pressed as such.
inline constexpr Chord ARROWS{.glyph = "Pfeiltasten"};
inline constexpr Chord CTRL_ARROWS{.ctrl = true, .glyph = "Pfeiltasten"};

inline constexpr Described EDIT_CELL{appkit::plain(Key::f2), false, "Zelle bearbeiten"};
inline constexpr Described TO_A1{appkit::ctrl(Key::home), false, "zu A1"};
inline constexpr Described TO_LAST{appkit::ctrl(Key::end), false, "zur letzten benutzten Zelle"};
inline constexpr Described ABSOLUTE{appkit::plain(Key::f4), true, "Bezug absolut oder relativ machen"};
inline constexpr Described LINE_BREAK{appkit::alt(Key::enter), true, "Wrap Text"};
inline constexpr Described FILL_SELECTION{appkit::ctrl(Key::enter), true, "in alle ausgewählten Zellen schreiben"};

inline constexpr std::array MOVES = {
    Described{ARROWS, false, "Zelle wechseln (mit Umschalt: Auswahl erweitern)"},
    Described{CTRL_ARROWS, false, "zum Rand des Datenbereichs"},
    Described{{appkit::plain(Key::page_up), appkit::plain(Key::page_down)}, false, "25 Zeilen nach oben oder unten"},
    Described{{appkit::alt(Key::page_up), appkit::alt(Key::page_down)}, false, "25 Zeilen zum Rand des Datenbereichs"},
    Described{appkit::plain(Key::home), false, "zum Zeilenanfang"},
    TO_A1,
    TO_LAST,
    Described{{appkit::plain(Key::tab), appkit::shift(Key::tab)}, false, "eine Spalte nach rechts oder links"},
    Described{{appkit::plain(Key::enter), appkit::shift(Key::enter)}, false,
              "eine Zeile nach unten oder oben, in der Auswahl wandernd"},
    Described{{appkit::plain(Key::delete_), appkit::plain(Key::backspace)}, false, "Clear Contents"},
    EDIT_CELL,
    Described{appkit::plain(Key::escape), false, "Objektauswahl aufheben, Ausschneiden abbrechen"},
};

inline constexpr std::array EDITING = {
    Described{appkit::plain(Key::escape), true, "Eingabe verwerfen"},
    ABSOLUTE,
    LINE_BREAK,
    FILL_SELECTION,
    Described{{appkit::plain(Key::enter), appkit::shift(Key::enter)}, true, "übernehmen, nach unten oder oben"},
    Described{{appkit::plain(Key::tab), appkit::shift(Key::tab)}, true, "übernehmen, nach rechts oder links"},
    Described{ARROWS, true, "nach dem Tippen: übernehmen und weiter"},
};

// The keys written from their chords in a language: "Strg+Pos1", "Tab oder Umschalt+Tab",
// "F4 beim Bearbeiten".
inline std::string text(const Described& d, plattform::Lang lang) {
  std::string out;
  for (const Chord& c : d.keys) {
    if (!out.empty()) out += i18n::t(" or ", lang);
    out += appkit::text(c, lang);
  }
  if (d.editing) out += i18n::t(" while editing", lang);
  return out;
}

}  // namespace command::keymap
