// Find and replace: matches belong to a revision; any edit makes them stale, and the next
// step searches again instead of advancing.
#include "penmoro/editor/find.h"

#include "penmoro/editor/typing.h"

namespace penmoro::editor {

namespace {

bool current(const penmoro::doc::Editor& e) { return e.find_revision == e.revision; }

}  // namespace

std::pair<bool, std::size_t> search(penmoro::doc::Editor& e) {
  e.find_matches = e.doc.find_all(e.find_text, e.match_case);
  e.find_revision = e.revision;
  if (e.find_matches.empty()) {
    e.find_current.reset();
    return {false, 0};
  }
  const penmoro::doc::Pos start = e.sel.start();
  std::size_t index = 0;
  for (std::size_t i = 0; i < e.find_matches.size(); ++i) {
    if (e.find_matches[i].first >= start) {
      index = i;
      break;
    }
  }
  e.find_current = index;
  return {true, index};
}

void find_step(penmoro::doc::Editor& e, bool backward) {
  if (current(e) && !e.find_matches.empty()) {
    const std::size_t n = e.find_matches.size();
    if (!e.find_current || *e.find_current >= n) {
      e.find_current = 0;
    } else {
      e.find_current = backward ? (*e.find_current + n - 1) % n : (*e.find_current + 1) % n;
    }
  } else if (!search(e).first) {
    return;
  }
  const auto& [from, to] = e.find_matches[*e.find_current];
  e.sel.anchor = e.doc.clamp(from.para, from.offset);
  e.sel.caret = e.doc.clamp(to.para, to.offset);
  e.scroll_to_caret = true;
}

void replace_one(penmoro::doc::Editor& e) {
  if (e.find_current && *e.find_current < e.find_matches.size() && current(e)) {
    const auto& [from, to] = e.find_matches[*e.find_current];
    if (e.sel.start() == from && e.sel.end() == to) insert_text(e, e.replace_text);
  }
  // The caret stands after the replacement: the search makes the next match current and
  // the step selects it, without skipping one.
  search(e);
  if (e.find_current) {
    const auto& [from, to] = e.find_matches[*e.find_current];
    e.sel.anchor = e.doc.clamp(from.para, from.offset);
    e.sel.caret = e.doc.clamp(to.para, to.offset);
    e.scroll_to_caret = true;
  }
}

std::size_t replace_all(penmoro::doc::Editor& e) {
  e.record_other();
  const std::size_t count = e.doc.replace_all(e.find_text, e.replace_text, e.match_case);
  if (count > 0) {
    const penmoro::doc::Pos c = e.doc.clamp(e.sel.caret.para, e.sel.caret.offset);
    e.sel = penmoro::doc::Sel{c, c};
    e.goal_x.reset();
    e.edited();
  }
  search(e);
  return count;
}

}  // namespace penmoro::editor
