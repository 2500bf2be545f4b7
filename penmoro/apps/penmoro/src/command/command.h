// The word processor's one command table as the surfaces read it: per command its id, label,
// key chords and search words in the four languages. Menus, ribbon, title band, status bar,
// context menu, keys, the command search, the shortcut list and the assistant read these
// entries and hand out ids; the records that also say what a command does, and the
// dispatcher (`App::run_command`), are app/'s (app/command.h).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "appkit/entry.h"
#include "penmoro/editor/ids.h"
#include "icons/icons.h"

namespace penmoro::command {

using Entry = appkit::Entry<icons::Icon>;

// Every record's entry: the listed ones, then those only a menu, the context menu, a family
// or the assistant reaches (no label); defined by the program (app/commands.cpp).
const appkit::Entries<icons::Icon>& entries();
// The entries the window lists (command search, shortcut list, the JSON dump), in menu order;
// each has a label.
std::span<const Entry> listed();
// The entry of an id; null for ids without a record of their own.
const Entry* entry(std::string_view id);

// What a surface shows of a command in this frame; app/ evaluates the records for it.
using Status = appkit::Status;

}  // namespace penmoro::command
