// The snapshot history: a step stores the whole document before the edit; pictures and
// names are shared by the copies, so a step costs the paragraph and run lists only.
#include "penmoro/doc/history.h"

namespace penmoro::doc {

void History::record(const Doc& doc, const Sel& sel, EditKind kind, Clock::time_point now) {
  bool merge = false;
  if (kind != EditKind::Other && last_time_ && kind == last_kind_) {
    const auto gap = now - *last_time_;
    merge = gap < MERGE_WINDOW;  // a negative gap counts as none and merges
  }
  last_kind_ = kind;
  last_time_ = now;
  redo_.clear();
  if (merge) return;
  undo_.emplace_back(doc, sel);
  if (undo_.size() > LIMIT) undo_.pop_front();
}

bool History::undo(Doc& doc, Sel& sel) {
  if (undo_.empty()) return false;
  auto entry = std::move(undo_.back());
  undo_.pop_back();
  redo_.emplace_back(std::move(doc), sel);
  doc = std::move(entry.first);
  sel = entry.second;
  last_time_.reset();
  return true;
}

bool History::redo(Doc& doc, Sel& sel) {
  if (redo_.empty()) return false;
  auto entry = std::move(redo_.back());
  redo_.pop_back();
  undo_.emplace_back(std::move(doc), sel);
  doc = std::move(entry.first);
  sel = entry.second;
  last_time_.reset();
  return true;
}

void History::clear() noexcept {
  undo_.clear();
  redo_.clear();
  last_time_.reset();
}

}  // namespace penmoro::doc
