// The lines of the thread menu and its sub-menus for this frame, made from the command table's
// records it would run for the menu's targets and the state: the move targets, the categories
// and the snooze times.
#include <algorithm>
#include <string>
#include <utility>

#include "dialogs_internal.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/ids.h"
#include "postiva/ui/list/times.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::dialogs {

namespace {

Item separator() { return Item{.kind = Item::Kind::separator}; }

// The record's line when the table would run it for the call now.
void add(std::vector<Item>& out, const commands::Call& call, const char* id) {
  const commands::Command* c = commands::table().find(id);
  if (c == nullptr || !commands::offered(call, id)) return;
  out.push_back(Item{.kind = Item::Kind::command,
                     .id = c->id,
                     .label = commands::label(*c, call.app.prefs.lang),
                     .icon = c->icon,
                     .danger = std::string_view(id) == ids::THREAD_PURGE || std::string_view(id) == ids::THREAD_DELETE});
}

// A sub-menu's line when the record it opens for is offered: the follow-up times' first, the
// family's own for the others.
void submenu(std::vector<Item>& out, const commands::Call& call, std::string_view name, const char* record, const char* de,
             const char* en) {
  if (!commands::offered(call, record)) return;
  out.push_back(
      Item{.kind = Item::Kind::submenu, .id = std::string(name), .label = std::string(text::t(call.app.prefs.lang, de, en))});
}

Icon role_icon(model::Role role) {
  switch (role) {
    case model::Role::Inbox: return Icon::Inbox;
    case model::Role::Archive: return Icon::Archive;
    case model::Role::Junk: return Icon::Junk;
    case model::Role::Trash: return Icon::Trash;
    default: return Icon::Move;
  }
}

}  // namespace

std::vector<const model::Thread*> target_rows(const MailApp& app, const std::vector<std::string>& ids) {
  std::vector<const model::Thread*> out;
  for (const model::Thread& t : app.threads)
    if (std::find(ids.begin(), ids.end(), t.id) != ids.end()) out.push_back(&t);
  return out;
}

std::vector<std::string> present_categories(const MailApp& app, const std::vector<std::string>& ids) {
  std::vector<std::string> out;
  for (const model::Thread* t : target_rows(app, ids)) out.insert(out.end(), t->categories.begin(), t->categories.end());
  return out;
}

void toggle_category(MailApp& app, const std::vector<std::string>& ids, std::string_view name) {
  const std::vector<std::string> present = present_categories(app, ids);
  const bool checked = std::find(present.begin(), present.end(), name) != present.end();
  // Each thread keeps its own other categories; one not in the list starts from none.
  for (const std::string& id : ids) {
    std::vector<std::string> names;
    const auto row = std::find_if(app.threads.begin(), app.threads.end(), [&id](const model::Thread& t) { return t.id == id; });
    if (row != app.threads.end()) names = row->categories;
    if (checked)
      std::erase(names, name);
    else if (std::find(names.begin(), names.end(), name) == names.end())
      names.emplace_back(name);
    app.act({id}, model::verb::Categories{std::move(names)});
  }
}

model::Verb move_verb(const model::Folder& folder) {
  switch (folder.role) {
    case model::Role::Archive: return model::verb::Archive{};
    case model::Role::Junk: return model::verb::Spam{};
    case model::Role::Trash: return model::verb::Delete{};
    default: return model::verb::Move{folder.key};
  }
}

std::vector<MoveTarget> move_targets(const MailApp& app, plattform::Lang lang) {
  std::vector<MoveTarget> out;
  if (!app.start) return out;
  for (const model::Mailbox& m : app.start->mailboxes) {
    if (m.id != app.mailbox) continue;
    for (const model::Folder& f : m.folders) {
      if (f.role == model::Role::Drafts || f.role == model::Role::Sent || f.role == model::Role::Flagged) continue;
      if (f.key == app.folder) continue;
      out.push_back({f.key, text::folder(lang, f), f.role});
    }
    break;
  }
  return out;
}

std::vector<Item> thread_items(MailApp& app, const Targets& targets) {
  const commands::Call call{app, targets};
  std::vector<Item> out;
  add(out, call, ids::THREAD_REPLY);
  add(out, call, ids::THREAD_REPLY_ALL);
  add(out, call, ids::THREAD_FORWARD);
  if (!out.empty()) out.push_back(separator());
  add(out, call, ids::THREAD_READ);
  add(out, call, ids::THREAD_UNREAD);
  add(out, call, ids::THREAD_UNFLAG);
  add(out, call, ids::THREAD_FLAG);
  add(out, call, ids::THREAD_UNPIN);
  add(out, call, ids::THREAD_PIN);
  submenu(out, call, FOLLOW_UP, ids::THREAD_FOLLOW_TODAY, "Nachverfolgen", "Follow up");
  submenu(out, call, SNOOZE, ids::THREAD_SNOOZE, "Zurückstellen", "Snooze");
  submenu(out, call, CATEGORY, ids::THREAD_CATEGORY, "Kategorie", "Category");
  submenu(out, call, MOVE, ids::THREAD_MOVE, "Verschieben", "Move");
  add(out, call, ids::THREAD_ARCHIVE);
  add(out, call, ids::THREAD_NOT_JUNK);
  add(out, call, ids::THREAD_JUNK);
  add(out, call, ids::THREAD_RULE);
  if (!targets.ids.empty()) out.push_back(separator());
  add(out, call, ids::THREAD_PURGE);
  add(out, call, ids::THREAD_DELETE);
  return out;
}

std::vector<Item> follow_up_items(MailApp& app, const Targets& targets) {
  const commands::Call call{app, targets};
  std::vector<Item> out;
  add(out, call, ids::THREAD_FOLLOW_TODAY);
  add(out, call, ids::THREAD_FOLLOW_TOMORROW);
  add(out, call, ids::THREAD_FOLLOW_WEEK);
  if (!out.empty()) out.push_back(separator());
  add(out, call, ids::THREAD_FOLLOW_DONE);
  return out;
}

std::vector<Item> snooze_items(MailApp& app, const Targets& targets) {
  const commands::Call call{app, targets};
  std::vector<Item> out;
  const std::vector<list::Choice> times = list::snooze_times(app);
  for (std::size_t i = 0; i < times.size(); ++i) {
    std::string id = std::string(ids::THREAD_SNOOZE) + std::to_string(i);
    if (commands::offered(call, id)) out.push_back(Item{.id = std::move(id), .label = times[i].label, .icon = Icon::Snooze});
  }
  return out;
}

std::vector<Item> category_items(MailApp& app, const Targets& targets) {
  const commands::Call call{app, targets};
  std::vector<Item> out;
  if (!commands::offered(call, ids::THREAD_CATEGORY)) return out;
  const std::vector<std::string> present = present_categories(app, targets.ids);
  if (app.start)
    for (const model::Category& c : app.start->categories)
      if (commands::offered(call, std::string(ids::THREAD_CATEGORY) + c.name))
        out.push_back(Item{.id = std::string(ids::THREAD_CATEGORY) + c.name,
                         .label = c.name,
                         .icon = Icon::Category,
                         .checked = std::find(present.begin(), present.end(), c.name) != present.end(),
                         .category = c.color});
  out.push_back(separator());
  add(out, call, ids::THREAD_CATEGORIES_CLEAR);
  add(out, call, ids::THREAD_MANAGE_CATEGORIES);
  return out;
}

std::vector<Item> move_items(MailApp& app, const Targets& targets) {
  const commands::Call call{app, targets};
  std::vector<Item> out;
  if (!commands::offered(call, ids::THREAD_MOVE)) return out;
  for (const MoveTarget& t : move_targets(app, app.prefs.lang))
    if (commands::offered(call, std::string(ids::THREAD_MOVE) + t.key))
      out.push_back(Item{.id = std::string(ids::THREAD_MOVE) + t.key, .label = t.name, .icon = role_icon(t.role)});
  out.push_back(separator());
  add(out, call, ids::THREAD_NEW_FOLDER);
  return out;
}

std::vector<Item> submenu_items(MailApp& app, const Targets& targets, std::string_view name) {
  if (name == FOLLOW_UP) return follow_up_items(app, targets);
  if (name == SNOOZE) return snooze_items(app, targets);
  if (name == CATEGORY) return category_items(app, targets);
  if (name == MOVE) return move_items(app, targets);
  return {};
}

}  // namespace postiva::ui::dialogs
