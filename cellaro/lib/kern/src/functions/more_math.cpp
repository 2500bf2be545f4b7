// Hyperbolic, reciprocal trigonometric and combinatorial functions of the extended table,
// the gamma function, SERIESSUM, the paired sums of squares and RANDARRAY.
#include <cmath>
#include <cstdint>

#include "functions/more_common.h"
#include "functions/more_families.h"

namespace kern::functions_more {

namespace {

using functions::num1;
using functions::num2;
using functions::OPEN;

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

const Spec TABLE[] = {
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

std::span<const Spec> more_math() { return TABLE; }

}  // namespace kern::functions_more
