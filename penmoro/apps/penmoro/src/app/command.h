// The word processor's command records: what surfaces read of a command (command/command.h)
// and what it does with the window. Only app/ runs them: `App::run_command` finds the record
// of an id here and runs it.
#pragma once

#include <span>
#include <string_view>

#include "appkit/command.h"
#include "command/command.h"

namespace app {
struct App;
}

namespace penmoro::command {

using Command = appkit::Command<app::App, icons::Icon>;
using Table = appkit::Table<Command>;

// The commands the window lists, in menu order; each has a label.
std::span<const Command> table();
// Every record: the listed ones, then those only a menu, the context menu, a family or the
// assistant reaches (no label).
std::span<const Command> records();
// The table with its lookups; defined by the program (app/commands.cpp).
const Table& kit();

// The record of an id; null for ids without one of their own.
const Command* find(std::string_view id);
// The record that runs an id: its own, or its family's ("style.3", "file.recent.2").
const Command* dispatch(std::string_view id);

}  // namespace penmoro::command
