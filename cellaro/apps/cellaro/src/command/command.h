// The program's one command table as the surfaces read it: per command its id, label,
// picture, shortcut and search words. Menus, ribbon, toolbar, context menu, command search
// and the shortcut guide read these entries and hand ids back; the records that also say
// what a command does, and the dispatcher, are app/'s (app/command.h).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "appkit/entry.h"
#include "command/ids.h"
#include "icons/icons.h"
#include "plattform/gui/input.h"

namespace command {

// The menus' shortcut of a command: Ctrl (the command key) with the key, Shift and Alt (the
// option key) as given; a view of the record's first menu chord.
struct Keys {
  plattform::gui::Key key = plattform::gui::Key::a;
  bool shift = false;
  bool option = false;
  bool operator==(const Keys&) const = default;
};

// What a surface reads of a record. A chord marked global is a menu chord: the menu bar shows
// the first one and takes it everywhere; the others belong to the keyboard layer outside the
// cell editor.
using Entry = appkit::Entry<icons::Icon>;
using Chord = appkit::Chord;

// Every record's entry, in menu order; defined by the program (app/commands.cpp).
const appkit::Entries<icons::Icon>& entries();
// The entry of an id; null for ids that have none.
const Entry* entry(std::string_view id);
// The entry of a constant of command/ids.h (asserted to exist).
const Entry& get(std::string_view id);

// The menu shortcut of an entry: its first global chord; none without one.
std::optional<Keys> menu_keys(const Entry& c);

// The label in the interface language; empty for records without one.
std::string label(const Entry& c);
// The picture of a command, none for most.
std::optional<icons::Icon> icon(std::string_view id);

// What a surface shows of a command in this frame; app/ evaluates the records for it.
using Status = appkit::Status;
using Statuses = std::function<Status(std::string_view id)>;

}  // namespace command
