// Opening, saving, exporting and printing of a window's document (the file side is io/).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "app/app.h"
#include "slidora/doc/names.h"
#include "slidora/i18n/i18n.h"
#include "io/io.h"
#include "fenster/register.h"
#include "plattform/files.h"
#include "plattform/gui/context.h"
#include "plattform/gui/save_questions.h"
#include "plattform/gui/viewport.h"
#include "plattform/read_budget.h"
#include "plattform/utf8.h"

namespace app {

namespace fs = std::filesystem;
namespace gui = plattform::gui;

namespace {

constexpr std::string_view NOT_SAVED = "The presentation could not be saved.";
constexpr std::string_view EXPORT_FAILED = "Export Failed";

std::string last_name(const fs::path& p) {
  const fs::path f = p.filename();
  if (f.empty() || f == "." || f == "..") return {};
  return plattform::repair_utf8(f.string());
}

std::string stem_for_save(const App& a) {
  return slidora::doc::save_stem(a.doc, slidora::i18n::t("Untitled"), slidora::i18n::t("{} (Copy)"));
}

plattform::Error keyed(plattform::ErrorKind kind, std::string_view key, std::string name) {
  std::vector<std::string> args{std::move(name)};
  std::string words = slidora::i18n::fill(slidora::i18n::t_in(plattform::Lang::En, key), {args.front()});
  return plattform::Error{kind, std::move(words), std::string(key), std::move(args)};
}

// A file that could not be written, by what went wrong and the file's name: the kit's own line
// names the whole path and the system's reason in English.
plattform::Error unwritten(const fs::path& target, const plattform::Error& e) {
  using K = plattform::ErrorKind;
  const std::string name = last_name(target);
  switch (e.kind) {
    case K::Permission: return keyed(e.kind, "You are not allowed to write “{}”.", name);
    case K::NotFound: return keyed(e.kind, "The folder for “{}” does not exist (any more).", name);
    case K::Exists: return keyed(e.kind, "A folder named “{}” is in the way.", name);
    case K::TooLarge: return keyed(e.kind, "There is not enough room on the disk for “{}”.", name);
    default: return keyed(e.kind, "An error occurred while writing “{}”.", name);
  }
}

// A failure in the message dialog, worded when the dialog shows, so that it follows a change
// of the interface language; a failure without a row of the catalogue keeps the line it came
// with.
void report(App& a, std::string_view title, const plattform::Error& e) {
  a.dialog = dialogs::Message{.title = std::string(title), .error = e};
}

}  // namespace

void App::message(std::string_view title, std::string_view text, std::string_view detail) {
  dialog = dialogs::Message{.title = std::string(title), .text = std::string(text), .text_value = std::string(detail)};
}

dialogs::Message cannot_open(const fs::path& path, const plattform::Error& e) {
  return dialogs::Message{.title = "“{}” cannot be opened.", .title_value = last_name(path), .error = e};
}

bool App::open_bytes(const fs::path& path, std::string_view bytes) {
  // As a file's read on the worker: memory that runs out beyond the budget fails the file.
  auto read = plattform::guarded_read([&] { return io::read_document(path, bytes); });
  if (!read) {
    dialog = cannot_open(path, read.error());
    return false;
  }
  place(path, std::move(*read));
  return true;
}

void App::place(const fs::path& path, io::Read read) {
  slidora::doc::Doc next(std::move(read.deck));
  next.lost = std::move(read.lost);
  next.undrawn = std::move(read.undrawn);
  next.undrawn_media = std::move(read.undrawn_media);
  next.pptx = read.pptx;
  next.path = slidora::doc::kept_path(path);
  doc = std::move(next);
  if (doc.path && plattform::write_protected(*doc.path))
    notify_owned(plattform::gui::read_only_notice(last_name(*doc.path)), clock);
  cloud.document_replaced();
  current = 0;
  selection.clear();
  edit.reset();
  start.reset();
  slides.images = slidora::paint::Images{};
  thumbs = {};
  const std::string text = plattform::repair_utf8(path.string());
  std::erase(prefs.recent, text);
  prefs.recent.insert(prefs.recent.begin(), text);
  if (prefs.recent.size() > prefs::MAX_RECENT) prefs.recent.resize(prefs::MAX_RECENT);
  save_prefs();
}

void App::start_open(const fs::path& path) {
  opening = Opening{path, std::make_shared<work::Job<io::Opened>>(
                              [path](const std::atomic<bool>&) { return io::open_document(path); })};
  opening->job->wait(work::WAIT);
  (void)finish_open();
}

bool App::finish_open() {
  if (!opening || !opening->job->ended()) return false;
  const Opening done = std::move(*std::exchange(opening, std::nullopt));
  std::optional<io::Opened> got = done.job->take();
  // A window made only for the file has nothing left to show once the failure is said.
  if (!got || !got->read) leave_after_message = for_file && untouched();
  if (!got) {
    // The work threw: the memory ran out outside the reader's own guard.
    dialog = cannot_open(done.path, plattform::too_large_to_open_memory());
    return true;
  }
  if (!got->read) {
    dialog = cannot_open(done.path, got->read.error());
    if (got->unread) std::get<dialogs::Message>(*dialog).title = "The file cannot be read.";
    return true;
  }
  // The window took other work meanwhile: the file gets a window of its own.
  if (!untouched() && fenster::laeuft()) {
    fenster::neu(done.path.string());
    return true;
  }
  place(done.path, std::move(*got->read));
  doc.on_disk = got->stamp;
  return true;
}

void App::cancel_open(gui::Context& ctx) {
  if (!std::exchange(opening, std::nullopt)) return;
  if (!for_file || !untouched()) return;
  // Nothing else is in a window that was made for the file.
  close_confirmed = true;
  ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
}

bool App::onto_original(const fs::path& target) {
  if (!doc.path || !slidora::doc::keeps_source(doc)) return false;
  if (!slidora::doc::same_file(target, *doc.path)) return false;
  message("The original is unchanged.",
          "This PowerPoint file contains content that Slidora can't keep yet. Please save it under another name, "
          "for example “{}.pptx”.",
          stem_for_save(*this));
  return true;
}

namespace {

// Whether the user saves elsewhere what the file's mode or its folder keeps from `target`
// (false for Cancel); none when nothing of the kind stands in the way.
std::optional<bool> elsewhere_asked(App& a, const fs::path& target) {
  auto file = plattform::write_target(target);
  const auto block = file ? plattform::save_block(*file) : plattform::SaveBlock::Clear;
  if (block == plattform::SaveBlock::Clear || !a.dialogs) return std::nullopt;
  return gui::ask_save_elsewhere(*a.dialogs, a.doc.name(""), block);
}

}  // namespace

bool App::save(bool save_as) {
  const bool keep = slidora::doc::keeps_source(doc);
  fs::path chosen;
  if (!save_as && doc.path && !keep) {
    chosen = *doc.path;
  } else {
    if (!dialogs) return false;
    std::optional<fs::path> folder;
    if (doc.path) folder = doc.path->parent_path();
    auto picked = io::save_dialog(*dialogs, stem_for_save(*this), folder, doc.pptx);
    if (!picked) return false;
    chosen = *picked;
  }
  const auto [target, as_pptx] = slidora::doc::local_target(chosen);
  if (slidora::doc::pptx_form_taken(chosen)) {
    message(NOT_SAVED,
            "Slidora saves PowerPoint files as .pptx, and “{}” already exists. Please choose another name.",
            last_name(target));
    return false;
  }
  if (onto_original(target)) return false;
  // Someone else saved this file since it was read here (another program, or a Slidora of
  // another process): replacing it silently would lose their edits.
  if (doc.path && slidora::doc::same_file(target, *doc.path) && plattform::changed_on_disk(target, doc.on_disk)) {
    switch (dialogs ? gui::ask_changed_on_disk(*dialogs, doc.name(""), "Slidora") : gui::OnDisk::Cancel) {
      case gui::OnDisk::Replace: break;
      case gui::OnDisk::Copy: return save(true);
      case gui::OnDisk::Cancel: return false;
    }
  }
  doc.deck.props.modified = now_text();
  auto bytes = io::document_bytes(doc.deck, as_pptx);
  // Nothing written: an empty package never replaces the user's file.
  if (!bytes || bytes->empty()) {
    if (bytes)
      message(NOT_SAVED, "The file would be empty and was not written.");
    else
      report(*this, NOT_SAVED, bytes.error());
    return false;
  }
  if (auto w = io::write_file(target, *bytes); !w) {
    // A write-protected file, or one whose folder takes no new file, is not replaced: the
    // user may save under another name instead.
    // Cancel cancels: no save error the user did not meet.
    if (const auto asked = elsewhere_asked(*this, target)) return *asked && save(true);
    report(*this, NOT_SAVED, unwritten(target, w.error()));
    return false;
  }
  doc.path = target;
  doc.on_disk = plattform::disk_stamp(target);
  doc.pptx = as_pptx;
  doc.dirty = false;
  doc.cloud.reset();
  if (keep) {
    doc.lost.clear();
    notify_owned(slidora::i18n::fill(slidora::i18n::t("Saved as “{}”. The original is unchanged."), {last_name(target)}),
                 clock);
  } else {
    notify("Saved", clock);
  }
  return true;
}

void App::export_as_pptx() {
  if (!dialogs) return;
  auto target = io::export_dialog(*dialogs, stem_for_save(*this), "pptx");
  if (!target || onto_original(*target)) return;
  auto bytes = io::document_bytes(doc.deck, true);
  if (!bytes || bytes->empty()) {
    if (bytes)
      message(EXPORT_FAILED, "The file would be empty and was not written.");
    else
      report(*this, EXPORT_FAILED, bytes.error());
    return;
  }
  if (auto w = io::write_file(*target, *bytes); !w) {
    report(*this, EXPORT_FAILED, unwritten(*target, w.error()));
    return;
  }
  notify("Exported as PowerPoint", clock);
}

void App::export_as_pdf(bool notes) {
  if (!dialogs) return;
  auto target = io::export_dialog(*dialogs, doc.name(slidora::i18n::t("Untitled")), "pdf");
  if (!target || onto_original(*target)) return;
  const auto registry = doc_fonts ? doc_fonts->registry() : nullptr;
  auto bytes = io::export_pdf(doc.deck, registry.get(), notes);
  if (!bytes) {
    report(*this, EXPORT_FAILED, bytes.error());
    return;
  }
  if (auto w = io::write_file(*target, *bytes); !w) {
    report(*this, EXPORT_FAILED, unwritten(*target, w.error()));
    return;
  }
  notify("Exported as PDF", clock);
}

void App::export_pictures(const dialogs::ExportPictures& how) {
  if (!dialogs) return;
  auto folder = io::folder_dialog(*dialogs, slidora::i18n::t("Folder for the pictures"));
  if (!folder) return;
  const auto registry = doc_fonts ? doc_fonts->registry() : nullptr;
  io::Pictures which{.jpeg = how.format == dialogs::PictureFormat::Jpeg};
  if (how.only_current && !doc.deck.slides.empty()) {
    which.only = std::min(current, doc.deck.slides.size() - 1);
    which.first_number = *which.only + 1;
  }
  const std::size_t written =
      registry ? io::export_pictures(doc.deck, *registry, *folder, doc.name(slidora::i18n::t("Untitled")), which) : 0;
  if (written == 0) {
    message(EXPORT_FAILED, "The fonts are still loading. Please try again in a moment.");
    return;
  }
  notify_owned(slidora::i18n::fill(slidora::i18n::t("{} pictures exported"), {slidora::i18n::number_in(lang, static_cast<std::int64_t>(written))}), clock);
}

void App::print_deck(bool notes, bool hidden) {
  const auto registry = doc_fonts ? doc_fonts->registry() : nullptr;
  auto bytes = io::export_pdf(doc.deck, registry.get(), notes, hidden);
  if (!bytes) {
    report(*this, "Cannot Print", bytes.error());
    return;
  }
  if (!print) {
    message("Cannot Print", "The print job could not be prepared.");
    return;
  }
  if (auto r = print(*bytes, doc.name(slidora::i18n::t("Untitled"))); !r) report(*this, "Cannot Print", r.error());
}

}  // namespace app
