// PDF export, printing and pictures from a file, through the system's dialogs.
#include <algorithm>

#include "app/app.h"
#include "app/window.h"
#include "penmoro/doc/files.h"
#include "penmoro/editor/objects.h"
#include "i18n/i18n.h"
#include "penmoro/layout/pdf.h"
#include "print/print.h"
#include "plattform/files.h"
#include "plattform/utf8.h"
#include "picture/picture.h"

namespace app {

namespace gui = plattform::gui;

namespace {

std::string t(std::string_view key) { return std::string(i18n::t(key)); }

plattform::Result<std::string> pdf_bytes(const App& a) {
  TextKit& kit = text_kit();
  return penmoro::layout::export_pdf(kit.context, kit.set, a.editor.body().get());
}

}  // namespace

void App::export_pdf() {
  if (!services.dialogs) return;
  gui::FileDialogOptions o;
  // The document's name with its extension replaced, or ".pdf" added.
  const std::filesystem::path name(document_name());
  o.file_name = penmoro::doc::file_stem(name) + ".pdf";
  if (editor.path && editor.path->has_parent_path()) o.folder = editor.path->parent_path();
  o.filters = {{"PDF", {"*.pdf"}}};
  auto chosen = services.dialogs->save(o);
  if (!chosen) {
    set_note("Could not export the PDF", std::move(chosen.error()), clock);
    return;
  }
  if (!*chosen) return;
  auto bytes = pdf_bytes(*this);
  if (!bytes) {
    set_note("Could not export the PDF", std::move(bytes.error()), clock);
    return;
  }
  auto target = plattform::write_target(**chosen);
  auto written = target ? plattform::atomic_write(*target, *bytes) : plattform::Result<void>(tl::unexpected(target.error()));
  if (!written) {
    set_note("Could not export the PDF", std::move(written.error()), clock);
    return;
  }
  set_note(t("PDF exported"), clock);
}

void App::print() {
  dialogs::PrintDialog d;
  if (services.printers) d.printers = services.printers();
  d.page_count = layout_cache.layout ? static_cast<std::uint32_t>(std::max<std::uint64_t>(layout_cache.layout->page_count, 1)) : 1;
  dialog = std::move(d);
}

void App::answer_print(std::optional<dialogs::Answer> answer) {
  if (shown<dialogs::PrintDialog>() == nullptr || !answer) return;
  const dialogs::PrintDialog d = std::move(*shown<dialogs::PrintDialog>());
  dialog.reset();
  if (answer != dialogs::Answer::Ok || d.printers.empty()) return;
  auto pages = dialogs::print_pages(d);
  if (!pages) return;  // the dialog keeps such pages from OK
  auto bytes = pdf_bytes(*this);
  const std::string title = penmoro::doc::file_stem(std::filesystem::path(document_name()));
  // Without a print service there is no printer to hand the pages to.
  plattform::Result<void> printed = tl::unexpected(plattform::Error{
      plattform::ErrorKind::Unavailable, std::string(i18n::t(print::NO_PRINTER)), std::string(print::NO_PRINTER)});
  if (!bytes) {
    printed = tl::unexpected(bytes.error());
  } else if (services.print && !printing) {
    // The print server may take its time or never answer: the window draws on meanwhile.
    printing = Printing{title,
                        std::make_shared<print::Sending>([send = services.print, pdf = std::move(*bytes), title,
                                                          printer = d.printers[std::min(d.printer, d.printers.size() - 1)],
                                                          copies = d.copies, pages = std::move(*pages)](const std::atomic<bool>& stop) {
                          return send(pdf, title, printer, copies, pages, stop);
                        }),
                        std::nullopt};
    printing->job->wait(work::WAIT);
    take_printing();
    return;
  } else if (printing) {
    return;  // one print at a time
  }
  if (!printed) set_note("Could not print", std::move(printed.error()), clock);
}

void App::take_printing() {
  if (!printing || !printing->job->ended()) return;
  std::optional<plattform::Result<void>> printed = std::exchange(printing, std::nullopt)->job->take();
  if (!printed) {
    set_note(t("There is not enough memory."), clock);
  } else if (!*printed) {
    set_note("Could not print", std::move(printed->error()), clock);
  }
}

void App::insert_picture(picture::For purpose) {
  if (!services.dialogs) return;
  gui::FileDialogOptions o;
  o.filters = {{t("Pictures"), {"*.png", "*.jpg", "*.jpeg", "*.gif", "*.webp", "*.bmp", "*.tif", "*.tiff"}}};
  auto chosen = services.dialogs->open(o);
  if (!chosen || chosen->empty()) return;
  // Photos are large, but a file of this size is no picture a document should carry.
  auto bytes = plattform::read_file(chosen->front(), 256ull << 20);
  if (!bytes) {
    set_note({}, std::move(bytes.error()), clock);
    return;
  }
  pictures->push({purpose, plattform::repair_utf8(chosen->front().filename().string()), std::move(*bytes)});
}

void App::take_pictures() {
  for (picture::Picked& p : pictures->take()) {
    // The watermark dialog takes pictures only while it is open; a late one is dropped.
    if (p.purpose == picture::For::Watermark) {
      if (auto* w = shown<dialogs::WatermarkDialog>(); w && !w->set_picture(p.name, p.bytes))
        set_note(t("This picture format is not supported."), clock);
      continue;
    }
    auto kept = picture::keepable(p.bytes);
    const auto pixels = kept ? penmoro::editor::pixel_size(*kept) : std::nullopt;
    if (!pixels) {
      set_note(t("This picture format is not supported."), clock);
      continue;
    }
    const auto [w, h] = picture::size_in_points(pixels->first, pixels->second, penmoro::editor::text_width(editor.doc));
    if (penmoro::doc::ImageRef image = penmoro::doc::Image::create(std::move(*kept), w, h)) penmoro::editor::insert_image(editor, image);
  }
}

}  // namespace app
