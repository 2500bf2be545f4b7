// PDF export: the document laid out at scale 1 (one unit is one point) and drawn page by page
// through cairo's PDF surface. Text stays text in embedded subset fonts, with the characters
// of every glyph recorded, so that the file is searchable and copyable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "penmoro/doc/model.h"
#include "penmoro/layout/fonts.h"
#include "penmoro/layout/page.h"
#include "penmoro/layout/text.h"
#include "plattform/result.h"

namespace penmoro::layout {

// `threads`: how many threads shape paragraphs, the layout's own included (0: as many as the
// machine's cores allow). The file is the same byte for byte whatever the number.
plattform::Result<std::string> export_pdf(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                          unsigned threads = 0);

// The same written to a file page by page as the pages are laid out, so that memory stays flat
// with the length; an existing file is replaced only once the new one is complete. Returns
// the number of pages.
plattform::Result<std::uint64_t> export_pdf_file(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                                 const std::filesystem::path& path, unsigned threads = 0);

// Draws an existing layout (made at scale 1 for the body story).
plattform::Result<std::string> export_pdf(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                          const Layout& layout);

}  // namespace penmoro::layout
