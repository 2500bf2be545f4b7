// The function registry: one record per worksheet function (name, evaluation routine and
// argument limits), the lookup by canonical name and the list of all names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/function_names.h"

namespace cellaro::kern::functions {

// Evaluates one call from the unevaluated argument expressions, in the order written.
using EvalFn = Val (*)(Ctx& ctx, std::span<const Expr> args);

inline constexpr std::uint8_t OPEN = 255;  // max_args of an open argument list

struct Spec {
  std::string_view name;  // canonical: upper-case English ("SUM", "STDEV.S")
  EvalFn eval = nullptr;
  std::uint8_t min_args = 0;
  std::uint8_t max_args = 0;
};

// The core table CORE (201 records), in the order of the core names (kern/function_names.h),
// which also give the argument limits these records repeat. Built once, thread-safe.
std::span<const Spec> core();

// Every record (494): the core table, then the extended table (functions_more::more()).
// Built once, thread-safe.
std::span<const Spec> table();

// The record whose name equals the text byte for byte ("sum" finds nothing), core table
// first, then the extended one; null when there is none. Built once, thread-safe.
const Spec* get(std::string_view name);

// names(), every name sorted, comes from the name table (kern/function_names.h).

// Calls a function by record: #VALUE! when the argument count lies outside its limits,
// else its routine. The evaluator's one way of calling a registered function.
Val call(const Spec& spec, Ctx& ctx, std::span<const Expr> args);

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

// The extended table MORE (293 records), in the order of the extended names. Built once,
// thread-safe.
std::span<const functions::Spec> more();

}  // namespace cellaro::kern::functions_more
