// The pending dialog drawn over the mail window and carried out when decided, the ways to put
// one up, and the thread menus (the row's context menu, the selection bar's "More" menu and
// their snooze, category and move sub-menus), whose entries are records of the command table.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/model.h"
#include "look/widgets.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/input.h"
#include "plattform/lang.h"
#include "postiva/ui/commands/commands.h"
#include "postiva/ui/dialogs/dialog.h"
#include "postiva/ui/icons.h"

namespace plattform::gui {
class Context;
}

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::dialogs {

// [SECTION] The pending dialog

// Draws `app.dialog`, when one is pending, as a modal window over the whole program window and
// carries out the user's decision. Called once a frame by the window shell, after the pages.
// While the event editor is open it draws the dialog instead, inside its own window.
void show(MailApp& app, plattform::gui::Context& ctx);
// The same inside the window of another open modal, so that the dialog lies over that one.
void show_over(MailApp& app, plattform::gui::Context& ctx);

// What a decision carries out; `show` calls these, tests call them directly.
void confirmed(MailApp& app, const Confirm& dialog);
// False, and nothing happens, while the trimmed name is empty.
bool confirmed(MailApp& app, const FolderName& dialog);
void chosen(MailApp& app, const Series& dialog, model::Scope scope);

// Putting a dialog up: each replaces a pending one, which is dropped without effect. The
// confirmations word their texts in the interface language now.
void confirm_purge(MailApp& app, std::vector<std::string> threads);
void confirm_empty_folder(MailApp& app, std::string mailbox, std::string folder);
void confirm_delete_folder(MailApp& app, std::string mailbox, std::string folder);  // named from the start data
void confirm_delete_calendar(MailApp& app, std::string calendar);                    // named from the start data
void confirm_discard_draft(MailApp& app, std::string draft, std::uint64_t editor);
void confirm_disconnect(MailApp& app, std::string mailbox);  // named by its address
// `warning`: the reading pane's sentences on why the link looks suspicious.
void confirm_link(MailApp& app, std::string url, std::string warning);
// A new folder in the mailbox, or the folder renamed (its name to start from).
void ask_folder_name(MailApp& app, std::string mailbox, std::optional<std::string> folder = std::nullopt);
void ask_series(MailApp& app, model::Event event, bool remove);

// [SECTION] Menus

// One line of a menu as this frame shows it: a command, a sub-menu or a separator.
struct Item {
  enum class Kind : std::uint8_t { command, submenu, separator };
  Kind kind = Kind::command;
  std::string id{};     // the command's id; the sub-menu's name
  std::string label{};  // in the interface language
  std::optional<Icon> icon{};
  bool checked = false;
  bool danger = false;  // drawn in the danger colour
  std::optional<std::uint8_t> category{};  // a category's colour number: drawn in its colour
  bool operator==(const Item&) const = default;
};

// The sub-menus of the thread menu, by the name `Item::id` carries.
inline constexpr std::string_view FOLLOW_UP = "follow-up", SNOOZE = "snooze", CATEGORY = "category", MOVE = "move";

// The lines of each menu for the targets now: an entry is there exactly when the command table
// would run its id for these targets.
using commands::Targets;
std::vector<Item> thread_items(MailApp& app, const Targets& targets);
std::vector<Item> follow_up_items(MailApp& app, const Targets& targets);
std::vector<Item> snooze_items(MailApp& app, const Targets& targets);
std::vector<Item> category_items(MailApp& app, const Targets& targets);
std::vector<Item> move_items(MailApp& app, const Targets& targets);
// The lines of a sub-menu by its name.
std::vector<Item> submenu_items(MailApp& app, const Targets& targets, std::string_view name);

// The folders threads of the current mailbox can be moved to, in the mailbox's order: all but
// drafts, sent, the flagged view and the current folder.
struct MoveTarget {
  std::string key;
  std::string name;  // shown in the interface language
  model::Role role = model::Role::Custom;
  bool operator==(const MoveTarget&) const = default;
};
std::vector<MoveTarget> move_targets(const MailApp& app, plattform::Lang lang);


// The menus drawn into an open popup; a click runs its id through the command table on the
// menu's targets and the popup closes. The ids are copied.
using Ctx = plattform::gui::Context;
void thread_menu(MailApp& app, Ctx& ctx, const std::vector<std::string>& ids, bool from_list);
void snooze_menu(MailApp& app, Ctx& ctx, const std::vector<std::string>& ids);
void category_menu(MailApp& app, Ctx& ctx, const std::vector<std::string>& ids);
void move_menu(MailApp& app, Ctx& ctx, const std::vector<std::string>& ids);

// The ids a row's context menu acts on: the whole selection when the row is part of one of two
// or more threads (in the set's order), else the row's thread alone.
std::vector<std::string> row_targets(const std::string& row, const std::set<std::string>& selected);
// Whether a list row has a context menu now: not in the drafts folder, not over search hits.
bool row_has_menu(const MailApp& app);
// The selection bar's "More" menu on the selection: opened by a click on the button's response,
// drawn while open.
void more_menu(MailApp& app, Ctx& ctx, const look::Response& button);

}  // namespace postiva::ui::dialogs
