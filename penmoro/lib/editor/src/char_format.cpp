// Character formatting: one target rule and one query rule over runs, and the operations
// built on them. A change with a range is one undo step; without one only the typing format
// changes and nothing is recorded.
#include "penmoro/editor/char_format.h"

#include <algorithm>
#include <array>

#include "penmoro/editor/typing.h"
#include "internal.h"

namespace penmoro::editor {

namespace {

// The paragraph's own part of a range.
std::pair<std::size_t, std::size_t> part(const penmoro::doc::Doc& d, std::size_t i, penmoro::doc::Pos from, penmoro::doc::Pos to) {
  const std::size_t start = i == from.para ? from.offset : 0;
  const std::size_t end = i == to.para ? to.offset : d.body[i].len();
  return {start, end};
}

// The word around a collapsed caret when the caret is strictly inside it.
std::optional<std::pair<penmoro::doc::Pos, penmoro::doc::Pos>> word_inside(const penmoro::doc::Editor& e) {
  const penmoro::doc::Pos c = e.sel.caret;
  const auto [start, end] = e.doc.word_at(c.para, c.offset);
  if (start.offset < c.offset && c.offset < end.offset) return std::pair{start, end};
  return std::nullopt;
}

void finish_range(penmoro::doc::Editor& e, penmoro::doc::Pos from, penmoro::doc::Pos to, const Change& change) {
  e.record_other();
  format_range(e.doc, from, to, change);
  e.edited();
}

// The whole link around a collapsed caret (inside it or directly after it): the neighbouring
// runs that lead to the same target.
std::optional<std::pair<penmoro::doc::Pos, penmoro::doc::Pos>> link_around(const penmoro::doc::Editor& e) {
  const penmoro::doc::Pos c = e.sel.caret;
  const penmoro::doc::Runs& runs = e.doc.body[c.para].runs;
  std::vector<std::size_t> starts;
  std::size_t at = 0;
  for (const penmoro::doc::Run& r : runs) {
    starts.push_back(at);
    at += plattform::text::char_count(r.text);
  }
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::size_t end = i + 1 < runs.size() ? starts[i + 1] : at;
    if (!runs[i].format.link || c.offset < starts[i] || c.offset > end) continue;
    std::size_t first = i, last = i;
    while (first > 0 && penmoro::doc::same_text(runs[first - 1].format.link, runs[i].format.link)) --first;
    while (last + 1 < runs.size() && penmoro::doc::same_text(runs[last + 1].format.link, runs[i].format.link)) ++last;
    const std::size_t stop = last + 1 < runs.size() ? starts[last + 1] : at;
    return std::pair{penmoro::doc::Pos{c.para, starts[first]}, penmoro::doc::Pos{c.para, stop}};
  }
  return std::nullopt;
}

constexpr std::array<float, 16> LADDER = {8, 9, 10, 10.5f, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72, 96};

}  // namespace

// [SECTION] Range operations

void format_range(penmoro::doc::Doc& d, penmoro::doc::Pos from, penmoro::doc::Pos to, const Change& change) {
  for (std::size_t i = from.para; i <= to.para && i < d.body.size(); ++i) {
    penmoro::doc::Para& p = d.body[i];
    if (!internal::has_text(p)) {
      if (!p.runs.empty()) change(p.runs.front().format);
      continue;
    }
    auto [start, end] = part(d, i, from, to);
    end = std::min(end, p.len());
    if (start < end) {
      const std::size_t a = p.cut(start);
      const std::size_t b = p.cut(end);
      for (std::size_t r = a; r < b; ++r) change(p.runs[r].format);
    }
    p.normalize();
  }
}

bool range_all(const penmoro::doc::Doc& d, penmoro::doc::Pos from, penmoro::doc::Pos to, const Test& test) {
  for (std::size_t i = from.para; i <= to.para && i < d.body.size(); ++i) {
    const auto [start, end] = part(d, i, from, to);
    std::size_t at = 0;
    for (const penmoro::doc::Run& r : d.body[i].runs) {
      const std::size_t n = plattform::text::char_count(r.text);
      if (at < end && at + n > start && !test(r.format)) return false;
      at += n;
    }
  }
  return true;
}

float step_size(bool grow, float size) {
  if (grow) {
    if (size + 0.01f >= LADDER.back()) return size + 10;
    for (float s : LADDER)
      if (s > size + 0.01f) return s;
    return size + 10;
  }
  if (size - 0.01f <= LADDER.front()) return std::max(size - 1, 1.0f);
  for (auto it = LADDER.rbegin(); it != LADDER.rend(); ++it)
    if (*it < size - 0.01f) return *it;
  return std::max(size - 1, 1.0f);
}

// [SECTION] Target and query rules

bool apply_change(penmoro::doc::Editor& e, const Change& change) {
  if (e.sel.collapsed()) {
    if (auto word = word_inside(e)) {
      finish_range(e, word->first, word->second, change);
      return true;
    }
    penmoro::doc::CharFormat f = current_fmt(e);
    change(f);
    e.typing_format = std::move(f);
    return false;
  }
  finish_range(e, e.sel.start(), e.sel.end(), change);
  return true;
}

bool holds(const penmoro::doc::Editor& e, const Test& test) {
  if (e.sel.collapsed()) {
    if (auto word = word_inside(e); word && !e.typing_format) return range_all(e.doc, word->first, word->second, test);
    return test(current_fmt(e));
  }
  if (e.typing_format) return test(*e.typing_format);
  return range_all(e.doc, e.sel.start(), e.sel.end(), test);
}

penmoro::doc::CharFormat current_fmt(const penmoro::doc::Editor& e) {
  if (e.typing_format) return *e.typing_format;
  const penmoro::doc::Pos s = e.sel.start();
  return e.doc.body[s.para].fmt_at(s.offset + (e.sel.collapsed() ? 0 : 1));
}

bool is_bold(const penmoro::doc::Editor& e) { return holds(e, [](const penmoro::doc::CharFormat& f) { return f.bold; }); }
bool is_italic(const penmoro::doc::Editor& e) { return holds(e, [](const penmoro::doc::CharFormat& f) { return f.italic; }); }
bool is_underlined(const penmoro::doc::Editor& e) { return holds(e, [](const penmoro::doc::CharFormat& f) { return f.underline; }); }
bool is_struck(const penmoro::doc::Editor& e) { return holds(e, [](const penmoro::doc::CharFormat& f) { return f.strike; }); }
bool is_subscript(const penmoro::doc::Editor& e) { return holds(e, [](const penmoro::doc::CharFormat& f) { return f.vertical == 2; }); }
bool is_superscript(const penmoro::doc::Editor& e) { return holds(e, [](const penmoro::doc::CharFormat& f) { return f.vertical == 1; }); }

// [SECTION] Operations

void toggle_format(penmoro::doc::Editor& e, const Test& get, const std::function<void(penmoro::doc::CharFormat&, bool)>& set) {
  const bool state = holds(e, get);
  apply_change(e, [&](penmoro::doc::CharFormat& f) { set(f, !state); });
}

void set_font(penmoro::doc::Editor& e, std::string_view family) {
  const penmoro::doc::Shared name = penmoro::doc::share(family);
  apply_change(e, [&](penmoro::doc::CharFormat& f) { f.font = name; });
}

namespace {

bool same_tag(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x == '_' ? '-' : x | 0x20) == (y == '_' ? '-' : y | 0x20);
         });
}

}  // namespace

void set_language(penmoro::doc::Editor& e, std::string_view tag) {
  if (e.sel.collapsed()) {
    if (same_tag(e.doc.language, tag)) return;
    e.record_other();
    e.doc.language = std::string(tag);
    e.edited();
    return;
  }
  const penmoro::doc::Shared lang = same_tag(e.doc.language, tag) ? nullptr : penmoro::doc::share(tag);
  apply_change(e, [&](penmoro::doc::CharFormat& f) { f.lang = lang; });
}

std::string language_at(const penmoro::doc::Editor& e) {
  const penmoro::doc::CharFormat f = current_fmt(e);
  return f.lang ? *f.lang : e.doc.language;
}

void set_size(penmoro::doc::Editor& e, float points) {
  const float size = std::clamp(points, 1.0f, 1638.0f);
  apply_change(e, [&](penmoro::doc::CharFormat& f) { f.size = size; });
}

void set_color(penmoro::doc::Editor& e, std::optional<penmoro::doc::Rgb> color) {
  apply_change(e, [&](penmoro::doc::CharFormat& f) { f.color = color; });
}

void set_highlight(penmoro::doc::Editor& e, std::optional<penmoro::doc::Rgb> color) {
  apply_change(e, [&](penmoro::doc::CharFormat& f) { f.highlight = color; });
}

void set_link(penmoro::doc::Editor& e, std::string_view text, std::string_view target) {
  e.record_other();
  const std::string trimmed = plattform::repair_utf8(plattform::trim(target));
  const penmoro::doc::Shared link = trimmed.empty() ? nullptr : penmoro::doc::share(trimmed);
  if (e.sel.collapsed() && !text.empty()) {
    const penmoro::doc::Pos c = e.sel.caret;
    penmoro::doc::CharFormat f = e.doc.body[c.para].fmt_at(c.offset);
    f.link = link;
    settle(e, e.doc.insert(c.para, c.offset, text, f));
  } else {
    format_range(e.doc, e.sel.start(), e.sel.end(), [&](penmoro::doc::CharFormat& f) { f.link = link; });
  }
  e.edited();
}

void change_format(penmoro::doc::Editor& e, const penmoro::doc::CharFormat& g) {
  apply_change(e, [&](penmoro::doc::CharFormat& f) {
    penmoro::doc::Shared link = f.link;
    f = g;
    f.link = std::move(link);
  });
}

void apply_font_dialog(penmoro::doc::Editor& e, const penmoro::doc::CharFormat& g) {
  apply_change(e, [&](penmoro::doc::CharFormat& f) {
    penmoro::doc::Shared link = f.link;
    const auto highlight = f.highlight;
    f = g;
    f.link = std::move(link);
    f.highlight = highlight;
  });
}

void step_font_size(penmoro::doc::Editor& e, bool grow, float fallback) {
  apply_change(e, [&](penmoro::doc::CharFormat& f) { f.size = step_size(grow, f.size.value_or(fallback)); });
}

void clear_format(penmoro::doc::Editor& e) {
  apply_change(e, [](penmoro::doc::CharFormat& f) {
    penmoro::doc::CharFormat clean;
    clean.link = f.link;
    f = std::move(clean);
  });
}

void remove_link(penmoro::doc::Editor& e) {
  const Change unlink = [](penmoro::doc::CharFormat& f) { f.link.reset(); };
  // A bare caret in a link means the whole link, not only the word around the caret.
  if (e.sel.collapsed())
    if (auto link = link_around(e)) {
      finish_range(e, link->first, link->second, unlink);
      return;
    }
  apply_change(e, unlink);
}

}  // namespace penmoro::editor
