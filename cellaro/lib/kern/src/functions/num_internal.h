// Routines of the numeric categories (math, dates, finance, statistics, special functions)
// that other categories call as well: the core functions' and the extended functions'.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

#include "cellaro/kern/eval.h"

namespace cellaro::kern::functions {

using Num = tl::expected<double, CellError>;
using Numbers = std::vector<double>;

inline constexpr double EPS = 2.220446049250313e-16;  // 2^-52
// |v| × 4ε: how far a value may sit from a boundary and still count as on it.
// 4 × ε first: |v| × 4 would overflow for the largest numbers.
inline double tolerance(double v) { return std::fabs(v) * (4 * EPS); }
// A quotient rounded up or down to a whole number; one within its tolerance of a whole
// number counts as that number, and a whole one stays itself (beyond 2^52 the tolerance
// spans several whole numbers).
inline double ceil_tolerant(double q) {
  return q == std::trunc(q) ? q : std::ceil(q - tolerance(q));
}
inline double floor_tolerant(double q) {
  return q == std::trunc(q) ? q : std::floor(q + tolerance(q));
}
// Half away from zero, without the double rounding of x + 0.5.
inline double round_half_away(double v) {
  return std::trunc(v + std::copysign(0.49999999999999994, v));
}
// Truncated toward zero into 64 bits; NaN is 0, beyond the range the nearest bound.
std::int64_t to_i64(double x);

// ---- Arithmetic ---------------------------------------------------------------------------

Num fact(double x);
Num combin(double n, double k);
// ROUND's rounding of a to d decimal places (d truncated and clamped to 32 bits): half away
// from zero after the tolerance, except that a scaled value that is already whole, and a
// number too large to have digits at that place, stay as they are. FIXED and DOLLAR share it.
Num round_digits(double a, double d);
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

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

using functions::Num;
using functions::Numbers;

// ---- Special functions (special.cpp) ------------------------------------------------------

inline constexpr double PI = 3.141592653589793;
inline constexpr double SQRT2 = 1.4142135623730951;

// ln |Γ(x)| (Lanczos, g = 7, nine coefficients; reflection below 0.5).
double ln_gamma(double x);
// Γ(x): exact products at whole numbers, infinite above 171.7, NaN at 0 and below whole.
double gamma(double x);
// The regularised incomplete gamma pair (P, Q), P + Q = 1.
std::pair<double, double> gamma_pq(double a, double x);
// I_x(a, b), the regularised incomplete beta function; y is 1 − x as the caller computes it.
double beta_reg(double a, double b, double x, double y);
// Φ(z) and φ(z), the standard normal distribution and density.
double norm_cdf(double z);
double norm_pdf(double z);
// The standard normal quantile; #NUM! unless 0 < p < 1.
Num norm_inv(double p);
// The smallest x ≥ 0 (to adjacent doubles) at which the monotone test turns true: 1, 3, 7, …
// bracket it, then halving narrows it; #NUM! past 1e300. The caller handles reached(0).
using Reached = FnRef<bool(double)>;
Num search(Reached reached);
// The same halving alone on [lo, hi].
double bisect(double lo, double hi, Reached reached);

// ---- Statistics shared across categories -----------------------------------------------------

// The exclusive percentile: rank (n + 1)p interpolated; #NUM! outside 1..n.
Num percentile_exc(const Numbers& xs, double p);
// The statistic of code 1..19 over a list of values; k is AGGREGATE's parameter.
Num reduce(int code, std::span<const Value> values, double k);

// ---- Day counts (dates.cpp) -----------------------------------------------------------------

// Fraction of a year between two serials under basis 0 to 4; #NUM! for another basis or a
// negative date. The order of the dates does not matter.
Num yearfrac(double start, double end, double basis);
// Days from start to end under a basis the caller has checked; may be negative.
double day_count(int basis, double start, double end);
// The serial `months` months after `date`; a month's last day stays the last day.
double add_months(long long months, double date);

}  // namespace cellaro::kern::functions_more
