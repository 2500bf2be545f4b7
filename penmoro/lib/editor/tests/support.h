// Builders shared by the editor tests: editors over small documents, and a fixed layout in
// which every character is 10 pixels wide and every row 20 pixels high.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "penmoro/doc/editor.h"
#include "penmoro/doc/model.h"
#include "penmoro/layout/page.h"
#include "plattform/text/utf.h"

namespace penmoro::editor::testing {

inline penmoro::doc::Doc doc_of(const std::vector<std::string>& texts) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (const auto& t : texts) d.body.push_back(penmoro::doc::Para::with_text(t, {}));
  d.tidy();
  return d;
}

inline penmoro::doc::Editor editor_of(const std::vector<std::string>& texts,
                             plattform::Lang lang = plattform::Lang::De, bool smart_quotes = true,
                             bool autoformat = true) {
  return penmoro::doc::Editor::make(doc_of(texts), std::nullopt, smart_quotes, autoformat, lang);
}

inline std::vector<std::string> texts(const std::vector<penmoro::doc::Para>& paras) {
  std::vector<std::string> out;
  for (const penmoro::doc::Para& p : paras) out.push_back(p.text());
  return out;
}
inline std::vector<std::string> texts(const penmoro::doc::Editor& e) { return texts(e.doc.body); }

inline penmoro::doc::Sel caret(std::size_t para, std::size_t offset) { return {{para, offset}, {para, offset}}; }

// Rows of `wrap` characters, 10 px per character and 20 px per row, starting at x = 100;
// whole paragraphs go to the next page when they do not fit `rows_per_page`.
inline penmoro::layout::Layout grid_layout(const penmoro::doc::Doc& d, std::size_t wrap = 20, std::size_t rows_per_page = 1000) {
  constexpr float W = 10, H = 20, X = 100;
  penmoro::layout::Layout l;
  l.page_width = 2 * X + float(wrap) * W;
  l.page_height = float(rows_per_page) * H;
  l.pages.emplace_back();
  std::size_t page = 0, used = 0;
  for (std::size_t i = 0; i < d.body.size(); ++i) {
    auto t = std::make_shared<penmoro::layout::Text>();
    const std::u32string chars = plattform::text::decode_utf8(d.body[i].text());
    t->job.text = chars;
    for (std::size_t k = 0; k < chars.size(); ++k) {
      const std::size_t col = k % wrap;
      t->glyphs.push_back(penmoro::layout::Glyph{chars[k], float(col) * W, W, 15, 0, 0, 0});
    }
    std::size_t start = 0;
    do {
      const std::size_t count = std::min(wrap, chars.size() - start);
      penmoro::layout::TextLine r;
      r.y = float(t->rows.size()) * H;
      r.height = H;
      r.width = float(count) * W;
      r.start = static_cast<std::uint32_t>(start);
      r.count = static_cast<std::uint32_t>(count);
      t->rows.push_back(r);
      start += count;
    } while (start < chars.size());
    t->height = float(t->rows.size()) * H;
    const std::size_t rows = t->rows.size();
    if (used + rows > rows_per_page && used > 0) {
      ++page;
      used = 0;
      l.pages.emplace_back();
    }
    penmoro::layout::ParaBox box;
    box.pieces.push_back(penmoro::layout::Piece{0, rows, page, X, float(used) * H});
    for (const auto& r : t->rows) box.row_starts.push_back(r.start);
    box.text = t;
    box.x0 = X;
    box.x1 = X + float(wrap) * W;
    l.pages[page].push_back({i, 0});
    l.boxes.push_back(std::move(box));
    used += rows;
  }
  l.page_count = l.pages.size();
  return l;
}

}  // namespace penmoro::editor::testing
