// The shortcuts of the mail window as command records, and the frame's pass over them in
// the window's order: the Ctrl keys first (they work while typing), then the single keys,
// which only act while nothing takes the typing and no editor is open.
#include "ui/shell/keys.h"

#include <algorithm>
#include <array>

#include <imgui/imgui.h>

#include "plattform/gui/context.h"
#include "plattform/gui/items.h"
#include "ui/ids.h"

namespace postiva::ui::shell {

namespace {

using appkit::ctrl;
using appkit::global;
using appkit::plain;
using appkit::shift;
using plattform::gui::Key;

bool on_mail(const Keyboard& k) { return k.app.prefs.page == Page::Mail; }

// The thread of `threads` with this id, if listed.
const model::Thread* listed(const MailApp& app, const std::string& id) {
  for (const model::Thread& t : app.threads)
    if (t.id == id) return &t;
  return nullptr;
}

std::string shown_folder(const Keyboard& k) {
  if (!k.list_mode() && k.app.opened) return k.app.opened->folder;
  return k.app.folder;
}

// [SECTION] What the records do

void page_mail(Keyboard& k, plattform::gui::Context&, std::string_view) { k.app.prefs.page = Page::Mail; }

void page_calendar(Keyboard& k, plattform::gui::Context&, std::string_view) {
  k.app.prefs.page = Page::Calendar;
  if (k.views.calendar_reload) k.views.calendar_reload(k.app);
}

bool can_new(const Keyboard& k) {
  if (is_open(k.views.dialog_open, k.app) || is_open(k.views.settings_open, k.app)) return false;
  return on_mail(k) ? static_cast<bool>(k.views.new_mail) : static_cast<bool>(k.views.new_event);
}
void new_item(Keyboard& k, plattform::gui::Context&, std::string_view) {
  if (on_mail(k)) k.views.new_mail(k.app);
  else k.views.new_event(k.app);
}

void focus_search(Keyboard& k, plattform::gui::Context&, std::string_view) { k.app.focus_search = true; }

bool can_step(const Keyboard& k) { return k.list_mode() && !k.app.threads.empty(); }
void step(Keyboard& k, plattform::gui::Context&, std::string_view id) {
  MailApp& a = k.app;
  const bool down = id == ids::LIST_NEXT || id == ids::LIST_EXTEND_NEXT;
  const bool extend = id == ids::LIST_EXTEND_NEXT || id == ids::LIST_EXTEND_PREVIOUS;
  std::optional<std::size_t> focused;
  if (a.focus)
    for (std::size_t i = 0; i < a.threads.size(); ++i)
      if (a.threads[i].id == *a.focus) focused = i;
  const std::optional<std::size_t> next = step_index(focused, a.threads.size(), down);
  if (!next) return;
  const std::string thread = a.threads[*next].id;
  if (!extend) a.selected.clear();
  a.selected.insert(thread);
  a.focus = thread;
  a.open_thread(a.mailbox, thread, a.folder);
}

bool has_targets(const Keyboard& k) { return !k.targets().empty(); }

bool can_delete(const Keyboard& k) {
  return has_targets(k) && (!deletes_for_good(shown_folder(k)) || static_cast<bool>(k.views.confirm_purge));
}
void delete_threads(Keyboard& k, plattform::gui::Context&, std::string_view) {
  // In the trash a deletion is for good: only through the confirmation that names it.
  if (deletes_for_good(shown_folder(k))) k.views.confirm_purge(k.app, k.targets());
  else k.app.act(k.targets(), model::verb::Delete{});
}

void archive(Keyboard& k, plattform::gui::Context&, std::string_view) { k.app.act(k.targets(), model::verb::Archive{}); }
void read(Keyboard& k, plattform::gui::Context&, std::string_view) { k.app.act(k.targets(), read_verb(k)); }
void flag(Keyboard& k, plattform::gui::Context&, std::string_view) { k.app.act(k.targets(), flag_verb(k)); }

bool can_reply(const Keyboard& k) { return has_targets(k) && k.app.opened && static_cast<bool>(k.views.reply); }
void reply(Keyboard& k, plattform::gui::Context&, std::string_view id) {
  const model::ReferenceKind kind = id == ids::THREAD_REPLY_ALL ? model::ReferenceKind::ReplyAll
                                    : id == ids::THREAD_FORWARD ? model::ReferenceKind::Forward
                                                                : model::ReferenceKind::Reply;
  k.views.reply(k.app, kind);
}

void close_thread(Keyboard& k, plattform::gui::Context&, std::string_view) {
  k.app.opened.reset();
  k.app.selected.clear();
}

constexpr std::array<Command, 17> ROWS{{
    {.id = ids::PAGE_MAIL, .keys = global(ctrl(Key::num1)), .run = page_mail},
    {.id = ids::PAGE_CALENDAR, .keys = global(ctrl(Key::num2)), .run = page_calendar},
    {.id = ids::NEW_ITEM, .keys = global(ctrl(Key::n)), .run = new_item, .enabled = can_new},
    {.id = ids::SEARCH_FOCUS, .keys = global(ctrl(Key::f)), .run = focus_search, .enabled = on_mail},
    {.id = ids::SEARCH_SLASH, .keys = {plain(Key::slash), shift(Key::slash)}, .run = focus_search},
    {.id = ids::LIST_NEXT, .keys = plain(Key::down), .run = step, .enabled = can_step},
    {.id = ids::LIST_EXTEND_NEXT, .keys = shift(Key::down), .run = step, .enabled = can_step},
    {.id = ids::LIST_PREVIOUS, .keys = plain(Key::up), .run = step, .enabled = can_step},
    {.id = ids::LIST_EXTEND_PREVIOUS, .keys = shift(Key::up), .run = step, .enabled = can_step},
    {.id = ids::THREAD_DELETE,
     .keys = {plain(Key::delete_), shift(Key::delete_), plain(Key::backspace), shift(Key::backspace)},
     .run = delete_threads,
     .enabled = can_delete},
    {.id = ids::THREAD_ARCHIVE, .keys = {plain(Key::e), shift(Key::e)}, .run = archive, .enabled = has_targets},
    {.id = ids::THREAD_READ, .keys = {plain(Key::u), shift(Key::u)}, .run = read, .enabled = has_targets},
    {.id = ids::THREAD_FLAG, .keys = {plain(Key::insert), shift(Key::insert)}, .run = flag, .enabled = has_targets},
    {.id = ids::THREAD_REPLY, .keys = plain(Key::r), .run = reply, .enabled = can_reply},
    {.id = ids::THREAD_REPLY_ALL, .keys = shift(Key::r), .run = reply, .enabled = can_reply},
    {.id = ids::THREAD_FORWARD, .keys = {plain(Key::f), shift(Key::f)}, .run = reply, .enabled = can_reply},
    {.id = ids::THREAD_CLOSE, .keys = {plain(Key::escape), shift(Key::escape)}, .run = close_thread, .enabled = has_targets},
}};

// The groups of the frame's order.
constexpr std::array<const char*, 3> ANYWHERE{ids::PAGE_MAIL, ids::PAGE_CALENDAR, ids::NEW_ITEM};
constexpr std::array<const char*, 4> STEPS{ids::LIST_NEXT, ids::LIST_EXTEND_NEXT, ids::LIST_PREVIOUS,
                                           ids::LIST_EXTEND_PREVIOUS};
constexpr std::array<const char*, 8> ACTIONS{ids::THREAD_DELETE, ids::THREAD_ARCHIVE,   ids::THREAD_READ,
                                             ids::THREAD_FLAG,   ids::THREAD_REPLY,     ids::THREAD_REPLY_ALL,
                                             ids::THREAD_FORWARD, ids::THREAD_CLOSE};

}  // namespace

bool Keyboard::blocked() const {
  return field || is_open(views.dialog_open, app) || is_open(views.settings_open, app) ||
         is_open(views.event_editor_open, app);
}

bool Keyboard::list_mode() const { return !app.hits && !app.searching; }

std::vector<std::string> Keyboard::targets() const {
  return key_threads(!list_mode(), app.selected, app.opened ? std::optional<std::string>(app.opened->thread) : std::nullopt);
}

bool deletes_for_good(std::string_view folder) { return folder == trash_folder; }

std::optional<std::size_t> step_index(std::optional<std::size_t> focused, std::size_t n, bool down) {
  if (n == 0) return std::nullopt;
  if (!focused || *focused >= n) return 0;
  return down ? std::min(*focused + 1, n - 1) : (*focused == 0 ? 0 : *focused - 1);
}

model::Verb read_verb(const Keyboard& k) {
  bool unread = false;
  if (k.list_mode()) {
    for (const std::string& id : k.targets())
      if (const model::Thread* t = listed(k.app, id); t && t->unread > 0) unread = true;
  } else if (k.app.opened) {
    for (const Shown& s : k.app.opened->shown)
      if (!s.message.read && !s.message.own) unread = true;
  }
  return unread ? model::Verb{model::verb::MarkRead{}} : model::Verb{model::verb::MarkUnread{}};
}

model::Verb flag_verb(const Keyboard& k) {
  bool flagged = false;
  if (k.list_mode()) {
    for (const std::string& id : k.targets())
      if (const model::Thread* t = listed(k.app, id); t && t->flagged) flagged = true;
  } else if (k.app.opened) {
    for (const Shown& s : k.app.opened->shown)
      if (s.message.flagged) flagged = true;
  }
  return flagged ? model::Verb{model::verb::Unflag{}} : model::Verb{model::verb::Flag{}};
}

std::span<const Command> commands() { return ROWS; }

const Table& table() {
  static const Table t(ROWS);
  return t;
}

std::set<std::string, std::less<>> pressed(std::span<const plattform::gui::Event> events, bool field) {
  std::set<std::string, std::less<>> out;
  for (const plattform::gui::Event& e : events)
    if (const Table::Hit hit = table().by_key(e, !field); hit.command != nullptr) out.insert(hit.command->id);
  return out;
}

std::vector<std::string> run_keys(Keyboard& k, plattform::gui::Context& ctx, const std::set<std::string, std::less<>>& ids,
                                  bool command_held) {
  std::vector<std::string> ran;
  auto run = [&](const char* id) {
    if (!ids.contains(id)) return false;
    if (table().run(k, ctx, id) != appkit::Ran::done) return false;
    ran.emplace_back(id);
    return true;
  };
  if (command_held) {
    for (const char* id : ANYWHERE) run(id);
    if (!on_mail(k)) return ran;
    run(ids::SEARCH_FOCUS);
    return ran;
  }
  if (k.blocked() || !on_mail(k)) return ran;
  if (is_open(k.views.compose_open, k.app)) return ran;
  run(ids::SEARCH_SLASH);
  if (k.list_mode()) {
    // Down wins over up when both came in one frame.
    for (const char* id : STEPS)
      if (run(id)) break;
  }
  if (k.targets().empty()) return ran;
  for (const char* id : ACTIONS)
    if (run(id)) break;
  return ran;
}

std::vector<std::string> keys(MailApp& app, const Views& views, plattform::gui::Context& ctx) {
  const plattform::gui::RawInput& in = ctx.input();
  const bool field = plattform::gui::active_text_field() != 0 || ImGui::GetIO().WantTextInput;
  bool command_held = in.mods.ctrl || in.mods.command;
  bool shift_held = in.mods.shift;
  for (const plattform::gui::Event& e : in.events)
    if (e.kind == plattform::gui::Event::Kind::key && e.pressed) {
      command_held = command_held || e.mods.ctrl || e.mods.command;
      shift_held = shift_held || e.mods.shift;
    }
  Keyboard k{app, views, field, shift_held};
  return run_keys(k, ctx, pressed(in.events, field), command_held);
}

void drop_shortcut_text(std::vector<plattform::gui::Event>& events, bool& waiting, bool field) {
  appkit::drop_chord_text(events, waiting, [&](const plattform::gui::Event& e) {
    return table().by_key(e, !field).command != nullptr;
  });
}

}  // namespace postiva::ui::shell
