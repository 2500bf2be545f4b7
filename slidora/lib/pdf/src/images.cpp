// Slide pictures: the deck written as a PDF and every page rasterised by poppler, so that the
// pictures look exactly like the document; each page encoded as PNG.
#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <cmath>
#include <memory>

#include "slidora/pdf/pdf.h"

namespace slidora::pdf {

namespace {

cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::optional<std::string> png_of(const poppler::image& img) {
  if (!img.is_valid() || img.format() != poppler::image::format_argb32) return std::nullopt;
  const int w = img.width(), h = img.height();
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
  if (stride != img.bytes_per_row()) return std::nullopt;
  // The page is rendered on opaque white: the PNG needs no alpha channel.
  cairo_surface_t* s = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<char*>(img.const_data())), CAIRO_FORMAT_RGB24, w, h, stride);
  std::string out;
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
                  cairo_surface_write_to_png_stream(s, append_png, &out) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::vector<std::string> images(const slidora::model::Deck& deck, const slidora::fonts::Fonts& fonts, const PdfOptions& options,
                                std::uint32_t width, std::uint64_t max_pixels) {
  PdfOptions opts{options.slides, false, options.hidden};
  const std::optional<std::string> bytes = export_pdf(deck, fonts, opts);
  if (!bytes || bytes->empty() || bytes->size() > static_cast<std::size_t>(INT32_MAX)) return {};
  std::unique_ptr<poppler::document> doc(
      poppler::document::load_from_raw_data(bytes->data(), static_cast<int>(bytes->size())));
  if (!doc || doc->is_locked()) return {};
  poppler::page_renderer renderer;
  renderer.set_paper_color(0xFFFFFFFF);
  renderer.set_render_hint(poppler::page_renderer::antialiasing);
  renderer.set_render_hint(poppler::page_renderer::text_antialiasing);
  // A deck without a usable width was written 960 points wide; the pictures keep the width asked.
  const double deck_w = std::isfinite(deck.width) && deck.width > 1 ? deck.width : 960.0;
  const double scale = width / std::max(deck_w, 1.0);
  std::vector<std::string> out;
  for (int i = 0; i < doc->pages(); ++i) {
    std::unique_ptr<poppler::page> page(doc->create_page(i));
    if (!page) continue;
    const poppler::rectf box = page->page_rect();
    double s = scale;
    const double pixels = box.width() * s * box.height() * s;
    if (!(pixels <= static_cast<double>(max_pixels)))
      // a little under the cap, as the rasteriser rounds each side up
      s = 0.99 * std::sqrt(static_cast<double>(max_pixels) / std::max(box.width() * box.height(), 1.0));
    const poppler::image img = renderer.render_page(page.get(), 72.0 * s, 72.0 * s);
    if (auto png = png_of(img)) out.push_back(std::move(*png));
  }
  return out;
}

}  // namespace slidora::pdf
