// PDF export, printing and pictures from a file, through the system's dialogs.
#include <algorithm>

#include "app/app.h"
#include "app/window.h"
#include "doc/files.h"
#include "editor/objects.h"
#include "i18n/i18n.h"
#include "layout/pdf.h"
#include "layout/print.h"
#include "plattform/files.h"

namespace app {

namespace gui = plattform::gui;

namespace {

std::string t(std::string_view key) { return std::string(i18n::t(key)); }

// The printer of a job, chosen in an alert whose buttons name the printers.
class AlertChooser : public print::Chooser {
 public:
  explicit AlertChooser(gui::Dialogs* dialogs) : dialogs_(dialogs) {}
  std::optional<print::Printer> choose(const std::vector<print::Printer>& printers) override {
    if (printers.empty() || dialogs_ == nullptr) return std::nullopt;
    std::vector<std::string> buttons;
    for (const print::Printer& p : printers) buttons.push_back(p.name);
    buttons.push_back(t("Cancel"));
    auto answer = dialogs_->alert(gui::AlertKind::question, t("Print"), "", buttons);
    if (!answer || !*answer || **answer >= printers.size()) return std::nullopt;
    return printers[**answer];
  }

 private:
  gui::Dialogs* dialogs_;
};

plattform::Result<std::string> pdf_bytes(const App& a) {
  TextKit& kit = text_kit();
  return layout::export_pdf(kit.context, kit.set, a.editor.body().get());
}

}  // namespace

void App::export_pdf() {
  if (!services.dialogs) return;
  gui::FileDialogOptions o;
  o.title = t("Export as PDF…");
  o.file_name = doc::file_stem(std::filesystem::path(suggested_name())) + ".pdf";
  o.filters = {{t("PDF"), {"*.pdf"}}};
  auto chosen = services.dialogs->save(o);
  if (!chosen || !*chosen) return;
  auto bytes = pdf_bytes(*this);
  if (!bytes) {
    set_note(t("Could not export the PDF") + ": " + bytes.error().message, clock);
    return;
  }
  if (auto written = plattform::atomic_write(**chosen, *bytes); !written) {
    set_note(t("Could not export the PDF") + ": " + written.error().message, clock);
    return;
  }
  set_note(t("PDF exported"), clock);
}

void App::print() {
  auto bytes = pdf_bytes(*this);
  AlertChooser chooser(services.dialogs.get());
  const std::string title = doc::file_stem(std::filesystem::path(editor.name()));
  auto printed = bytes ? print::pdf(*bytes, title, chooser) : plattform::Result<void>(tl::unexpected(bytes.error()));
  if (!printed) set_note(t("Could not print") + ": " + printed.error().message, clock);
}

void App::insert_picture() {
  if (!services.dialogs) return;
  gui::FileDialogOptions o;
  o.title = t("Insert a picture from a file");
  o.filters = {{t("Pictures"), {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.webp", "*.bmp", "*.tif", "*.tiff"}}};
  auto chosen = services.dialogs->open(o);
  if (!chosen || chosen->empty()) return;
  auto bytes = plattform::read_file(chosen->front());
  if (!bytes) {
    set_note(bytes.error().message, clock);
    return;
  }
  const auto pixels = editor::pixel_size(*bytes);
  doc::ImageRef image;
  if (pixels && pixels->first > 0 && pixels->second > 0) {
    // 96 pixels to the inch, no wider than the text.
    float w = static_cast<float>(pixels->first) * 0.75f, h = static_cast<float>(pixels->second) * 0.75f;
    const float room = editor::text_width(editor.doc);
    if (w > room && room > 0) {
      h *= room / w;
      w = room;
    }
    image = doc::Image::create(std::move(*bytes), w, h);
  }
  if (!image) {
    set_note(t("This picture format is not supported."), clock);
    return;
  }
  editor::insert_image(editor, image);
}

}  // namespace app
