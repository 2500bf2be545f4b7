// The shortcuts of the mail window as command records, and the frame's pass over them in
// the window's order: the Ctrl keys first (they work while typing), then the single keys,
// which only act while nothing takes the typing and no editor is open. The thread actions'
// keys run the thread commands' own records, the ones the menus run.
#include "ui/shell/keys.h"
#include "keys_internal.h"

#include <algorithm>
#include <array>

#include <imgui/imgui.h>

#include "plattform/gui/context.h"
#include "plattform/gui/items.h"
#include "ui/dialogs/dialogs.h"
#include "ui/ids.h"

namespace postiva::ui::shell {

namespace {

using appkit::ctrl;
using appkit::global;
using appkit::plain;
using appkit::shift;
using plattform::gui::Key;

bool on_mail(const Keyboard& k) { return k.app.prefs.page == Page::Mail; }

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

void close_thread(Keyboard& k, plattform::gui::Context&, std::string_view) {
  k.app.opened.reset();
  k.app.selected.clear();
}

constexpr std::array<Command, 10> ROWS{{
    {.id = ids::PAGE_MAIL, .keys = global(ctrl(Key::num1)), .run = page_mail},
    {.id = ids::PAGE_CALENDAR, .keys = global(ctrl(Key::num2)), .run = page_calendar},
    {.id = ids::NEW_ITEM, .keys = global(ctrl(Key::n)), .run = new_item, .enabled = can_new},
    {.id = ids::SEARCH_FOCUS, .keys = global(ctrl(Key::f)), .run = focus_search, .enabled = on_mail},
    {.id = ids::SEARCH_SLASH, .keys = {plain(Key::slash), shift(Key::slash)}, .run = focus_search},
    {.id = ids::LIST_NEXT, .keys = plain(Key::down), .run = step, .enabled = can_step},
    {.id = ids::LIST_EXTEND_NEXT, .keys = shift(Key::down), .run = step, .enabled = can_step},
    {.id = ids::LIST_PREVIOUS, .keys = plain(Key::up), .run = step, .enabled = can_step},
    {.id = ids::LIST_EXTEND_PREVIOUS, .keys = shift(Key::up), .run = step, .enabled = can_step},
    {.id = ids::THREAD_CLOSE, .keys = {plain(Key::escape), shift(Key::escape)}, .run = close_thread, .enabled = has_targets},
}};

// The groups of the frame's order.
constexpr std::array<const char*, 3> ANYWHERE{ids::PAGE_MAIL, ids::PAGE_CALENDAR, ids::NEW_ITEM};
constexpr std::array<const char*, 4> STEPS{ids::LIST_NEXT, ids::LIST_EXTEND_NEXT, ids::LIST_PREVIOUS,
                                           ids::LIST_EXTEND_PREVIOUS};
// The thread actions: the dialogs' records of these keys, then closing the thread.
constexpr std::array<const char*, 8> ACTIONS{ids::THREAD_DELETE, ids::THREAD_ARCHIVE,   ids::THREAD_READ,
                                             ids::THREAD_FLAG,   ids::THREAD_REPLY,     ids::THREAD_REPLY_ALL,
                                             ids::THREAD_FORWARD, ids::THREAD_CLOSE};

// Whether the press is a key of the thread action `id` (a record of the dialogs' table).
bool action_key(const char* id, const plattform::gui::Event& e, bool field) {
  const dialogs::Command* c = dialogs::table().find(id);
  if (c == nullptr) return false;
  return std::any_of(c->keys.begin(), c->keys.end(),
                     [&](const appkit::Chord& k) { return (!field || k.global) && appkit::matches(k, e); });
}

// Whether a key press runs a record of either table.
bool runs_a_record(const plattform::gui::Event& e, bool field) {
  return table().by_key(e, !field).command != nullptr || !dialogs::chord_ids(e, !field).empty();
}

}  // namespace

bool Keyboard::blocked() const {
  return field || menu || is_open(views.dialog_open, app) || is_open(views.settings_open, app) ||
         is_open(views.event_editor_open, app);
}

bool Keyboard::list_mode() const { return !app.hits && !app.searching; }

std::vector<std::string> Keyboard::targets() const {
  return key_threads(!list_mode(), app.selected, app.opened ? std::optional<std::string>(app.opened->thread) : std::nullopt);
}

std::optional<std::size_t> step_index(std::optional<std::size_t> focused, std::size_t n, bool down) {
  if (n == 0) return std::nullopt;
  if (!focused || *focused >= n) return 0;
  return down ? std::min(*focused + 1, n - 1) : (*focused == 0 ? 0 : *focused - 1);
}

std::span<const Command> commands() { return ROWS; }

const Table& table() {
  static const Table t(ROWS);
  return t;
}

std::vector<std::string> key_ids() {
  std::vector<std::string> out;
  for (const Command& c : ROWS) out.emplace_back(c.id);
  for (const char* id : ACTIONS)
    if (table().find(id) == nullptr) out.emplace_back(id);
  return out;
}

std::set<std::string, std::less<>> pressed(std::span<const plattform::gui::Event> events, bool field) {
  std::set<std::string, std::less<>> out;
  for (const plattform::gui::Event& e : events) {
    if (const Table::Hit hit = table().by_key(e, !field); hit.command != nullptr) out.insert(hit.command->id);
    for (const char* id : ACTIONS)
      if (action_key(id, e, field)) out.insert(id);
  }
  return out;
}

std::vector<std::string> run_keys(Keyboard& k, plattform::gui::Context& ctx, const std::set<std::string, std::less<>>& ids,
                                  bool command_held) {
  std::vector<std::string> ran;
  auto run = [&](const char* id) {
    if (!ids.contains(id)) return false;
    if (table().find(id) == nullptr) {
      // A thread command: the dialogs' record of that key that is enabled now.
      std::optional<std::string> done = dialogs::run_chord(k.app, ctx, id, k.targets());
      if (done) ran.push_back(std::move(*done));
      return done.has_value();
    }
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
  // An open menu has the keyboard: its Escape closes it (the topmost only), and the list's keys
  // do not reach the threads behind it.
  const bool menu = plattform::gui::any_popup_open();
  if (menu) plattform::gui::close_top_menu_on_escape();
  Keyboard k{app, views, field, shift_held, menu};
  return run_keys(k, ctx, pressed(in.events, field), command_held);
}

void drop_shortcut_text(std::vector<plattform::gui::Event>& events, bool& waiting, bool field) {
  appkit::drop_chord_text(events, waiting, [&](const plattform::gui::Event& e) { return runs_a_record(e, field); });
}

}  // namespace postiva::ui::shell
