// What the lambda functions share with GROUPBY and PIVOTBY: an argument turned into a
// lambda, a worksheet function's bare name included.
#pragma once

#include <cstddef>

#include <tl/expected.hpp>

#include "cellaro/kern/eval.h"

namespace cellaro::kern::functions_more {

// The argument's lambda; for the bare name of a registered function (English or German), a
// lambda of `arity` parameters calling it; else the argument's error, or #VALUE!.
tl::expected<LambdaRef, CellError> callable(Ctx& ctx, const Expr& arg, std::size_t arity);

}  // namespace cellaro::kern::functions_more
