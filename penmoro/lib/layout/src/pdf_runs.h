// The PDF export's glyph runs, counted for a test: a run whose every glyph reads back as its
// own character goes to the writer without the characters, and the file stays the same.
#pragma once

#include <cstdint>
#include <string>

#include "penmoro/doc/model.h"
#include "penmoro/layout/fonts.h"
#include "plattform/result.h"

namespace penmoro::layout {

struct PdfRuns {
  std::uint64_t plain = 0;      // glyphs only
  std::uint64_t with_text = 0;  // glyphs with their characters
};

struct PdfExportCheck {
  bool always_text = false;  // every run with its characters, as before runs went without
  PdfRuns* count = nullptr;
};

// `export_pdf` with its runs counted into `check.count`.
plattform::Result<std::string> export_pdf_checked(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d,
                                                  unsigned threads, const PdfExportCheck& check);

}  // namespace penmoro::layout
