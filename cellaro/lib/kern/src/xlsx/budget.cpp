// The reading budget: one per read, on the reading thread.
#include "cellaro/kern/xlsx/budget.h"

namespace cellaro::kern::xlsx {

namespace {
thread_local ReadBudget* running = nullptr;
thread_local ReadLimitsScope* scoped = nullptr;
// Charges that go to the pool at once: few enough to keep threads off one another.
constexpr std::uint64_t kBatchCells = 4096;
constexpr std::uint64_t kBatchText = std::uint64_t{1} << 20;
}  // namespace

ReadBudget::ReadBudget(const ReadLimits& limits) : limits_(limits), outer_(running) {
  running = this;
}

ReadBudget::ReadBudget(const ReadLimits& limits, Counts start, Pool& pool)
    : limits_(limits), cells_(start.cells), text_(start.text), outer_(running), start_(start),
      pool_(&pool) {
  running = this;
}

ReadBudget::~ReadBudget() { running = outer_; }

void ReadBudget::flush() {
  std::uint64_t cells = pool_->cells.fetch_add(batch_.cells, std::memory_order_relaxed) + batch_.cells;
  std::uint64_t text = pool_->text.fetch_add(batch_.text, std::memory_order_relaxed) + batch_.text;
  batch_ = {};
  if (!over_ && (cells > limits_.cells || text > limits_.text_bytes)) over_ = by_pool_ = true;
}

bool ReadBudget::cell() {
  ReadBudget* b = running;
  if (!b) return true;
  ++b->cells_;
  ++b->sheet_cells_;
  if (b->cells_ > b->limits_.cells || b->sheet_cells_ > b->limits_.cells_per_sheet) b->over_ = true;
  if (b->pool_ && ++b->batch_.cells >= kBatchCells) b->flush();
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
  if (b->pool_ && (b->batch_.text += bytes) >= kBatchText) b->flush();
  return !b->over_;
}

bool ReadBudget::over() { return running && running->over_; }

TreeLimits ReadBudget::tree() { return running ? running->limits_.tree : TreeLimits{}; }

ReadLimits ReadBudget::limits() { return running ? running->limits_ : ReadLimitsScope::current(); }

ReadBudget::Counts ReadBudget::counts() {
  return running ? Counts{running->cells_, running->text_} : Counts{};
}

bool ReadBudget::absorb(Counts c) {
  ReadBudget* b = running;
  if (!b) return true;
  b->cells_ += c.cells;
  b->text_ += c.text;
  if (b->cells_ > b->limits_.cells || b->text_ > b->limits_.text_bytes) b->over_ = true;
  return !b->over_;
}

std::size_t ReadBudget::piece() { return running ? running->limits_.piece : ReadLimits{}.piece; }

ReadLimitsScope::ReadLimitsScope(const ReadLimits& limits) : limits_(limits), outer_(scoped) {
  scoped = this;
}

ReadLimitsScope::~ReadLimitsScope() { scoped = outer_; }

ReadLimits ReadLimitsScope::current() { return scoped ? scoped->limits_ : ReadLimits{}; }

}  // namespace cellaro::kern::xlsx
