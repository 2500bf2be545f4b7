// What the function categories share: the category tables the registry joins, the reading
// of arguments by position and the argument kinds (num1, num2, is_kind, text1, numeric).
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/functions.h"

// Beside this header, so that the tests reach the kernels without the library's include path.
#include "num_internal.h"

namespace cellaro::kern::functions {

// ---- Category tables, one per source file of this folder -------------------------------
// A file holds the core records of its category here and its extended records in the block
// of cellaro::kern::functions_more below; the registry joins each kind in the order of its names.

std::span<const Spec> math_table();         // math.cpp: math and information
std::span<const Spec> criteria_table();     // criteria.cpp: criteria and conditional aggregates
std::span<const Spec> dates_table();        // dates.cpp: date and time
std::span<const Spec> financial_table();    // financial.cpp: annuities and cash flows
std::span<const Spec> statistical_table();  // statistical.cpp: aggregates and statistics
std::span<const Spec> logical_table();      // logical.cpp: logic, LET and LAMBDA
std::span<const Spec> lookup_table();       // lookup.cpp: lookup and match
std::span<const Spec> dynamic_table();      // dynamic.cpp: dynamic arrays
std::span<const Spec> text_table();         // text.cpp
std::span<const Spec> reference_table();    // reference.cpp: reference and information

// A category by name with its core and its extended records (either may be null); the
// registry joins them, the registry's tests check each.
struct Category {
  std::string_view name;
  std::span<const Spec> (*core)();
  std::span<const Spec> (*more)();
};
std::span<const Category> categories();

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

// ---- Argument kinds of many records ------------------------------------------------------------

using Args = std::span<const Expr>;

inline Num fail(CellError::Kind k) { return tl::unexpected(CellError(k)); }

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

// The extended functions are written in the terms of the core ones: their argument kinds,
// results and number routines.
using namespace functions;

// ---- Category tables of the extended functions -----------------------------------------------

std::span<const Spec> math_table();           // math.cpp: hyperbolic, trigonometry, counting
std::span<const Spec> dates_table();          // dates.cpp: day counts, working days
std::span<const Spec> financial_table();      // financial.cpp: depreciation, rates, cash flows
std::span<const Spec> securities_table();     // securities.cpp: bonds, bills and coupons
std::span<const Spec> statistical_table();    // statistical.cpp: further statistics
std::span<const Spec> distributions_table();  // distributions.cpp: distributions and tests
std::span<const Spec> matrix_table();         // matrix.cpp: matrices, regression, trend
std::span<const Spec> database_table();       // database.cpp: database functions, AGGREGATE
std::span<const Spec> lambda_table();         // lambda.cpp: MAP, REDUCE and their kin
std::span<const Spec> arrays_table();         // arrays.cpp: array shaping and array text
std::span<const Spec> groupby_table();        // groupby.cpp: GROUPBY, PIVOTBY
std::span<const Spec> text_table();           // text.cpp: currency, URL, widths, bytes
std::span<const Spec> regex_table();          // regex.cpp: REGEXEXTRACT, REGEXREPLACE
std::span<const Spec> reference_table();      // reference.cpp: CELL, INFO, SHEET and kin
std::span<const Spec> engineering_table();    // engineering.cpp: bases, bits, error function
std::span<const Spec> convert_table();        // convert.cpp: CONVERT
std::span<const Spec> bessel_table();         // bessel.cpp: Bessel functions
std::span<const Spec> complex_table();        // complex.cpp: complex numbers

// ---- Argument kinds of many extended records ----------------------------------------------

// Numbers with defaults: element-wise over the arguments; position i reads by the number
// rule, or defaults[i] when the argument is absent or empty. f sees defaults.size() numbers.
using Element = Num (*)(std::span<const double> xs);
Val numeric(Ctx& ctx, Args args, std::span<const double> defaults, Element f);

// The same with every default 0, as a table body.
template <Element F, std::size_t N>
Val zeros(Ctx& ctx, Args args) {
  static constexpr double NONE[N] = {};
  return numeric(ctx, args, NONE, F);
}

// One value of a function's result: an array of other than one element is #CALC!.
Value one(Ctx& ctx, const Val& v);

// Runs another entry's body, looked up by name at call time; #NAME? when it is missing.
Val alias(std::string_view name, Ctx& ctx, Args args);

}  // namespace cellaro::kern::functions_more
