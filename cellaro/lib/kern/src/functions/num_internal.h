// Routines of the numeric families (math, dates, finance, statistics) that other
// families and the extended table call as well.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <tl/expected.hpp>

#include "kern/eval.h"

namespace kern::functions {

using Num = tl::expected<double, CellError>;
using Numbers = std::vector<double>;

inline constexpr double EPS = 2.220446049250313e-16;  // 2^-52
// |v| × 4ε: how far a value may sit from a boundary and still count as on it.
inline double tolerance(double v) { return std::fabs(v) * 4 * EPS; }
// Half away from zero, without the double rounding of x + 0.5.
inline double round_half_away(double v) {
  return std::trunc(v + std::copysign(0.49999999999999994, v));
}
// Truncated toward zero into 64 bits; NaN is 0, beyond the range the nearest bound.
std::int64_t to_i64(double x);

// ---- Arithmetic ---------------------------------------------------------------------------

Num fact(double x);
Num combin(double n, double k);
// CEILING.MATH (up) and FLOOR.MATH (down) on the values of one position.
Num math_round(std::span<const Value> values, bool up);

// ---- Number lists -------------------------------------------------------------------------

// The numbers collection of one argument.
tl::expected<Numbers, CellError> nums_of(Ctx& ctx, const Expr& arg);
// The numbers of all arguments handed to a reducer; its error or a guarded number.
using Reducer = Num (*)(const Numbers& numbers);
Val agg(Ctx& ctx, std::span<const Expr> args, Reducer reduce);

Num mean(const Numbers& xs);
Num mode(const Numbers& xs);
Num variance(const Numbers& xs, std::size_t ddof);
Num percentile(const Numbers& xs, double p);
Num kth(const Numbers& xs, double k, bool largest);
Val rank(Ctx& ctx, std::span<const Expr> args, bool average);
struct Pairs {
  Numbers x, y;
};
tl::expected<Pairs, CellError> pairs(Ctx& ctx, std::span<const Expr> args);
Num correl(const Numbers& x, const Numbers& y);
Val subtotal(Ctx& ctx, std::span<const Expr> args);
Val sumproduct(Ctx& ctx, std::span<const Expr> args);
// Every argument evaluated into an array, in argument order.
std::vector<ArrayRef> arrays_of(Ctx& ctx, std::span<const Expr> args);

// ---- Dates ----------------------------------------------------------------------------------

// The serial of the first day of a month (1900 system), F(y, mo).
double first_of_month(std::int64_t year, std::int64_t month);
// Weekday index of a serial, 0 Monday … 6 Sunday, with the 1900 quirk below 61.
int weekday_index(double serial);
Num make_date(double y, double m, double d);
Num weekday(std::span<const Value> values);
Num edate(std::span<const Value> values, bool end_of_month);
Num datedif(std::span<const Value> values);
Num date_value(std::span<const Value> values);
Num time_value(std::span<const Value> values);
// The holiday list of argument i, floored; empty when the argument is left out.
tl::expected<Numbers, CellError> holidays(Ctx& ctx, std::span<const Expr> args, std::size_t i);
Val networkdays(Ctx& ctx, std::span<const Expr> args);
Val workday(Ctx& ctx, std::span<const Expr> args);

// ---- Finance --------------------------------------------------------------------------------

using FinFormula = Num (*)(std::span<const double> xs);
// Reads k numbers (omitted trailing or empty positions take the defaults) and applies f.
Val fin(Ctx& ctx, std::span<const Expr> args, std::span<const double> defaults, FinFormula f);
Num rate(std::span<const double> xs);

}  // namespace kern::functions
