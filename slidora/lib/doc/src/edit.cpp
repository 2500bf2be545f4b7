// Editing one text: where it is, typing, deleting, caret moves and the text settings.
#include "slidora/doc/edit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "slidora/model/shape.h"

namespace slidora::doc {

namespace {

const slidora::model::Shape* find(const slidora::model::Slide& slide, std::uint64_t id) {
  const slidora::model::Shape* found = nullptr;
  for (const slidora::model::Shape& s : slide.shapes) slidora::model::find_shape(s, id, found);
  return found;
}

template <typename Shape, typename Body>
Body* body_of(Shape* shape, const EditTarget& target) {
  if (shape == nullptr) return nullptr;
  if (const auto* cell = std::get_if<CellTarget>(&target)) {
    auto* table = std::get_if<slidora::model::Table>(&shape->kind.v);
    if (table != nullptr) {
      if (cell->row >= table->rows.size() || cell->col >= table->rows[cell->row].cells.size()) return nullptr;
      return &table->rows[cell->row].cells[cell->col].text;
    }
  }
  return shape->text ? &*shape->text : nullptr;
}

bool combining(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D;
}

// One UTF-32 character per flat position; paragraph ends as line feeds.
std::u32string flat_text(const slidora::model::TextBody& body) {
  std::u32string out;
  for (std::size_t i = 0; i < body.paras.size(); ++i) {
    if (i > 0) out.push_back(U'\n');
    for (const slidora::model::Run& r : body.paras[i].runs) {
      const std::string& s = r.text;
      for (std::size_t k = 0; k < s.size();) {
        const auto b = static_cast<unsigned char>(s[k]);
        const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (std::size_t j = 1; j < n && k + j < s.size(); ++j) c = (c << 6) | (static_cast<unsigned char>(s[k + j]) & 0x3F);
        out.push_back(c);
        k += n;
      }
    }
  }
  return out;
}

void restart_blink(TextEdit& e, double now) {
  e.typing_style.reset();
  e.blink_start = now;
}

}  // namespace

const slidora::model::TextBody* edit_body(const slidora::model::Slide& slide, const TextEdit& e) {
  return body_of<const slidora::model::Shape, const slidora::model::TextBody>(find(slide, e.shape), e.target);
}

slidora::model::TextBody* edit_body_mut(slidora::model::Slide& slide, const TextEdit& e) {
  return body_of<slidora::model::Shape, slidora::model::TextBody>(slidora::model::find_shape_mut(slide.shapes, e.shape), e.target);
}

std::size_t last_position(const slidora::model::TextBody& body) {
  std::size_t n = 0;
  for (const slidora::model::Para& p : body.paras) n += p.len() + 1;
  return n == 0 ? 0 : n - 1;
}

TextEdit start_edit(slidora::model::Slide& slide, std::vector<std::uint64_t>& selection, std::uint64_t shape, EditTarget target,
                    bool collapsed, double now) {
  if (slidora::model::Shape* s = slidora::model::find_shape_mut(slide.shapes, shape);
      s != nullptr && !s->text && std::holds_alternative<slidora::model::Kind::Geom>(s->kind.v) && !s->is_line()) {
    slidora::model::RunStyle style;
    style.font = "+mn-lt";
    style.size = 18;
    style.color = slidora::model::Color(slidora::model::color_kinds::Theme{slidora::model::Slot::Lt1, 0, 255});
    s->text = slidora::model::TextBody::plain_text("", style);
    s->text->set_anchor(slidora::model::Anchor::Middle);
    s->text->paras.front().set_align(slidora::model::Align::Center);
  }
  selection = {shape};
  TextEdit e{.target = target, .shape = shape, .blink_start = now};
  const slidora::model::TextBody* body = edit_body(slide, e);
  const std::size_t n = body != nullptr ? last_position(*body) : 0;
  e.caret = n;
  e.anchor = collapsed ? n : 0;
  return e;
}

namespace {

// Typing merges within one text: a shape's body or one cell of a table, so that each cell
// filled in turn is an undo step of its own.
std::uint64_t typing_key(const TextEdit& e) {
  const auto* cell = std::get_if<CellTarget>(&e.target);
  if (cell == nullptr) return e.shape;
  return (e.shape * 0x9E3779B97F4A7C15ull) ^ ((static_cast<std::uint64_t>(cell->row) << 32 | cell->col) + 1);
}

}  // namespace

void type_text(Doc& doc, slidora::model::Slide& slide, TextEdit& e, std::string_view text, double now) {
  doc.snapshot_typing(typing_key(e));
  const TextEdit was = e;
  std::size_t at = 0;
  if (slidora::model::TextBody* body = edit_body_mut(slide, was)) {
    const slidora::model::RunStyle style = was.typing_style ? *was.typing_style
                                                   : body->style_at(was.lo() < was.hi() ? was.lo() + 1 : was.lo());
    at = body->replace(was.lo(), was.hi(), text, style);
  }
  e.caret = e.anchor = at;
  restart_blink(e, now);
}

std::size_t grapheme_step(const std::u32string& text, std::size_t pos, bool forward) {
  const std::size_t n = text.size();
  pos = std::min(pos, n);
  if (forward) {
    if (pos >= n) return n;
    ++pos;
    while (pos < n && combining(text[pos])) ++pos;
  } else {
    if (pos == 0) return 0;
    --pos;
    while (pos > 0 && pos < n && combining(text[pos])) --pos;
  }
  return pos;
}

std::size_t destination(const slidora::model::TextBody& body, const TextEdit& e, Move move, bool extend, const Lines& lines) {
  const std::size_t n = last_position(body);
  const bool selected = e.caret != e.anchor;
  std::size_t to = e.caret;
  switch (move) {
    case Move::Left:
      to = selected && !extend ? e.lo() : grapheme_step(flat_text(body), e.caret, false);
      break;
    case Move::Right:
      to = selected && !extend ? e.hi() : grapheme_step(flat_text(body), e.caret, true);
      break;
    case Move::WordLeft: to = body.word_step(e.caret, false); break;
    case Move::WordRight: to = body.word_step(e.caret, true); break;
    case Move::Up: to = lines.step ? lines.step(e.caret, false) : 0; break;
    case Move::Down: to = lines.step ? lines.step(e.caret, true) : n; break;
    case Move::LineStart: to = lines.edge ? lines.edge(e.caret, false) : 0; break;
    case Move::LineEnd: to = lines.edge ? lines.edge(e.caret, true) : n; break;
    case Move::Start: to = 0; break;
    case Move::End: to = n; break;
  }
  return std::min(to, n);
}

void move_caret(const slidora::model::TextBody& body, TextEdit& e, Move move, bool extend, const Lines& lines, double now) {
  e.caret = destination(body, e, move, extend, lines);
  if (!extend) e.anchor = e.caret;
  restart_blink(e, now);
}

void select_all(const slidora::model::TextBody& body, TextEdit& e, double now) {
  e.anchor = 0;
  e.caret = last_position(body);
  restart_blink(e, now);
}

void select_word(const slidora::model::TextBody& body, TextEdit& e, std::size_t pos, double now) {
  const auto [start, end] = body.word_at(std::min(pos, last_position(body)));
  e.anchor = start;
  e.caret = end;
  e.typing_style.reset();
  restart_blink(e, now);
}

void select_paragraph(const slidora::model::TextBody& body, TextEdit& e, std::size_t pos, double now) {
  const std::size_t para = body.locate(std::min(pos, last_position(body))).first;
  e.anchor = body.para_start(para);
  e.caret = e.anchor + (para < body.paras.size() ? body.paras[para].len() : 0);
  e.typing_style.reset();
  restart_blink(e, now);
}

void delete_text(Doc& doc, slidora::model::Slide& slide, TextEdit& e, Move step, const Lines& lines, double now) {
  const slidora::model::TextBody* body = edit_body(slide, e);
  if (body == nullptr) return;
  std::size_t from = e.lo();
  std::size_t to = e.hi();
  if (from == to) {
    const std::size_t other = destination(*body, e, step, true, lines);
    from = std::min(other, e.caret);
    to = std::max(other, e.caret);
  }
  if (from == to) return;
  doc.snapshot_typing(typing_key(e));
  const std::size_t at = edit_body_mut(slide, e)->replace(from, to, "", slidora::model::RunStyle{});
  e.caret = e.anchor = at;
  restart_blink(e, now);
}

// [SECTION] Paragraph and character settings

slidora::model::RunStyle style_now(const slidora::model::Slide& slide, const std::optional<TextEdit>& edit,
                          const std::vector<std::uint64_t>& selection) {
  if (edit) {
    if (edit->typing_style) return *edit->typing_style;
    const slidora::model::TextBody* body = edit_body(slide, *edit);
    if (body == nullptr) return {};
    return body->style_at(std::min(edit->hi(), edit->lo() + 1));
  }
  if (selection.empty()) return {};
  const slidora::model::Shape* first = find(slide, selection.front());
  if (first == nullptr || !first->text || first->text->paras.empty()) return {};
  const slidora::model::Para& p = first->text->paras.front();
  return p.runs.empty() ? p.end : p.runs.front().style;
}

void edit_paras(Doc& doc, slidora::model::Slide& slide, const std::optional<TextEdit>& edit,
                const std::vector<std::uint64_t>& selection, const ParaChange& change) {
  if (!edit && selection.empty()) return;
  doc.typing.reset();
  doc.snapshot();
  if (edit) {
    slidora::model::TextBody* body = edit_body_mut(slide, *edit);
    if (body == nullptr) return;
    const auto [first, end] = body->para_range(edit->lo(), edit->hi());
    for (std::size_t i = first; i < end && i < body->paras.size(); ++i) change(body->paras[i]);
    return;
  }
  for (const std::uint64_t id : selection)
    if (slidora::model::Shape* s = slidora::model::find_shape_mut(slide.shapes, id); s != nullptr && s->text)
      for (slidora::model::Para& p : s->text->paras) change(p);
}

namespace {

void restyle_body(slidora::model::TextBody& body, const StyleChange& change) {
  for (slidora::model::Para& p : body.paras) {
    for (slidora::model::Run& r : p.runs) r.style.change(change);
    p.end.change(change);
  }
}

}  // namespace

void edit_runs(Doc& doc, slidora::model::Slide& slide, std::optional<TextEdit>& edit, const std::vector<std::uint64_t>& selection,
               const StyleChange& change) {
  if (edit && edit->lo() == edit->hi()) {
    slidora::model::RunStyle base = style_now(slide, edit, selection);
    change(base);
    edit->typing_style = base;
    return;
  }
  if (!edit && selection.empty()) return;
  doc.typing.reset();
  doc.snapshot();
  if (edit) {
    slidora::model::TextBody* body = edit_body_mut(slide, *edit);
    if (body == nullptr) return;
    slidora::model::Flat flat = body->flatten();
    // Each distinct style is changed once, not once per character.
    std::unordered_map<std::uint32_t, slidora::model::Style> changed;
    for (std::size_t i = edit->lo(); i < edit->hi() && i < flat.list.size(); ++i)
      if (auto* c = std::get_if<slidora::model::Ch::Char>(&flat.list[i].v)) {
        auto [at, fresh] = changed.try_emplace(c->style.index(), c->style);
        if (fresh) at->second.change(change);
        c->style = at->second;
      }
    body->rebuild(flat.list, flat.trailing);
    return;
  }
  for (const std::uint64_t id : selection) {
    slidora::model::Shape* s = slidora::model::find_shape_mut(slide.shapes, id);
    if (s == nullptr) continue;
    if (s->text) restyle_body(*s->text, change);
    if (auto* table = std::get_if<slidora::model::Table>(&s->kind.v))
      for (slidora::model::Row& row : table->rows)
        for (slidora::model::Cell& cell : row.cells) restyle_body(cell.text, change);
  }
}

StyleChange toggle(Toggle what, const slidora::model::RunStyle& now) {
  const auto field = [what](slidora::model::RunStyle& s) -> std::optional<bool>& {
    switch (what) {
      case Toggle::Bold: return s.bold;
      case Toggle::Italic: return s.italic;
      case Toggle::Underline: return s.underline;
      case Toggle::Strike: break;
    }
    return s.strike;
  };
  slidora::model::RunStyle copy = now;
  const bool on = field(copy).value_or(false);
  return [field, on](slidora::model::RunStyle& s) { field(s) = !on; };
}

StyleChange set_size(float points) {
  return [points](slidora::model::RunStyle& s) { s.size = points; };
}

StyleChange clear_formatting() {
  return [](slidora::model::RunStyle& s) {
    s = slidora::model::RunStyle{.font = s.font, .size = s.size, .color = s.color, .link = s.link};
  };
}

float step_size(float size, bool larger) {
  static constexpr std::array<float, 22> STEPS = {8,  9,  10, 10.5f, 11, 12, 14, 16, 18, 20, 24,
                                                  28, 32, 36, 40,    44, 48, 54, 60, 66, 72, 80};
  if (larger) {
    for (const float s : STEPS)
      if (s > size + 0.01f) return s;
    return size + 8;
  }
  if (size <= 8.01f) return std::max(size - 1, 1.0f);
  for (auto it = STEPS.rbegin(); it != STEPS.rend(); ++it)
    if (*it < size - 0.01f) return *it;
  return STEPS.front();
}

ParaChange set_align(slidora::model::Align align) {
  return [align](slidora::model::Para& p) { p.set_align(align); };
}

ParaChange level_up() {
  return [](slidora::model::Para& p) {
    if (p.level() >= 8) return;
    p.format.change([](slidora::model::ParaFormat& f) {
      ++f.level;
      f.margin += 27;
    });
  };
}

ParaChange level_down() {
  return [](slidora::model::Para& p) {
    if (p.level() == 0) return;
    p.format.change([](slidora::model::ParaFormat& f) {
      --f.level;
      f.margin = std::isnan(f.margin) ? 0 : std::max(f.margin - 27, 0.0f);
    });
  };
}

void indent_paras(slidora::model::TextBody& body, std::size_t from, std::size_t to, bool outdent) {
  const auto [first, end] = body.para_range(from, to);
  for (std::size_t i = first; i < end && i < body.paras.size(); ++i) {
    slidora::model::Para& p = body.paras[i];
    if (outdent && p.level() > 0) {
      p.format.change([](slidora::model::ParaFormat& f) {
        --f.level;
        f.margin -= 27;
      });
    } else if (!outdent && p.level() <= 7) {
      p.format.change([](slidora::model::ParaFormat& f) {
        ++f.level;
        f.margin += 27;
      });
    }
  }
}

}  // namespace slidora::doc
