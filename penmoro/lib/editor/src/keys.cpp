// Editor keys: the Linux key table and what each action does to the caret, the selection and
// the document, with the layout of the edited story for rows and pages.
#include "penmoro/editor/keys.h"

#include <algorithm>

#include "penmoro/editor/typing.h"

namespace penmoro::editor {

namespace {

constexpr Binding BINDINGS[] = {
    {Key::Left, Needs::Alt, Action::RowStart},
    {Key::Left, Needs::Ctrl, Action::WordBack},
    {Key::Left, Needs::Plain, Action::CharBack},
    {Key::Right, Needs::Alt, Action::RowEnd},
    {Key::Right, Needs::Ctrl, Action::WordForward},
    {Key::Right, Needs::Plain, Action::CharForward},
    {Key::Up, Needs::Alt, Action::DocStart},
    {Key::Up, Needs::Ctrl, Action::ParaUp},
    {Key::Up, Needs::Plain, Action::RowUp},
    {Key::Down, Needs::Alt, Action::DocEnd},
    {Key::Down, Needs::Ctrl, Action::ParaDown},
    {Key::Down, Needs::Plain, Action::RowDown},
    {Key::Home, Needs::Ctrl, Action::DocStart},
    {Key::Home, Needs::Plain, Action::RowStart},
    {Key::End, Needs::Ctrl, Action::DocEnd},
    {Key::End, Needs::Plain, Action::RowEnd},
    {Key::PageUp, Needs::Plain, Action::PageUp},
    {Key::PageDown, Needs::Plain, Action::PageDown},
    {Key::Escape, Needs::Plain, Action::Escape},
    {Key::Tab, Needs::Plain, Action::Tab},
    {Key::Backspace, Needs::Ctrl, Action::BackspaceWord},
    {Key::Backspace, Needs::Alt, Action::BackspaceWord},
    {Key::Backspace, Needs::Plain, Action::Backspace},
    {Key::Delete, Needs::Ctrl, Action::DeleteWord},
    {Key::Delete, Needs::Alt, Action::DeleteWord},
    {Key::Delete, Needs::Plain, Action::Delete},
    {Key::Enter, Needs::Ctrl, Action::PageBreak},
    {Key::Enter, Needs::Shift, Action::LineBreak},
    {Key::Enter, Needs::Plain, Action::Enter},
};

bool held(Needs n, Mods m) {
  switch (n) {
    case Needs::Plain: return true;
    case Needs::Ctrl: return m.ctrl;
    case Needs::Alt: return m.alt;
    case Needs::Shift: return m.shift;
  }
  return false;
}

penmoro::doc::Pos char_step(const penmoro::doc::Doc& d, penmoro::doc::Pos p, bool forward) {
  if (forward) {
    if (p.offset < d.body[p.para].len()) return {p.para, p.offset + 1};
    return p.para + 1 < d.body.size() ? penmoro::doc::Pos{p.para + 1, 0} : p;
  }
  if (p.offset > 0) return {p.para, p.offset - 1};
  return p.para > 0 ? penmoro::doc::Pos{p.para - 1, d.body[p.para - 1].len()} : p;
}

// Start or end of the laid-out row that holds the position; the offset stays without a row.
penmoro::doc::Pos row_edge(const penmoro::layout::Layout& l, penmoro::doc::Pos p, bool end) {
  if (p.para >= l.boxes.size()) return p;
  const penmoro::layout::ParaBox& box = l.boxes[p.para];
  if (!box.text || box.text->rows.empty()) return p;
  const penmoro::layout::Text& t = *box.text;
  const std::size_t row = std::min(t.row_of(p.offset), t.rows.size() - 1);
  const std::size_t start = row < box.row_starts.size() ? box.row_starts[row] : 0;
  return {p.para, end ? start + t.rows[row].count : start};
}

penmoro::doc::Pos para_step(const penmoro::doc::Doc& d, penmoro::doc::Pos p, bool down) {
  if (down) return p.para + 1 < d.body.size() ? penmoro::doc::Pos{p.para + 1, 0} : d.end();
  if (p.offset > 0) return {p.para, 0};
  return p.para > 0 ? penmoro::doc::Pos{p.para - 1, 0} : penmoro::doc::Pos{0, 0};
}

std::optional<float> caret_x(const penmoro::layout::Layout& l, penmoro::doc::Pos p) {
  auto c = l.caret(p.para, p.offset);
  if (!c) return std::nullopt;
  return c->second.x0;
}

// Up and Down: one row at the remembered x, which stays for the next press.
void vertical_move(penmoro::doc::Editor& e, const penmoro::layout::Layout& l, bool down, bool shift) {
  const penmoro::doc::Pos p = e.sel.caret;
  const penmoro::doc::Pos fallback = down ? e.doc.end() : penmoro::doc::Pos{p.para, 0};
  penmoro::doc::Pos to = fallback;
  const std::optional<float> x = e.goal_x ? e.goal_x : caret_x(l, p);
  if (x) {
    if (auto v = l.vertical(p.para, p.offset, down, *x)) to = *v;
    e.goal_x = *x;
  }
  const penmoro::doc::Pos c = e.doc.clamp(to.para, to.offset);
  if (!shift) e.sel.anchor = c;
  e.sel.caret = c;
  e.scroll_to_caret = true;
  e.history.clear_last_time();
}

penmoro::doc::Pos page_move(const penmoro::layout::Layout& l, penmoro::doc::Pos p, bool down) {
  const float x = caret_x(l, p).value_or(0.0f);
  for (int i = 0; i < 30; ++i) {
    auto v = l.vertical(p.para, p.offset, down, x);
    if (!v) break;
    p = *v;
  }
  return p;
}

void tab(penmoro::doc::Editor& e, bool shift) {
  const penmoro::doc::Pos p = e.sel.caret;
  const penmoro::doc::Para& para = e.doc.body[p.para];
  if (para.cell) {
    e.record_other();
    if (auto range = e.doc.next_cell(p.para, p.offset, shift)) {
      e.sel.anchor = e.doc.clamp(range->anchor.para, range->anchor.offset);
      e.sel.caret = e.doc.clamp(range->caret.para, range->caret.offset);
      e.edited();
    }
    return;
  }
  if (para.list && (p.offset == 0 || !e.sel.collapsed())) {
    change_indent(e, shift ? -1 : 1);
    return;
  }
  if (!shift) type_text(e, "\t");
}

// Shift+Enter: a line feed that merges with the typing around it.
void line_break(penmoro::doc::Editor& e) {
  e.history.record(e.doc, e.sel, penmoro::doc::EditKind::Typing);
  const penmoro::doc::Pos at = delete_selection(e);
  const penmoro::doc::Pos end = e.doc.insert(at.para, at.offset, "\n", e.doc.body[at.para].fmt_at(at.offset));
  settle(e, end);
  e.edited();
}

}  // namespace

std::span<const Binding> bindings() { return BINDINGS; }

std::optional<Action> action_for(Key key, Mods mods) {
  for (const Binding& b : BINDINGS)
    if (b.key == key && held(b.needs, mods)) return b.action;
  return std::nullopt;
}

bool key(penmoro::doc::Editor& e, Key k, Mods mods, const penmoro::layout::Layout& l) {
  const std::optional<Action> action = action_for(k, mods);
  if (!action) return false;
  const penmoro::doc::Pos p = e.sel.caret;
  const bool shift = mods.shift;
  auto move = [&](penmoro::doc::Pos to) { e.caret_moved(to, shift); };
  switch (*action) {
    case Action::CharBack:
    case Action::CharForward: {
      const bool forward = *action == Action::CharForward;
      if (!shift && !e.sel.collapsed()) {
        move(forward ? e.sel.end() : e.sel.start());
      } else {
        move(char_step(e.doc, p, forward));
      }
      break;
    }
    case Action::WordBack: move(e.doc.word_step(p.para, p.offset, false)); break;
    case Action::WordForward: move(e.doc.word_step(p.para, p.offset, true)); break;
    case Action::RowStart: move(row_edge(l, p, false)); break;
    case Action::RowEnd: move(row_edge(l, p, true)); break;
    case Action::RowUp: vertical_move(e, l, false, shift); break;
    case Action::RowDown: vertical_move(e, l, true, shift); break;
    case Action::ParaUp: move(para_step(e.doc, p, false)); break;
    case Action::ParaDown: move(para_step(e.doc, p, true)); break;
    case Action::DocStart: move({0, 0}); break;
    case Action::DocEnd: move(e.doc.end()); break;
    case Action::PageUp: move(page_move(l, p, false)); break;
    case Action::PageDown: move(page_move(l, p, true)); break;
    case Action::Escape:
      if (e.story != penmoro::doc::Story::Body) {
        e.enter_story(penmoro::doc::Story::Body, 0);
      } else {
        e.sel.anchor = p;
      }
      break;
    case Action::Tab: tab(e, shift); break;
    case Action::Backspace: backspace(e, false); break;
    case Action::BackspaceWord: backspace(e, true); break;
    case Action::Delete: delete_forward(e, false); break;
    case Action::DeleteWord: delete_forward(e, true); break;
    case Action::PageBreak: page_break(e); break;
    case Action::LineBreak: line_break(e); break;
    case Action::Enter: enter(e); break;
  }
  return true;
}

}  // namespace penmoro::editor
