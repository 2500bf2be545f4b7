// The multi-line editor's edits and their undo steps.
#include "look/text_edit.h"

#include <algorithm>

namespace look::edit {

std::pair<std::size_t, std::size_t> Buffer::selection() const { return {std::min(anchor, caret), std::max(anchor, caret)}; }

std::u32string Buffer::selected() const {
  const auto [a, b] = selection();
  return text.substr(a, b - a);
}

namespace {

void push(Buffer& b, Step step) {
  b.redo.clear();
  // A run joins the last step when it goes on where that one ended, of the same kind.
  if (b.joinable && !b.undo.empty() && step.kind != Kind::other && b.undo.back().kind == step.kind) {
    Step& last = b.undo.back();
    if (step.kind == Kind::typing && step.removed.empty() && step.at == last.at + last.inserted.size()) {
      last.inserted += step.inserted;
      return;
    }
    if (step.kind == Kind::deleting && step.inserted.empty() && last.inserted.empty()) {
      if (step.at + step.removed.size() == last.at) {  // Backspace going left
        last.removed = step.removed + last.removed;
        last.at = step.at;
        return;
      }
      if (step.at == last.at) {  // Delete going right
        last.removed += step.removed;
        return;
      }
    }
  }
  b.undo.push_back(std::move(step));
  if (b.undo.size() > UNDO_STEPS) b.undo.erase(b.undo.begin());
}

}  // namespace

void move(Buffer& b, std::size_t pos, bool extend) {
  b.caret = std::min(pos, b.text.size());
  if (!extend) b.anchor = b.caret;
  b.anchor = std::min(b.anchor, b.text.size());
  b.joinable = false;
}

void select(Buffer& b, std::size_t anchor, std::size_t caret) {
  b.anchor = std::min(anchor, b.text.size());
  b.caret = std::min(caret, b.text.size());
  b.joinable = false;
}

void replace(Buffer& b, std::size_t from, std::size_t to, std::u32string_view s, Kind kind) {
  from = std::min(from, b.text.size());
  to = std::clamp(to, from, b.text.size());
  if (from == to && s.empty()) return;
  Step step{from, b.text.substr(from, to - from), std::u32string(s), b.anchor, b.caret, kind};
  b.text.replace(from, to - from, s);
  b.caret = b.anchor = from + s.size();
  // A typed line break ends the run: undo takes back a line at a time.
  const bool ends_run = !s.empty() && s.back() == U'\n';
  push(b, std::move(step));
  b.joinable = !ends_run;
}

void insert(Buffer& b, std::u32string_view s, Kind kind) {
  const auto [from, to] = b.selection();
  // Typing over a selection starts a step of its own.
  if (from != to) b.joinable = false;
  replace(b, from, to, s, from != to && kind == Kind::typing ? Kind::other : kind);
}

void erase_to(Buffer& b, std::size_t to) {
  if (b.has_selection()) {
    const auto [from, end] = b.selection();
    b.joinable = false;
    replace(b, from, end, U"", Kind::other);
    return;
  }
  to = std::min(to, b.text.size());
  if (to == b.caret) return;
  replace(b, std::min(to, b.caret), std::max(to, b.caret), U"", Kind::deleting);
}

bool undo(Buffer& b) {
  if (b.undo.empty()) return false;
  Step step = std::move(b.undo.back());
  b.undo.pop_back();
  b.text.replace(step.at, step.inserted.size(), step.removed);
  b.anchor = std::min(step.anchor_before, b.text.size());
  b.caret = std::min(step.caret_before, b.text.size());
  b.redo.push_back(std::move(step));
  b.joinable = false;
  return true;
}

bool redo(Buffer& b) {
  if (b.redo.empty()) return false;
  Step step = std::move(b.redo.back());
  b.redo.pop_back();
  b.text.replace(step.at, step.removed.size(), step.inserted);
  b.caret = b.anchor = step.at + step.inserted.size();
  b.undo.push_back(std::move(step));
  b.joinable = false;
  return true;
}

void take_outside(Buffer& b, std::u32string_view now) {
  const std::u32string_view was = b.text;
  std::size_t head = 0;
  while (head < was.size() && head < now.size() && was[head] == now[head]) ++head;
  std::size_t tail = 0;
  while (tail < was.size() - head && tail < now.size() - head && was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  if (head == was.size() && head == now.size()) return;
  Step step{head, std::u32string(was.substr(head, was.size() - head - tail)),
            std::u32string(now.substr(head, now.size() - head - tail)), b.anchor, b.caret, Kind::other};
  b.text = std::u32string(now);
  b.undo.push_back(std::move(step));
  if (b.undo.size() > UNDO_STEPS) b.undo.erase(b.undo.begin());
  b.redo.clear();
  b.anchor = std::min(b.anchor, b.text.size());
  b.caret = std::min(b.caret, b.text.size());
  b.joinable = false;
}

}  // namespace look::edit
