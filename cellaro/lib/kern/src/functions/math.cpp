// Math and information functions: rounding, powers, logarithms, trigonometry and its
// hyperbolic and reciprocal kin, combinatorics, random numbers and the IS tests.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>

#include "functions/common.h"
#include "functions/num_internal.h"

namespace cellaro::kern::functions {

namespace {

Num abs_fn(double x) { return std::fabs(x); }
Num sign_fn(double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; }
Num int_fn(double x) { return std::floor(x); }

// 10^d for a digit count: truncated, NaN 0, clamped to 32 bits, formed as an integer power.
double scale(double d) {
  double t = std::isnan(d) ? 0 : std::trunc(d);
  t = std::clamp(t, -2147483648.0, 2147483647.0);
  auto n = static_cast<std::int64_t>(t);
  std::uint64_t e = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
  double base = 10, c = 1;
  while (e != 0) {
    if (e & 1) c *= base;
    e >>= 1;
    if (e != 0) base *= base;
  }
  return n < 0 ? 1 / c : c;
}

double away(double x) { return x >= 0 ? x + tolerance(x) : x - tolerance(x); }
double toward(double x) { return x >= 0 ? x - tolerance(x) : x + tolerance(x); }

// A scaled value that is already whole needs no rounding (the tolerance would move a large
// whole number onto its neighbour), and a finite number whose scaled value overflows has
// fewer digits than asked for, so it stays as it is. A scale that itself overflows is left
// to the rounding, which gives #NUM!.
std::optional<double> unchanged(double a, double c) {
  if (!std::isfinite(c) || c == 0) return std::nullopt;
  double x = a * c;
  if (std::isfinite(a) && !std::isfinite(x)) return a;
  if (std::isfinite(x) && x == std::trunc(x)) return x / c;
  return std::nullopt;
}

Num trunc_fn(double a, double d) {
  double c = scale(d);
  if (auto same = unchanged(a, c)) return *same;
  return std::trunc(away(a * c)) / c;
}
Num roundup_fn(double a, double d) {
  double c = scale(d);
  if (auto same = unchanged(a, c)) return *same;
  double x = a * c;
  if (std::isnan(x)) return x;
  double y = toward(x);
  return std::copysign(std::ceil(std::fabs(y)), x) / c;
}

Num mround_fn(double a, double s) {
  if (s == 0) return 0.0;
  if (a * s < 0) return fail(CellError::Num);
  const double q = a / s;
  return (q == std::trunc(q) ? q : round_half_away(away(q))) * s;
}
Num ceiling_fn(double a, double s) {
  if (s == 0) return 0.0;
  if (a > 0 && s < 0) return fail(CellError::Num);
  return ceil_tolerant(a / s) * s;
}
Num floor_fn(double a, double s) {
  if (s == 0) return 0.0;
  if (a > 0 && s < 0) return fail(CellError::Num);
  return floor_tolerant(a / s) * s;
}
Num ceiling_precise(double a, double s) { return ceiling_fn(a, std::fabs(s)); }
Num floor_precise(double a, double s) { return floor_fn(a, std::fabs(s)); }

Val ceiling_math(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) { return math_round(xs, true); });
}
Val floor_math(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) { return math_round(xs, false); });
}

Num even_fn(double x) {
  double s = x > 0 ? 1 : x < 0 ? -1 : 0;
  return s * std::ceil(std::fabs(x) * 0.5) * 2;
}
Num odd_fn(double x) {
  double y = std::ceil(std::fabs(x));
  if (y - 2 * std::trunc(y * 0.5) == 0) y += 1;
  return x < 0 ? -y : y;
}

// a − floor(a / b) × b, which takes the sign of b.
Num mod_fn(double a, double b) {
  if (b == 0) return fail(CellError::Div0);
  return a - std::floor(a / b) * b;
}
Num quotient_fn(double a, double b) {
  if (b == 0) return fail(CellError::Div0);
  return std::trunc(a / b);
}

Val power(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto b = xs[0].as_number();
    if (!b) return Value::error(b.error());
    auto e = xs[1].as_number();
    if (!e) return Value::error(e.error());
    if (*b == 0 && *e == 0) return Value::error(CellError::Num);
    if (*b == 0 && *e < 0) return Value::error(CellError::Div0);
    return guarded(std::pow(*b, *e));
  });
}

Num sqrt_fn(double x) { return x < 0 ? fail(CellError::Num) : Num(std::sqrt(x)); }
Num exp_fn(double x) { return std::exp(x); }
Num ln_fn(double x) { return x <= 0 ? fail(CellError::Num) : Num(std::log(x)); }
Num log10_fn(double x) { return x <= 0 ? fail(CellError::Num) : Num(std::log10(x)); }
Num log_fn(double x, double base) {
  if (x <= 0 || base <= 0) return fail(CellError::Num);
  if (base == 1) return fail(CellError::Div0);
  // Base 10 as LOG10 computes it: ln(1000) / ln(10) falls just short of 3.
  if (base == 10) return std::log10(x);
  return std::log(x) / std::log(base);
}

Val pi(Ctx&, Args) { return Val::number(3.141592653589793); }

Num sin_fn(double x) { return std::sin(x); }
Num cos_fn(double x) { return std::cos(x); }
Num tan_fn(double x) { return std::tan(x); }
Num atan_fn(double x) { return std::atan(x); }
Num asin_fn(double x) { return std::fabs(x) > 1 ? fail(CellError::Num) : Num(std::asin(x)); }
Num acos_fn(double x) { return std::fabs(x) > 1 ? fail(CellError::Num) : Num(std::acos(x)); }
// The first operand is the x coordinate, the second the y coordinate.
Num atan2_fn(double x, double y) {
  if (x == 0 && y == 0) return fail(CellError::Div0);
  return std::atan2(y, x);
}
Num degrees_fn(double x) { return x * 57.29577951308232; }
Num radians_fn(double x) { return x * 0.017453292519943295; }
Num combin_fn(double n, double k) { return combin(n, k); }

Num permut_fn(double n0, double k0) {
  double n = std::trunc(n0), k = std::trunc(k0);
  if (k > n || n < 0 || k < 0 || k0 < 0) return fail(CellError::Num);
  auto c = combin(n, k);
  if (!c) return c;
  if (k == 0) return *c;
  double f = 1;
  for (double i = 2; i <= k - 1 && std::isfinite(f); ++i) f *= i;
  return *c * (k * f);
}

// Whole numbers of GCD and LCM: a negative one is #NUM!, the rest truncated, saturated.
tl::expected<std::vector<std::uint64_t>, CellError> integers(Ctx& ctx, Args args) {
  auto xs = ctx.numbers(args);
  if (!xs) return tl::unexpected(xs.error());
  std::vector<std::uint64_t> out;
  out.reserve(xs->size());
  for (double x : *xs) {
    if (x < 0) return tl::unexpected(CellError(CellError::Num));
    double t = std::isnan(x) ? 0 : std::trunc(x);
    out.push_back(t >= 18446744073709551616.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(t));
  }
  return out;
}

Val gcd_fn(Ctx& ctx, Args args) {
  auto vs = integers(ctx, args);
  if (!vs) return vs.error();
  std::uint64_t g = 0;
  for (std::uint64_t v : *vs)
    if (v != 0) g = std::gcd(g, v);
  return Val::number(static_cast<double>(g));
}

// A product beyond 2^64 − 1 is #NUM! rather than a wrapped number.
Val lcm_fn(Ctx& ctx, Args args) {
  auto vs = integers(ctx, args);
  if (!vs) return vs.error();
  std::uint64_t m = 1;
  for (std::uint64_t v : *vs) {
    if (m == 0) break;
    if (v == 0) {
      m = 0;
      break;
    }
    std::uint64_t out;
    if (__builtin_mul_overflow(v, m / std::gcd(m, v), &out)) return CellError::Num;
    m = out;
  }
  return Val::number(static_cast<double>(m));
}

Val rand_fn(Ctx& ctx, Args) { return Val::number(ctx.draw()); }

Val randbetween(Ctx& ctx, Args args) {
  auto bottom = ctx.num(args[0]);
  auto top = ctx.num(args[1]);
  if (!bottom || !top) return CellError::Value;
  double lo = std::ceil(*bottom), hi = std::floor(*top);
  if (lo > hi) return CellError::Num;
  double u = ctx.draw();
  return guarded(std::floor((hi - lo + 1) * u) + lo);
}

bool is_blank(const Value& v) { return v.is_empty(); }
bool is_number(const Value& v) { return v.is_number(); }
bool is_text_value(const Value& v) { return v.is_text(); }
bool is_nontext(const Value& v) { return !v.is_text(); }
bool is_logical(const Value& v) { return v.is_bool(); }
bool is_error(const Value& v) { return v.is_error(); }
bool is_err(const Value& v) { return v.is_error() && v.err() != CellError::NA; }
bool is_na(const Value& v) { return v.is_error() && v.err() == CellError::NA; }

template <bool Odd>
Val parity(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto x = xs[0].as_number();
    if (!x) return Value::error(x.error());
    double n = std::trunc(*x);
    bool even = n - 2 * std::trunc(n * 0.5) == 0;
    return Value::boolean(even != Odd);
  });
}

Val isref(Ctx& ctx, Args args) { return Value::boolean(ctx.eval(args[0]).is_range()); }

Val na(Ctx&, Args) { return CellError::NA; }

Val n_fn(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    const Value& v = xs[0];
    switch (v.kind()) {
      case Value::Kind::Number:
      case Value::Kind::Error: return v;
      case Value::Kind::Bool: return Value::number(v.flag() ? 1 : 0);
      default: return Value::number(0);
    }
  });
}

Val t_fn(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    const Value& v = xs[0];
    if (v.is_text() || v.is_error()) return v;
    return Value::text(Text());
  });
}

const Spec MATH_TABLE[] = {
    {"ABS", num1<abs_fn>, 1, 1},
    {"SIGN", num1<sign_fn>, 1, 1},
    {"INT", num1<int_fn>, 1, 1},
    {"TRUNC", num2<trunc_fn, 0>, 1, 2},
    {"ROUND", num2<round_digits, 0>, 2, 2},
    {"ROUNDUP", num2<roundup_fn, 0>, 2, 2},
    {"ROUNDDOWN", num2<trunc_fn, 0>, 2, 2},
    {"MROUND", num2<mround_fn, 1>, 2, 2},
    {"CEILING", num2<ceiling_fn, 1>, 1, 2},
    {"FLOOR", num2<floor_fn, 1>, 1, 2},
    {"CEILING.MATH", ceiling_math, 1, 3},
    {"FLOOR.MATH", floor_math, 1, 3},
    {"CEILING.PRECISE", num2<ceiling_precise, 1>, 1, 2},
    {"FLOOR.PRECISE", num2<floor_precise, 1>, 1, 2},
    {"EVEN", num1<even_fn>, 1, 1},
    {"ODD", num1<odd_fn>, 1, 1},
    {"MOD", num2<mod_fn, 1>, 2, 2},
    {"QUOTIENT", num2<quotient_fn, 1>, 2, 2},
    {"POWER", power, 2, 2},
    {"SQRT", num1<sqrt_fn>, 1, 1},
    {"EXP", num1<exp_fn>, 1, 1},
    {"LN", num1<ln_fn>, 1, 1},
    {"LOG10", num1<log10_fn>, 1, 1},
    {"LOG", num2<log_fn, 10>, 1, 2},
    {"PI", pi, 0, 0},
    {"SIN", num1<sin_fn>, 1, 1},
    {"COS", num1<cos_fn>, 1, 1},
    {"TAN", num1<tan_fn>, 1, 1},
    {"ASIN", num1<asin_fn>, 1, 1},
    {"ACOS", num1<acos_fn>, 1, 1},
    {"ATAN", num1<atan_fn>, 1, 1},
    {"ATAN2", num2<atan2_fn, 0>, 2, 2},
    {"DEGREES", num1<degrees_fn>, 1, 1},
    {"RADIANS", num1<radians_fn>, 1, 1},
    {"FACT", num1<fact>, 1, 1},
    {"COMBIN", num2<combin_fn, 0>, 2, 2},
    {"PERMUT", num2<permut_fn, 0>, 2, 2},
    {"GCD", gcd_fn, 1, OPEN},
    {"LCM", lcm_fn, 1, OPEN},
    {"RAND", rand_fn, 0, 0},
    {"RANDBETWEEN", randbetween, 2, 2},
    {"ISBLANK", is_kind<is_blank>, 1, 1},
    {"ISNUMBER", is_kind<is_number>, 1, 1},
    {"ISTEXT", is_kind<is_text_value>, 1, 1},
    {"ISNONTEXT", is_kind<is_nontext>, 1, 1},
    {"ISLOGICAL", is_kind<is_logical>, 1, 1},
    {"ISERROR", is_kind<is_error>, 1, 1},
    {"ISERR", is_kind<is_err>, 1, 1},
    {"ISNA", is_kind<is_na>, 1, 1},
    {"ISEVEN", parity<false>, 1, 1},
    {"ISODD", parity<true>, 1, 1},
    {"ISREF", isref, 1, 1},
    {"NA", na, 0, 0},
    {"N", n_fn, 1, 1},
    {"T", t_fn, 1, 1},
};

}  // namespace

Num round_digits(double a, double d) {
  double c = scale(d);
  if (auto same = unchanged(a, c)) return *same;
  return round_half_away(away(a * c)) / c;
}

std::span<const Spec> math_table() { return MATH_TABLE; }

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

// ---- Hyperbolic, reciprocal trigonometric and combinatorial functions, the gamma
// function, SERIESSUM, the paired sums of squares and RANDARRAY.

namespace {

Num sinh_fn(double x) { return std::sinh(x); }
Num cosh_fn(double x) { return std::cosh(x); }
Num tanh_fn(double x) { return std::tanh(x); }
Num asinh_fn(double x) { return std::asinh(x); }
Num acosh_fn(double x) {
  if (x < 1) return fail(CellError::Num);
  return std::acosh(x);
}
Num atanh_fn(double x) {
  if (std::fabs(x) >= 1) return fail(CellError::Num);
  return 0.5 * std::log1p(2 * x / (1 - x));
}
Num acot_fn(double x) { return 1.5707963267948966 - std::atan(x); }
Num acoth_fn(double x) {
  if (std::fabs(x) <= 1) return fail(CellError::Num);
  return 0.5 * std::log((1 + x) / (x - 1));
}
Num cot_fn(double x) {
  if (x == 0) return fail(CellError::Div0);
  return 1 / std::tan(x);
}
Num coth_fn(double x) {
  if (x == 0) return fail(CellError::Div0);
  return 1 / std::tanh(x);
}
Num csc_fn(double x) {
  if (x == 0) return fail(CellError::Div0);
  return 1 / std::sin(x);
}
Num csch_fn(double x) {
  if (x == 0) return fail(CellError::Div0);
  return 1 / std::sinh(x);
}
Num sec_fn(double x) { return 1 / std::cos(x); }
Num sech_fn(double x) { return 1 / std::cosh(x); }
Num sqrtpi_fn(double x) {
  if (x < 0) return fail(CellError::Num);
  return std::sqrt(x * PI);
}

// n!! multiplied downwards in floating point; 301!! already overflows.
Num factdouble(double x) {
  double n = std::trunc(x);
  if (n < -1 || n > 400) return fail(CellError::Num);
  if (n <= 0) return 1.0;
  double p = n;
  for (double k = n - 2; k >= 1; k -= 2) p *= k;
  return p;
}

Num gamma_fn(double x) { return gamma(x); }
Num gammaln_fn(double x) {
  if (x <= 0) return fail(CellError::Num);
  return ln_gamma(x);
}

// Combinations with repetition: C(n + k − 1, k).
Num combina(double number, double chosen) {
  double n = std::trunc(number), k = std::trunc(chosen);
  if (n < 0 || k < 0) return fail(CellError::Num);
  if (n == 0 && k == 0) return 1.0;
  double t = n + k - 1;
  if (k > t || t < 0) return fail(CellError::Num);
  return functions::combin(t, k);
}

Num permutationa(double number, double chosen) {
  if (number < 0 || chosen < 0) return fail(CellError::Num);
  return std::pow(std::trunc(number), std::trunc(chosen));
}

// (Σf)! / Πf! as a product of binomial coefficients of the running sums.
Num multinomial_of(const Numbers& xs) {
  double r = 1, s = 0;
  for (double v : xs) {
    double f = std::trunc(v);
    if (f < 0) return fail(CellError::Num);
    s += f;
    auto c = functions::combin(std::trunc(s), f);
    if (!c) return c;
    r *= *c;
  }
  return r;
}
Val multinomial(Ctx& ctx, Args args) { return functions::agg(ctx, args, multinomial_of); }

Val iso_ceiling(Ctx& ctx, Args args) { return alias("CEILING.PRECISE", ctx, args); }

// Σ a_i x^(n + i·m) over the coefficients in row order.
Val seriessum(Ctx& ctx, Args args) {
  double in[3];
  for (int i = 0; i < 3; ++i) {
    auto v = ctx.num(args[static_cast<std::size_t>(i)]);
    if (!v) return v.error();
    in[i] = *v;
  }
  const double x = in[0], n = in[1], m = in[2];
  ArrayRef coef = ctx.to_array(ctx.eval(args[3]));
  double sum = 0;
  for (std::size_t i = 0; i < coef->size(); ++i) {
    const Value& a = coef->values[i];
    if (a.is_error()) return a;
    if (!a.is_number()) return CellError::Value;
    sum += a.num() * std::pow(x, static_cast<double>(i) * m + n);
  }
  return functions::guarded(sum);
}

enum class Squares { DiffOfSquares, SumOfSquares, SquaredDiff };

template <Squares S>
Val sum_squares(Ctx& ctx, Args args) {
  auto p = functions::pairs(ctx, args);
  if (!p) return p.error();
  double sum = 0;
  for (std::size_t i = 0; i < p->x.size(); ++i) {
    double x = p->x[i], y = p->y[i];
    if constexpr (S == Squares::DiffOfSquares) sum += x * x - y * y;
    if constexpr (S == Squares::SumOfSquares) sum += x * x + y * y;
    if constexpr (S == Squares::SquaredDiff) sum += (x - y) * (x - y);
  }
  return functions::guarded(sum);
}

constexpr double MAX_RANDOM_CELLS = 4'000'000;

Val randarray(Ctx& ctx, Args args) {
  double in[4] = {1, 1, 0, 1};
  for (std::size_t i = 0; i < 4; ++i) {
    if (functions::omitted(args, i)) continue;
    auto v = ctx.num(args[i]);
    if (!v) return v.error();
    in[i] = *v;
  }
  bool whole = false;
  if (!functions::omitted(args, 4)) {
    auto b = ctx.boolean(args[4]);
    if (!b) return b.error();
    whole = *b;
  }
  double r = std::trunc(in[0]), c = std::trunc(in[1]);
  const double lo = in[2], hi = in[3];
  if (!(r >= 1) || !(c >= 1) || r * c > MAX_RANDOM_CELLS || lo > hi) return CellError::Value;
  if (whole && (lo != std::trunc(lo) || hi != std::trunc(hi))) return CellError::Value;
  Array out;
  out.rows = static_cast<std::size_t>(r);
  out.cols = static_cast<std::size_t>(c);
  out.values.reserve(out.rows * out.cols);
  for (std::size_t i = 0; i < out.rows * out.cols; ++i) {
    double u = ctx.draw();
    out.values.push_back(Value::number(whole ? lo + std::floor((hi - lo + 1) * u)
                                             : lo + (hi - lo) * u));
  }
  return Val::from(std::move(out));
}

const Spec MATH_MORE_TABLE[] = {
    {"SINH", num1<sinh_fn>, 1, 1},
    {"COSH", num1<cosh_fn>, 1, 1},
    {"TANH", num1<tanh_fn>, 1, 1},
    {"ASINH", num1<asinh_fn>, 1, 1},
    {"ACOSH", num1<acosh_fn>, 1, 1},
    {"ATANH", num1<atanh_fn>, 1, 1},
    {"ACOT", num1<acot_fn>, 1, 1},
    {"ACOTH", num1<acoth_fn>, 1, 1},
    {"COT", num1<cot_fn>, 1, 1},
    {"COTH", num1<coth_fn>, 1, 1},
    {"CSC", num1<csc_fn>, 1, 1},
    {"CSCH", num1<csch_fn>, 1, 1},
    {"SEC", num1<sec_fn>, 1, 1},
    {"SECH", num1<sech_fn>, 1, 1},
    {"SQRTPI", num1<sqrtpi_fn>, 1, 1},
    {"FACTDOUBLE", num1<factdouble>, 1, 1},
    {"COMBINA", num2<combina, 0>, 2, 2},
    {"PERMUTATIONA", num2<permutationa, 0>, 2, 2},
    {"MULTINOMIAL", multinomial, 1, OPEN},
    {"GAMMA", num1<gamma_fn>, 1, 1},
    {"GAMMALN", num1<gammaln_fn>, 1, 1},
    {"GAMMALN.PRECISE", num1<gammaln_fn>, 1, 1},
    {"ISO.CEILING", iso_ceiling, 1, 2},
    {"SERIESSUM", seriessum, 4, 4},
    {"SUMX2MY2", sum_squares<Squares::DiffOfSquares>, 2, 2},
    {"SUMX2PY2", sum_squares<Squares::SumOfSquares>, 2, 2},
    {"SUMXMY2", sum_squares<Squares::SquaredDiff>, 2, 2},
    {"RANDARRAY", randarray, 0, 5},
    // FISHER and FISHERINV are the inverse hyperbolic tangent and the tangent.
    {"FISHER", num1<atanh_fn>, 1, 1},
    {"FISHERINV", num1<tanh_fn>, 1, 1},
};

}  // namespace

std::span<const Spec> math_table() { return MATH_MORE_TABLE; }

}  // namespace cellaro::kern::functions_more
