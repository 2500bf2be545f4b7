// The reading budget: one per read, on the reading thread.
#include "kern/xlsx/budget.h"

namespace kern::xlsx {

namespace {
thread_local ReadBudget* running = nullptr;
thread_local ReadLimitsScope* scoped = nullptr;
}  // namespace

ReadBudget::ReadBudget(const ReadLimits& limits) : limits_(limits), outer_(running) {
  running = this;
}

ReadBudget::~ReadBudget() { running = outer_; }

bool ReadBudget::cell() {
  ReadBudget* b = running;
  if (!b) return true;
  ++b->cells_;
  ++b->sheet_cells_;
  if (b->cells_ > b->limits_.cells || b->sheet_cells_ > b->limits_.cells_per_sheet) b->over_ = true;
  return !b->over_;
}

void ReadBudget::next_sheet() {
  if (running) running->sheet_cells_ = 0;
}

bool ReadBudget::text(std::size_t bytes) {
  ReadBudget* b = running;
  if (!b) return true;
  b->text_ += bytes;
  if (b->text_ > b->limits_.text_bytes) b->over_ = true;
  return !b->over_;
}

bool ReadBudget::over() { return running && running->over_; }

TreeLimits ReadBudget::tree() { return running ? running->limits_.tree : TreeLimits{}; }

std::size_t ReadBudget::piece() { return running ? running->limits_.piece : ReadLimits{}.piece; }

ReadLimitsScope::ReadLimitsScope(const ReadLimits& limits) : limits_(limits), outer_(scoped) {
  scoped = this;
}

ReadLimitsScope::~ReadLimitsScope() { scoped = outer_; }

ReadLimits ReadLimitsScope::current() { return scoped ? scoped->limits_ : ReadLimits{}; }

}  // namespace kern::xlsx
