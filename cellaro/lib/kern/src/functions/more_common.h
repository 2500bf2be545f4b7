// What the families of the extended table share: the argument kinds of their records
// (numbers with defaults, one value, alias), the numerical kernels under the distributions
// and the statistic dispatcher of AGGREGATE and the database functions.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

// Beside this header, so that the tests reach the kernels without the library's include path.
#include "common.h"
#include "num_internal.h"

namespace kern::functions_more {

using functions::Num;
using functions::Numbers;
using Args = std::span<const Expr>;

inline Num fail(CellError::Kind k) { return tl::unexpected(CellError(k)); }

// ---- Argument kinds --------------------------------------------------------------------------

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

// ---- Numerical kernels -----------------------------------------------------------------------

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

// ---- Statistics shared across families -------------------------------------------------------

// The exclusive percentile: rank (n + 1)p interpolated; #NUM! outside 1..n.
Num percentile_exc(const Numbers& xs, double p);
// The statistic of code 1..19 over a list of values; k is AGGREGATE's parameter.
Num reduce(int code, std::span<const Value> values, double k);

}  // namespace kern::functions_more
