// The mail window's keyboard shortcuts: records of the kit's command table (Ctrl where the
// Mac has Command, Alt for Option) and the one pass per frame that runs them in their order.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "appkit/command.h"
#include "plattform/gui/input.h"
#include "ui/icons.h"
#include "ui/mail_app.h"
#include "ui/shell/views.h"

namespace postiva::ui::shell {

// What a shortcut runs on: the mail state, the other views and this frame's keys.
struct Keyboard {
  MailApp& app;
  const Views& views;
  bool field = false;  // a text field has the keyboard
  bool shift = false;  // Shift was held with the key that ran
  bool menu = false;   // a menu was open as the frame began: it has the keyboard

  // A text field or a menu has the keyboard, or a dialog, the settings or the event editor is
  // open.
  bool blocked() const;
  // No search result is shown and no search runs.
  bool list_mode() const;
  // The threads the action keys act on.
  std::vector<std::string> targets() const;
};

using Command = appkit::Command<Keyboard, Icon>;
using Table = appkit::Table<Command>;

// The shell's records, in the order a frame tests them; the thread actions' keys belong to the
// dialogs' table of thread commands.
std::span<const Command> commands();
const Table& table();

// The ids of the key presses among `events` that name a record; `field`: a text field has
// the keyboard, so only the chords that work there count.
std::set<std::string, std::less<>> pressed(std::span<const plattform::gui::Event> events, bool field);

// Runs this frame's shortcuts: the page and new-item keys, the search keys, one move through
// the list and at most one thread action (`ids` may name any record of the key's chord). The
// ids that ran, in order.
std::vector<std::string> run_keys(Keyboard& k, plattform::gui::Context& ctx, const std::set<std::string, std::less<>>& ids,
                                  bool command_held);

// The same for the frame's own input: what a text field or a menu keeps, what the mail window
// takes. Escape with a menu open closes that menu alone.
std::vector<std::string> keys(MailApp& app, const Views& views, plattform::gui::Context& ctx);

// Removes the text a key press brings when that press runs a shortcut, or holds Ctrl; the
// window's raw input runs through it before the widgets see it. `waiting` is kept between
// frames.
void drop_shortcut_text(std::vector<plattform::gui::Event>& events, bool& waiting, bool field);

// The index an arrow key moves the focus to among `n` threads; none without threads.
std::optional<std::size_t> step_index(std::optional<std::size_t> focused, std::size_t n, bool down);

}  // namespace postiva::ui::shell
