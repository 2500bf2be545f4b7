// Paragraph formatting and the table of contents: a block of TOC-styled paragraphs, found
// again by its styles when it is rebuilt.
#include "penmoro/editor/para_format.h"

#include <algorithm>

#include "penmoro/editor/text_rows.h"
#include "internal.h"
#include "plattform/catalogue.h"

namespace penmoro::editor {

namespace {

bool is_toc(penmoro::doc::Style s) { return s == penmoro::doc::Style::Toc1 || s == penmoro::doc::Style::Toc2 || s == penmoro::doc::Style::Toc3; }

constexpr float LIST_POINTS_PER_CM = 28.346457f;

}  // namespace

void format_paras(penmoro::doc::Doc& d, std::size_t first, std::size_t last, const ParaChange& change) {
  for (std::size_t i = first; i <= last && i < d.body.size(); ++i) change(d.body[i]);
}

void change_paras(penmoro::doc::Editor& e, const ParaChange& change) {
  e.record_other();
  format_paras(e.doc, std::min(e.sel.anchor.para, e.sel.caret.para), std::max(e.sel.anchor.para, e.sel.caret.para),
               change);
  e.edited();
}

void set_align(penmoro::doc::Editor& e, penmoro::doc::Align align) {
  change_paras(e, [&](penmoro::doc::Para& p) { p.align = align; });
}

void set_style(penmoro::doc::Editor& e, penmoro::doc::Style style) {
  change_paras(e, [&](penmoro::doc::Para& p) {
    p.style = style;
    if (style == penmoro::doc::Style::Normal) return;
    for (penmoro::doc::Run& r : p.runs) {
      r.format.size.reset();
      r.format.color.reset();
      r.format.bold = false;
    }
    p.normalize();
  });
}

void clear_para_format(penmoro::doc::Editor& e) {
  change_paras(e, [](penmoro::doc::Para& p) {
    p.align = penmoro::doc::Align::Left;
    p.style = penmoro::doc::Style::Normal;
    p.indent_left = 0;
    p.indent_first = 0;
    p.space_before.reset();
    p.space_after.reset();
    p.line_spacing.reset();
  });
}

void insert_toc(penmoro::doc::Editor& e, const std::vector<std::uint64_t>& pages) {
  e.enter_story(penmoro::doc::Story::Body, 0);
  penmoro::doc::Doc& d = e.doc;
  const float text_width = d.page_width - d.margins[1] - d.margins[3];

  std::vector<penmoro::doc::Para> block;
  for (std::size_t i = 0; i < d.body.size(); ++i) {
    const penmoro::doc::Para& p = d.body[i];
    if (is_toc(p.style) || p.cell) continue;
    int level = -1;
    if (p.style == penmoro::doc::Style::Heading1) level = 0;
    if (p.style == penmoro::doc::Style::Heading2) level = 1;
    if (p.style == penmoro::doc::Style::Heading3) level = 2;
    if (level < 0) continue;
    std::u32string title = plattform::text::decode_utf8(p.text());
    for (char32_t& c : title)
      if (c == U'\t' || c == U'\n') c = U' ';
    title = std::u32string(plattform::trim(std::u32string_view(title)));
    if (title.empty()) continue;
    const std::string page = i < pages.size() ? std::to_string(pages[i]) : "?";
    penmoro::doc::Para entry = penmoro::doc::Para::with_text(plattform::text::encode_utf8(title) + "\t" + page, {});
    entry.tabs = {penmoro::doc::TabStop{text_width, penmoro::doc::TabAlign::Right, true}};
    entry.indent_left = float(level) * 0.39f * LIST_POINTS_PER_CM;
    entry.style = level == 0 ? penmoro::doc::Style::Toc1 : level == 1 ? penmoro::doc::Style::Toc2 : penmoro::doc::Style::Toc3;
    block.push_back(std::move(entry));
  }
  if (block.empty()) block.push_back(penmoro::doc::Para::with_text(std::string(text_of("No headings found.")), {}));

  e.record_other();
  std::size_t at = 0;
  auto old = std::find_if(d.body.begin(), d.body.end(), [](const penmoro::doc::Para& p) { return is_toc(p.style); });
  if (old != d.body.end()) {
    auto end = std::find_if(old, d.body.end(), [](const penmoro::doc::Para& p) { return !is_toc(p.style); });
    at = static_cast<std::size_t>(old - d.body.begin());
    d.body.erase(old, end);
  } else {
    at = e.sel.caret.para;
    if (internal::has_text(d.body[at])) d.split(at, 0);
  }
  const std::size_t n = block.size();
  d.body.insert(d.body.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(block.begin()),
                std::make_move_iterator(block.end()));
  const penmoro::doc::Pos caret = at + n < d.body.size() ? penmoro::doc::Pos{at + n, 0} : d.end();
  e.sel = penmoro::doc::Sel{caret, caret};
  e.goal_x.reset();
  e.edited();
}

}  // namespace penmoro::editor
