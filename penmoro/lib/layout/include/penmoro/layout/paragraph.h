// One paragraph of the document as laid-out text: the style table, character formats as text
// formats, page-number fields, capitals and small capitals, tab stops with leaders, and
// inline pictures taking part in line breaking.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "penmoro/doc/model.h"
#include "penmoro/layout/fonts.h"
#include "penmoro/layout/text.h"

namespace penmoro::layout {

struct Leader {
  float x0 = 0, x1 = 0, y = 0;  // paragraph-text coordinates
  bool operator==(const Leader&) const = default;
};

struct PageContext {
  std::uint64_t page = 1;  // 1-based
  std::uint64_t count = 1;
  bool operator==(const PageContext&) const = default;
};

// Character defaults of a paragraph style for a document default size.
struct StyleDefaults {
  float size = 11;
  penmoro::doc::Rgb color;
  float line_factor = 1.15f;
  bool bold = false;
  bool italic = false;
  bool code_font = false;  // "Courier New" instead of the document font
  penmoro::doc::Shared font;        // the document's own font for the style; null: as above
  float before = 0, after = 8;
};
StyleDefaults style_defaults(penmoro::doc::Style style, float default_size);
// The look of a style in this document: the file's own definition where it has one.
StyleDefaults style_look(const penmoro::doc::Doc& d, penmoro::doc::Style style);

TextFormat text_format(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, const penmoro::doc::Para& p,
                       const penmoro::doc::CharFormat& f, float scale);

struct Galley {
  TextRef text;
  std::vector<Leader> leaders;
};

Galley galley(FontContext& fonts, const FontSet& set, const penmoro::doc::Doc& d, const penmoro::doc::Para& p,
              std::optional<PageContext> page, float available, float indent, float scale);

// (character offset, drawn width) of each inline picture, in text order.
std::vector<std::pair<std::uint64_t, float>> pictures_of(const penmoro::doc::Para& p, float available, float scale);

}  // namespace penmoro::layout
