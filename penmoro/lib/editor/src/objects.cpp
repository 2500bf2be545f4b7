// Pictures, tables and links: each change one undo step of its own; queries look at the
// selection and the caret only.
#include "penmoro/editor/objects.h"

#include "penmoro/doc/docx.h"

#include <algorithm>
#include <cmath>

#include "penmoro/editor/typing.h"
#include "plattform/text/utf.h"

namespace penmoro::editor {

// [SECTION] Pictures

float text_width(const penmoro::doc::Doc& d) { return d.page_width - d.margins[1] - d.margins[3]; }

void insert_image(penmoro::doc::Editor& e, penmoro::doc::ImageRef image) {
  e.record_other();
  const penmoro::doc::Pos at = delete_selection(e);
  settle(e, e.doc.insert_image(at.para, at.offset, std::move(image)));
  e.edited();
}

std::optional<SelectedPicture> selected_picture(const penmoro::doc::Editor& e) {
  const penmoro::doc::Pos s = e.sel.start(), t = e.sel.end();
  if (s.para != t.para || s.offset + 1 != t.offset || s.para >= e.doc.body.size()) return std::nullopt;
  std::size_t at = 0;
  for (const penmoro::doc::Run& r : e.doc.body[s.para].runs) {
    if (at == s.offset && !r.text.empty()) {
      if (!r.image) return std::nullopt;
      return SelectedPicture{s.para, s.offset, r.image};
    }
    at += plattform::text::char_count(r.text);
    if (at > s.offset) break;
  }
  return std::nullopt;
}

void resize_picture(penmoro::doc::Editor& e, float width) {
  const auto pic = selected_picture(e);
  if (!pic) return;
  const float limit = std::max(8.0f, text_width(e.doc));
  const penmoro::doc::Image& old = *pic->image;
  if (old.width <= 0) return;
  const float w = std::min(std::max(width, 8.0f), limit);
  if (std::fabs(w - old.width) < 0.05f) return;
  penmoro::doc::ImageRef resized = penmoro::doc::Image::create(old.data, w, w * old.height / old.width);
  if (!resized) return;
  e.record_other();
  penmoro::doc::Para& p = e.doc.body[pic->para];
  const std::size_t run = p.cut(pic->offset);
  p.cut(pic->offset + 1);
  p.runs[run].image = std::move(resized);
  e.edited();
}

void set_picture_watermark(penmoro::doc::Editor& e, penmoro::doc::ImageRef image, bool washout) {
  e.record_other();
  e.doc.watermark_picture = std::pair{std::move(image), washout};
  e.doc.watermark_text.reset();
  e.edited();
}

// [SECTION] Tables

void insert_table(penmoro::doc::Editor& e, std::uint32_t rows, std::uint32_t cols) {
  e.record_other();
  const penmoro::doc::Pos at = delete_selection(e);
  settle(e, e.doc.insert_table(at.para, at.offset, rows, cols));
  e.edited();
}

void edit_table(penmoro::doc::Editor& e, std::uint8_t op) {
  const penmoro::doc::Pos c = e.sel.caret;
  if (!e.doc.body[c.para].cell) return;
  e.record_other();
  settle(e, e.doc.table_edit(c.para, c.offset, op));
  e.edited();
}

// [SECTION] Links

std::optional<std::pair<std::string, std::string>> link_here(const penmoro::doc::Editor& e) {
  const penmoro::doc::Pos c = e.sel.caret;
  std::size_t at = 0;
  for (const penmoro::doc::Run& r : e.doc.body[c.para].runs) {
    const std::size_t n = plattform::text::char_count(r.text);
    if (r.format.link && at <= c.offset && c.offset <= at + n) return std::pair{r.text, *r.format.link};
    at += n;
  }
  return std::nullopt;
}

// [SECTION] Picture sizes

std::optional<std::pair<std::uint32_t, std::uint32_t>> pixel_size(std::string_view b) {
  return penmoro::doc::docx::pixel_size(b);
}

}  // namespace penmoro::editor
