// A deck as a PDF document (slide pages or A4 notes pages, links, document information) and
// slide pictures rasterised from that document.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "slidora/fonts/fonts.h"
#include "slidora/model/deck.h"
#include "slidora/pdf/draw.h"

namespace slidora::pdf {

struct PdfOptions {
  std::optional<std::pair<std::size_t, std::size_t>> slides;  // start inclusive, end exclusive
  bool notes = false;
  bool hidden = false;
};

inline constexpr float NOTES_PAGE_W = 595.28f, NOTES_PAGE_H = 841.89f;
// Pixels a slide picture may have; a larger page is rendered smaller to fit.
inline constexpr std::uint64_t MAX_IMAGE_PIXELS = 64'000'000;

// Nothing when the writer cannot finish the document; callers then try with outlined glyphs.
std::optional<std::string> write_pdf(const slidora::model::Deck& deck, const slidora::fonts::Fonts& fonts, const PdfOptions& options,
                                     bool outline_text);
// What every caller does: embedded fonts and JPEG files first, outlined glyphs and decoded
// pictures when that attempt gives nothing.
std::optional<std::string> export_pdf(const slidora::model::Deck& deck, const slidora::fonts::Fonts& fonts, const PdfOptions& options);
std::vector<std::size_t> slide_indices(const PdfOptions& options, const slidora::model::Deck& deck);
void draw_slide(DrawCtx& ctx, cairo_t* cr, const slidora::model::Slide& slide);
void draw_notes_page(DrawCtx& ctx, cairo_t* cr, const slidora::model::Slide& slide, float page_w, float page_h);

struct Date {
  unsigned year = 0, month = 0, day = 0;
  bool operator==(const Date&) const = default;
};
// The date at the start of an ISO-like text ("2026-11-28T09:15:00Z"), when plausible.
std::optional<Date> creation_date(std::string_view created);
// Whether a link target may become an annotation: http, https, mailto and tel only.
bool allowed_link(std::string_view target);

// One PNG per page, `width` pixels wide (fewer when the pixel cap asks for it).
std::vector<std::string> images(const slidora::model::Deck& deck, const slidora::fonts::Fonts& fonts, const PdfOptions& options,
                                std::uint32_t width, std::uint64_t max_pixels = MAX_IMAGE_PIXELS);

}  // namespace slidora::pdf
