// Opening a file into this window or a new one, saving to the disk and the texts of what a
// Word file loses here.
#include "app/app.h"

#include <chrono>
#include <system_error>

#include "doc/files.h"
#include "doc/templates.h"
#include "i18n/i18n.h"
#include "plattform/dirs.h"
#include "plattform/utf8.h"

namespace app {

namespace fs = std::filesystem;
namespace gui = plattform::gui;

namespace {

std::vector<gui::FileFilter> open_filters() {
  return {
      {std::string(i18n::t("Documents")), {"*.docx", "*.docm", "*.dotx", "*.dotm", "*.txt", "*.md", "*.html", "*.htm"}},
      {std::string(i18n::t("Word Document")), {"*.docx"}},
  };
}

std::vector<gui::FileFilter> save_filters() {
  return {
      {std::string(i18n::t("Word Document (.docx)")), {"*.docx"}},
      {std::string(i18n::t("Plain Text (.txt)")), {"*.txt"}},
      {"Markdown (.md)", {"*.md"}},
      {std::string(i18n::t("Web Page (.html)")), {"*.html"}},
  };
}

void remember_recent(App& a, const std::string& path) {
  // A list that cannot be stored stays in memory for this run; nothing to tell the user.
  if (a.services.settings_file.empty())
    (void)settings::Settings::add_recent(a.settings, path);
  else
    (void)settings::Settings::add_recent_to(a.settings, path, a.services.settings_file);
}

}  // namespace

fs::path drafts_dir() { return plattform::runtime_dir() / "penmoro-neu"; }

bool is_draft(const fs::path& path) {
  return same_file(path.parent_path(), drafts_dir());
}

bool same_file(const fs::path& a, const fs::path& b) {
  if (a.native() == b.native()) return true;
  auto i = a.begin(), j = b.begin();
  for (; i != a.end() && j != b.end(); ++i, ++j) {
    // A doubled slash gives an empty component; it names no folder of its own.
    while (i != a.end() && i->empty()) ++i;
    while (j != b.end() && j->empty()) ++j;
    if (i == a.end() || j == b.end()) break;
    if (i->native() != j->native()) return false;
  }
  while (i != a.end() && i->empty()) ++i;
  while (j != b.end() && j->empty()) ++j;
  return i == a.end() && j == b.end();
}

std::vector<std::string> lost_texts(const std::vector<std::pair<doc::Lost, std::uint32_t>>& lost) {
  std::vector<std::string> out;
  out.reserve(lost.size());
  for (const auto& [kind, count] : lost) {
    std::string text = std::string(i18n::t(doc::lost_label(kind)));
    if (doc::lost_counted(kind)) text += " (" + std::to_string(count) + ")";
    out.push_back(std::move(text));
  }
  return out;
}

bool App::copy_rule() const { return !editor.doc.lost.empty() || (shared && !shared->can_edit); }

void App::take_document(doc::Doc d, std::optional<fs::path> path) {
  editor = new_editor(std::move(d), std::move(path));
  open_error.reset();
  orbela_file.reset();
  shared.reset();
  gallery_open = false;
  layout_cache.layout.reset();
  saved_generation = seen_generation = editor.revision;
}

void App::open_path(std::string path) {
  if (!untouched()) {
    if (editor.path && same_file(*editor.path, fs::path(path))) return;
    if (services.new_window) services.new_window({path});
    return;
  }
  auto opened = doc::open(path);
  if (!opened) {
    open_error = OpenFailure{path, opened.error()};
    return;
  }
  if (is_draft(path)) {
    take_draft(std::move(*opened), path);
    return;
  }
  take_document(std::move(*opened), fs::path(path));
  remember_recent(*this, path);
}

void App::hand_over(std::string path) {
  if (is_draft(path)) return open_path(std::move(path));
  auto read = std::async(std::launch::async, [path] { return doc::open(path); });
  handed.push_back(Handed{std::move(path), std::move(read)});
}

void App::take_handed(bool wait) {
  for (std::size_t i = 0; i < handed.size();) {
    Handed& h = handed[i];
    if (!wait && h.read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    plattform::Result<doc::Doc> opened = h.read.get();
    const std::string path = std::move(h.path);
    handed.erase(handed.begin() + static_cast<std::ptrdiff_t>(i));
    if (!opened) {
      open_error = OpenFailure{path, opened.error()};
      continue;
    }
    if (untouched()) {
      take_document(std::move(*opened), fs::path(path));
      remember_recent(*this, path);
    } else if (!editor.path || !same_file(*editor.path, fs::path(path))) {
      // Read once more by the new window, within the same budget.
      if (services.new_window) services.new_window({path});
    }
  }
}

void App::take_draft(doc::Doc d, const fs::path& path) {
  // A document the assistant made is handed over through a private file; it is the user's
  // new, unsaved document, so a plain Save asks where it goes.
  std::error_code ec;
  fs::remove(path, ec);
  take_document(std::move(d), std::nullopt);
  editor.modified = true;
}

void App::gallery_answer(const gallery::Answer& answer) {
  if (const auto* t = std::get_if<gallery::Template>(&answer)) {
    if (untouched()) {
      take_document(from_template(t->number, settings), std::nullopt);
    }
    else if (services.new_window)
      services.new_window({"--vorlage", std::to_string(t->number)});
    gallery_open = false;
  } else if (const auto* r = std::get_if<gallery::Recent>(&answer)) {
    open_path(r->path);
  } else if (std::holds_alternative<gallery::Open>(answer)) {
    open_dialog();
  } else {
    gallery_open = false;
  }
}

void App::open_dialog() {
  if (!services.dialogs) return;
  gui::FileDialogOptions o;
  o.title = std::string(i18n::t("Open"));
  if (editor.path && editor.path->has_parent_path()) o.folder = editor.path->parent_path();
  o.filters = open_filters();
  auto chosen = services.dialogs->open(o);
  if (!chosen) {
    set_note(std::string(i18n::t("Could not open")) + " " + i18n::words(chosen.error()), clock);
    return;
  }
  if (!chosen->empty()) open_path(chosen->front().string());
}

bool App::save_as(bool choose_path) {
  const bool as_copy = copy_rule();
  std::optional<fs::path> target;
  if (!choose_path && !as_copy && editor.path) target = doc::save_path(*editor.path);
  if (!target) {
    if (!services.dialogs) return false;
    gui::FileDialogOptions o;
    o.title = std::string(i18n::t("Save As"));
    o.file_name = suggested_name();
    if (editor.path && editor.path->has_parent_path()) o.folder = editor.path->parent_path();
    o.filters = save_filters();
    auto chosen = services.dialogs->save(o);
    if (!chosen) {
      set_note(std::string(i18n::t("Could not save")) + ": " + i18n::words(chosen.error()), clock);
      return false;
    }
    if (!*chosen) return false;
    target = **chosen;
  }
  if (editor.doc.author.empty()) editor.doc.author = settings.author;
  auto written = doc::save(editor.body().get(), *target);
  if (!written) {
    set_note(std::string(i18n::t("Could not save")) + ": " + i18n::words(written.error()), clock);
    return false;
  }
  editor.path = *written;
  editor.modified = false;
  remember_recent(*this, written->string());
  // The written file holds only what this program keeps.
  editor.doc.lost.clear();
  // Another user's file saved here is the user's own disk file from now on.
  if (shared) {
    shared.reset();
    orbela_file.reset();
  }
  if (as_copy)
    set_note(std::string(i18n::t("Saved as")) + " " + plattform::repair_utf8(written->filename().string()) + ". " + std::string(i18n::t("The original is unchanged.")), clock);
  else
    set_note(std::string(i18n::t("Saved")), clock);
  return true;
}

void App::answer_unsaved(gui::Context& ctx, std::optional<dialogs::Unsaved> answer) {
  if (shown<dialogs::SaveQuestion>() == nullptr || !answer) return;
  dialog.reset();
  if (answer == dialogs::Unsaved::KeepOpen) return;
  // A save that was cancelled or failed keeps the window and asks again.
  if (answer == dialogs::Unsaved::Save && !save_as(false)) {
    dialog = dialogs::SaveQuestion{};
    return;
  }
  if (answer != dialogs::Unsaved::Save && answer != dialogs::Unsaved::DontSave) return;
  close_confirmed = true;
  ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
}

}  // namespace app
