// The window's keyboard shortcuts as data: the keys that run a command id, and the keys
// that move the cursor or steer the cell editor. The keyboard layer reads the first table;
// the guide lists both. Ctrl is the shortcut key on Linux, Alt the left Alt key; AltGr
// types characters and never matches a shortcut.
#pragma once

#include <array>
#include <string_view>

#include "command/ids.h"
#include "plattform/gui/input.h"

namespace command::keymap {

using plattform::gui::Key;

// One shortcut: the key with exactly these modifiers (or any, for `any`).
struct Shortcut {
  Key key;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool any = false;  // the modifiers do not matter (F9)
  std::string_view command;
  std::string_view keys;  // how the guide writes it, German key words
};

// Keys outside the editor that run a command. Menu shortcuts (Ctrl+S, Ctrl+B, Ctrl+Z …)
// belong to the menu bar, which takes them before this table is consulted.
inline constexpr std::array SHORTCUTS = {
    Shortcut{Key::space, true, false, false, false, command::SELECT_COL, "Strg+Leertaste"},
    Shortcut{Key::space, false, true, false, false, command::SELECT_ROW, "Umschalt+Leertaste"},
    Shortcut{Key::g, true, false, false, false, command::EDIT_GOTO, "Strg+G"},
    Shortcut{Key::h, true, false, false, false, command::EDIT_REPLACE, "Strg+H"},
    Shortcut{Key::minus, true, false, true, false, command::TABLE_DELETE_ROWS, "Strg+Alt+-"},
    Shortcut{Key::num1, true, true, false, false, command::FORMAT_NUMBER, "Strg+Umschalt+1"},
    Shortcut{Key::num3, true, true, false, false, command::FORMAT_DATE, "Strg+Umschalt+3"},
    Shortcut{Key::num4, true, true, false, false, command::FORMAT_CURRENCY, "Strg+Umschalt+4"},
    Shortcut{Key::num5, true, true, false, false, command::FORMAT_PERCENT, "Strg+Umschalt+5"},
    Shortcut{Key::plus, true, true, false, false, command::INSERT_ROW_ABOVE, "Strg+Umschalt++"},
    Shortcut{Key::equals, true, true, false, false, command::INSERT_ROW_ABOVE, "Strg+Umschalt+="},
    Shortcut{Key::plus, true, false, true, false, command::INSERT_ROW_ABOVE, "Strg+Alt++"},
    Shortcut{Key::equals, true, false, true, false, command::INSERT_ROW_ABOVE, "Strg+Alt+="},
    Shortcut{Key::num9, true, false, false, false, command::ROWS_HIDE, "Strg+9"},
    Shortcut{Key::num9, true, true, false, false, command::ROWS_SHOW, "Strg+Umschalt+9"},
    Shortcut{Key::num0, true, false, true, false, command::COLS_HIDE, "Strg+Alt+0"},
    Shortcut{Key::num0, true, true, false, false, command::COLS_SHOW, "Strg+Umschalt+0"},
    Shortcut{Key::semicolon, true, false, false, false, command::INSERT_DATE, "Strg+;"},
    Shortcut{Key::semicolon, true, true, false, false, command::INSERT_TIME, "Strg+Umschalt+;"},
    Shortcut{Key::backquote, true, false, false, false, command::FORMULA_SHOW, "Strg+`"},
    Shortcut{Key::page_up, true, false, false, false, command::SHEET_PREV, "Strg+Bild auf"},
    Shortcut{Key::page_down, true, false, false, false, command::SHEET_NEXT, "Strg+Bild ab"},
    Shortcut{Key::f2, false, true, false, false, command::INSERT_NOTE, "Umschalt+F2"},
    Shortcut{Key::f3, false, true, false, false, command::INSERT_FUNCTION, "Umschalt+F3"},
    Shortcut{Key::f9, false, false, false, true, command::FORMULA_RECALC, "F9"},
    Shortcut{Key::f11, false, false, false, false, command::CHART_COLUMN, "F11"},
    Shortcut{Key::f11, false, true, false, false, command::SHEET_ADD, "Umschalt+F11"},
    Shortcut{Key::equals, false, false, true, false, command::FORMULA_SUM, "Alt+="},
    Shortcut{Key::q, false, false, true, false, command::VIEW_SEARCH, "Alt+Q"},
    Shortcut{Key::a, true, false, false, false, command::EDIT_SELECT_ALL, "Strg+A"},
    Shortcut{Key::z, true, false, false, false, command::EDIT_UNDO, "Strg+Z"},
    Shortcut{Key::z, true, true, false, false, command::EDIT_REDO, "Strg+Umschalt+Z"},
    Shortcut{Key::y, true, false, false, false, command::EDIT_REDO, "Strg+Y"},
};

// Keys the keyboard layer handles itself, for the guide: the key text and what it does
// (German source texts).
struct Described {
  std::string_view keys;
  std::string_view effect;
};

inline constexpr std::array MOVES = {
    Described{"Pfeiltasten", "Zelle wechseln (mit Umschalt: Auswahl erweitern)"},
    Described{"Strg+Pfeiltasten", "zum Rand des Datenbereichs"},
    Described{"Bild auf oder Bild ab", "25 Zeilen nach oben oder unten"},
    Described{"Alt+Bild auf oder Alt+Bild ab", "25 Zeilen zum Rand des Datenbereichs"},
    Described{"Pos1", "zum Zeilenanfang"},
    Described{"Strg+Pos1", "zu A1"},
    Described{"Strg+Ende", "zur letzten benutzten Zelle"},
    Described{"Tab oder Umschalt+Tab", "eine Spalte nach rechts oder links"},
    Described{"Eingabe oder Umschalt+Eingabe", "eine Zeile nach unten oder oben, in der Auswahl wandernd"},
    Described{"Entf oder Rücktaste", "Inhalt löschen"},
    Described{"F2", "Zelle bearbeiten"},
    Described{"Escape", "Objektauswahl aufheben, Ausschneiden abbrechen"},
};

inline constexpr std::array EDITING = {
    Described{"Escape beim Bearbeiten", "Eingabe verwerfen"},
    Described{"F4 beim Bearbeiten", "Bezug absolut oder relativ machen"},
    Described{"Alt+Eingabe beim Bearbeiten", "Zeilenumbruch"},
    Described{"Strg+Eingabe beim Bearbeiten", "in alle ausgewählten Zellen schreiben"},
    Described{"Eingabe oder Umschalt+Eingabe beim Bearbeiten", "übernehmen, nach unten oder oben"},
    Described{"Tab oder Umschalt+Tab beim Bearbeiten", "übernehmen, nach rechts oder links"},
    Described{"Pfeiltasten beim Bearbeiten", "nach dem Tippen: übernehmen und weiter"},
};

// The command of a key press outside the editor, or none. AltGr never matches.
inline const Shortcut* find(const plattform::gui::Event& e) {
  if (e.mods.altgr) return nullptr;
  for (const Shortcut& s : SHORTCUTS) {
    if (s.key != e.key) continue;
    if (s.any || (s.ctrl == e.mods.ctrl && s.shift == e.mods.shift && s.alt == e.mods.alt)) return &s;
  }
  return nullptr;
}

}  // namespace command::keymap
