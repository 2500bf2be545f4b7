// Undo, redo and the frame of every change, and the recalculation that ends each of them.
#include <algorithm>
#include <chrono>

#include "doc/doc.h"

namespace doc {

UndoEntry Doc::snapshot() const { return UndoEntry{book, sheet, sel}; }

void Doc::change(const Action& action) {
  undo.push_back(snapshot());
  action(*this);
  // One entry at most: a list that grew past the limit through checkpoints shrinks slowly.
  if (undo.size() > UNDO_LIMIT) undo.pop_front();
  redo.clear();
  dirty = true;
  edited = true;
  clamp_sheet();
  recalc();
}

void Doc::checkpoint(UndoEntry entry) {
  undo.push_back(std::move(entry));
  redo.clear();
  dirty = true;
  edited = true;
  recalc();
}

void Doc::undo_step() { restore(undo, redo); }

void Doc::redo_step() { restore(redo, undo); }

void Doc::restore(std::deque<UndoEntry>& from, std::deque<UndoEntry>& to) {
  if (from.empty()) return;
  UndoEntry e = std::move(from.back());
  from.pop_back();
  std::swap(book, e.book);
  to.push_back(UndoEntry{std::move(e.book), sheet, sel});
  if (e.sheet != sheet) object = std::monostate{};  // the pick belongs to the sheet left
  sheet = e.sheet;
  clamp_sheet();
  sel = e.sel;
  dirty = true;
  edited = true;
  recalc();
}

namespace {

// Nanoseconds since 1970 for the random functions; 7 when the clock reads earlier.
std::uint64_t seed() {
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::system_clock::now().time_since_epoch())
                .count();
  return ns < 0 ? 7 : static_cast<std::uint64_t>(ns);
}

}  // namespace

void Doc::recalc() {
  ++recalcs;
  kern::Clock clock{now(), seed()};
  // The engine runs it on a 512 MiB stack and falls back to this thread by itself.
  auto r = kern::eval::recalc_on_thread(book, calc, clock);
  if (r) {
    calc = std::move(*r);
    recalc_error.reset();
  } else {
    recalc_error = std::move(r.error().message);
  }
}

}  // namespace doc
