// The program's one command table: a record per command with its id, label, picture,
// shortcut, search words and what it does. Menus, ribbon, toolbar, context menu, command
// search, the shortcut guide and the dispatcher all read it. Features below app/ read the
// descriptive fields and hand ids back; only app/ calls run, enabled and checked.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "appkit/command.h"
#include "command/ids.h"
#include "icons/icons.h"
#include "plattform/gui/input.h"

namespace app {
struct App;
}
namespace plattform::gui {
class Context;
}

namespace command {

// The menus' shortcut of a command: Ctrl (the command key) with the key, Shift and Alt (the
// option key) as given; a view of the record's first menu chord.
struct Keys {
  plattform::gui::Key key = plattform::gui::Key::a;
  bool shift = false;
  bool option = false;
  bool operator==(const Keys&) const = default;
};

// The record every program's table is made of. A chord marked global is a menu chord: the
// menu bar shows the first one and takes it everywhere; the others belong to the keyboard
// layer outside the cell editor.
using Command = appkit::Command<app::App, icons::Icon>;
using Chord = appkit::Chord;

// The table, in menu order; defined by the program (app/commands.cpp).
std::span<const Command> table();
// What the window does around every command it runs (app/commands.cpp).
appkit::Hook<app::App> hook();
// The record of an id; null for ids that have none.
const Command* find(std::string_view id);
// The record of a constant of command/ids.h (asserted to exist).
const Command& get(std::string_view id);
// The table with its lookups and the dispatcher (`run`, `status`).
const appkit::Table<Command>& commands();

// The menu shortcut of a record: its first global chord; none without one.
std::optional<Keys> menu_keys(const Command& c);
// The command a key press outside the cell editor runs: a chord of the keyboard layer (not
// a menu chord). AltGr never matches.
const Command* keyboard_command(const plattform::gui::Event& e);

// The label in the interface language; empty for records without one.
std::string label(const Command& c);
// The picture of a command, none for most.
std::optional<icons::Icon> icon(std::string_view id);

// What a surface shows of a command in this frame; app/ evaluates the records for it.
using Status = appkit::Status;
using Statuses = std::function<Status(std::string_view id)>;

// Prefixes whose unknown members still reach their family's function ("chart.foo" draws a
// column chart, "style.foo" resets the style, "rule.dialog.9" opens nothing).
std::span<const std::string_view> families();
// The record that runs an id: its own, or its family's first.
const Command* dispatch(std::string_view id);

}  // namespace command
