// The dialog host: draws the open dialog over the sheet, runs its confirmation and decides
// whether it stays open; and the actions of each dialog, usable without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog.h"
#include "cellaro/doc/doc.h"
#include "cellaro/kern/addr.h"
#include "cellaro/kern/function_help.h"
#include "orbela/orbela.h"
#include "plattform/gui/context.h"
#include "theme/theme.h"

namespace dialogs {

// [SECTION] Host

// What the dialogs show besides their own fields.
struct Shown {
  const cellaro::doc::Doc& doc;
  theme::Look look = theme::Look::System;
  const orbela::Orbela* orbela = nullptr;  // the window's account, for the file-store list
  std::string_view focus{};  // the label key of a field to put the focus into this frame
};
// A step of find and replace asked for by its buttons or Enter.
enum class FindStep : std::uint8_t { None, Next, ReplaceOne };
// What the user asked of the open dialog in a frame; the window carries it out on the
// dialog in its slot.
struct Asked {
  FindStep find = FindStep::None;
  bool replace_all = false;                 // after `find`
  std::optional<std::string> delete_name{};  // a defined name's delete button
  bool confirm = false;  // the confirm button or Enter: the dialog stays only if refused
  std::optional<orbela::Choice> cloud_choice{};  // a file picked in the file-store list: open it, close
  bool preview = false;  // the print dialog's preview: show the PDF in a viewer, close
};
// Draws the dialog in the window's `slot` and keeps it there unless closed. `seen` and
// `seen_kind` remember across frames whether (and which) dialog was shown, so that a new
// one takes the focus.
Asked show(plattform::gui::Context& ctx, const Shown& shown, std::optional<Dialog>& slot, bool& seen,
           std::size_t& seen_kind);
// The German title of a dialog ("Suchen und Ersetzen").
std::string_view title(const Dialog& d);
// Draws the body; the label key of the confirm button, none when it has none.
std::optional<std::string_view> body(plattform::gui::Context& ctx, const Shown& shown, Dialog& d, bool first,
                                     Asked& asked);
// One labelled text field row: the label centred in a 118 by 22 box, then a field 230 wide.
// True when the text changed this frame.
bool field(std::string_view label, std::string& text, bool focus = false);

// $A$1:$B$4
std::string absolute(cellaro::kern::Area area);
// =Blatt1!$A$1:$B$4, ='Umsatz 2025'!$B$7: the area on a sheet, as a name refers to it.
std::string absolute(std::string_view sheet, cellaro::kern::Area area);

// [SECTION] Find and replace
void find_refresh(const cellaro::doc::Doc& d, Find& f);  // hits from the search text and flags

// [SECTION] Data dialogs
inline constexpr std::string_view RULE_KINDS[] = {"Greater Than", "Less Than", "Between", "Equal To",
                                                  "Text that Contains", "Top Values", "Bottom Values"};
inline constexpr std::string_view RULE_FORMATS[] = {"Light Red Fill with Dark Red Text",
                                                    "Yellow Fill with Dark Yellow Text",
                                                    "Green Fill with Dark Green Text"};
inline constexpr std::string_view SEPARATORS[] = {"Semicolon", "Comma", "Tab", "Space", "Other"};
char32_t separator_char(const Split& s);

// [SECTION] Cell dialogs
inline constexpr std::string_view CATEGORIES[] = {
    "Financial", "Date & Time", "Math & Trig", "Statistical",
    "Lookup & Reference", "Database", "Text", "Logical", "Information", "Engineering", "Array"};
inline constexpr std::size_t MAX_FUNCTIONS_SHOWN = 400;
// A defined name: letters, digits, "_" and "."; not empty and no cell reference.
bool valid_name(std::string_view name);
// The help entries of the functions the program has, in help order, that match the search
// text and the category (0 all, else 1 + the category index).
std::vector<const cellaro::kern::hilfe::Hilfe*> functions(std::string_view search, std::uint8_t category);
// Forgets the chosen function once the list (the search and category) no longer shows it, so
// that no signature of a function out of sight stays under the list.
void drop_unlisted(Function& f, const std::vector<const cellaro::kern::hilfe::Hilfe*>& listed);

}  // namespace dialogs
