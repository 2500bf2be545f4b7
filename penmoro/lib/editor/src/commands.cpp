// The editor's command dispatch. Fixed ids are one table of handlers; the parameterised
// forms are tried afterwards in a fixed order. Commands carried out here record one step of
// kind Other before the change.
#include "penmoro/editor/commands.h"
#include "penmoro/editor/ids.h"

#include <unicode/uchar.h>

#include <charconv>
#include <cmath>
#include <utility>

#include "penmoro/editor/char_format.h"
#include "penmoro/editor/date.h"
#include "penmoro/editor/find.h"
#include "penmoro/editor/objects.h"
#include "penmoro/editor/page_setup.h"
#include "penmoro/editor/para_format.h"
#include "penmoro/editor/typing.h"
#include "plattform/text/utf.h"

namespace penmoro::editor {

namespace {

using Handler = void (*)(penmoro::doc::Editor&);

constexpr float POINTS_PER_CM = 28.346457f;

// [SECTION] Commands carried out here

void change_case(penmoro::doc::Editor& e, int mode) {
  penmoro::doc::Pos from = e.sel.start(), to = e.sel.end();
  if (e.sel.collapsed()) std::tie(from, to) = e.doc.word_at(e.sel.caret.para, e.sel.caret.offset);
  const std::uint8_t m =
      mode < 0 ? cycle_mode(e.doc.plain(from.para, from.offset, to.para, to.offset)) : static_cast<std::uint8_t>(mode);
  e.record_other();
  e.doc.change_case(from.para, from.offset, to.para, to.offset, m);
  e.sel.anchor = e.doc.clamp(from.para, from.offset);
  e.sel.caret = e.doc.clamp(to.para, to.offset);
  e.edited();
}

void insert_field(penmoro::doc::Editor& e, penmoro::doc::FieldKind kind) {
  e.record_other();
  const penmoro::doc::Pos p = e.doc.delete_range(e.sel.start(), e.sel.end());
  penmoro::doc::Para& para = e.doc.body[p.para];
  penmoro::doc::Run run;
  run.text = "1";
  run.format = para.fmt_at(p.offset);
  run.field = kind;
  const std::size_t at = para.cut(p.offset);
  para.runs.insert(para.runs.begin() + static_cast<std::ptrdiff_t>(at), std::move(run));
  para.normalize();
  const penmoro::doc::Pos c = e.doc.clamp(p.para, p.offset + 1);
  e.sel = penmoro::doc::Sel{c, c};
  e.goal_x.reset();
  e.edited();
}

// Runs a change on the document as stored: a header or footer being edited goes back to its
// slot for the duration.
template <class F>
void with_story_back(penmoro::doc::Editor& e, F change) {
  const penmoro::doc::Story old = e.story;
  auto& slot = old == penmoro::doc::Story::Header ? e.doc.header : e.doc.footer;
  if (old != penmoro::doc::Story::Body) std::swap(e.doc.body, slot);
  e.story = penmoro::doc::Story::Body;
  change();
  e.story = old;
  if (old != penmoro::doc::Story::Body) std::swap(e.doc.body, slot);
}

void page_numbers(penmoro::doc::Editor& e, std::optional<penmoro::doc::Align> align) {
  e.record_other();
  with_story_back(e, [&] { e.doc.set_page_numbers(align); });
  e.edited();
}

void watermark(penmoro::doc::Editor& e, std::optional<std::string> text) {
  e.record_other();
  with_story_back(e, [&] {
    e.doc.watermark_text = std::move(text);
    e.doc.watermark_picture.reset();
  });
  e.edited();
}

void orientation(penmoro::doc::Editor& e, bool landscape) {
  e.record_other();
  penmoro::doc::Doc& d = e.doc;
  if (d.landscape() != landscape) {
    const float before = d.text_width();
    std::swap(d.page_width, d.page_height);
    const auto m = d.margins;
    d.margins = {m[3], m[0], m[1], m[2]};  // top, right, bottom, left turn by one place
    d.fit_tables(before);
  }
  e.edited();
}

void picture_size(penmoro::doc::Editor& e, bool original) {
  const auto pic = selected_picture(e);
  if (!pic) return;
  if (!original) {
    resize_picture(e, text_width(e.doc));
    return;
  }
  if (auto px = pixel_size(pic->image->data)) resize_picture(e, float(px->first) * 0.75f);
}

void undo(penmoro::doc::Editor& e) {
  if (e.history.undo(e.doc, e.sel)) e.edited();
}

void redo(penmoro::doc::Editor& e) {
  if (e.history.redo(e.doc, e.sel)) e.edited();
}

void select_all(penmoro::doc::Editor& e) {
  e.sel = penmoro::doc::Sel{{0, 0}, e.doc.end()};
  e.scroll_to_caret = true;
}

void page_break_before(penmoro::doc::Editor& e) {
  const bool on = !e.doc.body[e.sel.caret.para].page_break_before;
  change_paras(e, [&](penmoro::doc::Para& p) { p.page_break_before = on; });
}

void grow(penmoro::doc::Editor& e, bool up) {
  step_font_size(e, up, style_size(e.doc.body[e.sel.caret.para].style, e.doc.font_size));
}

template <bool penmoro::doc::CharFormat::*Field>
void toggle(penmoro::doc::Editor& e) {
  toggle_format(e, [](const penmoro::doc::CharFormat& f) { return f.*Field; }, [](penmoro::doc::CharFormat& f, bool on) { f.*Field = on; });
}

template <std::uint8_t V>
void toggle_vertical(penmoro::doc::Editor& e) {
  toggle_format(e, [](const penmoro::doc::CharFormat& f) { return f.vertical == V; },
                [](penmoro::doc::CharFormat& f, bool on) { f.vertical = on ? V : 0; });
}

struct Fixed {
  std::string_view id;
  Handler run;
};

// The ids that need the clipboard are handled in `run`.
const Fixed FIXED[] = {
    {penmoro::command::EDIT_UNDO, undo},
    {penmoro::command::EDIT_REDO, redo},
    {penmoro::command::EDIT_DELETE, [](penmoro::doc::Editor& e) { if (!e.sel.collapsed()) delete_forward(e, false); }},
    {penmoro::command::EDIT_SELECT_ALL, select_all},
    {penmoro::command::FIND_NEXT, [](penmoro::doc::Editor& e) { find_step(e, false); }},
    {penmoro::command::FIND_PREVIOUS, [](penmoro::doc::Editor& e) { find_step(e, true); }},
    {penmoro::command::FMT_BOLD, toggle<&penmoro::doc::CharFormat::bold>},
    {penmoro::command::FMT_ITALIC, toggle<&penmoro::doc::CharFormat::italic>},
    {penmoro::command::FMT_UNDERLINE, toggle<&penmoro::doc::CharFormat::underline>},
    {penmoro::command::FMT_STRIKE, toggle<&penmoro::doc::CharFormat::strike>},
    {penmoro::command::FMT_SUPER, toggle_vertical<1>},
    {penmoro::command::FMT_SUB, toggle_vertical<2>},
    {penmoro::command::FMT_CAPS, toggle<&penmoro::doc::CharFormat::caps>},
    {penmoro::command::FMT_SMALL_CAPS, toggle<&penmoro::doc::CharFormat::small_caps>},
    {penmoro::command::FMT_GROW, [](penmoro::doc::Editor& e) { grow(e, true); }},
    {penmoro::command::FMT_SHRINK, [](penmoro::doc::Editor& e) { grow(e, false); }},
    {penmoro::command::FMT_CLEAR, [](penmoro::doc::Editor& e) { clear_format(e); clear_para_format(e); }},
    {penmoro::command::FMT_UNLINK, remove_link},
    {penmoro::command::CASE_SENTENCE, [](penmoro::doc::Editor& e) { change_case(e, penmoro::doc::case_mode::SENTENCE); }},
    {penmoro::command::CASE_LOWER, [](penmoro::doc::Editor& e) { change_case(e, penmoro::doc::case_mode::LOWER); }},
    {penmoro::command::CASE_UPPER, [](penmoro::doc::Editor& e) { change_case(e, penmoro::doc::case_mode::UPPER); }},
    {penmoro::command::CASE_TITLE, [](penmoro::doc::Editor& e) { change_case(e, penmoro::doc::case_mode::TITLE); }},
    {penmoro::command::CASE_TOGGLE, [](penmoro::doc::Editor& e) { change_case(e, penmoro::doc::case_mode::TOGGLE); }},
    {penmoro::command::CASE_CYCLE, [](penmoro::doc::Editor& e) { change_case(e, -1); }},
    {penmoro::command::PARA_LEFT, [](penmoro::doc::Editor& e) { set_align(e, penmoro::doc::Align::Left); }},
    {penmoro::command::PARA_CENTER, [](penmoro::doc::Editor& e) { set_align(e, penmoro::doc::Align::Center); }},
    {penmoro::command::PARA_RIGHT, [](penmoro::doc::Editor& e) { set_align(e, penmoro::doc::Align::Right); }},
    {penmoro::command::PARA_JUSTIFY, [](penmoro::doc::Editor& e) { set_align(e, penmoro::doc::Align::Justify); }},
    {penmoro::command::PARA_BULLETS, [](penmoro::doc::Editor& e) { toggle_list(e, penmoro::doc::ListKind::Bullet); }},
    {penmoro::command::PARA_NUMBERS, [](penmoro::doc::Editor& e) { toggle_list(e, penmoro::doc::ListKind::Numbered); }},
    {penmoro::command::PARA_INDENT, [](penmoro::doc::Editor& e) { change_indent(e, 1); }},
    {penmoro::command::PARA_OUTDENT, [](penmoro::doc::Editor& e) { change_indent(e, -1); }},
    {penmoro::command::PARA_PAGE_BREAK_BEFORE, page_break_before},
    {penmoro::command::INSERT_PAGE_BREAK, page_break},
    {penmoro::command::INSERT_LINE_BREAK, [](penmoro::doc::Editor& e) { insert_text(e, "\n"); }},
    {penmoro::command::INSERT_DATE, [](penmoro::doc::Editor& e) { insert_text(e, date_text(plattform::today(), e.lang)); }},
    {penmoro::command::INSERT_FIELD_PAGE, [](penmoro::doc::Editor& e) { insert_field(e, penmoro::doc::FieldKind::Page); }},
    {penmoro::command::INSERT_FIELD_PAGES, [](penmoro::doc::Editor& e) { insert_field(e, penmoro::doc::FieldKind::NumPages); }},
    {penmoro::command::STORY_BODY, [](penmoro::doc::Editor& e) { e.enter_story(penmoro::doc::Story::Body, 0); }},
    {penmoro::command::STORY_HEADER, [](penmoro::doc::Editor& e) { e.enter_story(penmoro::doc::Story::Header, e.story_page); }},
    {penmoro::command::STORY_FOOTER, [](penmoro::doc::Editor& e) { e.enter_story(penmoro::doc::Story::Footer, e.story_page); }},
    {penmoro::command::PAGE_NUMBERS_CENTER, [](penmoro::doc::Editor& e) { page_numbers(e, penmoro::doc::Align::Center); }},
    {penmoro::command::PAGE_NUMBERS_RIGHT, [](penmoro::doc::Editor& e) { page_numbers(e, penmoro::doc::Align::Right); }},
    {penmoro::command::PAGE_NUMBERS_NONE, [](penmoro::doc::Editor& e) { page_numbers(e, std::nullopt); }},
    {penmoro::command::MARGINS_NORMAL, [](penmoro::doc::Editor& e) { set_margins(e, Margins::Normal); }},
    {penmoro::command::MARGINS_NARROW, [](penmoro::doc::Editor& e) { set_margins(e, Margins::Narrow); }},
    {penmoro::command::MARGINS_MODERATE, [](penmoro::doc::Editor& e) { set_margins(e, Margins::Moderate); }},
    {penmoro::command::MARGINS_WIDE, [](penmoro::doc::Editor& e) { set_margins(e, Margins::Wide); }},
    {penmoro::command::PAGE_A4, [](penmoro::doc::Editor& e) { set_page_size(e, 21.0f, 29.7f); }},
    {penmoro::command::PAGE_A5, [](penmoro::doc::Editor& e) { set_page_size(e, 14.8f, 21.0f); }},
    {penmoro::command::PAGE_LETTER, [](penmoro::doc::Editor& e) { set_page_size(e, 21.59f, 27.94f); }},
    {penmoro::command::PAGE_LEGAL, [](penmoro::doc::Editor& e) { set_page_size(e, 21.59f, 35.56f); }},
    {penmoro::command::PAGE_PORTRAIT, [](penmoro::doc::Editor& e) { orientation(e, false); }},
    {penmoro::command::PAGE_LANDSCAPE, [](penmoro::doc::Editor& e) { orientation(e, true); }},
    {penmoro::command::WATERMARK_NONE, [](penmoro::doc::Editor& e) { watermark(e, std::nullopt); }},
    {penmoro::command::DESIGN_COLOR_NONE, [](penmoro::doc::Editor& e) { set_page_color(e, std::nullopt); }},
    {penmoro::command::DESIGN_BORDER, toggle_page_border},
    {penmoro::command::PICTURE_FIT, [](penmoro::doc::Editor& e) { picture_size(e, false); }},
    {penmoro::command::PICTURE_ORIGINAL, [](penmoro::doc::Editor& e) { picture_size(e, true); }},
    {penmoro::command::TABLE_ROW_ABOVE, [](penmoro::doc::Editor& e) { edit_table(e, penmoro::doc::table_op::ROW_ABOVE); }},
    {penmoro::command::TABLE_ROW_BELOW, [](penmoro::doc::Editor& e) { edit_table(e, penmoro::doc::table_op::ROW_BELOW); }},
    {penmoro::command::TABLE_COL_LEFT, [](penmoro::doc::Editor& e) { edit_table(e, penmoro::doc::table_op::COL_LEFT); }},
    {penmoro::command::TABLE_COL_RIGHT, [](penmoro::doc::Editor& e) { edit_table(e, penmoro::doc::table_op::COL_RIGHT); }},
    {penmoro::command::TABLE_DELETE_ROW, [](penmoro::doc::Editor& e) { edit_table(e, penmoro::doc::table_op::DELETE_ROW); }},
    {penmoro::command::TABLE_DELETE_COL, [](penmoro::doc::Editor& e) { edit_table(e, penmoro::doc::table_op::DELETE_COL); }},
    {penmoro::command::TABLE_DELETE, [](penmoro::doc::Editor& e) { edit_table(e, penmoro::doc::table_op::DELETE_TABLE); }},
};

// [SECTION] Parameters

// A decimal number such as "1.5", "+2" or ".5"; zero, negative, infinite and NaN spacings
// would give rows without height, so they are not read.
std::optional<float> read_float(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+' || s.front() == '-') return std::nullopt;
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) || v <= 0) return std::nullopt;
  return v;
}

// Digits with one optional leading '+', below 8.
std::optional<penmoro::doc::Style> read_style(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  unsigned n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = std::min(n * 10 + unsigned(c - '0'), 1000u);
  }
  if (n >= 8) return std::nullopt;
  return static_cast<penmoro::doc::Style>(n);
}

// The argument after a prefix; none without the prefix.
std::optional<std::string_view> after(std::string_view id, std::string_view prefix) {
  if (!id.starts_with(prefix)) return std::nullopt;
  return id.substr(prefix.size());
}

}  // namespace

std::uint8_t cycle_mode(std::string_view text) {
  bool lower = false, upper = false, not_upper = false, not_lower = false;
  std::string folded;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = plattform::text::next_char(text, i);
    const UChar32 u = static_cast<UChar32>(c);
    const bool l = u_hasBinaryProperty(u, UCHAR_LOWERCASE), up = u_hasBinaryProperty(u, UCHAR_UPPERCASE);
    const bool alpha = u_hasBinaryProperty(u, UCHAR_ALPHABETIC);
    lower = lower || l;
    upper = upper || up;
    not_upper = not_upper || (alpha && !up);
    not_lower = not_lower || (alpha && !l);
    plattform::text::append_utf8(folded, static_cast<char32_t>(u_tolower(u)));
  }
  if (lower && upper && not_upper) return folded == text ? penmoro::doc::case_mode::UPPER : penmoro::doc::case_mode::LOWER;
  if (!not_lower) return penmoro::doc::case_mode::UPPER;
  if (not_upper) return penmoro::doc::case_mode::LOWER;
  return penmoro::doc::case_mode::TITLE;
}

void set_page_size(penmoro::doc::Editor& e, float width_cm, float height_cm) {
  if (e.doc.landscape()) std::swap(width_cm, height_cm);
  e.record_other();
  const float before = e.doc.text_width();
  e.doc.page_width = width_cm * POINTS_PER_CM;
  e.doc.page_height = height_cm * POINTS_PER_CM;
  e.doc.fit_tables(before);
  e.edited();
}

std::vector<std::string_view> fixed_ids() {
  std::vector<std::string_view> out{penmoro::command::EDIT_CUT, penmoro::command::EDIT_COPY, penmoro::command::EDIT_PASTE};
  for (const Fixed& f : FIXED) out.push_back(f.id);
  return out;
}

bool run(penmoro::doc::Editor& e, std::string_view id, const Clipboard& clipboard) {
  if (id.size() < 6) return false;
  for (const Fixed& f : FIXED) {
    if (f.id == id) {
      f.run(e);
      return true;
    }
  }
  if (id == penmoro::command::EDIT_CUT || id == penmoro::command::EDIT_COPY) {
    const auto& op = id == penmoro::command::EDIT_CUT ? clipboard.cut : clipboard.copy;
    if (!op) return false;
    op(e);
    return true;
  }
  if (id == penmoro::command::EDIT_PASTE) {
    if (!clipboard.text || !clipboard.paste) return false;
    if (auto text = clipboard.text()) clipboard.paste(e, *text);
    return true;
  }
  if (auto rest = after(id, penmoro::command::LINE_SPACING_PREFIX)) {
    if (auto x = read_float(*rest)) {
      change_paras(e, [&](penmoro::doc::Para& p) { p.line_spacing = *x; });
      return true;
    }
  }
  if (auto rest = after(id, penmoro::command::STYLE_PREFIX)) {
    if (auto s = read_style(*rest)) {
      set_style(e, *s);
      return true;
    }
  }
  if (auto rest = after(id, penmoro::command::SYMBOL_PREFIX)) {
    insert_text(e, *rest);
    return true;
  }
  if (auto rest = after(id, penmoro::command::WATERMARK_PREFIX)) {
    watermark(e, std::string(*rest));
    return true;
  }
  if (auto rest = after(id, penmoro::command::PAGE_COLOR_PREFIX)) {
    if (auto c = penmoro::doc::Rgb::from_hex(*rest)) {
      set_page_color(e, c);
      return true;
    }
  }
  return false;
}

}  // namespace penmoro::editor
