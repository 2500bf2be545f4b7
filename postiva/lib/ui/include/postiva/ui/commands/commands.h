// The mail window's one command table: every command a key, the thread menus or the selection
// bar's menu hands out is a record of the kit's type over one `Call`, and the kit's dispatcher
// runs it. A call carries what the command acts on, so no record reads its targets from the
// state; the menus show an entry exactly when `run` would run it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "appkit/command.h"
#include "plattform/gui/input.h"
#include "plattform/lang.h"
#include "postiva/ui/icons.h"

namespace plattform::gui {
class Context;
}

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::shell {
struct Views;
}

namespace postiva::ui::commands {

// Where a thread command was asked for: the row's context menu (and the sub-menus of the
// selection bar), the selection bar's "More" menu or a key.
enum class Surface : std::uint8_t { row, bar, keys };

// The threads a command acts on and where it was asked for.
struct Targets {
  std::vector<std::string> ids{};
  Surface surface = Surface::row;
  bool operator==(const Targets&) const = default;
};

// One asking of a command: the mail state, what it acts on and, from the window's keys, the
// other views (a menu has none, and the records that need one are not enabled there).
struct Call {
  MailApp& app;
  Targets targets{};
  const shell::Views* views = nullptr;
};

using Command = appkit::Command<Call, Icon>;
using Table = appkit::Table<Command>;

// Every record, the window's keys first, then the thread commands in menu order; the
// families (snooze, category, move) carry their choice in the id.
const Table& table();

// Whether `run` runs the id for the call now: the one rule of the menus, the keys and `run`.
bool offered(const Call& call, std::string_view id);

// The one way a command runs, whichever surface asked. An id no record runs is refused with
// the kit's words for it, shown as an alert.
appkit::Ran run(Call& call, plattform::gui::Context& ctx, std::string_view id);

// The record a key press runs for the call now: the first enabled one of its chord (the keys
// of read and unread, flag and remove the flag, delete and delete for good are shared); `all`
// false: only global chords. Null when none.
const Command* by_key(const Call& call, const plattform::gui::Event& event, bool all);

// The record's label in the interface language.
std::string label(const Command& command, plattform::Lang lang);

}  // namespace postiva::ui::commands
