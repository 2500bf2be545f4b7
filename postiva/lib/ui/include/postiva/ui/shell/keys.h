// The mail window's keyboard shortcuts: the one pass per frame that runs the command table's
// records of this frame's key presses in their order (Ctrl where the Mac has Command, Alt for
// Option).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plattform/gui/input.h"
#include "postiva/ui/commands/commands.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/shell/views.h"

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
  // A command asked for by a key now, on those threads.
  commands::Call call() const;
};

// Runs this frame's key presses: the page and new-item keys, the search keys, one move
// through the list and at most one thread action, each press running the record the command
// table finds for it now. The ids that ran, in order.
std::vector<std::string> run_keys(Keyboard& k, plattform::gui::Context& ctx,
                                  std::span<const plattform::gui::Event> events, bool command_held);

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
