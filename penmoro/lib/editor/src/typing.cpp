// Typing, Enter, Backspace and Delete: each operation records its undo step first, then
// changes the edited story and closes with the editor's edit sequence.
#include "penmoro/editor/typing.h"

#include <algorithm>
#include <cmath>

#include "internal.h"
#include "plattform/text/utf.h"

namespace penmoro::editor {

namespace {

using plattform::Lang;

using internal::has_text;

std::optional<char32_t> char_before(const penmoro::doc::Para& p, std::size_t offset) {
  if (offset == 0) return std::nullopt;
  const std::u32string text = plattform::text::decode_utf8(p.text());
  if (offset > text.size()) return std::nullopt;
  return text[offset - 1];
}

void finish(penmoro::doc::Editor& e) { e.edited(); }

// The old paragraphs an edit may touch, so the edit can tell which paragraphs it replaced.
struct Touched {
  std::size_t first = 0, last = 0, count = 0;
};

// The paragraphs of the selection, widened by `around` on each side (joins reach a neighbour).
Touched touched(const penmoro::doc::Editor& e, std::size_t around) {
  const std::size_t n = e.doc.body.size();
  const std::size_t lo = e.sel.start().para, hi = e.sel.end().para;
  return {lo >= around ? lo - around : 0, std::min(hi + around, n - 1), n};
}

void finish(penmoro::doc::Editor& e, Touched t) {
  e.edited();
  const std::size_t removed = t.last - t.first + 1;
  const std::size_t n = e.doc.body.size();
  if (removed + n < t.count) {  // the edit reached past what it said it would touch
    e.body_edit.reset();
    return;
  }
  e.note_body_edit(t.first, removed, removed + n - t.count);
}

// Paragraph indices from the first to the last end of the selection.
std::pair<std::size_t, std::size_t> para_range(const penmoro::doc::Editor& e) {
  return {e.sel.start().para, e.sel.end().para};
}

}  // namespace

void settle(penmoro::doc::Editor& e, penmoro::doc::Pos p) {
  const penmoro::doc::Pos c = e.doc.clamp(p.para, p.offset);
  e.sel = penmoro::doc::Sel{c, c};
  e.goal_x.reset();
}

// [SECTION] Quotes

char32_t smart_quote(Lang lang, bool double_quote, std::optional<char32_t> previous) {
  bool opening = !previous || plattform::unicode_space(*previous);
  if (previous) {
    switch (*previous) {
      case '(': case '[': case '{': case '-': case '/': opening = true; break;
      default: break;
    }
  }
  if (!double_quote) {
    if (!opening) return U'\u2019';
    return lang == Lang::De || lang == Lang::Pl ? U'\u201A' : U'\u2018';
  }
  switch (lang) {
    case Lang::De: return opening ? U'\u201E' : U'\u201C';
    case Lang::Pl: return opening ? U'\u201E' : U'\u201D';
    case Lang::En: case Lang::Tr: break;
  }
  return opening ? U'\u201C' : U'\u201D';
}

std::string apply_smart_quotes(std::string_view typed, const penmoro::doc::Editor& e,
                               std::optional<char32_t>& previous) {
  std::string out;
  out.reserve(typed.size());
  std::size_t i = 0;
  while (i < typed.size()) {
    char32_t c = plattform::text::next_char(typed, i);
    if (e.smart_quotes && (c == '\'' || c == '"')) c = smart_quote(e.lang, c == '"', previous);
    previous = c;
    plattform::append_utf8(out, c);
  }
  return out;
}

// [SECTION] Typing and inserting

penmoro::doc::Pos delete_selection(penmoro::doc::Editor& e) {
  if (e.sel.collapsed()) return e.sel.caret;
  const penmoro::doc::Pos p = e.doc.delete_range(e.sel.start(), e.sel.end());
  e.sel = penmoro::doc::Sel{p, p};
  return p;
}

void type_text(penmoro::doc::Editor& e, std::string_view text) {
  e.history.record(e.doc, e.sel, penmoro::doc::EditKind::Typing);
  const Touched t = touched(e, 0);
  delete_selection(e);
  const penmoro::doc::Pos at = e.sel.caret;
  std::optional<char32_t> previous = char_before(e.doc.body[at.para], at.offset);
  const std::string mapped = apply_smart_quotes(text, e, previous);
  penmoro::doc::CharFormat format;
  if (e.typing_format) {
    format = std::move(*e.typing_format);
    e.typing_format.reset();
  } else {
    format = e.doc.body[at.para].fmt_at(at.offset);
  }
  const penmoro::doc::Pos end = e.doc.insert(at.para, at.offset, mapped, format);
  settle(e, end);

  // "* ", "- ", "1. " or "1) " typed at the start of a plain paragraph starts a list.
  penmoro::doc::Para& p = e.doc.body[end.para];
  if (e.autoformat && mapped == " " && !p.list && !p.cell) {
    const std::u32string before = plattform::text::decode_utf8(p.text()).substr(0, end.offset);
    std::optional<penmoro::doc::ListKind> kind;
    if (before == U"* " || before == U"- ") kind = penmoro::doc::ListKind::Bullet;
    if (before == U"1. " || before == U"1) ") kind = penmoro::doc::ListKind::Numbered;
    if (kind) {
      e.record_other();
      e.doc.delete_range({end.para, 0}, end);
      e.doc.body[end.para].list = penmoro::doc::List{*kind, 0};
      settle(e, {end.para, 0});
    }
  }
  finish(e, t);
}

penmoro::doc::Pos insert_text(penmoro::doc::Editor& e, std::string_view text) {
  e.record_other();
  const Touched t = touched(e, 0);
  delete_selection(e);
  const penmoro::doc::Pos at = e.sel.caret;
  const penmoro::doc::Pos end = e.doc.insert(at.para, at.offset, text, e.doc.body[at.para].fmt_at(at.offset));
  settle(e, end);
  finish(e, t);
  return e.sel.caret;
}

// [SECTION] Enter, Backspace, Delete and page breaks

void enter(penmoro::doc::Editor& e) {
  e.record_other();
  const Touched t = touched(e, 0);
  delete_selection(e);
  const penmoro::doc::Pos at = e.sel.caret;
  penmoro::doc::Para& p = e.doc.body[at.para];
  if (!has_text(p) && p.list) {
    p.list.reset();  // Enter in an empty item ends the list
  } else {
    settle(e, e.doc.split(at.para, at.offset));
  }
  finish(e, t);
}

void backspace(penmoro::doc::Editor& e, bool word_wise) {
  e.history.record(e.doc, e.sel, penmoro::doc::EditKind::Deleting);
  const Touched t = touched(e, 1);
  if (!e.sel.collapsed()) {
    settle(e, delete_selection(e));
  } else if (const penmoro::doc::Pos at = e.sel.caret; at.offset > 0) {
    const penmoro::doc::Pos from = word_wise ? e.doc.word_step(at.para, at.offset, false) : penmoro::doc::Pos{at.para, at.offset - 1};
    settle(e, e.doc.delete_range(from, at));
  } else {
    settle(e, e.doc.join_back(at.para));
  }
  finish(e, t);
}

void delete_forward(penmoro::doc::Editor& e, bool word_wise) {
  e.history.record(e.doc, e.sel, penmoro::doc::EditKind::Deleting);
  const Touched t = touched(e, 1);
  if (!e.sel.collapsed()) {
    settle(e, delete_selection(e));
  } else {
    const penmoro::doc::Pos at = e.sel.caret;
    const std::size_t len = e.doc.body[at.para].len();
    if (at.offset < len) {
      const penmoro::doc::Pos to = word_wise ? e.doc.word_step(at.para, at.offset, true) : penmoro::doc::Pos{at.para, at.offset + 1};
      settle(e, e.doc.delete_range(at, to));
    } else if (at.para + 1 < e.doc.body.size() &&
               penmoro::doc::same_cell(e.doc.body[at.para].cell, e.doc.body[at.para + 1].cell)) {
      settle(e, e.doc.delete_range(at, {at.para + 1, 0}));
    } else {
      settle(e, at);
    }
  }
  finish(e, t);
}

void page_break(penmoro::doc::Editor& e) {
  e.record_other();
  delete_selection(e);
  penmoro::doc::Pos at = e.sel.caret;
  if (has_text(e.doc.body[at.para]) || at.para == 0) at = e.doc.split(at.para, at.offset);
  e.doc.body[at.para].page_break_before = true;
  settle(e, at);
  finish(e);
}

// [SECTION] Lists and indents

void toggle_list(penmoro::doc::Editor& e, penmoro::doc::ListKind kind) {
  const auto [first, last] = para_range(e);
  bool all = true;
  for (std::size_t i = first; i <= last; ++i) {
    const auto& l = e.doc.body[i].list;
    all = all && l && l->kind == kind;
  }
  e.record_other();
  for (std::size_t i = first; i <= last; ++i) {
    auto& l = e.doc.body[i].list;
    if (all) {
      l.reset();
    } else if (l) {
      l->kind = kind;
    } else {
      l = penmoro::doc::List{kind, 0};
    }
  }
  finish(e);
}

void change_indent(penmoro::doc::Editor& e, int step) {
  const auto [first, last] = para_range(e);
  e.record_other();
  for (std::size_t i = first; i <= last; ++i) {
    penmoro::doc::Para& p = e.doc.body[i];
    if (p.list) {
      p.list->level = static_cast<std::uint8_t>(std::clamp(int(p.list->level) + step, 0, 8));
    } else {
      p.indent_left = std::max(0.0f, p.indent_left + float(step) * INDENT_STEP);
    }
  }
  finish(e);
}

// [SECTION] Counts and style sizes

std::pair<std::size_t, std::size_t> stats(const penmoro::doc::Editor& e) {
  const penmoro::doc::StoredDoc d = e.body();
  return {d->word_count(), d->char_count()};
}

float style_size(penmoro::doc::Style style, float base) {
  // In double, so that 5 x 1.3 is 6.5 and rounds up.
  auto rounded = [&](double factor) { return static_cast<float>(std::round(double(base) * factor)); };
  switch (style) {
    case penmoro::doc::Style::Title: return rounded(2.5);
    case penmoro::doc::Style::Subtitle: return rounded(1.3);
    case penmoro::doc::Style::Heading1: return rounded(1.6);
    case penmoro::doc::Style::Heading2: return rounded(1.3);
    case penmoro::doc::Style::Heading3: return rounded(1.1);
    case penmoro::doc::Style::Code: return rounded(0.9);
    default: return base;
  }
}

}  // namespace penmoro::editor
