// The word processor's one command table: a record per command with its id, label, key
// chords, search words in the four languages and what it does. Menus, ribbon, title band,
// status bar, context menu, keys, the command search, the shortcut list and the assistant
// hand out ids; `App::run_command` runs them through the kit's dispatcher. Features below app/
// read the descriptive fields; only app/ calls run, enabled and checked.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "appkit/command.h"
#include "editor/ids.h"
#include "icons/icons.h"

namespace app {
struct App;
}

namespace commands {

using Command = appkit::Command<app::App, icons::Icon>;
using Table = appkit::Table<Command>;

// The commands the window lists (command search, shortcut list, the JSON dump), in menu
// order; each has a label.
std::span<const Command> table();
// Every record: the listed ones, then those only a menu, the context menu, a family or the
// assistant reaches (no label).
std::span<const Command> records();
// The table with its lookups and the dispatcher (`run`, `status`); defined by the program
// (app/commands.cpp).
const Table& kit();

// The record of an id; null for ids without one of their own.
const Command* find(std::string_view id);
// The record that runs an id: its own, or its family's ("style.3", "file.recent.2").
const Command* dispatch(std::string_view id);

// What a surface shows of a command in this frame; app/ evaluates the records for it.
using Status = appkit::Status;

}  // namespace commands
