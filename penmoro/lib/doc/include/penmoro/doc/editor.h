// The editing state of one document window: the document with the edited story in its
// body slot, the selection, the history and the flags the page view reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "penmoro/doc/history.h"
#include "penmoro/doc/model.h"
#include "plattform/lang.h"

namespace penmoro::doc {

enum class Story : std::uint8_t { Body = 0, Header = 1, Footer = 2 };

// The document in its stored form: the editor's own when the body is edited, else a copy
// with the stories back in their slots.
class StoredDoc {
 public:
  static StoredDoc own(const Doc& d) { return StoredDoc(&d, std::nullopt); }
  static StoredDoc copy(Doc d) { return StoredDoc(nullptr, std::move(d)); }
  const Doc& get() const { return copy_ ? *copy_ : *own_; }
  const Doc* operator->() const { return &get(); }
  bool is_copy() const { return copy_.has_value(); }  // test hook

 private:
  StoredDoc(const Doc* own, std::optional<Doc> copy) : own_(own), copy_(std::move(copy)) {}
  const Doc* own_ = nullptr;
  std::optional<Doc> copy_;
};

// The paragraphs the latest edits replaced: [first, first + removed) of the body as it stood at
// revision `from` became [first, first + added) at revision `to`.
struct BodyEdit {
  std::size_t first = 0, removed = 0, added = 0;
  std::uint64_t from = 0, to = 0;
};

struct Editor {
  std::optional<std::size_t> find_current;
  std::string find_text;
  std::string replace_text;
  std::vector<std::pair<Pos, Pos>> find_matches;
  std::uint64_t find_revision = 0;
  bool match_case = false;
  Doc doc;
  History history;
  std::string preedit;
  std::optional<std::filesystem::path> path;
  std::optional<std::pair<std::string, Doc>> clip;
  std::optional<float> goal_x;
  std::optional<CharFormat> typing_format;
  std::uint64_t id = 0;
  Sel sel;
  std::uint64_t revision = 1;
  std::optional<BodyEdit> body_edit;  // since its reader last cleared it; stale unless `to` is `revision`
  std::uint64_t story_page = 0;
  bool modified = false;
  bool smart_quotes = false;
  bool autoformat = false;
  bool scroll_to_caret = true;
  Story story = Story::Body;
  plattform::Lang lang = plattform::Lang::De;

  // A fresh editor with the next process-wide id.
  static Editor make(Doc doc, std::optional<std::filesystem::path> path, bool smart_quotes,
                     bool autoformat, plattform::Lang lang);

  void enter_story(Story s, std::uint64_t page);
  StoredDoc body() const;
  void finish_edit(std::size_t para, std::size_t offset);
  // The file name, else the title, else "Document1" in the interface language.
  std::string name() const;

  // The two closing sequences every editing operation ends with.
  void caret_moved(Pos to, bool shift);
  void record_other();  // before an edit of kind Other
  void edited();        // after the document changed
  // After edited(): the edit just made replaced these paragraphs; joins the edits before it.
  void note_body_edit(std::size_t first, std::size_t removed, std::size_t added);
};

// The next value of the process-wide editor counter (atomic).
std::uint64_t next_editor_id() noexcept;

}  // namespace penmoro::doc
