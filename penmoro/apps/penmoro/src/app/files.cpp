// Opening a file into this window or a new one, saving to the disk and the texts of what a
// Word file loses here.
#include "app/app.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <system_error>

#include "penmoro/doc/files.h"
#include "penmoro/doc/templates.h"
#include "penmoro/doc/text.h"
#include "i18n/i18n.h"
#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/gui/save_questions.h"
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
    (void)penmoro::settings::Settings::add_recent(a.settings, path);
  else
    (void)penmoro::settings::Settings::add_recent_to(a.settings, path, a.services.settings_file);
}

}  // namespace

fs::path drafts_dir() { return plattform::runtime_dir() / "penmoro-neu"; }

std::optional<fs::path> kept_dir() {
  const auto data = plattform::data_dir("tarvolo");
  if (!data) return std::nullopt;
  return *data / "penmoro" / "ungesichert";
}

std::vector<std::string> kept_documents() {
  std::vector<std::string> out;
  const auto dir = kept_dir();
  if (!dir) return out;
  std::error_code ec;
  for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && penmoro::doc::format_from_path(it->path()) == penmoro::doc::Format::Docx)
      out.push_back(it->path().string());
  std::sort(out.begin(), out.end());
  return out;
}

bool is_draft(const fs::path& path) {
  const auto kept = kept_dir();
  return same_file(path.parent_path(), drafts_dir()) || (kept && same_file(path.parent_path(), *kept));
}

plattform::Result<void> App::keep_for_next_start() {
  if (!editor.modified) return {};
  const auto dir = kept_dir();
  if (!dir) return plattform::fail_keyed(plattform::ErrorKind::NotFound, "There is no home folder to keep it in.");
  std::error_code ec;
  fs::create_directories(*dir, ec);
  if (ec) return plattform::fail_outside(plattform::kind_of_errno(ec.value()), dir->string() + ": " + ec.message());
  const std::string stem = penmoro::doc::file_stem(fs::path(document_name()));
  for (int n = 1; n < 1000; ++n) {
    const fs::path p = *dir / (n == 1 ? stem + ".docx" : stem + " (" + std::to_string(n) + ").docx");
    // The name is taken first: a document kept by another window is never replaced.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return plattform::fail_outside(plattform::kind_of_errno(errno), p.string() + ": " + std::strerror(errno));
    }
    ::close(fd);
    auto saved = penmoro::doc::save(editor.body().get(), p);
    if (!saved) {
      fs::remove(p, ec);
      return tl::unexpected(std::move(saved.error()));
    }
    editor.modified = false;
    return {};
  }
  return plattform::fail_keyed(plattform::ErrorKind::Exists, "cannot set aside {}: every name beside it is taken", {dir->string()});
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

std::vector<std::string> lost_texts(const std::vector<std::pair<penmoro::doc::Lost, std::uint32_t>>& lost) {
  std::vector<std::string> out;
  out.reserve(lost.size());
  for (const auto& [kind, count] : lost) {
    std::string text = std::string(i18n::t(penmoro::doc::lost_label(kind)));
    if (penmoro::doc::lost_counted(kind)) text += " (" + std::to_string(count) + ")";
    out.push_back(std::move(text));
  }
  return out;
}

bool App::copy_rule() const { return !editor.doc.lost.empty() || (shared && !shared->can_edit); }

void App::take_document(penmoro::doc::Doc d, std::optional<fs::path> path, std::optional<plattform::DiskStamp> stamp) {
  on_disk.reset();
  if (path) note_opened(*path, stamp ? stamp : plattform::disk_stamp(*path));
  editor = new_editor(std::move(d), std::move(path));
  open_error.reset();
  orbela_file.reset();
  shared.reset();
  gallery_open = false;
  layout_cache.layout.reset();
  saved_generation = seen_generation = editor.revision;
}

void App::note_opened(const fs::path& path, std::optional<plattform::DiskStamp> stamp) {
  on_disk = stamp;
  if (plattform::write_protected(path))
    set_note(plattform::gui::read_only_notice(plattform::repair_utf8(path.filename().string())), clock);
}

void App::open_path(std::string path) {
  if (!untouched()) {
    if (editor.path && same_file(*editor.path, fs::path(path))) return;
    if (services.new_window) services.new_window({path});
    return;
  }
  // Taken before reading, so that a save by someone else during the read counts as a change.
  auto stamp = plattform::disk_stamp(path);
  auto opened = penmoro::doc::open(path);
  if (!opened) {
    open_error = OpenFailure{path, opened.error()};
    return;
  }
  if (is_draft(path)) {
    take_draft(std::move(*opened), path);
    return;
  }
  take_document(std::move(*opened), fs::path(path), stamp);
  remember_recent(*this, path);
}

void App::hand_over(std::string path) {
  if (is_draft(path)) return open_path(std::move(path));
  auto stamp = plattform::disk_stamp(path);
  auto read = std::async(std::launch::async, [path, reader = services.read_handed] {
    return reader ? reader(fs::path(path)) : penmoro::doc::open(path);
  });
  handed.push_back(Handed{std::move(path), std::move(read), stamp, std::nullopt});
}

void App::cancel_handed() {
  for (Handed& h : handed) dropped.push_back(std::move(h.read));
  handed.clear();
}

namespace {

// Documents read for a window that is still to come, by path: the new window of this process
// takes its file from here instead of reading it once more on the thread that draws every window.
struct Parked {
  std::string path;
  penmoro::doc::Doc doc;
  std::optional<plattform::DiskStamp> stamp;
};
std::mutex parked_mutex;
std::vector<Parked> parked;

void park(std::string path, penmoro::doc::Doc doc, std::optional<plattform::DiskStamp> stamp) {
  std::lock_guard lock(parked_mutex);
  std::erase_if(parked, [&](const Parked& p) { return p.path == path; });
  parked.push_back(Parked{std::move(path), std::move(doc), stamp});
}

}  // namespace

std::optional<std::pair<penmoro::doc::Doc, std::optional<plattform::DiskStamp>>> take_parked(const std::string& path) {
  std::lock_guard lock(parked_mutex);
  for (auto it = parked.begin(); it != parked.end(); ++it)
    if (it->path == path) {
      auto out = std::make_pair(std::move(it->doc), it->stamp);
      parked.erase(it);
      return out;
    }
  return std::nullopt;
}

void App::take_handed(bool wait) {
  std::erase_if(dropped, [wait](auto& read) {
    return wait || read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  for (std::size_t i = 0; i < handed.size();) {
    Handed& h = handed[i];
    if (!wait && h.read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    plattform::Result<penmoro::doc::Doc> opened = h.read.get();
    const std::string path = std::move(h.path);
    const auto stamp = h.stamp;
    handed.erase(handed.begin() + static_cast<std::ptrdiff_t>(i));
    if (!opened) {
      open_error = OpenFailure{path, opened.error()};
      continue;
    }
    if (untouched()) {
      take_document(std::move(*opened), fs::path(path), stamp);
      remember_recent(*this, path);
    } else if (!editor.path || !same_file(*editor.path, fs::path(path))) {
      // The new window takes the document as read here.
      if (services.new_window) {
        park(path, std::move(*opened), stamp);
        services.new_window({path});
      }
    }
  }
}

void App::take_draft(penmoro::doc::Doc d, const fs::path& path) {
  // A document the assistant made is handed over through a private file; it is the user's
  // new, unsaved document, so a plain Save asks where it goes. So is one kept when the
  // system ended the last session: the note says so.
  std::error_code ec;
  fs::remove(path, ec);
  take_document(std::move(d), std::nullopt);
  editor.modified = true;
  note_kept(path);
}

void App::note_kept(const fs::path& path) {
  const auto kept = kept_dir();
  if (kept && same_file(path.parent_path(), *kept))
    set_note(plattform::fill(i18n::t("Unsaved changes of the last session: {}"),
                             std::vector{plattform::repair_utf8(path.filename().string())}),
             clock);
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
    set_note("Could not open", std::move(chosen.error()), clock, " ");
    return;
  }
  if (!chosen->empty()) open_path(chosen->front().string());
}

bool App::save_as(bool choose_path) {
  const bool as_copy = copy_rule();
  bool elsewhere = false;  // the file stays as it is: the save goes to a copy
  std::optional<fs::path> target;
  if (!choose_path && !as_copy && editor.path) target = penmoro::doc::save_path(*editor.path);
  // Someone else saved this file since it was read here (another program, or a Penmoro of
  // another process): replacing it silently would lose their edits.
  if (target && editor.path && same_file(*target, *editor.path) && plattform::changed_on_disk(*target, on_disk)) {
    const auto answer = services.dialogs ? gui::ask_changed_on_disk(*services.dialogs, document_name(), "Penmoro")
                                         : gui::OnDisk::Cancel;
    if (answer == gui::OnDisk::Cancel) return false;
    if (answer == gui::OnDisk::Copy) {
      target.reset();
      elsewhere = true;
    }
  }
  // The save dialog; a copy is proposed under the copy's name.
  auto ask_target = [&](bool copy, std::optional<fs::path> beside = std::nullopt) -> std::optional<fs::path> {
    if (!services.dialogs) return std::nullopt;
    gui::FileDialogOptions o;
    o.title = std::string(i18n::t("Save As"));
    o.file_name = copy ? plattform::copy_name(penmoro::doc::file_stem(fs::path(document_name())), i18n::t("Copy (file)"), ".docx")
                       : suggested_name();
    if (editor.path && editor.path->has_parent_path()) o.folder = editor.path->parent_path();
    // The Word document instead of a file that would leave something out: beside that file.
    if (beside) {
      o.file_name = penmoro::doc::file_stem(*beside) + ".docx";
      if (beside->has_parent_path()) o.folder = beside->parent_path();
    }
    o.filters = save_filters();
    auto chosen = services.dialogs->save(o);
    if (!chosen) {
      set_note("Could not save", std::move(chosen.error()), clock);
      return std::nullopt;
    }
    return *chosen;
  };
  if (!target) target = ask_target(elsewhere);
  if (!target) return false;
  // A format that holds less than the document: what it leaves out is said before anything is
  // written, each time, with the Word document offered instead.
  // (Choosing the Word document and then another such name again asks again.)
  while (target) {
    const auto format = penmoro::doc::format_from_path(penmoro::doc::save_path(*target)).value_or(penmoro::doc::Format::Docx);
    std::string left;
    for (std::string_view what : penmoro::doc::left_out(editor.body().get(), format))
      left += (left.empty() ? "" : ", ") + std::string(i18n::t(what));
    if (left.empty()) break;
    const auto answer = services.dialogs ? gui::ask_lossy_save(*services.dialogs, plattform::repair_utf8(target->filename().string()),
                                                               left, ".docx")
                                         : gui::Lossy::Cancel;
    if (answer == gui::Lossy::Cancel) return false;
    if (answer == gui::Lossy::SaveAnyway) break;
    target = ask_target(false, *target);
  }
  if (!target) return false;
  if (editor.doc.author.empty()) editor.doc.author = settings.author;
  auto written = penmoro::doc::save(editor.body().get(), *target);
  if (!written) {
    // A write-protected file, or one whose folder takes no new file, is not replaced: the
    // user may save under another name instead.
    auto file = plattform::write_target(penmoro::doc::save_path(*target));
    const auto block = file ? plattform::save_block(*file) : plattform::SaveBlock::Clear;
    if (block != plattform::SaveBlock::Clear && services.dialogs) {
      // Cancel keeps the document as it is, unsaved, without an error it did not meet.
      if (!gui::ask_save_elsewhere(*services.dialogs, document_name(), block)) return false;
      target = ask_target(true);
      if (!target) return false;
      elsewhere = true;
      written = penmoro::doc::save(editor.body().get(), *target);
    }
  }
  if (!written) {
    set_note("Could not save", std::move(written.error()), clock);
    return false;
  }
  editor.path = *written;
  on_disk = plattform::disk_stamp(*written);
  editor.modified = false;
  remember_recent(*this, written->string());
  // The written file holds only what this program keeps.
  editor.doc.lost.clear();
  // Another user's file saved here is the user's own disk file from now on.
  if (shared) {
    shared.reset();
    orbela_file.reset();
  }
  std::string note = as_copy || elsewhere ? std::string(i18n::t("Saved as")) + " " +
                                                plattform::repair_utf8(written->filename().string()) + ". " +
                                                std::string(i18n::t("The original is unchanged."))
                                          : std::string(i18n::t("Saved"));
  // A Markdown file holds less than the document: say what stayed behind.
  if (penmoro::doc::format_from_path(*written) == penmoro::doc::Format::Markdown) {
    std::string left;
    for (std::string_view what : penmoro::doc::text::markdown_left_out(editor.body().get()))
      left += (left.empty() ? "" : ", ") + std::string(i18n::t(what));
    if (!left.empty())
      note += (note.ends_with('.') ? " " : ". ") + plattform::fill(i18n::t("The Markdown file leaves out {}."), std::vector{left});
  }
  set_note(std::move(note), clock);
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
