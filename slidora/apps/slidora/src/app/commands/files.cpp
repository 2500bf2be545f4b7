// The file commands: open, save, save under a new name, exports and printing.
#include <string>
#include <string_view>

#include "app/app.h"
#include "app/commands.h"
#include "app/cloud.h"
#include "io/io.h"
#include "plattform/gui/context.h"

namespace app {

namespace gui = plattform::gui;

void run_open_dialog(App& a, gui::Context&, std::string_view) {
  if (!a.dialogs) return;
  if (auto p = io::open_dialog(*a.dialogs)) a.open_file(p->string());
}

void run_save(App& a, gui::Context&, std::string_view) {
  if (!save_to_cloud(a)) (void)a.save(false);
}
void run_save_as(App& a, gui::Context&, std::string_view) { (void)a.save(true); }
void run_pdf(App& a, gui::Context&, std::string_view) { a.export_as_pdf(false); }
void run_pdf_notes(App& a, gui::Context&, std::string_view) { a.export_as_pdf(true); }
void run_pptx(App& a, gui::Context&, std::string_view) { a.export_as_pptx(); }

}  // namespace app

