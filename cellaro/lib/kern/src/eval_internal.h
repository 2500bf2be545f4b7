// Evaluator parts shared with its tests: the guarded recalculation with injectable faults.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "kern/eval.h"

namespace kern::eval::detail {

// Thrown inside a recalculation whose cancel flag is set; caught where it started.
struct Cancelled {};

// Throws Cancelled when the flag in force on this thread is set. Cheap: called once per
// formula, lambda call and array element.
inline void poll_cancel() {
  const std::atomic<bool>* flag = CancelScope::current();
  if (flag && flag->load(std::memory_order_relaxed)) throw Cancelled{};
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

plattform::Result<Calc> recalc_guarded(const Workbook& wb, const Calc& previous,
                                               Clock clock, std::size_t stack, Faults faults);

}  // namespace kern::eval::detail
