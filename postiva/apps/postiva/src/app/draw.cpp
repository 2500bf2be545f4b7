// The window's frame is the shell's; here the views are handed to it: the list with its menus,
// the reading pane with the mail editor, the calendar, the settings, the pending dialog and the
// reminders, each with the hands it needs of the others.
#include "app/draw.h"

#include <imgui/imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "plattform/gui/items.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/compose/window.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/list/list.h"
#include "postiva/ui/list/times.h"
#include "postiva/ui/reading/reading.h"
#include "postiva/ui/settings/settings.h"
#include "postiva/ui/shell/keys.h"
#include "postiva/ui/shell/shell.h"
#include "postiva/ui/theme.h"

namespace app {

namespace {

namespace ui = postiva::ui;
namespace gui = plattform::gui;

// The free area of the current toolkit region.
gui::Rect region() {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 room = ImGui::GetContentRegionAvail();
  return {{at.x, at.y}, {at.x + room.x, at.y + room.y}};
}

// The editor's send-later choices: the list's snooze times.
std::vector<ui::compose::Preset> presets(const ui::MailApp& app) {
  std::vector<ui::compose::Preset> out;
  for (ui::list::Choice& c : ui::list::snooze_times(app)) out.push_back({std::move(c.label), c.at});
  return out;
}

// Draws the open mail editor into the current region; false when none is open.
bool editor(ui::MailApp& app, gui::Context& ctx) {
  if (!app.compose) return false;
  ui::compose::show(app, ctx, ui::theme::baked(), presets(app));
  return true;
}

ui::list::Hands list_hands(gui::Context& ctx) {
  ui::list::Hands h;
  h.window = &ctx;
  h.thread_menu = [&ctx](ui::MailApp& a, const ui::list::Ids& ids, bool from_list) {
    ui::dialogs::thread_menu(a, ctx, ids, from_list);
  };
  h.snooze_menu = [&ctx](ui::MailApp& a, const ui::list::Ids& ids) { ui::dialogs::snooze_menu(a, ctx, ids); };
  h.category_menu = [&ctx](ui::MailApp& a, const ui::list::Ids& ids) { ui::dialogs::category_menu(a, ctx, ids); };
  h.move_menu = [&ctx](ui::MailApp& a, const ui::list::Ids& ids) { ui::dialogs::move_menu(a, ctx, ids); };
  h.confirm_purge = [](ui::MailApp& a, ui::list::Ids ids) { ui::dialogs::confirm_purge(a, std::move(ids)); };
  h.drop_untouched_editor = ui::compose::drop_untouched;
  return h;
}

ui::reading::Hands reading_hands(gui::Context& ctx) {
  ui::reading::Hands h;
  h.editor = [&ctx](ui::MailApp& a) { return editor(a, ctx); };
  h.reply = ui::compose::reply;
  h.go_to = ui::calendar::go_to;
  h.check_link = [](ui::MailApp& a, ui::reading::LinkCheck check) {
    ui::dialogs::confirm_link(a, std::move(check.url), std::move(check.body));
  };
  return h;
}

void folder_request(ui::MailApp& app, const ui::shell::FolderRequest& r) {
  using Kind = ui::shell::FolderRequest::Kind;
  switch (r.kind) {
    case Kind::Create: ui::dialogs::ask_folder_name(app, r.mailbox); break;
    case Kind::Rename: ui::dialogs::ask_folder_name(app, r.mailbox, r.folder); break;
    case Kind::Empty: ui::dialogs::confirm_empty_folder(app, r.mailbox, r.folder); break;
    case Kind::Delete: ui::dialogs::confirm_delete_folder(app, r.mailbox, r.folder); break;
  }
}

}  // namespace

ui::shell::Views views(gui::Context& ctx, plattform::text::TextPainter& painter) {
  ui::shell::Views v;
  const ui::list::Hands hands = list_hands(ctx);
  v.top_bar = [hands](ui::MailApp& a) { ui::list::top_bar(a, hands); };
  v.list = [hands](ui::MailApp& a) { ui::list::show(a, hands); };
  v.reading = [&ctx, &painter](ui::MailApp& a) {
    const ui::theme::Fonts fonts = ui::theme::baked();
    const ui::reading::Hands h = reading_hands(ctx);
    ui::reading::show(a, ui::reading::Ui{ctx, painter, fonts, h});
  };
  v.calendar_page = [&ctx](ui::MailApp& a) { ui::calendar::page(a, region(), &ctx); };
  v.calendar_column = [](ui::MailApp& a) { ui::calendar::column(a, region()); };
  v.settings = [](ui::MailApp& a) { ui::settings::show(a, {.confirm_disconnect = ui::dialogs::confirm_disconnect}); };
  v.event_editor = [&ctx](ui::MailApp& a) { ui::calendar::editor(a, ctx); };
  v.dialog = [&ctx](ui::MailApp& a) { ui::dialogs::show(a, ctx); };
  v.reminders = [&ctx](ui::MailApp& a) { ui::calendar::reminders(a, ctx); };
  v.dialog_open = [](const ui::MailApp& a) { return a.dialog.has_value(); };
  v.settings_open = [](const ui::MailApp& a) { return a.settings.has_value(); };
  v.event_editor_open = [](const ui::MailApp& a) { return a.calendar.editor.has_value() || a.calendar.question.has_value(); };
  v.compose_open = [](const ui::MailApp& a) { return a.compose.has_value(); };
  v.new_mail = ui::compose::new_mail;
  v.new_event = [](ui::MailApp& a) { ui::calendar::new_event(a, std::nullopt); };
  v.calendar_reload = ui::calendar::reload;
  v.open_settings = [](ui::MailApp& a) { a.settings = ui::settings::State::make(a); };
  v.confirm_purge = [](ui::MailApp& a, std::vector<std::string> ids) { ui::dialogs::confirm_purge(a, std::move(ids)); };
  v.folder_request = folder_request;
  return v;
}

void draw(ui::MailApp& app, gui::Context& ctx, plattform::text::TextPainter& painter) {
  ui::shell::show(app, ctx, views(ctx, painter));
  // Glyphs the bodies lacked this frame come in the next one.
  if (painter.end_frame()) ctx.request_animation_frame(ctx.current_viewport());
}

void filter_input(std::vector<gui::Event>& events, bool& waiting) {
  const bool field = ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput;
  ui::shell::drop_shortcut_text(events, waiting, field);
}

}  // namespace app
