// The last step of a frame: the queued pictures, then the window's open dialogs in their
// order (later ones lie on top) and what their answers do.
#include <imgui/imgui.h>

#include "app/app.h"
#include "app/window.h"
#include "command/commands.h"
#include "penmoro/editor/ids.h"
#include "app/command.h"
#include "penmoro/editor/char_format.h"
#include "penmoro/editor/commands.h"
#include "penmoro/editor/find.h"
#include "penmoro/editor/objects.h"
#include "i18n/i18n.h"
#include "look/look.h"
#include "plattform/gui/keyboard.h"
#include "popups/popups.h"
#include "prefs/prefs.h"
#include "ribbon/ribbon.h"

namespace app {

namespace {

bool dark_style() {
  const ImVec4 bg = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  return bg.x + bg.y + bg.z < 1.5f;
}

}  // namespace

void App::apply_properties(const std::string& title, const std::string& author) {
  if (title == editor.doc.title && author == editor.doc.author) return;
  editor.doc.title = title;
  editor.doc.author = author;
  editor.modified = true;
}

void App::answer_link(std::optional<dialogs::Answer> answer, bool remove) {
  if (shown<dialogs::Link>() == nullptr) return;
  if (remove) {
    penmoro::editor::run(editor, penmoro::command::FMT_UNLINK);
    dialog.reset();
    return;
  }
  if (!answer) return;
  auto [text, address] = std::move(*shown<dialogs::Link>());
  dialog.reset();
  if (answer == dialogs::Answer::Ok) penmoro::editor::set_link(editor, text, dialogs::link_address(std::move(address)));
}

void App::answer_font(std::optional<dialogs::Answer> answer) {
  if (shown<dialogs::Font>() == nullptr || !answer) return;
  const penmoro::doc::CharFormat f = std::move(*shown<dialogs::Font>());
  dialog.reset();
  if (answer == dialogs::Answer::Ok) penmoro::editor::apply_font_dialog(editor, f);
}

void App::answer_watermark(std::optional<dialogs::Answer> answer) {
  if (shown<dialogs::WatermarkDialog>() == nullptr || !answer) return;
  const dialogs::WatermarkDialog w = std::move(*shown<dialogs::WatermarkDialog>());
  dialog.reset();
  if (answer == dialogs::Answer::Ok) dialogs::apply_watermark(editor, dialogs::watermark_result(w, editor.doc));
}

void App::edit_paragraph(const penmoro::doc::Para& shown, const penmoro::doc::Para& edited) {
  if (editor.story != penmoro::doc::Story::Body) return;
  dialogs::apply_paragraph(editor, shown, edited);
}

void App::answer_find(const dialogs::FindAsked& asked) {
  if (asked.search) penmoro::editor::search(editor);
  if (editor.find_text.empty()) {
    // Nothing to look for: the buttons change nothing.
  } else if (asked.replace_all) {
    const std::size_t n = penmoro::editor::replace_all(editor);
    set_note(i18n::counted(n, "replacements"), clock);
    penmoro::editor::search(editor);
  } else if (asked.replace) {
    penmoro::editor::replace_one(editor);
  } else if (asked.next) {
    penmoro::editor::find_step(editor, false);
  }
  if (asked.close) find_open = false;
}

std::vector<dialogs::ShortcutRow> App::shortcut_rows() const {
  std::vector<dialogs::ShortcutRow> rows;
  for (const penmoro::command::Command& c : penmoro::command::table())
    if (auto keys = penmoro::command::shortcut(c.id)) rows.push_back({std::string(i18n::t(c.label)), *keys});
  return rows;
}

void App::dialogs(plattform::gui::Context& ctx) {
  const bool had_modal = dialog.has_value();
  take_pictures();
  share_window();
  const look::Palette look = look::Palette::of(dark_style(), white_look);

  if (about_open) {
    bool site = false;
    if (!icon && plattform::gui::graphics_available())
      if (auto made = plattform::gui::Texture::create(*plattform::gui::window_icon(icon_image())); made) icon = std::move(*made);
    if (dialogs::about(look, icon ? icon->id() : ImTextureID{}, about_licences, site)) about_open = false;
    if (site) pending_commands.emplace_back(penmoro::command::HELP_WEB);
  }
  if (preferences_open) {
    // Stored in the frame of the change; the settings file itself skips unchanged writes.
    if (prefs::window(look, preferences_open, preferences_pane, settings, ribbon::font_list(text_kit().set))) save_settings();
  }
  if (find_open) {
    answer_find(dialogs::find_replace(look, editor.find_text, editor.replace_text, editor.match_case, editor.find_matches.size(),
                                      find_focus));
  }
  if (spelling_dialog) answer_spelling(dialogs::spelling(look, *spelling_dialog));

  // The modal dialog, if any.
  if (shown<dialogs::WordCount>()) {
    const std::uint64_t pages = layout_cache.layout ? layout_cache.layout->page_count : 1;
    if (dialogs::word_count(look, dialogs::count(editor, pages))) dialog.reset();
  } else if (dialogs::Link* link = shown<dialogs::Link>()) {
    bool remove = false;
    const std::optional<dialogs::Answer> answer =
        dialogs::link(look, *link, !editor.sel.collapsed(), penmoro::editor::link_here(editor).has_value(), remove);
    answer_link(answer, remove);
  } else if (shown<dialogs::Paragraph>()) {
    if (editor.story == penmoro::doc::Story::Body && !editor.doc.body.empty()) {
      // A fresh copy of the caret paragraph every frame; only what the user touched is applied.
      const penmoro::doc::Para caret = editor.doc.body[std::min(editor.sel.caret.para, editor.doc.body.size() - 1)];
      penmoro::doc::Para edited = caret;
      if (dialogs::paragraph(look, edited, dialogs::style_spacing(caret.style))) dialog.reset();
      edit_paragraph(caret, edited);
    } else {
      dialog.reset();
    }
  } else if (dialogs::Font* font = shown<dialogs::Font>()) {
    const penmoro::doc::Doc& d = editor.doc;
    const penmoro::doc::Style style = d.body[std::min(editor.sel.caret.para, d.body.size() - 1)].style;
    answer_font(dialogs::font(look, *font, popups::family_names(text_kit().set), d.font ? std::string(*d.font) : std::string(),
                              dialogs::style_size(style, d.font_size)));
  } else if (shown<dialogs::CloudList>()) {
    bool cancelled = false;
    if (auto chosen = dialogs::cloud_files(look, cloud_files, cancelled)) {
      cloud_choice = chosen;
      dialog.reset();
    }
    if (cancelled) dialog.reset();
  } else if (shown<dialogs::Shortcuts>()) {
    if (dialogs::shortcuts(look, shortcut_rows(), shortcuts_filter)) dialog.reset();
  } else if (dialogs::WatermarkDialog* w = shown<dialogs::WatermarkDialog>()) {
    const std::optional<dialogs::Answer> answer = dialogs::watermark(look, *w);
    if (w->choose_picture) {
      w->choose_picture = false;
      insert_picture(picture::For::Watermark);
    }
    answer_watermark(answer);
  } else if (dialogs::Properties* p = shown<dialogs::Properties>()) {
    if (dialogs::properties(look, *p)) {
      auto [t, a] = std::move(*p);
      dialog.reset();
      apply_properties(t, a);
    }
  } else if (dialogs::PrintDialog* print = shown<dialogs::PrintDialog>()) {
    answer_print(dialogs::print(look, *print));
  } else if (shown<dialogs::SaveQuestion>()) {
    const std::string name = document_name();
    answer_unsaved(ctx, dialogs::unsaved(look, i18n::unsaved_question(name)));
  }
  // Keys typed right after OK belong to the document, in the very next frame.
  if (had_modal && !dialog) plattform::gui::release_keyboard();
}

}  // namespace app
