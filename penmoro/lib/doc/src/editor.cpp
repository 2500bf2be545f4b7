// Editor state and stories: the header or footer being edited sits in the body slot, so
// every document operation edits it; the stored form swaps it back.
#include "penmoro/doc/editor.h"

#include "penmoro/doc/text_rows.h"
#include "plattform/catalogue.h"

#include <algorithm>
#include <atomic>

#include "chars.h"

namespace penmoro::doc {

std::uint64_t next_editor_id() noexcept {
  static std::atomic<std::uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

Editor Editor::make(Doc doc, std::optional<std::filesystem::path> path, bool smart_quotes,
                    bool autoformat, plattform::Lang lang) {
  Editor e;
  e.doc = std::move(doc);
  e.path = std::move(path);
  e.smart_quotes = smart_quotes;
  e.autoformat = autoformat;
  e.lang = lang;
  e.id = next_editor_id();
  return e;
}

namespace {

std::vector<Para>& slot(Doc& d, Story s) { return s == Story::Header ? d.header : d.footer; }

// A story whose every run is empty text without a field is no story.
bool empty_story(const std::vector<Para>& list) {
  for (const Para& p : list)
    for (const Run& r : p.runs)
      if (!r.text.empty() || r.field) return false;
  return true;
}

}  // namespace

void Editor::enter_story(Story s, std::uint64_t page) {
  story_page = page;
  if (s == story) return;
  if (story != Story::Body) std::swap(doc.body, slot(doc, story));
  for (auto* list : {&doc.header, &doc.footer})
    if (!list->empty() && empty_story(*list)) list->clear();
  story = s;
  if (s != Story::Body) std::swap(doc.body, slot(doc, s));
  if (doc.body.empty()) doc.body.emplace_back();
  sel = Sel{};
  history.clear();
  revision += 1;
  scroll_to_caret = true;
}

StoredDoc Editor::body() const {
  if (story == Story::Body) return StoredDoc::own(doc);
  Doc copy = doc;
  std::swap(copy.body, slot(copy, story));
  return StoredDoc::copy(std::move(copy));
}

void Editor::finish_edit(std::size_t para, std::size_t offset) {
  const Pos p = doc.clamp(para, offset);
  sel = Sel{p, p};
  goal_x.reset();
  modified = true;
  revision += 1;
  scroll_to_caret = true;
}

std::string Editor::name() const {
  if (path) {
    const std::string n = path->filename().string();
    if (n.empty() || n == "." || n == "..") return {};
    return plattform::repair_utf8(n);
  }
  if (!doc.title.empty()) return doc.title;
  return std::string(text_of("Document1"));
}

void Editor::caret_moved(Pos to, bool shift) {
  const Pos p = doc.clamp(to.para, to.offset);
  if (!shift) sel.anchor = p;
  sel.caret = p;
  goal_x.reset();
  typing_format.reset();
  scroll_to_caret = true;
  history.clear_last_time();
}

void Editor::record_other() {
  history.record(doc, sel, EditKind::Other);
  history.clear_last_time();
}

void Editor::edited() {
  modified = true;
  revision += 1;
  scroll_to_caret = true;
}

void Editor::note_body_edit(std::size_t first, std::size_t removed, std::size_t added) {
  if (!body_edit || body_edit->to + 1 != revision) {
    body_edit = BodyEdit{first, removed, added, revision - 1, revision};
    return;
  }
  // Both ranges in the paragraphs between the two edits: their union, mapped back and forward.
  BodyEdit& b = *body_edit;
  const std::size_t lo = std::min(b.first, first);
  const std::size_t hi = std::max(b.first + b.added, first + removed);
  b.removed = hi - b.added + b.removed - lo;
  b.added = hi - removed + added - lo;
  b.first = lo;
  b.to = revision;
}

}  // namespace penmoro::doc
