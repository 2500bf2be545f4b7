// The application state: construction, replacing the document, opening and saving files,
// hiding rows and columns, and the application picture.
#include "app/app.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <system_error>
#include <utility>

#include "app/icon.h"
#include "files/files.h"
#include "cellaro/kern/addr.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "ki/tools.h"
#include "plattform/files.h"
#include "plattform/gui/save_questions.h"
#include "settings/settings.h"

namespace app {

namespace fs = std::filesystem;

// Both go through the files module, the one way to the dialogs.
void set_pick_save(PickSave pick) { files::set_pick_save_hook(std::move(pick)); }

std::optional<fs::path> pick_save(std::string_view name, std::string_view ext) {
  return files::pick_save(name, ext);
}

bool has_objects(const cellaro::kern::Workbook& book) {
  return std::any_of(book.sheets.begin(), book.sheets.end(),
                     [](const cellaro::kern::Sheet& s) { return !s.tables.empty() || !s.charts.empty(); });
}

bool same_file(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  fs::path x = fs::absolute(a, ec).lexically_normal();
  fs::path y = fs::absolute(b, ec).lexically_normal();
  return x == y;
}

bool xlsx_name(const fs::path& path) { return cellaro::doc::extension(path) == "xlsx"; }

std::string proposed_name(std::string_view name, std::string_view ext) {
  std::string base(name);
  std::size_t dot = base.rfind('.');
  if (dot != std::string::npos && dot != 0) base.resize(dot);
  return base + "." + std::string(ext);
}

namespace {

// A write-protected file says so when it opens, beside what the opening itself noticed.
std::optional<std::string> opening_notice(cellaro::doc::Doc& d) {
  std::optional<std::string> notice = std::exchange(d.notice, std::nullopt);
  if (!d.path || !plattform::write_protected(*d.path)) return notice;
  std::string read_only = plattform::gui::read_only_notice(d.title());
  return notice ? *notice + " " + read_only : read_only;
}

}  // namespace

App App::with_ctx(plattform::gui::Context& ctx, cellaro::doc::Doc doc) {
  App a{.doc = std::move(doc)};
  a.ctx = &ctx;
  a.view = has_objects(a.doc.book) ? View::Canvas : View::Grid;
  a.ribbon = settings::ribbon();
  a.look = settings::load();
  a.notice = opening_notice(a.doc);
  a.chat.app = "cellaro";
  a.chat.werkzeuge = ki::tools();
  return a;
}

void App::load(cellaro::doc::Doc next) {
  doc = std::move(next);
  notice_closed = false;
  // What opening left out is told once, in the notice band.
  notice = opening_notice(doc);
  if (has_objects(doc.book)) view = View::Canvas;
  if (ctx != nullptr) ctx->request_repaint(ctx->current_viewport());
}

namespace {

// The file each window of the process shows, by its viewport. Main thread only.
std::vector<std::pair<plattform::gui::ViewportId, fs::path>>& shown_files() {
  static std::vector<std::pair<plattform::gui::ViewportId, fs::path>> files;
  return files;
}

}  // namespace

void note_shown_file(plattform::gui::ViewportId window, const std::optional<fs::path>& path) {
  auto& files = shown_files();
  std::erase_if(files, [&](const auto& f) { return f.first == window; });
  if (path) files.emplace_back(window, *path);
}

std::optional<plattform::gui::ViewportId> window_showing(const fs::path& path, plattform::gui::ViewportId except) {
  for (const auto& [window, shown] : shown_files())
    if (window != except && same_file(shown, path)) return window;
  return std::nullopt;
}

void App::open_here_or_new(const fs::path& path) {
  // A file has one window: a second one would save over the other's work.
  const auto self = ctx != nullptr ? ctx->current_viewport() : plattform::gui::ViewportId::root();
  if (auto other = window_showing(path, self)) {
    fenster::set_aktiv(*other);
    if (ctx != nullptr) {
      ctx->send(*other, plattform::gui::ViewportCommand::of(plattform::gui::ViewportCommand::Kind::focus));
      ctx->request_repaint(*other);
    }
    return;
  }
  if (doc.path && same_file(*doc.path, path)) return;  // already open here
  if (opening && same_file(opening->path, path)) return;
  const bool here = !doc.path && !doc.dirty && !doc.remote && !opening;
  if (!here) {
    fenster::neu(path.string());  // the new window reads it
    return;
  }
  start_opening(path, false);
}

void App::start_opening(const fs::path& path, bool own_window) {
  using Job = work::Job<plattform::Result<cellaro::doc::Doc>>;
  opening = Opening{path, own_window, std::make_shared<Job>([path, lang = cellaro::kern::lang()](const std::atomic<bool>& stop) {
    cellaro::kern::LangScope scope(lang);
    cellaro::kern::eval::CancelScope cancel(stop);
    return cellaro::doc::Doc::open(path);
  })};
  opening->job->wait(work::WAIT);
  finish_work();
}

void App::start_export(fs::path target, std::string failed, bool preview,
                       std::function<plattform::Result<std::string>()> make) {
  if (exporting) return;
  using Job = work::Job<plattform::Result<void>>;
  exporting = Exporting{target, std::move(failed), preview,
                        std::make_shared<Job>([target, make = std::move(make), lang = cellaro::kern::lang()](
                                                  const std::atomic<bool>& stop) -> plattform::Result<void> {
                          cellaro::kern::LangScope scope(lang);
                          auto bytes = make();
                          if (!bytes) return tl::unexpected(bytes.error());
                          if (stop) return {};  // cancelled: nothing is written
                          return cellaro::doc::write_file(target, *bytes);
                        })};
  exporting->job->wait(work::WAIT);
  finish_work();
}

void App::start_print(const print::Choices& choices, std::vector<print::PageSpan> pages) {
  if (choices.printers.empty() || printing) return;
  doc.finish_recalc();
  const print::Printer& printer = choices.printers[std::min(choices.printer, choices.printers.size() - 1)];
  const std::string failed(i18n::t("The sheet can't be printed."));
  auto bytes = files::pdf_bytes(doc.book, doc.calc, doc.sheet);
  if (!bytes) {
    alert(failed, i18n::words(bytes.error()));
    return;
  }
  // The print server may take its time or never answer: the window draws on meanwhile.
  printing = Handing{i18n::tf("Printing {}…", doc.title()), failed, {},
                     files::start_print(std::move(*bytes), doc.title(), printer, choices.copies, std::move(pages))};
  printing->job->wait(work::WAIT);
  finish_work();
}

namespace {

// Takes the result of handed work that has ended; a failure is told in its alert.
void take_handed(std::optional<Handing>& handing) {
  if (!handing || !handing->job->ended()) return;
  Handing done = std::move(*std::exchange(handing, std::nullopt));
  std::optional<plattform::Result<void>> result = done.job->take();
  if (result && *result) return;
  const std::string reason = result ? i18n::words(result->error()) : std::string(i18n::t("There is not enough memory."));
  // The preview says where it lies, then why the viewer did not show it.
  alert(done.failed, done.before.empty() ? reason : done.before + "\n" + i18n::sentence(reason));
}

}  // namespace

void App::finish_work() {
  if (doc.take_recalc() && ctx != nullptr) ctx->request_repaint(ctx->current_viewport());
  // A recalculation that ran out of steps says so once, in the notice band.
  if (doc.notice) {
    notice = std::exchange(doc.notice, std::nullopt);
    notice_closed = false;
  }
  if (exporting && exporting->job->ended()) {
    Exporting done = std::move(*std::exchange(exporting, std::nullopt));
    std::optional<plattform::Result<void>> written = done.job->take();
    if (!written || !*written)
      alert(done.failed, written ? i18n::words(written->error()) : std::string(i18n::t("There is not enough memory.")));
    else if (done.preview) {
      // The viewer is started beside the window: a slow desktop does not hold it up.
      previewing = Handing{i18n::tf("Opening {}…", done.target.filename().string()),
                           std::string(i18n::t("The print preview can't be opened.")), done.target.string(),
                           files::start_preview(done.target)};
      // Whether a viewer shows it or not, the user can always find the preview from here.
      notice = i18n::tf("The print preview is at {}.", done.target.string());
      notice_closed = false;
    }
  }
  take_handed(printing);
  take_handed(previewing);
  if (!opening || !opening->job->ended()) return;
  Opening done = std::move(*std::exchange(opening, std::nullopt));
  std::optional<plattform::Result<cellaro::doc::Doc>> opened = done.job->take();
  if (ctx != nullptr) ctx->request_repaint(ctx->current_viewport());
  if (opened && *opened) {
    if (!doc.path && !doc.dirty && !doc.remote)
      load(std::move(**opened));
    else
      fenster::neu(done.path.string());  // this window changed meanwhile: the file goes to a new one
    return;
  }
  alert(i18n::t("The file can't be opened."),
        opened ? i18n::words(opened->error()) : std::string(i18n::t("There is not enough memory.")));
  if (done.own_window) to_window.push_back(plattform::gui::ViewportCommand::of(plattform::gui::ViewportCommand::Kind::close));
}

void App::open_for_window(const fs::path& path) {
  start_opening(path, true);
}

std::optional<Working> App::working() const {
  if (exporting)
    return Working{i18n::tf("Writing {}…", exporting->target.filename().string()), exporting->job->seconds()};
  if (opening) return Working{i18n::tf("Opening {}…", opening->path.filename().string()), opening->job->seconds()};
  for (const std::optional<Handing>* h : {&printing, &previewing})
    if (*h) return Working{(*h)->what, (*h)->job->seconds()};
  if (auto started = doc.recalc_started())
    return Working{std::string(i18n::t("Recalculating…")),
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - *started).count()};
  return std::nullopt;
}

void App::cancel_work() {
  if (exporting) {
    exporting.reset();  // what its thread builds is never written
    return;
  }
  if (printing || previewing) {
    // A print that is given up stops waiting on the server; nothing else is sent.
    printing.reset();
    previewing.reset();
    return;
  }
  if (opening) {
    // Its thread stops soon and takes the half-read file with it.
    if (std::exchange(opening, std::nullopt)->own_window)
      to_window.push_back(plattform::gui::ViewportCommand::of(plattform::gui::ViewportCommand::Kind::close));
    return;
  }
  doc.cancel_recalc();
}

bool App::save(bool save_as) {
  if (!save_as && orbela && orbela->signed_in() && (doc.remote || !doc.path)) {
    save_to_orbela();
    return true;
  }
  std::optional<fs::path> target;
  // A file the user may only view, or one whose content cannot all be written back, is
  // saved as a copy under a name the user confirms.
  const bool copy = doc.keep_copy || doc.view_only;
  if (save_as || !doc.path || copy) {
    target = pick_save(proposed_name(copy ? doc.copy_name() : doc.title(), "xlsx"), "xlsx");
  } else if (xlsx_name(*doc.path)) {
    target = *doc.path;
  } else {
    target = pick_save(proposed_name(doc.title(), "xlsx"), "xlsx");
  }
  if (!target) return false;
  // Someone else saved this file since we read it (another program, or a second Cellaro
  // process): replacing it silently would lose their edits.
  if (doc.path && same_file(*doc.path, *target) && doc.changed_on_disk()) {
    switch (files::ask_changed_on_disk(doc.title())) {
      case files::OnDisk::Replace: break;
      case files::OnDisk::Cancel: return false;
      case files::OnDisk::Copy:
        target = pick_save(proposed_name(doc.copy_name(), "xlsx"), "xlsx");
        if (!target) return false;
        break;
    }
  }

  std::optional<fs::path> before = doc.path;
  auto written = doc.save(*target);
  // A write-protected file, or one whose folder takes no new file, is not replaced: the
  // user may save under another name instead.
  if (const auto block = written ? plattform::SaveBlock::Clear : files::save_block(*target);
      block != plattform::SaveBlock::Clear) {
    if (!files::ask_save_elsewhere(doc.title(), block)) return false;
    target = pick_save(proposed_name(doc.copy_name(), "xlsx"), "xlsx");
    if (!target) return false;
    written = doc.save(*target);
  }
  if (!written) {
    alert(i18n::t("The file can't be saved."), i18n::words(written.error()));
    return false;
  }
  if (!before || !same_file(*before, *target)) {
    // A copy on the disk under another name no longer belongs to the file store.
    doc.remote.reset();
    doc.edited = false;
  }
  return true;
}

void App::hide(bool rows, bool hide_them) {
  cellaro::doc::Area area = doc.sel.area();
  std::uint32_t lo = rows ? area.r0 : area.c0;
  std::uint32_t hi = rows ? area.r1 : area.c1;
  const std::uint32_t last = rows ? cellaro::kern::addr::LAST_ROW : cellaro::kern::addr::LAST_COL;
  constexpr std::uint32_t SPAN = 100'000;
  std::uint32_t from = lo;
  std::uint32_t to = std::min(lo + SPAN, hi);
  if (!hide_them) {
    // Hidden neighbours next to the selection come back too.
    from = lo == 0 ? 0 : lo - 1;
    to = std::min(lo + SPAN, hi == last ? hi : hi + 1);
  }
  to = std::min(to, last);
  doc.change([rows, hide_them, from, to](cellaro::doc::Doc& d) {
    cellaro::kern::Indices& set = rows ? d.current().hidden_rows : d.current().hidden_cols;
    for (std::uint32_t i = from;; ++i) {
      if (hide_them)
        set.insert(i);
      else
        set.erase(i);
      if (i == to) break;
    }
  });
}

const plattform::gui::Texture& App::app_icon() {
  if (!icon) {
    icon.emplace();
    if (auto image = decode_png(icon_png()))
      if (auto made = plattform::gui::Texture::create(*image, {true, false})) *icon = std::move(*made);
  }
  return *icon;
}

}  // namespace app
