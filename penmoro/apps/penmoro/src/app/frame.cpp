// The logic step of one window's frame, before its drawing: look, language, menu model,
// shortcut keys, edit tracking, queued commands, the close request and the window title.
#include <utility>

#include "app/app.h"
#include "penmoro/editor/ids.h"
#include "i18n/i18n.h"
#include "menu/menu.h"
#include "plattform/signals.h"

namespace app {

namespace gui = plattform::gui;

namespace {

void apply_look(App& a) {
  if (a.settings.appearance == a.applied_look) return;
  a.applied_look = a.settings.appearance;
  using penmoro::settings::Appearance;
  const Appearance look = a.settings.appearance;
  a.white_look = look == Appearance::White;
  if (look == Appearance::Dark)
    a.theme = Theme::Dark;
  else if (look == Appearance::Light || look == Appearance::White)
    a.theme = Theme::Light;
  else
    a.theme = Theme::System;
}

void run_all(App& a, gui::Context& ctx, std::vector<std::string>& queue) {
  for (const std::string& id : std::exchange(queue, {})) a.run_command(ctx, id);
}

}  // namespace

menu::MenuState menu_state(const App& a) {
  menu::MenuState state;
  state.recent = a.settings.recent;
  state.look = a.settings.appearance;
  // What the menus show enabled and checked, as the records tell.
  state.in_table = status(a, penmoro::command::TABLE_DELETE).enabled;
  state.has_selection = status(a, penmoro::command::EDIT_DELETE).enabled;
  state.ruler = status(a, penmoro::command::VIEW_RULER).checked.value_or(false);
  state.nav = status(a, penmoro::command::VIEW_NAV).checked.value_or(false);
  state.smart_quotes = status(a, penmoro::command::TOOLS_SMART_QUOTES).checked.value_or(false);
  state.autoformat = status(a, penmoro::command::TOOLS_AUTOFORMAT).checked.value_or(false);
  state.status = [&a](std::string_view id) { return status(a, id); };
  return state;
}

void App::frame_logic(gui::Context& ctx) {
  clock = ctx.time();
  apply_look(*this);

  const plattform::Lang lang = settings_lang(settings);
  i18n::set_lang(lang);  // also the language of the menu words
  editor.smart_quotes = settings.smart_quotes;
  editor.autoformat = settings.autoformat;
  editor.lang = lang;
  speller.follow(editor.doc.language);

  const menu::MenuState state = menu_state(*this);
  // Built again only for another language or other recent files; the states every frame.
  menu_kept.get({plattform::interface_lang(), settings.recent}, [&state] { return menu::bar(state); },
                [&state](const char* id) { return menu::item_state(state, id); });

  run_all(*this, ctx, key_commands);

  if (editor.revision != seen_generation) {
    seen_generation = editor.revision;
    changed_at = clock;
  }

  cloud_step(ctx);

  if (close_after_save && !saving) {
    close_after_save = false;
    if (!editor.modified) {
      close_confirmed = true;
      ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
    }
  }

  run_all(*this, ctx, pending_commands);

  // The system ends the program: unsaved work is kept for the next start and the window
  // closes without asking. A document that cannot be kept keeps its window open.
  if (plattform::termination_requested() && !close_confirmed && !keep_failed) {
    if (auto kept = keep_for_next_start(); kept) {
      close_confirmed = true;
      dialog.reset();
      ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
    } else {
      keep_failed = true;
      set_note("Could not save", std::move(kept.error()), clock);
    }
  }

  const auto info = ctx.viewport_info(ctx.current_viewport());
  if (info && info->close_requested && !close_confirmed) {
    if (!editor.modified) {
      close_confirmed = true;
    } else {
      ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::cancel_close));
      dialog = dialogs::SaveQuestion{};
    }
  }

  const std::string name = document_name();
  if (name != window_title) {
    ctx.send(ctx.current_viewport(), gui::ViewportCommand::set_title(name));
    window_title = name;
  }
}

}  // namespace app
