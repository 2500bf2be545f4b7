// What reading one workbook file may take, charged as the reader allocates, so that a small
// file that inflates to gigabytes fails with the file-is-too-large message instead of
// exhausting memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "cellaro/kern/xlsx/tree.h"

namespace cellaro::kern::xlsx {

struct ReadLimits {
  // About 120 bytes each once read: ten full columns of a sheet, 16 million in a workbook.
  std::uint64_t cells_per_sheet = 10'000'000;
  std::uint64_t cells = 16'000'000;
  // Shared strings and texts written in cells, with their bookkeeping.
  std::uint64_t text_bytes = std::uint64_t{1} << 30;
  // Each element tree (the workbook, styles, the rest of a worksheet, drawings, ...).
  TreeLimits tree;
  // Worksheets and shared strings are inflated and read this many bytes at a time.
  std::size_t piece = std::size_t{256} << 10;
  // Sheets whose parts inflate to at least this much are read on threads of their own
  // when a workbook has two or more of them.
  std::uint64_t thread_part = std::uint64_t{4} << 20;
  // Parts that inflate to at least this much are inflated ahead on a thread of their own
  // while they are read.
  std::uint64_t ahead_part = std::uint64_t{1} << 20;
};

// The budget of the read running on this thread. xlsx::read opens one with the limits of
// an enclosing ReadLimitsScope, else with the defaults.
class ReadBudget {
 public:
  // What a budget counted.
  struct Counts {
    std::uint64_t cells = 0, text = 0;
  };
  // What the budgets of sheets read at once on several threads count together, so that
  // all of them stay within the limits (give or take a batch per thread).
  struct Pool {
    explicit Pool(Counts start) : cells(start.cells), text(start.text) {}
    std::atomic<std::uint64_t> cells, text;
  };

  explicit ReadBudget(const ReadLimits& limits);
  // The budget of a thread reading part of a workbook: it starts from the reading's
  // counts `start` and charges the pool too.
  ReadBudget(const ReadLimits& limits, Counts start, Pool& pool);
  ~ReadBudget();
  ReadBudget(const ReadBudget&) = delete;
  ReadBudget& operator=(const ReadBudget&) = delete;

  // Charges to the running budget (free without one); false once it is exceeded, and from
  // then on over() is true.
  static bool cell();
  static void next_sheet();
  static bool text(std::size_t bytes);
  static bool over();
  // The tree limits and the piece size in force.
  static TreeLimits tree();
  static std::size_t piece();

  // The running budget's limits and counts.
  static ReadLimits limits();
  static Counts counts();
  // A thread's budget: what it counted beyond its start, and whether it stopped only
  // because the pool, not its own reading, went over.
  Counts counted() const noexcept { return {cells_ - start_.cells, text_ - start_.text}; }
  bool over_by_pool() const noexcept { return by_pool_; }
  // Adds a thread's count to the running budget; false (and over()) when that exceeds it.
  static bool absorb(Counts c);

 private:
  void flush();

  ReadLimits limits_;
  std::uint64_t cells_ = 0, sheet_cells_ = 0, text_ = 0;
  bool over_ = false;
  ReadBudget* outer_;
  Counts start_;
  Pool* pool_ = nullptr;
  Counts batch_;  // not yet added to the pool
  bool by_pool_ = false;
};

// Reading on this thread uses these limits while the scope lives (tests use small ones).
class ReadLimitsScope {
 public:
  explicit ReadLimitsScope(const ReadLimits& limits);
  ~ReadLimitsScope();
  ReadLimitsScope(const ReadLimitsScope&) = delete;
  ReadLimitsScope& operator=(const ReadLimitsScope&) = delete;
  static ReadLimits current();

 private:
  ReadLimits limits_;
  ReadLimitsScope* outer_;
};

}  // namespace cellaro::kern::xlsx
