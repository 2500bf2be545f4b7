// Slidora's command table, of the kit's record type: id, label, chords and what it does.
// Start-up, start screen, window host and keys hand out ids; `App::run` finds the record here
// and runs it.
#pragma once

#include "app/app.h"
#include "appkit/command.h"
#include "command/command.h"

namespace commands {

using Command = appkit::Command<app::App>;
using Table = appkit::Table<Command>;

// Defined in app/commands.cpp.
const Table& kit();

}  // namespace commands
