// Opening a file into this window or a new one, and saving to the disk through the system's
// file dialogs.
#include "app/app.h"

#include "doc/files.h"
#include "i18n/i18n.h"

namespace app {

namespace {

std::vector<plattform::gui::FileFilter> document_filters() {
  return {
      {std::string(i18n::t("Documents")), {"*.docx", "*.docm", "*.dotx", "*.dotm", "*.md", "*.txt", "*.html", "*.htm"}},
      {std::string(i18n::t("Word Document")), {"*.docx", "*.docm", "*.dotx", "*.dotm"}},
  };
}

}  // namespace

void App::open_path(std::string path) {
  if (!untouched()) {
    if (services.new_window) services.new_window({path});
    return;
  }
  auto opened = doc::open(path);
  if (!opened) {
    open_error = open_failure_text(path, opened.error().message);
    return;
  }
  editor = new_editor(std::move(*opened), std::filesystem::path(path));
  open_error.reset();
  orbela_file.reset();
  shared.reset();
  gallery_open = false;
  layout_cache.layout.reset();
  saved_generation = seen_generation = editor.revision;
  if (services.settings_file.empty())
    (void)settings::Settings::add_recent(settings, path);
  else
    (void)settings::Settings::add_recent_to(settings, path, services.settings_file);
}

void App::open_dialog() {
  if (!services.dialogs) return;
  plattform::gui::FileDialogOptions o;
  o.title = std::string(i18n::t("Open"));
  o.filters = document_filters();
  auto chosen = services.dialogs->open(o);
  if (!chosen) {
    set_note(std::string(i18n::t("Could not open")) + " " + chosen.error().message, clock);
    return;
  }
  if (!chosen->empty()) open_path(chosen->front().string());
}

bool App::save_as(bool choose_path) {
  std::optional<std::filesystem::path> target;
  if (!choose_path && editor.path) target = doc::save_path(*editor.path);
  if (!target) {
    if (!services.dialogs) return false;
    plattform::gui::FileDialogOptions o;
    o.title = std::string(i18n::t("Save As"));
    o.file_name = suggested_name();
    o.filters = {{std::string(i18n::t("Word Document (.docx)")), {"*.docx"}},
                 {std::string(i18n::t("Plain Text (.txt)")), {"*.txt"}},
                 {std::string(i18n::t("Web Page (.html)")), {"*.html"}}};
    auto chosen = services.dialogs->save(o);
    if (!chosen) {
      set_note(std::string(i18n::t("Could not save")) + ": " + chosen.error().message, clock);
      return false;
    }
    if (!*chosen) return false;
    target = **chosen;
  }
  auto written = doc::save(editor.body().get(), *target);
  if (!written) {
    set_note(std::string(i18n::t("Could not save")) + ": " + written.error().message, clock);
    return false;
  }
  editor.path = *written;
  editor.modified = false;
  // A file on the disk is the user's own copy.
  shared.reset();
  if (services.settings_file.empty())
    (void)settings::Settings::add_recent(settings, written->string());
  else
    (void)settings::Settings::add_recent_to(settings, written->string(), services.settings_file);
  set_note(std::string(i18n::t("Saved")), clock);
  return true;
}

void App::answer_unsaved(plattform::gui::Context& ctx) {
  ask_unsaved = 0;
  if (!services.dialogs) return;
  const std::string name = editor.name([](std::string_view k) { return std::string(i18n::t(k)); });
  auto answer = services.dialogs->alert(plattform::gui::AlertKind::question, i18n::unsaved_question(name),
                                        std::string(i18n::t("Your changes will be lost if you don't save them.")),
                                        {std::string(i18n::t("Save")), std::string(i18n::t("Don't Save")),
                                         std::string(i18n::t("Cancel"))});
  // A dialog that cannot be shown keeps the window and its changes.
  if (!answer || !*answer || **answer == 2) return;
  if (**answer == 0 && !save_as(false)) return;
  close_confirmed = true;
  ctx.send(ctx.current_viewport(), plattform::gui::ViewportCommand::of(plattform::gui::ViewportCommand::Kind::close));
}

}  // namespace app
