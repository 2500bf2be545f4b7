// The keys that move the cursor or steer the cell editor, for the guide. The keys that run
// a command are chords of its record (command/command.h). Ctrl is the shortcut key on Linux,
// Alt the left Alt key; AltGr types characters and never matches a shortcut.
#pragma once

#include <array>
#include <string_view>

namespace command::keymap {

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

}  // namespace command::keymap
