// The window's sheet operations and the texts of its notice band and status bar.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "chrome/chrome.h"
#include "plattform/result.h"

namespace app {

struct App;

// [SECTION] Sheet tabs (each change is one undo step)

// A new sheet after the current one, which becomes current.
void add_sheet(App& app);
// A copy of the current sheet right after it, which becomes current.
void duplicate_sheet(App& app);
// With more than one sheet and the user's yes: removes the current sheet; the one before it
// (or the first) becomes current. True when a sheet was removed.
bool delete_sheet(App& app);
// Moves a sheet to `to` (clamped); the moved sheet becomes current. False when nothing moved.
bool move_sheet(App& app, std::size_t from, std::size_t to);
// A click on a tab: points at the sheet while a formula takes references, otherwise commits
// the open edit and shows the sheet with plain cells selected.
void click_sheet(App& app, std::size_t index);
// Starts the in-place rename of a sheet with its present name.
void start_rename(App& app, std::size_t index);
// Ends the rename: cancelled leaves the name; otherwise the typed name is applied, or an
// alert names the reason it is refused.
void end_rename(App& app, bool cancelled);

// Does what the sheet tabs asked, in order.
void tabs_asked(App& app, const std::vector<chrome::TabAsk>& asked);

// [SECTION] Notice band and status bar

// The window's notice: its one-off message, else the document's, unless closed.
std::optional<chrome::Notice> choose_notice(const App& app);
// The band's words for a save to Orbela that failed, in the language of the moment.
std::string save_failure_notice(const std::string& name, const plattform::Error& error);
std::optional<std::string> notice_text(const App& app);
// Closes the notice: the one-off message if there is one, else the document's notice.
void close_notice(App& app);
// The status bar's left text for the window's view.
std::string status_left(const App& app);

}  // namespace app
