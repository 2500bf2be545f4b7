// Evaluator parts shared with its tests: the guarded recalculation with injectable faults.
#pragma once

#include <cstddef>
#include <string>

#include <tl/expected.hpp>

#include "kern/eval.h"

namespace kern::eval::detail {

// Faults to rehearse the fallbacks: a thread that cannot start, and runs that throw (the
// first `throws` runs, counted over the thread and the calling thread).
struct Faults {
  bool no_thread = false;
  int throws = 0;
};

plattform::Result<Calc> recalc_guarded(const Workbook& wb, const Calc& previous,
                                               Clock clock, std::size_t stack, Faults faults);

}  // namespace kern::eval::detail
