// The records of the mail window's one command table: what each command does to the targets
// of its call, when it is enabled (a thread menu leaves a record out exactly then, a key does
// nothing, the dispatcher refuses it) and the keys that run it.
#include "postiva/ui/commands/commands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "dialogs/dialogs_internal.h"
#include "postiva/engine/recur.h"
#include "plattform/catalogue.h"
#include "plattform/chars.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/ids.h"
#include "postiva/ui/list/times.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/settings/settings.h"
#include "postiva/ui/shell/keys.h"
#include "postiva/ui/shell/views.h"
#include "postiva/ui/text.h"

namespace postiva::ui::commands {

namespace {

using appkit::ctrl;
using appkit::global;
using appkit::Key;
using appkit::plain;
using appkit::shift;
namespace verb = model::verb;

constexpr model::Time DAY_MS = 86'400'000;

const std::vector<std::string>& ids_of(const Call& c) { return c.targets.ids; }
bool has_targets(const Call& c) { return !ids_of(c).empty(); }
bool in_list(const Call& c) { return c.targets.surface == Surface::row; }
bool by_key(const Call& c) { return c.targets.surface == Surface::keys; }
// The keys' search mode: they act on the open thread, judged by its messages.
bool search_mode(const Call& c) { return c.app.hits.has_value() || c.app.searching; }

void act(Call& c, model::Verb v) { c.app.act(ids_of(c), std::move(v)); }

// [SECTION] The window's keys

bool on_mail(const Call& c) { return c.app.prefs.page == Page::Mail; }

void page_mail(Call& c, plattform::gui::Context&, std::string_view) { c.app.prefs.page = Page::Mail; }

void page_calendar(Call& c, plattform::gui::Context&, std::string_view) {
  c.app.prefs.page = Page::Calendar;
  if (c.views != nullptr && c.views->calendar_reload) c.views->calendar_reload(c.app);
}

bool can_new(const Call& c) {
  if (c.views == nullptr) return false;
  if (shell::is_open(c.views->dialog_open, c.app) || shell::is_open(c.views->settings_open, c.app)) return false;
  return on_mail(c) ? static_cast<bool>(c.views->new_mail) : static_cast<bool>(c.views->new_event);
}
void new_item(Call& c, plattform::gui::Context&, std::string_view) {
  if (on_mail(c)) c.views->new_mail(c.app);
  else c.views->new_event(c.app);
}

void focus_search(Call& c, plattform::gui::Context&, std::string_view) { c.app.focus_search = true; }

bool can_step(const Call& c) { return !search_mode(c) && !c.app.threads.empty(); }
void step(Call& c, plattform::gui::Context&, std::string_view id) {
  MailApp& a = c.app;
  const bool down = id == ids::LIST_NEXT || id == ids::LIST_EXTEND_NEXT;
  const bool extend = id == ids::LIST_EXTEND_NEXT || id == ids::LIST_EXTEND_PREVIOUS;
  std::optional<std::size_t> focused;
  if (a.focus)
    for (std::size_t i = 0; i < a.threads.size(); ++i)
      if (a.threads[i].id == *a.focus) focused = i;
  const std::optional<std::size_t> next = shell::step_index(focused, a.threads.size(), down);
  if (!next) return;
  const std::string thread = a.threads[*next].id;
  if (!extend) a.selected.clear();
  a.selected.insert(thread);
  a.focus = thread;
  a.open_thread(a.mailbox, thread, a.folder);
}

void close_thread(Call& c, plattform::gui::Context&, std::string_view) {
  c.app.opened.reset();
  c.app.selected.clear();
}

// [SECTION] Conditions of the thread commands

bool any_unread(const Call& c) {
  if (by_key(c) && search_mode(c)) {
    if (!c.app.opened) return false;
    return std::any_of(c.app.opened->shown.begin(), c.app.opened->shown.end(),
                       [](const Shown& s) { return !s.message.read && !s.message.own; });
  }
  const auto rows = dialogs::target_rows(c.app, ids_of(c));
  return std::any_of(rows.begin(), rows.end(), [](const model::Thread* t) { return t->unread > 0; });
}
bool any_flagged(const Call& c) {
  if (by_key(c) && search_mode(c)) {
    if (!c.app.opened) return false;
    return std::any_of(c.app.opened->shown.begin(), c.app.opened->shown.end(),
                       [](const Shown& s) { return s.message.flagged; });
  }
  const auto rows = dialogs::target_rows(c.app, ids_of(c));
  return std::any_of(rows.begin(), rows.end(), [](const model::Thread* t) { return t->flagged; });
}
bool any_pinned(const Call& c) {
  const auto rows = dialogs::target_rows(c.app, ids_of(c));
  return std::any_of(rows.begin(), rows.end(), [](const model::Thread* t) { return t->pinned; });
}
// Read state and flag: the row menu and the keys; the selection bar has buttons of its own.
bool read_state_offered(const Call& c) { return has_targets(c) && c.targets.surface != Surface::bar; }
// The folder the targets are in: a search's open thread keeps the folder it was opened from.
const std::string& shown_folder(const Call& c) {
  if (by_key(c) && search_mode(c) && c.app.opened) return c.app.opened->folder;
  return c.app.folder;
}
bool in_junk(const Call& c) { return shown_folder(c) == junk_folder; }
bool in_trash(const Call& c) { return shown_folder(c) == trash_folder; }

bool mark_read_on(const Call& c) { return read_state_offered(c) && any_unread(c); }
bool mark_unread_on(const Call& c) { return read_state_offered(c) && !any_unread(c); }
bool unflag_on(const Call& c) { return read_state_offered(c) && any_flagged(c); }
bool flag_on(const Call& c) { return read_state_offered(c) && !any_flagged(c); }
bool unpin_on(const Call& c) { return has_targets(c) && !by_key(c) && any_pinned(c); }
bool pin_on(const Call& c) { return has_targets(c) && !by_key(c) && !any_pinned(c); }
bool list_menu_on(const Call& c) { return has_targets(c) && in_list(c); }
bool archive_on(const Call& c) { return has_targets(c) && (in_list(c) || by_key(c)); }
bool not_junk_on(const Call& c) { return has_targets(c) && !by_key(c) && in_junk(c); }
bool junk_on(const Call& c) { return has_targets(c) && !by_key(c) && !in_junk(c); }
// The menus offer deleting for good in the trash and the junk folder. The Delete key keeps
// moving junk to the trash, but in the trash, where deleting is for good, it asks first too.
bool purge_on(const Call& c) {
  if (!has_targets(c)) return false;
  return by_key(c) ? in_trash(c) : in_trash(c) || in_junk(c);
}
bool delete_on(const Call& c) {
  if (!has_targets(c)) return false;
  return by_key(c) ? !in_trash(c) : !in_trash(c) && !in_junk(c);
}
// Replies answer the open thread's last message: the keys whenever it has loaded, the row menu
// only on the row of that thread alone.
bool reply_on(const Call& c) {
  const MailApp& a = c.app;
  if (!has_targets(c) || !a.opened || a.opened->shown.empty()) return false;
  if (by_key(c)) return true;
  return in_list(c) && ids_of(c).size() == 1 && ids_of(c).front() == a.opened->thread &&
         dialogs::target_rows(a, ids_of(c)).size() == 1;
}
void reply(Call& c, plattform::gui::Context&, std::string_view id) {
  const model::ReferenceKind kind = id == ids::THREAD_REPLY_ALL ? model::ReferenceKind::ReplyAll
                                    : id == ids::THREAD_FORWARD ? model::ReferenceKind::Forward
                                                                : model::ReferenceKind::Reply;
  compose::reply_to_open(c.app, kind);
}

// The one target row with a sender other than the user, for a rule on that sender.
const model::Thread* rule_row(const Call& c) {
  if (by_key(c) || ids_of(c).size() != 1) return nullptr;
  const auto rows = dialogs::target_rows(c.app, ids_of(c));
  if (rows.size() != 1 || !rows.front()->from || rows.front()->own) return nullptr;
  return rows.front();
}
bool rule_on(const Call& c) { return rule_row(c) != nullptr; }
void sender_rule(Call& c, plattform::gui::Context&, std::string_view) {
  const model::Person sender = *rule_row(c)->from;
  settings::State s = settings::State::make(c.app);
  s.tab = settings::Tab::Rules;
  model::Rule rule;
  rule.name = plattform::trim(sender.name).empty() ? sender.address : sender.name;
  rule.conditions = {model::condition::From{sender.address}};
  rule.actions = {model::rule_action::Move{std::string(archive_folder)}};
  rule.enabled = true;
  s.add_rule(std::move(rule));
  c.app.settings = std::move(s);
}
void manage_categories(Call& c, plattform::gui::Context&, std::string_view) {
  settings::State s = settings::State::make(c.app);
  s.tab = settings::Tab::Categories;
  c.app.settings = std::move(s);
}

bool any_category(const Call& c) {
  return list_menu_on(c) && !dialogs::present_categories(c.app, ids_of(c)).empty();
}
bool has_mailbox(const Call& c) { return list_menu_on(c) && !c.app.mailbox.empty(); }

// [SECTION] Family members: the choice must still be there (a time, a category, a folder)

std::string_view member(std::string_view id, std::string_view family) { return id.substr(family.size()); }

std::optional<std::size_t> snooze_index(std::string_view id) {
  const std::string_view n = member(id, ids::THREAD_SNOOZE);
  if (n.empty() || n.size() > 2 || !std::all_of(n.begin(), n.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  return static_cast<std::size_t>(std::stoul(std::string(n)));
}
bool snooze_there(const Call& c, std::string_view id) {
  const auto at = snooze_index(id);
  return at && *at < list::snooze_times(c.app).size();
}

bool category_there(const Call& c, std::string_view id) {
  const std::string_view name = member(id, ids::THREAD_CATEGORY);
  if (!c.app.start) return false;
  return std::any_of(c.app.start->categories.begin(), c.app.start->categories.end(),
                     [name](const model::Category& cat) { return cat.name == name; });
}

const model::Folder* move_folder(const MailApp& app, std::string_view key) {
  for (const dialogs::MoveTarget& t : dialogs::move_targets(app, app.prefs.lang))
    if (t.key == key) {
      for (const model::Mailbox& m : app.start->mailboxes)
        if (m.id == app.mailbox) return m.folder(key);
    }
  return nullptr;
}
bool move_there(const Call& c, std::string_view id) {
  return move_folder(c.app, member(id, ids::THREAD_MOVE)) != nullptr;
}

// [SECTION] Runs of the thread commands

void follow_up(Call& c, std::optional<model::Time> due, bool done) {
  act(c, verb::FollowUp{model::FollowUp{due, done}});
}

template <class V>
void acts(Call& c, plattform::gui::Context&, std::string_view) {
  act(c, V{});
}

// A family's own id names its sub-menu and acts on nothing; a member reaches its run only
// when its choice is there (the record's member check).
void snooze(Call& c, plattform::gui::Context&, std::string_view id) {
  if (id == ids::THREAD_SNOOZE) return;
  act(c, verb::Snooze{list::snooze_times(c.app)[*snooze_index(id)].at});
}
void category(Call& c, plattform::gui::Context&, std::string_view id) {
  if (id == ids::THREAD_CATEGORY) return;
  dialogs::toggle_category(c.app, ids_of(c), member(id, ids::THREAD_CATEGORY));
}
void move(Call& c, plattform::gui::Context&, std::string_view id) {
  if (id == ids::THREAD_MOVE) return;
  act(c, dialogs::move_verb(*move_folder(c.app, member(id, ids::THREAD_MOVE))));
}

constexpr Command ROWS[] = {
    {.id = ids::PAGE_MAIL, .keys = global(ctrl(Key::num1)), .run = page_mail},
    {.id = ids::PAGE_CALENDAR, .keys = global(ctrl(Key::num2)), .run = page_calendar},
    {.id = ids::NEW_ITEM, .keys = global(ctrl(Key::n)), .run = new_item, .enabled = can_new},
    {.id = ids::SEARCH_FOCUS, .keys = global(ctrl(Key::f)), .run = focus_search, .enabled = on_mail},
    {.id = ids::SEARCH_SLASH, .keys = {plain(Key::slash), shift(Key::slash)}, .run = focus_search},
    {.id = ids::LIST_NEXT, .keys = plain(Key::down), .run = step, .enabled = can_step},
    {.id = ids::LIST_EXTEND_NEXT, .keys = shift(Key::down), .run = step, .enabled = can_step},
    {.id = ids::LIST_PREVIOUS, .keys = plain(Key::up), .run = step, .enabled = can_step},
    {.id = ids::LIST_EXTEND_PREVIOUS, .keys = shift(Key::up), .run = step, .enabled = can_step},
    {.id = ids::THREAD_CLOSE, .keys = {plain(Key::escape), shift(Key::escape)}, .run = close_thread,
     .enabled = has_targets},
    {.id = ids::THREAD_REPLY, .label = "Reply", .icon = Icon::Reply, .keys = plain(Key::r), .run = reply,
     .enabled = reply_on},
    {.id = ids::THREAD_REPLY_ALL, .label = "Reply all", .icon = Icon::ReplyAll, .keys = shift(Key::r), .run = reply,
     .enabled = reply_on},
    {.id = ids::THREAD_FORWARD, .label = "Forward", .context = "mail", .icon = Icon::Forward,
     .keys = {plain(Key::f), shift(Key::f)}, .run = reply, .enabled = reply_on},
    {.id = ids::THREAD_READ, .label = "Mark as read", .icon = Icon::Eye, .keys = {plain(Key::u), shift(Key::u)},
     .run = acts<verb::MarkRead>, .enabled = mark_read_on},
    {.id = ids::THREAD_UNREAD, .label = "Mark as unread", .icon = Icon::Eye, .keys = {plain(Key::u), shift(Key::u)},
     .run = acts<verb::MarkUnread>, .enabled = mark_unread_on},
    {.id = ids::THREAD_FLAG, .label = "Flag", .icon = Icon::Flag, .keys = {plain(Key::insert), shift(Key::insert)},
     .run = acts<verb::Flag>, .enabled = flag_on},
    {.id = ids::THREAD_UNFLAG, .label = "Remove flag", .icon = Icon::Flag,
     .keys = {plain(Key::insert), shift(Key::insert)}, .run = acts<verb::Unflag>, .enabled = unflag_on},
    {.id = ids::THREAD_UNPIN, .label = "Unpin", .icon = Icon::Pin, .run = acts<verb::Unpin>,
     .enabled = unpin_on},
    {.id = ids::THREAD_PIN, .label = "Pin to top", .icon = Icon::Pin, .run = acts<verb::Pin>,
     .enabled = pin_on},
    {.id = ids::THREAD_FOLLOW_TODAY, .label = "Today", .icon = Icon::Flag,
     .run = [](Call& c, plattform::gui::Context&,
               std::string_view) { follow_up(c, recur::day_start(c.app.now), false); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_FOLLOW_TOMORROW, .label = "Tomorrow", .icon = Icon::Flag,
     .run = [](Call& c, plattform::gui::Context&,
               std::string_view) { follow_up(c, recur::day_start(c.app.now) + DAY_MS, false); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_FOLLOW_WEEK, .label = "In a week", .icon = Icon::Flag,
     .run = [](Call& c, plattform::gui::Context&,
               std::string_view) { follow_up(c, recur::day_start(c.app.now) + 7 * DAY_MS, false); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_FOLLOW_DONE, .label = "Mark as done", .icon = Icon::Check,
     .run = [](Call& c, plattform::gui::Context&, std::string_view) { follow_up(c, std::nullopt, true); },
     .enabled = list_menu_on},
    {.id = ids::THREAD_SNOOZE, .label = "Snooze", .icon = Icon::Snooze, .run = snooze, .enabled = list_menu_on,
     .member = snooze_there},
    {.id = ids::THREAD_CATEGORY, .label = "Category", .icon = Icon::Category, .run = category, .enabled = list_menu_on,
     .member = category_there},
    {.id = ids::THREAD_MANAGE_CATEGORIES, .label = "Manage categories …", .icon = Icon::Settings,
     .run = manage_categories, .enabled = list_menu_on},
    {.id = ids::THREAD_CATEGORIES_CLEAR, .label = "Remove all", .icon = Icon::Close,
     .run = acts<verb::Categories>, .enabled = any_category},
    {.id = ids::THREAD_MOVE, .label = "Move", .icon = Icon::Move, .run = move, .enabled = list_menu_on,
     .member = move_there},
    {.id = ids::THREAD_NEW_FOLDER, .label = "New folder …", .icon = Icon::NewFolder,
     .run = [](Call& c, plattform::gui::Context&, std::string_view) { dialogs::ask_folder_name(c.app, c.app.mailbox); },
     .enabled = has_mailbox},
    {.id = ids::THREAD_ARCHIVE, .label = "Archive", .context = "verb", .icon = Icon::Archive,
     .keys = {plain(Key::e), shift(Key::e)}, .run = acts<verb::Archive>, .enabled = archive_on},
    {.id = ids::THREAD_NOT_JUNK, .label = "Not junk", .icon = Icon::Inbox, .run = acts<verb::NotSpam>,
     .enabled = not_junk_on},
    {.id = ids::THREAD_JUNK, .label = "Mark as junk", .icon = Icon::Junk, .run = acts<verb::Spam>,
     .enabled = junk_on},
    {.id = ids::THREAD_RULE, .label = "Rule for this sender …", .icon = Icon::Rules, .run = sender_rule,
     .enabled = rule_on},
    {.id = ids::THREAD_DELETE, .label = "Delete", .icon = Icon::Trash,
     .keys = {plain(Key::delete_), shift(Key::delete_), plain(Key::backspace), shift(Key::backspace)},
     .run = acts<verb::Delete>, .enabled = delete_on},
    {.id = ids::THREAD_PURGE, .label = "Delete for good", .icon = Icon::Trash,
     .keys = {plain(Key::delete_), shift(Key::delete_), plain(Key::backspace), shift(Key::backspace)},
     .run = [](Call& c, plattform::gui::Context&, std::string_view) { dialogs::confirm_purge(c.app, ids_of(c)); },
     .enabled = purge_on},
};

constexpr std::array<std::string_view, 3> FAMILIES{ids::THREAD_SNOOZE, ids::THREAD_CATEGORY, ids::THREAD_MOVE};

}  // namespace

const Table& table() {
  static const Table t(ROWS, FAMILIES);
  return t;
}

bool offered(const Call& call, std::string_view id) {
  return table().dispatch(id) != nullptr && table().status(call, id).enabled;
}

appkit::Ran run(Call& call, plattform::gui::Context& ctx, std::string_view id) {
  const appkit::Ran ran = table().run(call, ctx, id);
  // Said where the user looks, in the interface language.
  if (ran == appkit::Ran::unknown) {
    static const plattform::Catalogue kit{appkit::command_texts()};
    call.app.alert(kit.words(appkit::unknown_command(id), call.app.prefs.lang));
  }
  return ran;
}

const Command* by_key(const Call& call, const plattform::gui::Event& event, bool all) {
  return table().by_key(call, event, all).command;
}

std::string label(const Command& command, plattform::Lang lang) {
  return std::string(text::catalogue().text(command.label, command.context, lang));
}

}  // namespace postiva::ui::commands
