// The message list, its top bar and the search hits, drawn into the current toolkit region
// once a frame. They collect what the user asks for while they draw and apply it afterwards,
// through MailApp's operations and the menus the window hands them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/gui/context.h"

namespace postiva::ui {
struct MailApp;
}

namespace postiva::ui::list {

using Ids = std::vector<std::string>;

// What the list needs of the window and the other views. An absent hand leaves out what needs
// it: a menu button without its menu, the delete button of the trash and junk folders without
// the confirmation, so that nothing offered does nothing.
struct Hands {
  plattform::gui::Context* window = nullptr;  // the strip maximises and restores it
  // Menu contents drawn into an open pop-up.
  std::function<void(MailApp&, const Ids&, bool from_list)> thread_menu;
  std::function<void(MailApp&, const Ids&)> snooze_menu, category_menu, move_menu;
  // Puts up the one confirmation before threads are deleted for good.
  std::function<void(MailApp&, Ids)> confirm_purge;
  // Closes and drops the shown mail editor when it was neither edited nor stored, before a
  // click opens another thread; any other editor stays.
  std::function<void(MailApp&)> drop_untouched_editor;
};

// The list of the current folder under its filter row, or the search hits.
void show(MailApp& app, const Hands& hands);
// The search hits (search mode of `show`).
void hits(MailApp& app, const Hands& hands);
// The mail page's strip: title, search field, selection bar and refresh.
void top_bar(MailApp& app, const Hands& hands);
// A page's top strip, 56 points high across the current region; `contents` lays out its row in
// the inner rectangle it is given (margins of 18 points at the sides), each item centred on its
// height. A double click on the strip's empty parts maximises or restores the window.
void strip(plattform::gui::Context* window, std::string_view id,
           const std::function<void(plattform::gui::Rect inner)>& contents);

// What a drag of rows carries, the thread ids each ended by a line feed, under THREADS_DRAG;
// the sidebar's folders read it back.
inline constexpr const char* THREADS_DRAG = "postiva-threads";
std::string drag_payload(const Ids& threads);
Ids dragged_threads(std::string_view payload);

}  // namespace postiva::ui::list
