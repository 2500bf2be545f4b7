// The program's command records: what surfaces read of a command (command/command.h) and
// what it does with the window. Only app/ runs them: App::run finds the record of an id here.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "appkit/command.h"
#include "command/command.h"
#include "plattform/gui/input.h"

namespace app {
struct App;
}

namespace command {

using Command = appkit::Command<app::App, icons::Icon>;

// The table, in menu order; defined by the program (app/commands.cpp).
std::span<const Command> table();
// What the window does around every command it runs (app/commands.cpp).
appkit::Hook<app::App> hook();
// The table with its lookups and the dispatcher (`run`, `status`).
const appkit::Table<Command>& commands();
// The record of an id; null for ids that have none.
const Command* find(std::string_view id);

// The label of a record in the interface language, as its entry's.
std::string label(const Command& c);

// The command a key press outside the cell editor runs: a chord of the keyboard layer (not
// a menu chord). AltGr never matches.
const Command* keyboard_command(const plattform::gui::Event& e);

// Prefixes whose unknown members still reach their family's function ("chart.foo" draws a
// column chart, "style.foo" resets the style, "rule.dialog.9" opens nothing).
std::span<const std::string_view> families();
// The record that runs an id: its own, or its family's first.
const Command* dispatch(std::string_view id);

}  // namespace command
