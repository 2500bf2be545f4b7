// Undo and redo of one document by whole-document snapshots; consecutive typing, or
// consecutive deleting, less than 1.5 s apart is one step.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "penmoro/doc/model.h"

namespace penmoro::doc {

enum class EditKind : std::uint8_t { Typing = 0, Deleting = 1, Other = 2 };

class History {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t LIMIT = 300;
  static constexpr Clock::duration MERGE_WINDOW = std::chrono::milliseconds(1500);

  // Before an edit: the unchanged document and the current selection.
  void record(const Doc& doc, const Sel& sel, EditKind kind) { record(doc, sel, kind, Clock::now()); }
  void record(const Doc& doc, const Sel& sel, EditKind kind, Clock::time_point now);
  // Whether anything was undone or redone; on success doc and sel hold that state.
  bool undo(Doc& doc, Sel& sel);
  bool redo(Doc& doc, Sel& sel);

  // The next recorded edit starts a new step whatever its kind.
  void clear_last_time() noexcept { last_time_.reset(); }
  // Both lists emptied, as when the edited story changes.
  void clear() noexcept;

  std::size_t undo_count() const noexcept { return undo_.size(); }  // test hook
  std::size_t redo_count() const noexcept { return redo_.size(); }  // test hook

 private:
  std::deque<std::pair<Doc, Sel>> undo_;
  std::vector<std::pair<Doc, Sel>> redo_;
  EditKind last_kind_ = EditKind::Other;
  std::optional<Clock::time_point> last_time_;
};

}  // namespace penmoro::doc
