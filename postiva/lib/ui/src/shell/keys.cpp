// The frame's pass over the key presses in the window's order: the Ctrl keys first (they work
// while typing), then the single keys, which only act while nothing takes the typing and no
// editor is open. Which record a press runs is the command table's lookup, the one the menus'
// records share.
#include "postiva/ui/shell/keys.h"

#include <algorithm>
#include <array>

#include <imgui/imgui.h>

#include "plattform/gui/context.h"
#include "plattform/gui/items.h"
#include "postiva/ui/ids.h"

namespace postiva::ui::shell {

namespace {

using plattform::gui::Event;

bool on_mail(const Keyboard& k) { return k.app.prefs.page == Page::Mail; }

// The groups of the frame's order.
constexpr std::array<const char*, 3> ANYWHERE{ids::PAGE_MAIL, ids::PAGE_CALENDAR, ids::NEW_ITEM};
constexpr std::array<const char*, 1> SEARCH{ids::SEARCH_FOCUS};
constexpr std::array<const char*, 1> SLASH{ids::SEARCH_SLASH};
// Down wins over up when both came in one frame.
constexpr std::array<const char*, 4> STEPS{ids::LIST_NEXT, ids::LIST_EXTEND_NEXT, ids::LIST_PREVIOUS,
                                           ids::LIST_EXTEND_PREVIOUS};
// The thread actions, at most one a frame: the first of these whose key came.
constexpr std::array<const char*, 11> ACTIONS{ids::THREAD_DELETE,    ids::THREAD_PURGE,  ids::THREAD_ARCHIVE,
                                              ids::THREAD_READ,      ids::THREAD_UNREAD, ids::THREAD_FLAG,
                                              ids::THREAD_UNFLAG,    ids::THREAD_REPLY,  ids::THREAD_REPLY_ALL,
                                              ids::THREAD_FORWARD,   ids::THREAD_CLOSE};

}  // namespace

bool Keyboard::blocked() const {
  return field || menu || is_open(views.dialog_open, app) || is_open(views.settings_open, app) ||
         is_open(views.event_editor_open, app);
}

bool Keyboard::list_mode() const { return !app.hits && !app.searching; }

std::vector<std::string> Keyboard::targets() const {
  return key_threads(!list_mode(), app.selected, app.opened ? std::optional<std::string>(app.opened->thread) : std::nullopt);
}

commands::Call Keyboard::call() const { return {app, {targets(), commands::Surface::keys}, &views}; }

std::optional<std::size_t> step_index(std::optional<std::size_t> focused, std::size_t n, bool down) {
  if (n == 0) return std::nullopt;
  if (!focused || *focused >= n) return 0;
  return down ? std::min(*focused + 1, n - 1) : (*focused == 0 ? 0 : *focused - 1);
}

std::vector<std::string> run_keys(Keyboard& k, plattform::gui::Context& ctx, std::span<const Event> events,
                                  bool command_held) {
  std::vector<std::string> ran;
  // Of the group's ids, the first whose record a press finds now runs; each group sees what the
  // ones before it did (Ctrl+N the page Ctrl+2 chose, the actions the thread Down opened).
  auto first = [&](std::span<const char* const> group) {
    commands::Call call = k.call();
    std::size_t best = group.size();
    for (const Event& e : events)
      if (const commands::Command* c = commands::by_key(call, e, !k.field))
        for (std::size_t i = 0; i < best; ++i)
          if (std::string_view(c->id) == group[i]) best = i;
    if (best == group.size() || commands::run(call, ctx, group[best]) != appkit::Ran::done) return false;
    ran.emplace_back(group[best]);
    return true;
  };
  // Escape ends a search, typed in its field or shown in the list, before it closes the thread.
  const bool escape = std::any_of(events.begin(), events.end(), [](const Event& e) {
    return e.kind == Event::Kind::key && e.pressed && e.key == plattform::gui::Key::escape;
  });
  const bool search_on = k.app.hits || k.app.searching || !k.app.search.empty();
  const bool others = k.menu || is_open(k.views.dialog_open, k.app) || is_open(k.views.settings_open, k.app) ||
                      is_open(k.views.event_editor_open, k.app) || is_open(k.views.compose_open, k.app);
  if (escape && search_on && on_mail(k) && !others) {
    // The field lets go before it draws, so that its own Escape brings no old text back.
    if (k.field && ImGui::GetCurrentContext() != nullptr) plattform::gui::clear_active();
    k.app.end_search();
  }
  if (command_held) {
    for (const char* id : ANYWHERE) first(std::span<const char* const>(&id, 1));
    if (!on_mail(k)) return ran;
    first(SEARCH);
    return ran;
  }
  if (k.blocked() || !on_mail(k)) return ran;
  if (is_open(k.views.compose_open, k.app)) return ran;
  first(SLASH);
  if (k.list_mode()) first(STEPS);
  if (k.targets().empty()) return ran;
  first(ACTIONS);
  return ran;
}

std::vector<std::string> keys(MailApp& app, const Views& views, plattform::gui::Context& ctx) {
  const plattform::gui::RawInput& in = ctx.input();
  const bool field = plattform::gui::active_text_field() != 0 || ImGui::GetIO().WantTextInput;
  bool command_held = in.mods.ctrl || in.mods.command;
  bool shift_held = in.mods.shift;
  for (const Event& e : in.events)
    if (e.kind == Event::Kind::key && e.pressed) {
      command_held = command_held || e.mods.ctrl || e.mods.command;
      shift_held = shift_held || e.mods.shift;
    }
  // An open menu has the keyboard: its Escape closes it (the topmost only), and the list's keys
  // do not reach the threads behind it.
  const bool menu = plattform::gui::any_popup_open();
  if (menu) plattform::gui::close_top_menu_on_escape();
  Keyboard k{app, views, field, shift_held, menu};
  return run_keys(k, ctx, in.events, command_held);
}

void drop_shortcut_text(std::vector<Event>& events, bool& waiting, bool field) {
  appkit::drop_chord_text(events, waiting,
                          [&](const Event& e) { return commands::table().by_key(e, !field).command != nullptr; });
}

}  // namespace postiva::ui::shell
