// The dialog host: draws the open dialog over the sheet, runs its confirmation and decides
// whether it stays open; and the actions of each dialog, usable without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog.h"
#include "kern/addr.h"
#include "kern/function_help.h"
#include "plattform/gui/context.h"

namespace app {
struct App;
}

namespace dialogs {

// [SECTION] Host
void show(app::App& app, plattform::gui::Context& ctx);
// The German title of a dialog ("Suchen und Ersetzen").
std::string_view title(const Dialog& d);
// The dialog a command id opens, with its first values; none for other ids. "rule.dialog."
// with a number above 6 opens nothing.
std::optional<Dialog> open_for(const app::App& app, std::string_view id);
// Puts the dialog of `id` into the window's slot; false when the id opens no dialog.
bool open(app::App& app, std::string_view id);
// Confirms the dialog: true when it stays open (its input was refused and it says why).
bool run(app::App& app, Dialog& d);
// Draws the body; the German label of the confirm button, none when it has none.
std::optional<std::string_view> body(app::App& app, plattform::gui::Context& ctx, Dialog& d, bool first);
// One labelled text field row: the label centred in a 118 by 22 box, then a field 230 wide.
// True when the text changed this frame.
bool field(std::string_view label, std::string& text, bool focus = false);

// $A$1:$B$4
std::string absolute(kern::Area area);
// =Blatt1!$A$1:$B$4, ='Umsatz 2025'!$B$7: the area on a sheet, as a name refers to it.
std::string absolute(std::string_view sheet, kern::Area area);

// [SECTION] Find and replace
void find_refresh(app::App& app, Find& f);      // hits from the search text and flags
void find_step(app::App& app, Find& f);         // selects the next hit, cyclically
void find_replace_one(app::App& app, Find& f);  // replaces at the active cell when it is a hit, then steps
void find_replace_all(app::App& app, Find& f);  // every hit, one undo step

// [SECTION] Data dialogs
inline constexpr std::string_view RULE_KINDS[] = {"Größer als", "Kleiner als", "Zwischen", "Gleich",
                                                  "Text enthält", "Obere Werte", "Untere Werte"};
inline constexpr std::string_view RULE_FORMATS[] = {"Hellrote Füllung, dunkelroter Text",
                                                    "Gelbe Füllung, dunkelgelber Text",
                                                    "Grüne Füllung, dunkelgrüner Text"};
inline constexpr std::string_view SEPARATORS[] = {"Semikolon", "Komma", "Tabstopp", "Leerzeichen", "Andere"};
char32_t separator_char(const Split& s);

// [SECTION] Cell dialogs
inline constexpr std::string_view CATEGORIES[] = {
    "Finanzmathematik", "Datum und Uhrzeit", "Mathematik und Trigonometrie", "Statistik",
    "Nachschlagen und Verweisen", "Datenbank", "Text", "Logisch", "Information", "Konstruktion", "Matrix"};
inline constexpr std::size_t MAX_FUNCTIONS_SHOWN = 400;
// A defined name: letters, digits, "_" and "."; not empty and no cell reference.
bool valid_name(std::string_view name);
// The help entries of the functions the program has, in help order, that match the search
// text and the category (0 all, else 1 + the category index).
std::vector<const kern::hilfe::Hilfe*> functions(std::string_view search, std::uint8_t category);

}  // namespace dialogs
