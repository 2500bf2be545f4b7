// Evaluator parts shared with its tests and the functions: the cancel and step checks, and the
// guarded recalculation with injectable faults.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "cellaro/kern/eval.h"

namespace cellaro::kern::eval::detail {

// Thrown inside a recalculation whose cancel flag is set; caught where it started.
struct Cancelled {};

// Throws Cancelled when the flag in force on this thread is set. Cheap: called once per
// formula, lambda call and array element.
inline void poll_cancel() {
  const std::atomic<bool>* flag = CancelScope::current();
  if (flag && flag->load(std::memory_order_relaxed)) throw Cancelled{};
}

// Thrown inside a recalculation that has spent its steps; caught where the pass started,
// which then marks the formula cells it did not finish.
struct OutOfSteps {};

}  // namespace cellaro::kern::eval::detail

namespace cellaro::kern::eval {

// The budget in force on this thread, and the one place where work is paid for.
struct StepMeter {
  static inline thread_local StepBudget* current = nullptr;

  // Pays n steps, throwing OutOfSteps when they are not left; and looks at the cancel flag,
  // so that whatever costs steps can also be stopped. Per call, per lambda call and per
  // array built or walked, never per element.
  static void charge(std::uint64_t n) {
    if (StepBudget* b = current) {
      if (b->left_ < n) {
        b->left_ = 0;
        throw detail::OutOfSteps{};
      }
      b->left_ -= n;
    }
    detail::poll_cancel();
  }
};

}  // namespace cellaro::kern::eval

namespace cellaro::kern::eval::detail {

inline void charge(std::uint64_t n) { StepMeter::charge(n); }

// Pays for n bytes of text built.
inline void charge_text(std::size_t n) {
  if (n >= TEXT_BYTES_PER_STEP) StepMeter::charge(n / TEXT_BYTES_PER_STEP);
}

// Faults to rehearse the fallbacks: a thread that cannot start, and runs that throw (the
// first `throws` runs, counted over the thread and the calling thread).
struct Faults {
  bool no_thread = false;
  int throws = 0;
  int out_of_memory = 0;  // runs that fail to allocate
};

// The range a table reference such as tbl[Amount] stands for, in the table as it is now;
// #REF! when the table, a column or the rows it names are not there.
Val table_ref(Ctx& ctx, std::string_view text);
// Whether a table of the workbook has this name (letter case aside).
bool has_table(const Workbook& wb, std::string_view name);

plattform::Result<Calc> recalc_guarded(const Workbook& wb, const Calc& previous,
                                               Clock clock, std::size_t stack, Faults faults);

}  // namespace cellaro::kern::eval::detail
