// What the function families share: the family tables the registry joins, the reading of
// arguments by position, and the element-wise templates (num1, num2, is_kind, text1).
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include <tl/expected.hpp>

#include "kern/eval.h"
#include "kern/functions.h"

namespace kern::functions {

// ---- Family tables, one per source file of this folder -----------------------------------

std::span<const Spec> math_table();         // math.cpp: math and information
std::span<const Spec> criteria_table();     // criteria.cpp: criteria and conditional aggregates
std::span<const Spec> dates_table();        // dates.cpp: date and time
std::span<const Spec> financial_table();    // financial.cpp
std::span<const Spec> statistical_table();  // statistical.cpp: aggregates and statistics
std::span<const Spec> logical_table();      // logical.cpp: logic, LET and LAMBDA
std::span<const Spec> lookup_table();       // lookup.cpp: lookup and match
std::span<const Spec> dynamic_table();      // dynamic.cpp: dynamic arrays
std::span<const Spec> text_table();         // text.cpp
std::span<const Spec> reference_table();    // reference.cpp: reference and information

// Stands in for a routine that is not written yet: #NAME?, as for an unknown function.
Val not_built(Ctx& ctx, std::span<const Expr> args);

// ---- Arguments ------------------------------------------------------------------------------

// The omitted-argument expression: what an empty position between separators parses to.
const Expr& missing();
// Argument i, or the omitted-argument expression when the call passed fewer.
inline const Expr& arg(std::span<const Expr> args, std::size_t i) {
  return i < args.size() ? args[i] : missing();
}
// Whether argument i was left out or left empty.
inline bool omitted(std::span<const Expr> args, std::size_t i) {
  return i >= args.size() || args[i].is<Expr::Missing>();
}

// ---- Results -----------------------------------------------------------------------------------

// A number result: #NUM! when infinite or not a number.
inline Value guarded(double x) {
  return std::isfinite(x) ? Value::number(x) : Value::error(CellError::Num);
}
inline Value guarded(const tl::expected<double, CellError>& x) {
  return x ? guarded(*x) : Value::error(x.error());
}

// ---- Element-wise templates ------------------------------------------------------------------

using Num1 = tl::expected<double, CellError> (*)(double);
using Num2 = tl::expected<double, CellError> (*)(double, double);

// One number in, a guarded number out, lifted over arrays and ranges.
template <Num1 F>
Val num1(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto x = xs[0].as_number();
    return x ? guarded(F(*x)) : Value::error(x.error());
  });
}

// Two numbers in; the second is `D` when the call has one argument or it is empty. `D` is
// whole: floating-point template arguments are not accepted by every compiler we build with.
template <Num2 F, int D>
Val num2(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto x = xs[0].as_number();
    if (!x) return Value::error(x.error());
    double y = static_cast<double>(D);
    if (xs.size() > 1 && !xs[1].is_empty()) {
      auto v = xs[1].as_number();
      if (!v) return Value::error(v.error());
      y = *v;
    }
    return guarded(F(*x, y));
  });
}

// A test of one value as stored, errors included; never an error itself.
template <bool (*Test)(const Value&)>
Val is_kind(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) { return Value::boolean(Test(xs[0])); });
}

// The first value's error, else a text made from its text.
template <std::string (*F)(std::string_view)>
Val text1(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    if (xs[0].is_error()) return xs[0];
    return eval::text_value(F(xs[0].as_text().view()));
  });
}

// LARGE, SMALL, PERCENTILE, QUARTILE: the numbers of the first argument gathered once
// (their error is the whole result), then f(numbers, k) lifted over the second argument.
using StatK = tl::expected<double, CellError> (*)(const std::vector<double>& numbers, double k);
Val stat_k(Ctx& ctx, std::span<const Expr> args, StatK f);

}  // namespace kern::functions
