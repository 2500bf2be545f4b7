// Slidora's command table, of the kit's record type: id, label, chords and what it does.
// Start-up, start screen, window host, keys and menus hand out ids; `App::run` finds the
// record here and runs it.
#pragma once

#include <string>
#include <string_view>

#include "appkit/command.h"
#include "command/ids.h"

namespace app {
struct App;
}

namespace commands {

using Command = appkit::Command<app::App>;
using Table = appkit::Table<Command>;

// Defined by the program (app/commands.cpp).
const Table& kit();

// The queued id of a family member: the family's id and the argument.
inline std::string with_arg(std::string_view family, std::string_view arg) {
  return std::string(family) + std::string(arg);
}
// The argument of a family member's id; empty for any other id.
inline std::string_view arg_of(std::string_view id, std::string_view family) {
  return id.starts_with(family) ? id.substr(family.size()) : std::string_view{};
}

}  // namespace commands
