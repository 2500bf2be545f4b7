// The native dialogs behind the program's own texts: alerts, the yes/no question, the
// unsaved-changes question, the open and save dialogs, and the PDF export with its print
// preview. Every operation is modal: it returns when the user has answered. Main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plattform/files.h"
#include "plattform/gui/save_questions.h"
#include "plattform/gui/services.h"
#include "print/print.h"

namespace cellaro::doc {
class Doc;
}

namespace files {

namespace fs = std::filesystem;

// [SECTION] Dialogs

// A failure for the user: `title` in bold, `text` below it, one OK button. Without a
// working dialog the message goes to standard error.
void alert(std::string_view text, std::string_view title);

// A question with the OK label and "Abbrechen"; true only for the OK label.
bool confirm(std::string_view question, std::string_view ok_label);

// The answer to the unsaved-changes question.
enum class Answer : std::uint8_t { Save, DontSave, Cancel };
// "Sichern", "Nicht sichern", "Abbrechen" for the document titled `name`; anything but the
// first two buttons is Cancel.
Answer ask_save(std::string_view name);
// After a failed upload of `name` that a close waited for: "Kopie auf dem Computer sichern"
// (Save), "Verwerfen" (DontSave) or "Abbrechen"; `why` is the failure's message.
Answer ask_failed_upload(std::string_view name, std::string_view why);

// Before saving over `name`, which someone else saved since it was read here: "Als Kopie
// sichern" (Copy), "Ersetzen" (Replace) or "Abbrechen".
using OnDisk = plattform::gui::OnDisk;
OnDisk ask_changed_on_disk(std::string_view name);

// What keeps a save from replacing `target` where it is (its links followed).
plattform::SaveBlock save_block(const fs::path& target);
// Whether to save elsewhere what `block` keeps from the file of `name`: "Save As…" (true)
// or "Cancel".
bool ask_save_elsewhere(std::string_view name, plattform::SaveBlock block);

// One file to open among workbooks and text tables; none when cancelled.
std::optional<fs::path> pick_open();

// Where to save `name` with the extension `ext`; none when cancelled.
std::optional<fs::path> pick_save(std::string_view name, std::string_view ext);

// The current sheet as PDF: to a file the user picks, or (preview) into the private
// preview folder, then shown in the desktop's PDF viewer.
void pdf(const cellaro::doc::Doc& d, bool preview);
// Its parts, for writing on another thread: where the file goes (none when cancelled, or
// when the preview folder is not private: then after an alert), the file's bytes, and the
// viewer for a written preview. Alerts that a failed PDF export gives are titled so.
std::optional<fs::path> pdf_target(const cellaro::doc::Doc& d, bool preview);
plattform::Result<std::string> pdf_bytes(const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet);
// The number of pages of that PDF, at least 1.
std::uint32_t pdf_pages(const cellaro::kern::Workbook& book, const cellaro::kern::Calc& calc, std::size_t sheet);
void show_preview(const fs::path& target);
inline constexpr std::string_view PDF_FAILED = "The PDF file can't be saved.";

// [SECTION] What the dialogs are made of (pure, for tests)

// The file stem of `name` (last component, last extension removed) when it is valid UTF-8
// and not empty, ".." or "."; otherwise the translated "Ohne Titel".
std::string base_name(std::string_view name);

plattform::gui::FileDialogOptions open_options();
plattform::gui::FileDialogOptions save_options(std::string_view name, std::string_view ext);

// The print preview's private folder: a 0700 folder of ours inside the runtime folder,
// created when missing; none when it cannot be made safe.
plattform::Result<fs::path> preview_folder();
// "{base} ({sheet}).pdf" with path separators in either part replaced.
std::string preview_name(std::string_view base, std::string_view sheet);

// [SECTION] Services; tests put doubles in

// The system's dialogs (GTK); the program installs them at start. Until then, and after
// set_dialogs(nullptr), every dialog counts as cancelled and alerts go to standard error, so
// that code under test never waits for a person.
void install_system_dialogs();
void set_dialogs(std::shared_ptr<plattform::gui::Dialogs> dialogs);
// nullptr: xdg-open started with an argument vector.
void set_launcher(std::shared_ptr<plattform::gui::Launcher> launcher);
// none: the runtime folder of the platform.
void set_preview_root(std::optional<fs::path> root);
// The printers and the sending of a print job; empty functions: the system's (CUPS).
struct Printing {
  std::function<std::vector<print::Printer>()> printers;
  std::function<plattform::Result<void>(std::string_view pdf, std::string title, const print::Printer& printer,
                                        int copies, const std::vector<print::PageSpan>& pages)>
      send;
};
void set_printing(Printing printing);
std::vector<print::Printer> printers();
plattform::Result<void> send_print(std::string_view pdf, std::string title, const print::Printer& printer, int copies,
                                   const std::vector<print::PageSpan>& pages);
// The same on a thread of its own, for a window that draws on while the printer answers.
std::shared_ptr<print::Sending> start_print(std::string pdf, std::string title, print::Printer printer, int copies,
                                           std::vector<print::PageSpan> pages);
// Hands a written print preview to the desktop's viewer on a thread of its own.
std::shared_ptr<work::Job<plattform::Result<void>>> start_preview(const fs::path& target);

// Test seams that replace a whole operation (kept for the application's older hooks):
// an alert receives (title, text); a save pick (name, ext). Empty: the dialogs.
using AlertHook = std::function<void(std::string_view title, std::string_view text)>;
using PickSaveHook = std::function<std::optional<fs::path>(std::string_view name, std::string_view ext)>;
void set_alert_hook(AlertHook hook);
void set_pick_save_hook(PickSaveHook hook);

}  // namespace files
