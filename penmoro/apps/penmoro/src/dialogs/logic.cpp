#include "dialogs/logic.h"
#include "penmoro/editor/ids.h"

#include <cmath>
#include <cstdio>

#include "penmoro/editor/commands.h"
#include "penmoro/editor/objects.h"
#include "i18n/i18n.h"
#include "penmoro/layout/page.h"
#include "picture/picture.h"
#include "plattform/chars.h"
#include "plattform/text/utf.h"

namespace dialogs {

// [SECTION] Word count

namespace {

bool white(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u0085' || c == U'\u00A0' || c == U'\u1680' ||
         (c >= U'\u2000' && c <= U'\u200A') || c == U'\u2028' || c == U'\u2029' || c == U'\u202F' || c == U'\u205F' ||
         c == U'\u3000';
}

}  // namespace

Counts count(const penmoro::doc::Editor& e, std::uint64_t laid_out_pages) {
  Counts c;
  c.pages = laid_out_pages == 0 ? 1 : laid_out_pages;
  // Words and characters of the story being edited (a header while it is edited); the
  // paragraphs and the characters without spaces always of the body.
  c.words = e.doc.word_count();
  c.characters = e.doc.char_count();
  const penmoro::doc::StoredDoc body = e.body();
  for (const penmoro::doc::Para& p : body->body) {
    bool text = false;
    for (const penmoro::doc::Run& r : p.runs) text = text || !r.text.empty();
    if (text) ++c.paragraphs;
    for (char32_t ch : plattform::text::decode_utf8(p.text()))
      if (!white(ch) && ch != U'\uFFFC') ++c.characters_no_spaces;
  }
  return c;
}

// [SECTION] Font

float style_size(penmoro::doc::Style s, float default_size) {
  using S = penmoro::doc::Style;
  float factor = 1;
  switch (s) {
    case S::Title: factor = 2.5f; break;
    case S::Subtitle: case S::Heading2: factor = 1.3f; break;
    case S::Heading1: factor = 1.6f; break;
    case S::Heading3: factor = 1.1f; break;
    case S::Code: factor = 0.9f; break;
    default: break;
  }
  return std::round(default_size * factor);
}

// [SECTION] Paragraph

StyleSpacing style_spacing(penmoro::doc::Style s) {
  using S = penmoro::doc::Style;
  switch (s) {
    case S::Normal: case S::Subtitle: return {0, 8, 1.15f};
    case S::Title: return {0, 4, 1.0f};
    case S::Heading1: return {18, 6, 1.0f};
    case S::Heading2: return {12, 4, 1.0f};
    case S::Heading3: return {10, 4, 1.0f};
    case S::Quote: return {8, 8, 1.15f};
    case S::Code: return {0, 0, 1.0f};
    case S::Toc1: return {0, 4, 1.15f};
    case S::Toc2: case S::Toc3: return {0, 2, 1.15f};
  }
  return {};
}

std::optional<penmoro::editor::ParaChange> paragraph_change(const penmoro::doc::Para& shown, const penmoro::doc::Para& edited) {
  // Only what the user touched travels: the other selected paragraphs keep their own indents
  // and spacing.
  std::vector<penmoro::editor::ParaChange> parts;
  if (edited.align != shown.align) parts.push_back([v = edited.align](penmoro::doc::Para& p) { p.align = v; });
  // The left indent travels as drawn: list items take the level nearest to it.
  const float left = penmoro::layout::drawn_indents(edited, false).left;
  if (edited.indent_left != shown.indent_left || left != penmoro::layout::drawn_indents(shown, false).left)
    parts.push_back([left](penmoro::doc::Para& p) { penmoro::layout::set_drawn_left(p, left, false); });
  if (edited.indent_first != shown.indent_first)
    parts.push_back([v = edited.indent_first](penmoro::doc::Para& p) { p.indent_first = v; });
  if (edited.space_before != shown.space_before)
    parts.push_back([v = edited.space_before](penmoro::doc::Para& p) { p.space_before = v; });
  if (edited.space_after != shown.space_after) parts.push_back([v = edited.space_after](penmoro::doc::Para& p) { p.space_after = v; });
  if (edited.line_spacing != shown.line_spacing)
    parts.push_back([v = edited.line_spacing](penmoro::doc::Para& p) { p.line_spacing = v; });
  if (edited.page_break_before != shown.page_break_before)
    parts.push_back([v = edited.page_break_before](penmoro::doc::Para& p) { p.page_break_before = v; });
  if (parts.empty()) return std::nullopt;
  return [parts = std::move(parts)](penmoro::doc::Para& p) {
    for (const auto& f : parts) f(p);
  };
}

bool apply_paragraph(penmoro::doc::Editor& e, const penmoro::doc::Para& shown, const penmoro::doc::Para& edited) {
  const auto change = paragraph_change(shown, edited);
  if (!change) return false;
  penmoro::editor::change_paras(e, *change);
  return true;
}

// [SECTION] Spelling

bool word_still_there(const penmoro::doc::Doc& d, const spelling::State& s) {
  if (s.word.empty() || s.from.para != s.to.para || s.from.para >= d.body.size() || s.to.offset < s.from.offset) return false;
  // The range counts characters; the text is UTF-8.
  const std::string text = d.body[s.from.para].text();
  if (s.to.offset > plattform::text::char_count(text)) return false;
  const std::size_t from = plattform::text::byte_offset(text, s.from.offset);
  const std::size_t to = plattform::text::byte_offset(text, s.to.offset);
  return std::string_view(text).substr(from, to - from) == s.word;
}

// [SECTION] Custom watermark

WatermarkDialog WatermarkDialog::of(const penmoro::doc::Doc& d, bool use_picture, const std::string& current_name) {
  WatermarkDialog w;
  if (d.watermark_text && !d.watermark_text->empty()) w.text = *d.watermark_text;
  w.use_picture = use_picture;
  if (d.watermark_picture && d.watermark_picture->first) {
    const penmoro::doc::Image& img = *d.watermark_picture->first;
    w.use_picture = true;
    w.washout = d.watermark_picture->second;
    if (w.set_picture(current_name, img.data) && w.picture->image->width > 0) {
      const float r = img.width / w.picture->image->width;
      for (float s : WATERMARK_SCALES)
        if (std::fabs(r - s) < 0.01f) {
          w.scale = s;
          break;
        }
    }
  }
  return w;
}

bool WatermarkDialog::set_picture(const std::string& name, std::string_view bytes) {
  auto kept = picture::keepable(bytes);
  if (!kept) return false;
  const auto px = penmoro::editor::pixel_size(*kept);
  if (!px || px->first == 0 || px->second == 0) return false;
  auto image = penmoro::doc::Image::create(std::move(*kept), px->first * 0.75f, px->second * 0.75f);
  if (!image) return false;
  picture = WatermarkPicture{name, std::move(image)};
  use_picture = true;
  return true;
}

std::string scale_text(std::optional<float> scale) {
  if (!scale) return {};
  return std::to_string(static_cast<long>(std::lround(*scale * 100))) + " %";
}

bool watermark_valid(const WatermarkDialog& w) { return w.use_picture ? w.picture.has_value() : !plattform::trim(w.text).empty(); }

WatermarkResult watermark_result(const WatermarkDialog& w, const penmoro::doc::Doc& d) {
  if (!w.use_picture) {
    std::string t(plattform::trim(w.text));
    if (t.empty()) return std::monostate{};
    return TextWatermark{std::move(t)};
  }
  if (!w.picture || !w.picture->image) return std::monostate{};
  const penmoro::doc::Image& img = *w.picture->image;
  float factor = 1;
  if (w.scale) {
    factor = *w.scale;
  } else {
    const float aw = d.page_width - d.margins[1] - d.margins[3];
    const float ah = d.page_height - d.margins[0] - d.margins[2];
    if (img.width > 0 && img.height > 0 && aw > 0 && ah > 0) factor = std::min(aw / img.width, ah / img.height);
  }
  auto sized = penmoro::doc::Image::create(img.data, img.width * factor, img.height * factor);
  if (!sized) return std::monostate{};
  return PictureWatermark{std::move(sized), w.washout};
}

bool watermark_changes(const penmoro::doc::Doc& d, const WatermarkResult& r) {
  if (const auto* t = std::get_if<TextWatermark>(&r)) return d.watermark_picture || d.watermark_text != t->text;
  if (const auto* p = std::get_if<PictureWatermark>(&r)) {
    if (!d.watermark_picture || !d.watermark_picture->first) return true;
    const penmoro::doc::Image& now = *d.watermark_picture->first;
    return now.data != p->image->data || std::fabs(now.width - p->image->width) > 0.01f ||
           std::fabs(now.height - p->image->height) > 0.01f || d.watermark_picture->second != p->washout;
  }
  return false;
}

bool apply_watermark(penmoro::doc::Editor& e, const WatermarkResult& r) {
  if (!watermark_changes(e.doc, r)) return false;
  if (const auto* t = std::get_if<TextWatermark>(&r)) return penmoro::editor::run(e, penmoro::command::WATERMARK_PREFIX + t->text);
  const auto& p = std::get<PictureWatermark>(r);
  penmoro::editor::set_picture_watermark(e, p.image, p.washout);
  return true;
}

// [SECTION] Print

plattform::Result<std::vector<print::PageSpan>> print_pages(const PrintDialog& d) {
  auto pages = print::chosen_pages(d);
  if (pages) return pages;
  plattform::Error e = pages.error();
  e.message = plattform::fill(i18n::t(e.key), e.args);
  return tl::unexpected(std::move(e));
}

std::string no_printer_text() { return std::string(i18n::t(print::NO_PRINTER)); }

}  // namespace dialogs
