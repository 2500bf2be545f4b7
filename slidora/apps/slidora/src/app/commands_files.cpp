// The file commands: open, save, save under a new name, exports and printing.
#include <array>
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/commands.h"
#include "io/io.h"
#include "plattform/gui/context.h"

namespace app {

namespace gui = plattform::gui;
using appkit::ctrl;
using appkit::ctrl_shift;
using appkit::Key;

namespace {

void run_open_dialog(App& a, gui::Context&, std::string_view) {
  if (!a.dialogs) return;
  if (auto p = io::open_dialog(*a.dialogs)) a.open_file(p->string());
}

void run_save(App& a, gui::Context&, std::string_view) { (void)a.save(false); }
void run_save_as(App& a, gui::Context&, std::string_view) { (void)a.save(true); }
void run_pdf(App& a, gui::Context&, std::string_view) { a.export_as_pdf(false); }
void run_pdf_notes(App& a, gui::Context&, std::string_view) { a.export_as_pdf(true); }
void run_pptx(App& a, gui::Context&, std::string_view) { a.export_as_pptx(); }
void run_pictures(App& a, gui::Context&, std::string_view) { a.export_pictures(); }
void run_print(App& a, gui::Context&, std::string_view) { a.print_deck(); }

const std::array FILE_RECORDS = {
    commands::Command{.id = command::FILE_OPEN, .label = "Öffnen …", .keys = ctrl(Key::o), .run = run_open_dialog},
    commands::Command{.id = command::FILE_SAVE, .label = "Sichern", .keys = ctrl(Key::s), .run = run_save},
    commands::Command{
        .id = command::FILE_SAVE_AS, .label = "Sichern unter …", .keys = ctrl_shift(Key::s), .run = run_save_as},
    commands::Command{.id = command::FILE_PDF, .label = "Als PDF exportieren …", .run = run_pdf},
    commands::Command{.id = command::FILE_PDF_NOTES, .label = "Als PDF mit Notizen exportieren …", .run = run_pdf_notes},
    commands::Command{.id = command::FILE_PPTX, .label = "Als PowerPoint exportieren …", .run = run_pptx},
    commands::Command{.id = command::FILE_IMAGES, .label = "Bilder (PNG, JPEG) …", .run = run_pictures},
    commands::Command{.id = command::FILE_PRINT, .label = "Drucken …", .keys = ctrl(Key::p), .run = run_print},
};

}  // namespace

}  // namespace app

namespace commands {

std::span<const Command> file_commands() { return app::FILE_RECORDS; }

}  // namespace commands
