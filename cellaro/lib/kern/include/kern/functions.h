// The function registry: one record per worksheet function (name, evaluation routine and
// argument limits), the lookup by canonical name and the list of all names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kern/eval.h"
#include "kern/function_names.h"

namespace kern::functions {

// Evaluates one call from the unevaluated argument expressions, in the order written.
using EvalFn = Val (*)(Ctx& ctx, std::span<const Expr> args);

inline constexpr std::uint8_t OPEN = 255;  // max_args of an open argument list

struct Spec {
  std::string_view name;  // canonical: upper-case English ("SUM", "STDEV.S")
  EvalFn eval = nullptr;
  std::uint8_t min_args = 0;
  std::uint8_t max_args = 0;
};

// Every record (493), joined from the category tables in the order of the name table
// (kern/function_names.h), which also gives the argument limits these records repeat.
// Built once, thread-safe.
std::span<const Spec> table();

// The core functions (201 records): the table's first part, in name-table order.
std::span<const Spec> core();

// The record whose name equals the text byte for byte ("sum" finds nothing); null when
// there is none. Built once, thread-safe.
const Spec* get(std::string_view name);

// names(), every name sorted, comes from the name table (kern/function_names.h).

// Calls a function by record: #VALUE! when the argument count lies outside its limits,
// else its routine. The evaluator's one way of calling a registered function.
Val call(const Spec& spec, Ctx& ctx, std::span<const Expr> args);

}  // namespace kern::functions
