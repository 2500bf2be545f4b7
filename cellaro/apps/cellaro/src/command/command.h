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

// A menu shortcut: Ctrl (the command key) with the key, Shift and Alt (the option key) as
// given.
struct Keys {
  plattform::gui::Key key = plattform::gui::Key::a;
  bool shift = false;
  bool option = false;
  bool operator==(const Keys&) const = default;
};

// What a command does with the window; `id` is the id it was run by (a family's members
// share one function).
using Run = void (*)(app::App& app, plattform::gui::Context& ctx, std::string_view id);
using Enabled = bool (*)(const app::App& app);
using Checked = bool (*)(const app::App& app);

struct Command {
  const char* id;                     // one of command/ids.h
  const char* label = "";             // catalogue key (German source text); "" has none
  const char* context = "";           // the catalogue context word of the label, "" none
  std::optional<icons::Icon> icon{};  // shown by the toolbar and the ribbon
  std::optional<Keys> keys{};         // the menus' shortcut
  const char* keywords = "";          // command search: lower case words, blank separated
  Run run = nullptr;
  Enabled enabled = nullptr;  // none: always enabled
  Checked checked = nullptr;  // none: no toggle
};

// The table, in menu order; defined by the program (app/commands.cpp).
std::span<const Command> table();
// The record of an id; null for ids that have none.
const Command* find(std::string_view id);
// The record of a constant of command/ids.h (asserted to exist).
const Command& get(std::string_view id);

// The label in the interface language; empty for records without one.
std::string label(const Command& c);
// The picture of a command, none for most.
std::optional<icons::Icon> icon(std::string_view id);

// What a surface shows of a command in this frame; app/ evaluates the records for it.
struct Status {
  bool enabled = true;
  std::optional<bool> checked{};  // none: no toggle
};
using Statuses = std::function<Status(std::string_view id)>;

// Prefixes whose unknown members still reach their family's function ("chart.foo" draws a
// column chart, "style.foo" resets the style, "rule.dialog.9" opens nothing).
std::span<const std::string_view> families();
// The record that runs an id: its own, or its family's first.
const Command* dispatch(std::string_view id);

}  // namespace command
