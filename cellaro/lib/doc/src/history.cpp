// Undo, redo and the frame of every change, and the recalculation that ends each of them.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "cellaro/doc/doc.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/phrases.h"

namespace cellaro::doc {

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
  running_.reset();  // a newer state of the book makes the running one worthless
  cellaro::kern::Clock clock{now(), seed()};
  running_ = std::make_shared<RecalcJob>([book = book, spills = calc.spills, clock, lang = cellaro::kern::lang(),
                                          steps = cellaro::kern::eval::StepBudget::left()](const std::atomic<bool>& stop) {
    cellaro::kern::LangScope scope(lang);
    cellaro::kern::eval::CancelScope cancel(stop);
    std::optional<cellaro::kern::eval::StepBudget> budget;  // the caller's, where it has one
    if (steps) budget.emplace(*steps);
    // Only the spills in force are read of the previous results; a stopped run is dropped.
    Calc previous;
    previous.spills = spills;
    // The engine runs it on a 512 MiB stack and falls back to this thread by itself.
    return cellaro::kern::eval::recalc_on_thread(book, previous, clock);
  });
  running_->wait(work::WAIT);
  take_recalc();
}

bool Doc::take_recalc() {
  if (!running_ || !running_->ended()) return false;
  std::optional<plattform::Result<Calc>> result = running_->take();
  running_.reset();
  ++recalcs;
  if (result && *result) {
    calc = std::move(**result);
    recalc_error.reset();
    if (calc.stopped) notice = calc.stopped->message;
    if (std::exchange(filter_after_recalc, false)) apply_stored_filters();
  } else if (result) {
    recalc_error = std::move(result->error());
  } else {
    // The work itself failed (memory ran out): the engine's own words for a failed run.
    recalc_error = cellaro::kern::failure(plattform::ErrorKind::Failed,
                                 "The recalculation failed; the previous results are kept.");
  }
  return true;
}

void Doc::finish_recalc() {
  if (!running_) return;
  running_->wait();
  take_recalc();
}

void Doc::cancel_recalc() { running_.reset(); }

void Doc::recalc_here() {
  running_.reset();
  ++recalcs;
  cellaro::kern::Clock clock{now(), seed()};
  // The engine runs it on a 512 MiB stack and falls back to this thread by itself.
  auto r = cellaro::kern::eval::recalc_on_thread(book, calc, clock);
  if (r) {
    calc = std::move(*r);
    recalc_error.reset();
    if (calc.stopped) notice = calc.stopped->message;
  } else {
    recalc_error = std::move(r.error());
  }
}

std::optional<std::chrono::steady_clock::time_point> Doc::recalc_started() const {
  if (!running_) return std::nullopt;
  return running_->started();
}

}  // namespace cellaro::doc
