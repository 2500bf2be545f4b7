// Alerts, questions, file dialogs and the PDF export over the platform's dialog service.
#include "files/files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "cellaro/doc/doc.h"
#include "i18n/i18n.h"
#include "cellaro/kern/pdf.h"
#include "plattform/dirs.h"
#include "plattform/files.h"
#include "plattform/gui/save_questions.h"
#include "plattform/utf8.h"

namespace files {

namespace gui = plattform::gui;

namespace {

struct Services {
  std::shared_ptr<gui::Dialogs> dialogs;
  std::shared_ptr<gui::Launcher> launcher;
  std::optional<fs::path> preview_root;
  AlertHook alert_hook;
  PickSaveHook pick_save_hook;
  Printing printing;
};

Services& services() {
  static Services s;
  return s;
}

// No dialogs at all: each call fails, which the operations read as cancelled.
class NoDialogs : public gui::Dialogs {
 public:
  tl::expected<std::vector<fs::path>, gui::Error> open(const gui::FileDialogOptions&) override { return none(); }
  tl::expected<std::optional<fs::path>, gui::Error> save(const gui::FileDialogOptions&) override { return none(); }
  tl::expected<std::optional<fs::path>, gui::Error> folder(const gui::FileDialogOptions&) override { return none(); }
  tl::expected<std::optional<size_t>, gui::Error> alert(gui::AlertKind, const std::string&, const std::string&,
                                                        const std::vector<std::string>&) override {
    return none();
  }

 private:
  static tl::unexpected<gui::Error> none() {
    return tl::unexpected(gui::Error{plattform::ErrorKind::Unavailable, "keine Dialoge", "No dialogs can be shown."});
  }
};

gui::Dialogs& dialogs() {
  static NoDialogs nothing;
  Services& s = services();
  return s.dialogs ? *s.dialogs : nothing;
}

std::shared_ptr<gui::Launcher> launcher_ptr() {
  Services& s = services();
  if (!s.launcher) s.launcher = gui::make_xdg_launcher();
  return s.launcher;
}

gui::Launcher& launcher() { return *launcher_ptr(); }

// The index of the chosen button; none for a dismissed alert or a failing dialog.
std::optional<std::size_t> ask(gui::AlertKind kind, std::string_view title, std::string_view text,
                               std::vector<std::string> buttons) {
  auto answer = dialogs().alert(kind, std::string(title), std::string(text), buttons);
  if (!answer) {
    std::fprintf(stderr, "Cellaro: %.*s\n", static_cast<int>(title.size()), title.data());
    return std::nullopt;
  }
  return *answer;
}

// A folder that only we can enter: a real folder (not a link), owned by us, closed to others.
bool private_folder(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

std::string without_separators(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '/' || c == '\0') c = '_';
  return out;
}

}  // namespace

// [SECTION] Dialogs

void alert(std::string_view text, std::string_view title) {
  if (services().alert_hook) {
    services().alert_hook(title, text);
    return;
  }
  auto answer = dialogs().alert(gui::AlertKind::warning, std::string(title), std::string(text), {"OK"});
  if (!answer)
    std::fprintf(stderr, "Cellaro: %.*s %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
}

bool confirm(std::string_view question, std::string_view ok_label) {
  auto chosen = ask(gui::AlertKind::question, question, "",
                    {std::string(ok_label), std::string(i18n::t("Cancel"))});
  return chosen && *chosen == 0;
}

Answer ask_save(std::string_view name) {
  auto chosen = ask(gui::AlertKind::question, i18n::tf("Do you want to save the changes to “{}”?", name),
                    i18n::t("Your changes will be lost if you don't save them."),
                    {std::string(i18n::t("Save#native")), std::string(i18n::t("Don't Save")),
                     std::string(i18n::t("Cancel"))});
  if (chosen == std::optional<std::size_t>(0)) return Answer::Save;
  if (chosen == std::optional<std::size_t>(1)) return Answer::DontSave;
  return Answer::Cancel;
}

Answer ask_failed_upload(std::string_view name, std::string_view why) {
  auto chosen = ask(gui::AlertKind::warning, i18n::tf("“{}” couldn't be saved to Orbela.", name),
                    i18n::tf("{} Your changes will be lost unless you save a copy.", why),
                    {std::string(i18n::t("Save a Copy on This Computer")), std::string(i18n::t("Discard")),
                     std::string(i18n::t("Cancel"))});
  if (chosen == std::optional<std::size_t>(0)) return Answer::Save;
  if (chosen == std::optional<std::size_t>(1)) return Answer::DontSave;
  return Answer::Cancel;
}

OnDisk ask_changed_on_disk(std::string_view name) {
  return gui::ask_changed_on_disk(dialogs(), name, "Cellaro");
}

plattform::SaveBlock save_block(const fs::path& target) {
  auto file = plattform::write_target(target);
  // A link that may not be followed is refused by the save itself, with its reason.
  return file ? plattform::save_block(*file) : plattform::SaveBlock::Clear;
}

bool ask_save_elsewhere(std::string_view name, plattform::SaveBlock block) {
  return gui::ask_save_elsewhere(dialogs(), name, block);
}

gui::FileDialogOptions open_options() {
  gui::FileDialogOptions o;
  o.title = std::string(i18n::t("Open"));
  o.filters.push_back({std::string(i18n::t("Tables#files")), {"*.xlsx", "*.csv", "*.tsv", "*.txt"}});
  return o;
}

std::optional<fs::path> pick_open() {
  auto chosen = dialogs().open(open_options());
  if (!chosen || chosen->empty()) return std::nullopt;
  return chosen->front();
}

std::string base_name(std::string_view name) {
  if (plattform::valid_utf8(name)) {
    fs::path p{std::string(name)};
    std::string stem = p.filename() == ".." ? std::string() : p.stem().string();
    return plattform::file_name(stem, i18n::t("Untitled"));
  }
  return std::string(i18n::t("Untitled"));
}

gui::FileDialogOptions save_options(std::string_view name, std::string_view ext) {
  gui::FileDialogOptions o;
  o.title = std::string(i18n::t("Save#native"));
  o.file_name = base_name(name) + "." + std::string(ext);
  std::string filter = ext == "csv"   ? std::string("CSV")
                       : ext == "pdf" ? std::string("PDF")
                                      : std::string(i18n::t("Excel Workbook"));
  o.filters.push_back({std::move(filter), {"*." + std::string(ext)}});
  return o;
}

std::optional<fs::path> pick_save(std::string_view name, std::string_view ext) {
  if (services().pick_save_hook) return services().pick_save_hook(name, ext);
  auto chosen = dialogs().save(save_options(name, ext));
  if (!chosen) return std::nullopt;  // a failing dialog counts as cancelled
  return *chosen;
}

// [SECTION] PDF

plattform::Result<fs::path> preview_folder() {
  fs::path root = services().preview_root ? *services().preview_root : plattform::runtime_dir();
  auto not_private = [](const fs::path& f) {
    return tl::unexpected(i18n::failure(plattform::ErrorKind::Permission, "The folder {} is not private.", {f.string()}));
  };
  if (!private_folder(root)) return not_private(root);
  // Named in the interface language, as the user finds it in the notice.
  fs::path folder = root / std::string(i18n::t("cellaro-print-preview"));
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    // The system's own words for why.
    return plattform::fail_outside(plattform::kind_of_errno(errno), i18n::sentence(std::strerror(errno)));
  if (!private_folder(folder)) return not_private(folder);
  return folder;
}

std::string preview_name(std::string_view base, std::string_view sheet) {
  return without_separators(base) + " (" + without_separators(sheet) + ").pdf";
}

namespace {

cellaro::kern::pdf::PrintOptions page_options() {
  cellaro::kern::pdf::PrintOptions page;  // 15 mm, A4, portrait, fit to the width
  page.margin_mm = 15;
  page.landscape = false;
  page.paper = 0;
  page.fit_width = true;
  return page;
}

}  // namespace

plattform::Result<std::string> pdf_bytes(const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet) {
  return cellaro::kern::pdf::sheet(book, calc, sheet, std::nullopt, page_options());
}

std::uint32_t pdf_pages(const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet) {
  auto pages = cellaro::kern::pdf::plan(book, calc, sheet, std::nullopt, page_options());
  return pages && !pages->empty() ? static_cast<std::uint32_t>(pages->size()) : 1;
}

void set_printing(Printing printing) { services().printing = std::move(printing); }

std::vector<print::Printer> printers() {
  if (services().printing.printers) return services().printing.printers();
  return print::printers();
}

plattform::Result<void> send_print(std::string_view pdf, std::string title, const print::Printer& printer, int copies,
                                   const std::vector<print::PageSpan>& pages) {
  if (services().printing.send) return services().printing.send(pdf, std::move(title), printer, copies, pages);
  return print::pdf(pdf, std::move(title), printer, copies, pages);
}

std::shared_ptr<print::Sending> start_print(std::string pdf, std::string title, print::Printer printer, int copies,
                                           std::vector<print::PageSpan> pages) {
  if (auto send = services().printing.send) {
    return std::make_shared<print::Sending>([send = std::move(send), pdf = std::move(pdf), title = std::move(title),
                                             printer = std::move(printer), copies,
                                             pages = std::move(pages)](const std::atomic<bool>&) {
      return send(pdf, title, printer, copies, pages);
    });
  }
  return print::start(std::move(pdf), std::move(title), std::move(printer), copies, std::move(pages));
}

std::shared_ptr<work::Job<plattform::Result<void>>> start_preview(const fs::path& target) {
  return std::make_shared<work::Job<plattform::Result<void>>>(
      [l = launcher_ptr(), target](const std::atomic<bool>&) { return l->open_file(target); });
}

std::optional<fs::path> pdf_target(const cellaro::doc::Doc& d, bool preview) {
  std::string base = base_name(d.title());
  if (!preview) return pick_save(base + ".pdf", "pdf");  // the full proposal, as every caller passes it
  auto folder = preview_folder();
  if (!folder) {
    alert(i18n::words(folder.error()), i18n::t(PDF_FAILED));
    return std::nullopt;
  }
  return *folder / preview_name(base, d.current().name.view());
}

void show_preview(const fs::path& target) {
  // The preview is written: the user can still open it by hand from where it lies.
  if (auto opened = launcher().open_file(target); !opened)
    alert(target.string() + "\n" + i18n::sentence(i18n::words(opened.error())), i18n::t("The print preview can't be opened."));
}

void pdf(const cellaro::doc::Doc& d, bool preview) {
  auto bytes = pdf_bytes(d.book, d.calc, d.sheet);
  if (!bytes) {
    alert(i18n::words(bytes.error()), i18n::t(PDF_FAILED));
    return;
  }
  auto target = pdf_target(d, preview);
  if (!target) return;
  if (auto written = cellaro::doc::write_file(*target, *bytes); !written) {
    alert(i18n::words(written.error()), i18n::t(PDF_FAILED));
    return;
  }
  if (preview) show_preview(*target);
}

// [SECTION] Services

void install_system_dialogs() { services().dialogs = gui::make_gtk_dialogs(); }

void set_dialogs(std::shared_ptr<gui::Dialogs> d) { services().dialogs = std::move(d); }
void set_launcher(std::shared_ptr<gui::Launcher> l) { services().launcher = std::move(l); }
void set_preview_root(std::optional<fs::path> root) { services().preview_root = std::move(root); }
void set_alert_hook(AlertHook hook) { services().alert_hook = std::move(hook); }
void set_pick_save_hook(PickSaveHook hook) { services().pick_save_hook = std::move(hook); }

}  // namespace files
