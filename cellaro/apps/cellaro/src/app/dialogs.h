// The window's side of the dialogs: opening one with its first values, confirming it, the
// steps of find and replace, and the dialog's frame.
#pragma once

#include <optional>
#include <string_view>

#include "dialogs/dialogs.h"
#include "plattform/gui/context.h"

namespace app {

struct App;

// The dialog a command id opens, with its first values; none for other ids. "rule.dialog."
// with a number above 6 opens nothing.
std::optional<dialogs::Dialog> dialog_for(const App& app, std::string_view id);
// Puts the dialog of `id` into the window's slot; false when the id opens no dialog.
bool show_dialog(App& app, std::string_view id);
// Confirms the dialog: true when it stays open (its input was refused and it says why).
// `about` gets the label key of the field a refusal is about; empty when it names none.
bool confirm_dialog(App& app, dialogs::Dialog& d, std::string_view* about = nullptr);

void find_step(App& app, dialogs::Find& f);         // selects the next hit, cyclically
void find_replace_one(App& app, dialogs::Find& f);  // replaces at the active cell when it is a hit, then steps
void find_replace_all(App& app, dialogs::Find& f);  // every hit, one undo step

// Draws the open dialog and does what it asked.
void dialog_frame(App& app, plattform::gui::Context& ctx);

}  // namespace app
