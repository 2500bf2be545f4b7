// The thread commands as records of the kit's command table, one record each for the menus and
// the keys: what each one does to its targets, when it is offered (a record that is not enabled
// is left out of its menu and its key does nothing) and the keys that run it.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "dialogs_internal.h"
#include "engine/recur.h"
#include "plattform/chars.h"
#include "ui/compose/compose.h"
#include "ui/ids.h"
#include "ui/list/times.h"
#include "ui/mail_app.h"
#include "ui/settings/settings.h"
#include "ui/text.h"

namespace postiva::ui::dialogs {

namespace {

using appkit::Key;
using appkit::plain;
using appkit::shift;
namespace verb = model::verb;

constexpr model::Time DAY_MS = 86'400'000;

const Targets& targets(const MailApp& app) { return app.menu_targets; }
bool in_list(const MailApp& app) { return targets(app).surface == Surface::row; }
bool by_key(const MailApp& app) { return targets(app).surface == Surface::keys; }
// The keys' search mode: they act on the open thread, judged by its messages.
bool search_mode(const MailApp& app) { return app.hits.has_value() || app.searching; }

void act(MailApp& app, model::Verb v) { app.act(targets(app).ids, std::move(v)); }

// [SECTION] Conditions

bool any_unread(const MailApp& app) {
  if (by_key(app) && search_mode(app)) {
    if (!app.opened) return false;
    return std::any_of(app.opened->shown.begin(), app.opened->shown.end(),
                       [](const Shown& s) { return !s.message.read && !s.message.own; });
  }
  const auto rows = target_rows(app, targets(app).ids);
  return std::any_of(rows.begin(), rows.end(), [](const model::Thread* t) { return t->unread > 0; });
}
bool any_flagged(const MailApp& app) {
  if (by_key(app) && search_mode(app)) {
    if (!app.opened) return false;
    return std::any_of(app.opened->shown.begin(), app.opened->shown.end(),
                       [](const Shown& s) { return s.message.flagged; });
  }
  const auto rows = target_rows(app, targets(app).ids);
  return std::any_of(rows.begin(), rows.end(), [](const model::Thread* t) { return t->flagged; });
}
bool any_pinned(const MailApp& app) {
  const auto rows = target_rows(app, targets(app).ids);
  return std::any_of(rows.begin(), rows.end(), [](const model::Thread* t) { return t->pinned; });
}
bool has_targets(const MailApp& app) { return !targets(app).ids.empty(); }
// Read state and flag: the row menu and the keys; the selection bar has buttons of its own.
bool read_state_offered(const MailApp& app) { return has_targets(app) && targets(app).surface != Surface::bar; }
// The folder the targets are in: a search's open thread keeps the folder it was opened from.
const std::string& shown_folder(const MailApp& app) {
  if (by_key(app) && search_mode(app) && app.opened) return app.opened->folder;
  return app.folder;
}
bool in_junk(const MailApp& app) { return shown_folder(app) == junk_folder; }
bool in_trash(const MailApp& app) { return shown_folder(app) == trash_folder; }

bool mark_read_on(const MailApp& app) { return read_state_offered(app) && any_unread(app); }
bool mark_unread_on(const MailApp& app) { return read_state_offered(app) && !any_unread(app); }
bool unflag_on(const MailApp& app) { return read_state_offered(app) && any_flagged(app); }
bool flag_on(const MailApp& app) { return read_state_offered(app) && !any_flagged(app); }
bool unpin_on(const MailApp& app) { return has_targets(app) && !by_key(app) && any_pinned(app); }
bool pin_on(const MailApp& app) { return has_targets(app) && !by_key(app) && !any_pinned(app); }
bool list_menu_on(const MailApp& app) { return has_targets(app) && in_list(app); }
bool archive_on(const MailApp& app) { return has_targets(app) && (in_list(app) || by_key(app)); }
bool not_junk_on(const MailApp& app) { return has_targets(app) && !by_key(app) && in_junk(app); }
bool junk_on(const MailApp& app) { return has_targets(app) && !by_key(app) && !in_junk(app); }
// The menus offer deleting for good in the trash and the junk folder. The Delete key keeps
// moving junk to the trash, but in the trash, where deleting is for good, it asks first too.
bool purge_on(const MailApp& app) {
  if (!has_targets(app)) return false;
  return by_key(app) ? in_trash(app) : in_trash(app) || in_junk(app);
}
bool delete_on(const MailApp& app) {
  if (!has_targets(app)) return false;
  return by_key(app) ? !in_trash(app) : !in_trash(app) && !in_junk(app);
}
// Replies answer the open thread's last message: the keys whenever it has loaded, the row menu
// only on the row of that thread alone.
bool reply_on(const MailApp& app) {
  if (!has_targets(app) || !app.opened || app.opened->shown.empty()) return false;
  if (by_key(app)) return true;
  return in_list(app) && targets(app).ids.size() == 1 && targets(app).ids.front() == app.opened->thread &&
         target_rows(app, targets(app).ids).size() == 1;
}
void reply(MailApp& app, std::string_view id) {
  const model::ReferenceKind kind = id == ids::THREAD_REPLY_ALL ? model::ReferenceKind::ReplyAll
                                    : id == ids::THREAD_FORWARD ? model::ReferenceKind::Forward
                                                                : model::ReferenceKind::Reply;
  compose::reply_to_open(app, kind);
}

// The one target row with a sender other than the user, for a rule on that sender.
const model::Thread* rule_row(const MailApp& app) {
  if (by_key(app) || targets(app).ids.size() != 1) return nullptr;
  const auto rows = target_rows(app, targets(app).ids);
  if (rows.size() != 1 || !rows.front()->from || rows.front()->own) return nullptr;
  return rows.front();
}
bool rule_on(const MailApp& app) { return rule_row(app) != nullptr; }
void sender_rule(MailApp& app) {
  const model::Person sender = *rule_row(app)->from;
  settings::State s = settings::State::make(app);
  s.tab = settings::Tab::Rules;
  model::Rule rule;
  rule.name = plattform::trim(sender.name).empty() ? sender.address : sender.name;
  rule.conditions = {model::condition::From{sender.address}};
  rule.actions = {model::rule_action::Move{std::string(archive_folder)}};
  rule.enabled = true;
  s.add_rule(std::move(rule));
  app.settings = std::move(s);
}
void manage_categories(MailApp& app) {
  settings::State s = settings::State::make(app);
  s.tab = settings::Tab::Categories;
  app.settings = std::move(s);
}

bool any_category(const MailApp& app) { return list_menu_on(app) && !present_categories(app, targets(app).ids).empty(); }
bool has_mailbox(const MailApp& app) { return list_menu_on(app) && !app.mailbox.empty(); }

// [SECTION] Family members

std::string_view member(std::string_view id, std::string_view family) { return id.substr(family.size()); }

std::optional<std::size_t> snooze_index(std::string_view id) {
  const std::string_view n = member(id, ids::THREAD_SNOOZE);
  if (n.empty() || n.size() > 2 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return static_cast<std::size_t>(std::stoul(std::string(n)));
}

bool category_known(const MailApp& app, std::string_view name) {
  if (!app.start) return false;
  return std::any_of(app.start->categories.begin(), app.start->categories.end(),
                     [name](const model::Category& c) { return c.name == name; });
}

const model::Folder* move_folder(const MailApp& app, std::string_view key) {
  for (const MoveTarget& t : move_targets(app, app.prefs.lang))
    if (t.key == key) {
      for (const model::Mailbox& m : app.start->mailboxes)
        if (m.id == app.mailbox) return m.folder(key);
    }
  return nullptr;
}

// [SECTION] Runs

void follow_up(MailApp& app, std::optional<model::Time> due, bool done) {
  act(app, verb::FollowUp{model::FollowUp{due, done}});
}

constexpr std::array<Command, 25> ROWS{{
    {.id = ids::THREAD_REPLY, .label = "Reply", .icon = Icon::Reply, .keys = plain(Key::r),
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view id) { reply(a, id); },
     .enabled = reply_on},
    {.id = ids::THREAD_REPLY_ALL, .label = "Reply all", .icon = Icon::ReplyAll, .keys = shift(Key::r),
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view id) { reply(a, id); },
     .enabled = reply_on},
    {.id = ids::THREAD_FORWARD, .label = "Forward", .context = "mail", .icon = Icon::Forward,
     .keys = {plain(Key::f), shift(Key::f)},
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view id) { reply(a, id); },
     .enabled = reply_on},
    {.id = ids::THREAD_READ, .label = "Mark as read", .icon = Icon::Eye, .keys = {plain(Key::u), shift(Key::u)},
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::MarkRead{}); },
     .enabled = mark_read_on},
    {.id = ids::THREAD_UNREAD, .label = "Mark as unread", .icon = Icon::Eye, .keys = {plain(Key::u), shift(Key::u)},
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::MarkUnread{}); },
     .enabled = mark_unread_on},
    {.id = ids::THREAD_UNFLAG, .label = "Remove flag", .icon = Icon::Flag, .keys = {plain(Key::insert), shift(Key::insert)},
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::Unflag{}); },
     .enabled = unflag_on},
    {.id = ids::THREAD_FLAG, .label = "Flag", .icon = Icon::Flag, .keys = {plain(Key::insert), shift(Key::insert)},
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::Flag{}); },
     .enabled = flag_on},
    {.id = ids::THREAD_UNPIN, .label = "Unpin", .icon = Icon::Pin,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::Unpin{}); },
     .enabled = unpin_on},
    {.id = ids::THREAD_PIN, .label = "Pin to top", .icon = Icon::Pin,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::Pin{}); },
     .enabled = pin_on},
    {.id = ids::THREAD_FOLLOW_TODAY, .label = "Today", .icon = Icon::Flag,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { follow_up(a, recur::day_start(a.now), false); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_FOLLOW_TOMORROW, .label = "Tomorrow", .icon = Icon::Flag,
     .run = [](MailApp& a, plattform::gui::Context&,
               std::string_view) { follow_up(a, recur::day_start(a.now) + DAY_MS, false); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_FOLLOW_WEEK, .label = "In a week", .icon = Icon::Flag,
     .run = [](MailApp& a, plattform::gui::Context&,
               std::string_view) { follow_up(a, recur::day_start(a.now) + 7 * DAY_MS, false); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_FOLLOW_DONE, .label = "Mark as done", .icon = Icon::Check,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { follow_up(a, std::nullopt, true); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_SNOOZE, .label = "Snooze", .icon = Icon::Snooze,
     .run =
         [](MailApp& a, plattform::gui::Context&, std::string_view id) {
           const auto times = list::snooze_times(a);
           const auto at = snooze_index(id);
           if (at && *at < times.size()) act(a, verb::Snooze{times[*at].at});
         },
     .enabled = list_menu_on},
    {.id = ids::THREAD_CATEGORY, .label = "Category", .icon = Icon::Category,
     .run = [](MailApp& a, plattform::gui::Context&,
               std::string_view id) { toggle_category(a, a.menu_targets.ids, member(id, ids::THREAD_CATEGORY)); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_MANAGE_CATEGORIES, .label = "Manage categories …", .icon = Icon::Settings,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { manage_categories(a); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_CATEGORIES_CLEAR, .label = "Remove all", .icon = Icon::Close,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::Categories{}); },
     .enabled = any_category},
    {.id = ids::THREAD_MOVE, .label = "Move", .icon = Icon::Move,
     .run =
         [](MailApp& a, plattform::gui::Context&, std::string_view id) {
           const model::Folder* f = move_folder(a, member(id, ids::THREAD_MOVE));
           if (f != nullptr) act(a, move_verb(*f));
         },
     .enabled = list_menu_on},
    {.id = ids::THREAD_NEW_FOLDER, .label = "New folder …", .icon = Icon::NewFolder,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { ask_folder_name(a, a.mailbox); },
     .enabled = has_mailbox},
    {.id = ids::THREAD_ARCHIVE, .label = "Archive", .context = "verb", .icon = Icon::Archive,
     .keys = {plain(Key::e), shift(Key::e)},
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::Archive{}); },
     .enabled = archive_on},
    {.id = ids::THREAD_NOT_JUNK, .label = "Not junk", .icon = Icon::Inbox,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::NotSpam{}); },
     .enabled = not_junk_on},
    {.id = ids::THREAD_JUNK, .label = "Mark as junk", .icon = Icon::Junk,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::Spam{}); },
     .enabled = junk_on},
    {.id = ids::THREAD_RULE, .label = "Rule for this sender …", .icon = Icon::Rules,
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { sender_rule(a); },
     .enabled = rule_on},
    {.id = ids::THREAD_PURGE, .label = "Delete for good", .icon = Icon::Trash,
     .keys = {plain(Key::delete_), shift(Key::delete_), plain(Key::backspace), shift(Key::backspace)},
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { confirm_purge(a, a.menu_targets.ids); },
     .enabled = purge_on},
    {.id = ids::THREAD_DELETE, .label = "Delete", .icon = Icon::Trash,
     .keys = {plain(Key::delete_), shift(Key::delete_), plain(Key::backspace), shift(Key::backspace)},
     .run = [](MailApp& a, plattform::gui::Context&, std::string_view) { act(a, verb::Delete{}); },
     .enabled = delete_on},
}};

constexpr std::array<std::string_view, 3> FAMILIES{ids::THREAD_SNOOZE, ids::THREAD_CATEGORY, ids::THREAD_MOVE};

}  // namespace

bool snooze_member_ok(const MailApp& app, std::string_view id) {
  const auto at = snooze_index(id);
  return at && *at < list::snooze_times(app).size();
}
bool category_member_ok(const MailApp& app, std::string_view id) {
  return category_known(app, member(id, ids::THREAD_CATEGORY));
}
bool move_member_ok(const MailApp& app, std::string_view id) {
  return move_folder(app, member(id, ids::THREAD_MOVE)) != nullptr;
}

const Table& table() {
  static const Table t(ROWS, FAMILIES);
  return t;
}

std::string label(const Command& command, plattform::Lang lang) {
  return std::string(text::catalogue().text(command.label, command.context, lang));
}

appkit::Ran run(MailApp& app, plattform::gui::Context& ctx, const Targets& targets, std::string_view id) {
  app.menu_targets = targets;
  // A family member names a choice that must still be there (a category, a folder, a time).
  if (id.starts_with(ids::THREAD_SNOOZE) && id != ids::THREAD_SNOOZE && !snooze_member_ok(app, id))
    return appkit::Ran::refused;
  if (id.starts_with(ids::THREAD_CATEGORY) && id != ids::THREAD_CATEGORY && !category_member_ok(app, id))
    return appkit::Ran::refused;
  if (id.starts_with(ids::THREAD_MOVE) && id != ids::THREAD_MOVE && !move_member_ok(app, id))
    return appkit::Ran::refused;
  return table().run(app, ctx, id);
}

bool key(MailApp& app, plattform::gui::Context& ctx, const plattform::gui::Event& event,
         std::vector<std::string> targets) {
  app.menu_targets = Targets{std::move(targets), Surface::keys};
  for (const Command& c : table().rows())
    for (const appkit::Chord& k : c.keys)
      if (appkit::matches(k, event) && table().status(app, c.id).enabled)
        return table().run(app, ctx, c.id) == appkit::Ran::done;
  return false;
}

namespace {

bool share_a_chord(const Command& a, const Command& b) {
  for (const appkit::Chord& x : a.keys)
    for (const appkit::Chord& y : b.keys)
      if (x.same_keys(y)) return true;
  return false;
}

}  // namespace

std::optional<std::string> run_chord(MailApp& app, plattform::gui::Context& ctx, std::string_view id,
                                     std::vector<std::string> targets) {
  const Command* pressed = table().find(id);
  if (pressed == nullptr || pressed->keys.empty()) return std::nullopt;
  app.menu_targets = Targets{std::move(targets), Surface::keys};
  for (const Command& c : table().rows())
    if (share_a_chord(c, *pressed) && table().status(app, c.id).enabled)
      return table().run(app, ctx, c.id) == appkit::Ran::done ? std::optional<std::string>(c.id) : std::nullopt;
  return std::nullopt;
}

std::vector<std::string> chord_ids(const plattform::gui::Event& event, bool all) {
  std::vector<std::string> out;
  for (const Command& c : table().rows())
    for (const appkit::Chord& k : c.keys)
      if ((all || k.global) && appkit::matches(k, event)) {
        out.emplace_back(c.id);
        break;
      }
  return out;
}

}  // namespace postiva::ui::dialogs
