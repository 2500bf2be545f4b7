// The dark column at the left of the mail window: the product head, the mail and calendar
// rows, the new-mail button, favourites, every mailbox with its folders, and the account area
// with the settings button. Rows only note what was asked; it is carried out once the tree
// is drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/model.h"
#include "look/widgets.h"
#include "plattform/gui/context.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/shell/views.h"

namespace postiva::ui::shell {

// [SECTION] The rules of the rows

// A folder's icon: the role's.
Icon role_icon(model::Role role);
// The count a row shows ("999+" from 1000 on); empty for none.
std::string count_text(std::uint64_t count);
// A mailbox row counts a draft folder's mail, every other folder's unread mail; a favourite
// counts unread mail whatever the folder.
std::uint64_t folder_count(const model::Folder& folder, bool favourite);
// A favourite's text: the folder's name, and with several mailboxes the address before its "@".
std::string favourite_text(Lang l, const model::Folder& folder, const model::Mailbox& mailbox, std::size_t mailboxes);
// A mailbox's header: its address, "(gemeinsam)" after a shared one.
std::string mailbox_label(Lang l, const model::Mailbox& mailbox);
// Whether the row of (mailbox, folder) shows as selected: the list's folder, while no search
// result is shown.
bool row_selected(const MailApp& app, std::string_view mailbox, std::string_view folder);
// What a drop of threads on a folder does; none where nothing may be dropped.
std::optional<model::Verb> drop_verb(const model::Folder& folder);
// The name and address the account area shows.
struct Person {
  std::string name, address;
  bool operator==(const Person&) const = default;
};
Person account_person(MailApp& app);

// One entry of a folder's menus.
struct MenuEntry {
  enum class Does : std::uint8_t { ToggleFavourite, MarkAllRead, Create, Empty, Rename, Delete };
  Does does = Does::ToggleFavourite;
  Icon icon = Icon::Pin;
  std::string text;
  bool danger = false;
  bool operator==(const MenuEntry&) const = default;
};
// The folder row's menu, in its order; dialogs only while `dialogs` says they can be asked.
std::vector<MenuEntry> folder_menu(Lang l, const model::Folder& folder, bool favourite, bool dialogs);

// What the rows asked for in one frame.
struct Asked {
  std::optional<Favorite> select;
  std::optional<Favorite> favourite;  // added, or removed when there
  std::optional<FolderRequest> dialog;
  std::optional<Favorite> mark_all_read;
  std::vector<std::string> dropped;  // threads dropped on `drop_on`
  std::optional<model::Folder> drop_on;
  std::optional<std::string> collapse;  // the mailbox whose header was clicked
};
// Carries out what was asked, in the order of a frame.
void apply(MailApp& app, const Views& views, Asked asked);

// [SECTION] Drawing

// The whole column in the current region (the side panel's).
void column(MailApp& app, const Views& views, plattform::gui::Context& ctx);
// The mail page's middle part: new-mail button, favourites, mailboxes; notes what was asked.
void folders(MailApp& app, const Views& views, Asked& asked);
// A navigation row, the full width and 32 high; `key` names it in the item registry.
look::Response nav_row(std::string_view key, Icon icon, std::string_view text, std::uint64_t count, bool selected);
// A section label, the full width and 26 high.
look::Response nav_label(std::string_view key, std::string_view text);

}  // namespace postiva::ui::shell
