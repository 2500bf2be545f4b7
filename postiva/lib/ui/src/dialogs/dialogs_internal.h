// What the dialog module's files share: the target rows of a menu, the categories they carry,
// the verb a move target stands for; the command table's records use them too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/model.h"
#include "look/palette.h"
#include "postiva/ui/dialogs/dialog.h"
#include "postiva/ui/dialogs/dialogs.h"

namespace postiva::ui::dialogs {

// The list rows whose id is one of `ids`, in list order.
std::vector<const model::Thread*> target_rows(const MailApp& app, const std::vector<std::string>& ids);
// The categories of those rows, in list order, duplicates kept.
std::vector<std::string> present_categories(const MailApp& app, const std::vector<std::string>& ids);
// Sets or clears the category on each thread, one action per thread, keeping its others.
void toggle_category(MailApp& app, const std::vector<std::string>& ids, std::string_view name);
// Moving to a folder by its role: archive, junk and trash are their own verbs.
model::Verb move_verb(const model::Folder& folder);

// What Enter does in a dialog. Only the folder name destroys nothing and confirms; every
// confirmation (deleting for good, emptying or deleting a folder, deleting a calendar,
// discarding a draft, disconnecting a mailbox, opening a suspicious link) takes a click, and
// Enter there is Cancel, the default.
enum class Enter : std::uint8_t { confirms, cancels, nothing };
Enter on_enter(const Dialog& dialog);

// The row's context menu: opens on a secondary click on the row's response and draws while
// open. The message list calls it right after drawing each row.
void row_menu(MailApp& app, Ctx& ctx, const look::Response& row, const std::string& thread);

// Visiting a variant with one lambda per alternative.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace postiva::ui::dialogs
