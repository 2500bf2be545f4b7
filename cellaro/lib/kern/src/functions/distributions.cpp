// Continuous and discrete distributions, hypothesis tests and confidence intervals, on the
// kernels of special.cpp. Degrees of freedom and counts are
// truncated first; every failed check is #NUM!.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "functions/common.h"

namespace cellaro::kern::functions_more {

namespace {
using Xs = std::span<const double>;

constexpr double LN2 = 0.6931471805599453;

// (k − 1)·ln v, exactly 0 when k − 1 is 0, even at v = 0.
double power_term(double k1, double v) { return k1 == 0 ? 0 : k1 * std::log(v); }
bool is_cumulative(double flag) { return flag != 0; }  // NaN counts as set

// ---- Normal and lognormal ------------------------------------------------------------------

Num normal_fn(Xs a) {
  const double x = a[0], mean = a[1], sd = a[2];
  if (sd <= 0) return fail(CellError::Num);
  double z = (x - mean) / sd;
  return is_cumulative(a[3]) ? norm_cdf(z) : norm_pdf(z) / sd;
}
Num norm_s_dist(Xs a) { return is_cumulative(a[1]) ? norm_cdf(a[0]) : norm_pdf(a[0]); }
Num normsdist(Xs a) { return norm_cdf(a[0]); }
Num normal_inv(Xs a) {
  if (a[2] <= 0) return fail(CellError::Num);
  auto z = norm_inv(a[0]);
  if (!z) return z;
  return a[1] + a[2] * *z;
}
Num norm_s_inv(Xs a) { return norm_inv(a[0]); }
Num phi_fn(Xs a) { return norm_pdf(a[0]); }
// Φ(x) − 1/2 as half the lower incomplete gamma at 1/2.
Num gauss_fn(Xs a) {
  double c = a[0] / SQRT2;
  double half = 0.5 * gamma_pq(0.5, c * c).first;
  return c < 0 ? -half : half;
}

Num lognormal(Xs a) {
  const double x = a[0], mean = a[1], sd = a[2];
  if (x <= 0 || sd <= 0) return fail(CellError::Num);
  double z = (std::log(x) - mean) / sd;
  return is_cumulative(a[3]) ? norm_cdf(z) : norm_pdf(z) / (x * sd);
}
Num lognormdist(Xs a) {
  const double x = a[0], mean = a[1], sd = a[2];
  if (x <= 0 || sd <= 0) return fail(CellError::Num);
  return norm_cdf((std::log(x) - mean) / sd);
}
Num lognormal_inv(Xs a) {
  if (a[2] <= 0) return fail(CellError::Num);
  auto z = norm_inv(a[0]);
  if (!z) return z;
  return std::exp(a[1] + a[2] * *z);
}

// ---- Student's t ----------------------------------------------------------------------------

// The two-tailed probability of |T| ≥ |x|.
double t_two(double x, double df) {
  return beta_reg(df / 2, 0.5, df / (x * x + df), x * x / (x * x + df));
}

Num t_cdf(double x, double df) {
  double i2 = t_two(x, df);
  return x > 0 ? 1 - i2 / 2 : i2 / 2;
}

Num student(Xs a) {
  const double x = a[0], df = std::trunc(a[1]);
  if (df < 1) return fail(CellError::Num);
  if (is_cumulative(a[2])) return t_cdf(x, df);
  return std::exp(ln_gamma((df + 1) / 2) - ln_gamma(df / 2) - 0.5 * std::log(PI * df) -
                  ((df + 1) / 2) * std::log1p(x * x / df));
}
Num t_dist_2t(Xs a) {
  const double x = a[0], df = std::trunc(a[1]);
  if (x < 0 || df < 1) return fail(CellError::Num);
  return t_two(x, df);
}
Num t_dist_rt(Xs a) {
  const double df = std::trunc(a[1]);
  if (df < 1) return fail(CellError::Num);
  return t_cdf(-a[0], df);
}
Num tdist(Xs a) {
  const double x = a[0], df = std::trunc(a[1]), tails = std::trunc(a[2]);
  if (x < 0 || df < 1 || (tails != 1 && tails != 2)) return fail(CellError::Num);
  return tails * t_two(x, df) / 2;
}

Num t_inv(double p, double df0) {
  const double df = std::trunc(df0);
  if (df < 1) return fail(CellError::Num);
  if (!(p > 0 && p < 1)) return fail(CellError::Num);
  const double q = std::min(p, 1 - p);
  if (q >= 0.5) return 0.0;
  auto hi = search([&](double t) { return t_two(t, df) / 2 <= q; });
  if (!hi) return hi;
  return p < 0.5 ? -*hi : *hi;
}
Num t_inv_fn(Xs a) { return t_inv(a[0], a[1]); }
Num t_inv_2t(Xs a) {
  if (!(a[0] > 0 && a[0] <= 1)) return fail(CellError::Num);
  auto t = t_inv(a[0] / 2, a[1]);
  if (!t) return t;
  return 0.0 - *t;
}

// ---- Chi-squared ---------------------------------------------------------------------------

Num chisq(Xs a) {
  const double x = a[0], df = std::trunc(a[1]), k = df / 2;
  if (df < 1 || x < 0) return fail(CellError::Num);
  if (is_cumulative(a[2])) return gamma_pq(k, x / 2).first;
  return std::exp(-k * LN2 - x / 2 + power_term(k - 1, x) - ln_gamma(k));
}
Num chisq_right(Xs a) {
  const double x = a[0], df = std::trunc(a[1]);
  if (x < 0 || df < 1) return fail(CellError::Num);
  return gamma_pq(df / 2, x / 2).second;
}
template <bool Right>
Num chisq_inv(Xs a) {
  const double p = a[0], df = std::trunc(a[1]), k = df / 2;
  if (!(p >= 0 && p <= 1) || df < 1) return fail(CellError::Num);
  if (Right ? p >= 1 : p <= 0) return 0.0;
  auto hi = search([&](double y) {
    auto [lower, upper] = gamma_pq(k, y);
    return Right ? upper <= p : p <= lower;
  });
  if (!hi) return hi;
  return 2 * *hi;
}

// ---- F ----------------------------------------------------------------------------------------

// The right tail of F(d1, d2) at x.
double f_right(double x, double d1, double d2) {
  return beta_reg(d2 / 2, d1 / 2, d2 / (d2 + d1 * x), d1 * x / (d2 + d1 * x));
}

Num f_dist(Xs a) {
  const double x = a[0], d1 = std::trunc(a[1]), d2 = std::trunc(a[2]);
  if (x < 0 || d1 < 1 || d2 < 1) return fail(CellError::Num);
  if (is_cumulative(a[3])) return beta_reg(d1 / 2, d2 / 2, d1 * x / (d1 * x + d2), d2 / (d1 * x + d2));
  return std::exp((d1 / 2) * std::log(d1 / d2) + power_term(d1 / 2 - 1, x) -
                  ((d1 + d2) / 2) * std::log1p(d1 * x / d2) -
                  (ln_gamma(d2 / 2) + ln_gamma(d1 / 2) - ln_gamma(d2 / 2 + d1 / 2)));
}
Num f_dist_right(Xs a) {
  const double x = a[0], d1 = std::trunc(a[1]), d2 = std::trunc(a[2]);
  if (x < 0 || d1 < 1 || d2 < 1) return fail(CellError::Num);
  return f_right(x, d1, d2);
}
template <bool Right>
Num f_inv(Xs a) {
  const double p = a[0], d1 = std::trunc(a[1]), d2 = std::trunc(a[2]);
  if (!(p >= 0) || p > 1 || d1 < 1 || d2 < 1) return fail(CellError::Num);
  if (Right ? p >= 1 : p <= 0) return 0.0;
  return search([&](double x) {
    double r = f_right(x, d1, d2);
    return Right ? r <= p : p <= 1 - r;
  });
}

// ---- Gamma, beta, exponential, Weibull
// -----------------------------------------------------------

Num gamma_dist(Xs a) {
  const double x = a[0], alpha = a[1], beta = a[2];
  if (x < 0 || alpha <= 0 || beta <= 0) return fail(CellError::Num);
  if (is_cumulative(a[3])) return gamma_pq(alpha, x / beta).first;
  return std::exp(power_term(alpha - 1, x) - x / beta - alpha * std::log(beta) - ln_gamma(alpha));
}
Num gamma_inv(Xs a) {
  const double p = a[0], alpha = a[1], beta = a[2];
  if (!(p >= 0 && p < 1) || alpha <= 0 || beta <= 0) return fail(CellError::Num);
  if (p <= 0) return 0.0;
  auto hi = search([&](double x) { return p <= gamma_pq(alpha, x).first; });
  if (!hi) return hi;
  return beta * *hi;
}

Num beta_cdf_or_pdf(double x, double alpha, double beta, bool cum, double lo, double hi) {
  if (lo >= hi || alpha <= 0 || beta <= 0 || x < lo || x > hi) return fail(CellError::Num);
  const double t = (x - lo) / (hi - lo), u = (hi - x) / (hi - lo);
  if (cum) return beta_reg(alpha, beta, t, u);
  return std::exp(power_term(alpha - 1, t) + power_term(beta - 1, u) -
                  (ln_gamma(beta) + ln_gamma(alpha) - ln_gamma(alpha + beta))) /
         (hi - lo);
}
Num beta_dist(Xs a) { return beta_cdf_or_pdf(a[0], a[1], a[2], is_cumulative(a[3]), a[4], a[5]); }
Num betadist(Xs a) { return beta_cdf_or_pdf(a[0], a[1], a[2], true, a[3], a[4]); }
// A pure halving on [0, 1]: no bracket is needed.
Num beta_inv(Xs a) {
  const double p = a[0], alpha = a[1], beta = a[2], lo = a[3], hi = a[4];
  if (!(p > 0 && p <= 1) || alpha <= 0 || beta <= 0 || lo >= hi) return fail(CellError::Num);
  double t = bisect(0, 1, [&](double v) { return p <= beta_reg(alpha, beta, v, 1 - v); });
  return lo + (hi - lo) * t;
}

Num expon(Xs a) {
  const double x = a[0], lambda = a[1];
  if (x < 0 || lambda <= 0) return fail(CellError::Num);
  return is_cumulative(a[2]) ? -std::expm1(-lambda * x) : lambda * std::exp(-lambda * x);
}
Num weibull(Xs a) {
  const double x = a[0], alpha = a[1], beta = a[2];
  if (x < 0 || alpha <= 0 || beta <= 0) return fail(CellError::Num);
  const double w = std::pow(x / beta, alpha);
  if (is_cumulative(a[3])) return -std::expm1(-w);
  return (alpha / beta) * std::exp(power_term(alpha - 1, x / beta) - w);
}

// ---- Discrete ----------------------------------------------------------------------------------

// ln C(n, k): the rounded exact coefficient up to n = 1000, log-gamma beyond.
double ln_choose(double n, double k) {
  if (n <= 1000 && k >= 0 && k <= n) {
    auto c = functions::combin(n, k);
    return c ? std::log(*c) : NAN;
  }
  return ln_gamma(n + 1) - ln_gamma(k + 1) - ln_gamma(n - k + 1);
}

// b(k; n, p), the terms k·ln p and (n − k)·ln(1 − p) left out where their factor is 0.
double binom_mass(double k, double n, double p) {
  double s = ln_choose(n, k);
  if (k != 0) s += k * std::log(p);
  if (k != n) s += (n - k) * std::log(1 - p);
  return std::exp(s);
}

Num binom_cdf(double k, double n, double p) {
  if (k < 0 || k > n || p < 0 || p > 1 || std::isnan(p)) return fail(CellError::Num);
  if (k == n) return 1.0;
  return beta_reg(n - k, k + 1, 1 - p, p);
}

Num poisson(Xs a) {
  const double k = std::trunc(a[0]), mean = a[1];
  if (k < 0 || mean < 0) return fail(CellError::Num);
  if (is_cumulative(a[2])) return gamma_pq(k + 1, mean).second;
  return std::exp((k == 0 ? 0 : k * std::log(mean)) - mean - ln_gamma(k + 1));
}

Num binom(Xs a) {
  const double k = std::trunc(a[0]), n = std::trunc(a[1]), p = a[2];
  if (k < 0 || k > n || !(p >= 0 && p <= 1)) return fail(CellError::Num);
  if (is_cumulative(a[3])) return binom_cdf(k, n, p);
  return binom_mass(k, n, p);
}

Num binom_range(Xs a) {
  const double n = std::trunc(a[0]), p = a[1], s = std::trunc(a[2]);
  const double s2 = std::isnan(a[3]) ? s : std::trunc(a[3]);
  if (s2 > n || !(p >= 0 && p <= 1) || s < 0 || s > s2) return fail(CellError::Num);
  if (s2 - s > 100000) {
    auto upper = binom_cdf(s2, n, p);
    if (!upper) return upper;
    double lower = 0;
    if (s - 1 >= 0) {
      auto l = binom_cdf(s - 1, n, p);
      if (!l) return l;
      lower = *l;
    }
    return *upper - lower;
  }
  // Counted in whole steps: beyond 2^53 adding 1 to k would leave it unchanged for ever.
  double sum = 0;
  const auto steps = static_cast<std::int64_t>(s2 - s);
  for (std::int64_t i = 0; i <= steps; ++i) sum += binom_mass(s + static_cast<double>(i), n, p);
  return sum;
}

// The smallest k whose cumulative probability reaches alpha, less one part in 10^12.
Num binom_inv(Xs a) {
  const double n = std::trunc(a[0]), p = a[1], alpha = a[2];
  if (n < 0 || !(p >= 0 && p <= 1) || !(alpha >= 0 && alpha <= 1)) return fail(CellError::Num);
  const double target = alpha * 0.999999999999;
  auto reaches = [&](double k) {
    auto c = binom_cdf(k, n, p);
    return c && *c >= target;
  };
  if (reaches(0)) return 0.0;
  if (n <= 1) return n;
  double lo = 0, hi = n;
  while (hi - lo > 1) {
    double mid = std::floor((lo + hi) / 2);
    if (mid <= lo || mid >= hi) break;  // neighbours beyond 2^53: nothing left to halve
    if (reaches(mid))
      hi = mid;
    else
      lo = mid;
  }
  return hi;
}

Num negbinom_of(double f0, double s0, double p, bool cum) {
  const double f = std::trunc(f0), s = std::trunc(s0);
  if (f < 0 || s < 1 || !(p >= 0 && p <= 1)) return fail(CellError::Num);
  if (cum) return beta_reg(s, f + 1, p, 1 - p);
  return std::exp(s * std::log(p) + ln_choose(f + s - 1, s - 1) +
                  (f == 0 ? 0 : f * std::log(1 - p)));
}
Num negbinom(Xs a) { return negbinom_of(a[0], a[1], a[2], is_cumulative(a[3])); }
Num negbinomdist(Xs a) { return negbinom_of(a[0], a[1], a[2], false); }

Num hypgeom_of(Xs a, bool cum) {
  const double k = std::trunc(a[0]), n = std::trunc(a[1]), K = std::trunc(a[2]),
               N = std::trunc(a[3]);
  const double lo = std::max(n - N + K, 0.0);
  if (lo > k || n <= 0 || k > std::min(n, K) || K <= 0 || n > N || K > N || k - lo > 10000000)
    return fail(CellError::Num);
  const double all = ln_choose(N, n);
  auto mass = [&](double i) { return std::exp(ln_choose(K, i) + ln_choose(N - K, n - i) - all); };
  if (!cum) return mass(k);
  double sum = 0;
  const auto steps = static_cast<std::int64_t>(k - lo);
  for (std::int64_t i = 0; i <= steps; ++i) sum += mass(lo + static_cast<double>(i));
  return sum;
}
Num hypgeom(Xs a) { return hypgeom_of(a, is_cumulative(a[4])); }
Num hypgeomdist(Xs a) { return hypgeom_of(a, false); }

// ---- Confidence intervals and tests ------------------------------------------------------------

template <bool T>
Num confidence(Xs a) {
  const double alpha = a[0], sd = a[1], n = std::trunc(a[2]);
  if (!(alpha > 0 && alpha < 1) || sd <= 0 || n < 1) return fail(CellError::Num);
  if (!T) {
    auto z = norm_inv(alpha / 2);
    if (!z) return z;
    return sd * -*z / std::sqrt(n);
  }
  if (n == 1) return fail(CellError::Div0);
  auto t = t_inv(alpha / 2, n - 1);
  if (!t) return t;
  return sd * -*t / std::sqrt(n);
}

double dist_mean(const Numbers& xs) {
  double s = 0;
  for (double x : xs) s += x;
  return s / static_cast<double>(xs.size());
}

// 1 − Φ((mean − x)/(σ/√n)). A spread of 0 is #DIV/0! and a negative σ #NUM!, where the
// statistic would otherwise be infinite or undefined.
Val z_test(Ctx& ctx, Args args) {
  auto xs = functions::nums_of(ctx, args[0]);
  if (!xs) return xs.error();
  auto x = ctx.num(args[1]);
  if (!x) return x.error();
  const double n = static_cast<double>(xs->size());
  double sigma;
  if (functions::omitted(args, 2)) {
    if (xs->size() <= 1) return CellError::Div0;
    sigma = std::sqrt(*functions::variance(*xs, 1));
  } else {
    auto s = ctx.num(args[2]);
    if (!s) return s.error();
    if (xs->empty()) return CellError::Div0;
    sigma = *s;
  }
  if (sigma == 0) return CellError::Div0;
  if (sigma < 0) return CellError::Num;
  const double c = (*x - dist_mean(*xs)) / (sigma / std::sqrt(n)) / -SQRT2;
  const double q = gamma_pq(0.5, c * c).second;
  return guarded(c < 0 ? 0.5 * (2 - q) : 0.5 * q);
}

Val t_test(Ctx& ctx, Args args) {
  auto tails = ctx.num(args[2]);
  if (!tails) return tails.error();
  auto type = ctx.num(args[3]);
  if (!type) return type.error();
  const double tl = std::trunc(*tails), ty = std::trunc(*type);
  if (tl != 1 && tl != 2) return CellError::Num;
  if (ty != 1 && ty != 2 && ty != 3) return CellError::Num;
  double t, df;
  if (ty == 1) {
    auto p = functions::pairs(ctx, args);
    if (!p) return p.error();
    if (p->x.empty()) return CellError::Div0;
    Numbers d(p->x.size());
    for (std::size_t i = 0; i < d.size(); ++i) d[i] = p->x[i] - p->y[i];
    auto s2 = functions::variance(d, 1);
    if (!s2) return s2.error();
    const double n = static_cast<double>(d.size());
    t = dist_mean(d) / std::sqrt(*s2 / n);
    df = n - 1;
  } else {
    auto a = functions::nums_of(ctx, args[0]);
    if (!a) return a.error();
    auto b = functions::nums_of(ctx, args[1]);
    if (!b) return b.error();
    auto va = functions::variance(*a, 1);
    if (!va) return va.error();
    auto vb = functions::variance(*b, 1);
    if (!vb) return vb.error();
    const double na = static_cast<double>(a->size()), nb = static_cast<double>(b->size());
    double s;
    if (ty == 2) {
      df = na + nb - 2;
      s = std::sqrt((1 / na + 1 / nb) * ((na - 1) * *va + (nb - 1) * *vb) / df);
    } else {
      const double aa = *va / na, ab = *vb / nb;
      s = std::sqrt(aa + ab);
      df = (aa + ab) * (aa + ab) / (aa * aa / (na - 1) + ab * ab / (nb - 1));
    }
    t = (dist_mean(*a) - dist_mean(*b)) / s;
  }
  if (!std::isfinite(t)) return CellError::Div0;
  return guarded(tl * beta_reg(df / 2, 0.5, df / (df + t * t), t * t / (df + t * t)) / 2);
}

Val f_test(Ctx& ctx, Args args) {
  auto a = functions::nums_of(ctx, args[0]);
  if (!a) return a.error();
  auto b = functions::nums_of(ctx, args[1]);
  if (!b) return b.error();
  if (a->size() < 2 || b->size() < 2) return CellError::Div0;
  const double va = *functions::variance(*a, 1), vb = *functions::variance(*b, 1);
  if (va == 0 || vb == 0) return CellError::Div0;
  const double d1 = static_cast<double>(a->size() - 1), d2 = static_cast<double>(b->size() - 1);
  const double f = va / vb;
  const double right = beta_reg(d2 / 2, d1 / 2, d2 / (d2 + d1 * f), d1 * f / (d2 + d1 * f));
  return guarded(2 * std::min(right, 1 - right));
}

Val chisq_test(Ctx& ctx, Args args) {
  ArrayRef actual = ctx.to_array(ctx.eval(args[0]));
  ArrayRef expected = ctx.to_array(ctx.eval(args[1]));
  if (actual->rows != expected->rows || actual->cols != expected->cols) return CellError::NA;
  double stat = 0;
  for (std::size_t i = 0; i < actual->size(); ++i) {
    const Value &o = actual->values[i], &e = expected->values[i];
    if (!o.is_number() || !e.is_number()) continue;
    if (e.num() == 0) return CellError::Div0;
    stat += (o.num() - e.num()) * (o.num() - e.num()) / e.num();
  }
  const std::size_t rows = actual->rows, cols = actual->cols;
  double df;
  if (rows >= 2 && cols >= 2) {
    df = static_cast<double>((rows - 1) * (cols - 1));
  } else {
    if (actual->size() < 2) return CellError::NA;
    df = static_cast<double>(actual->size() - 1);
  }
  return guarded(gamma_pq(df / 2, stat / 2).second);
}

// ---- The table ---------------------------------------------------------------------------------

Val beta_dist_fn(Ctx& ctx, Args args) {
  static constexpr double D[] = {0, 0, 0, 0, 0, 1};
  return numeric(ctx, args, D, beta_dist);
}
template <Element F>
Val beta5(Ctx& ctx, Args args) {
  static constexpr double D[] = {0, 0, 0, 0, 1};
  return numeric(ctx, args, D, F);
}
Val binom_range_fn(Ctx& ctx, Args args) {
  static constexpr double D[] = {0, 0, 0, NAN};
  return numeric(ctx, args, D, binom_range);
}

const Spec DISTRIBUTIONS_TABLE[] = {
    {"NORM.DIST", zeros<normal_fn, 4>, 4, 4},
    {"NORMDIST", zeros<normal_fn, 4>, 4, 4},
    {"NORM.S.DIST", zeros<norm_s_dist, 2>, 2, 2},
    {"NORMSDIST", zeros<normsdist, 1>, 1, 1},
    {"NORM.INV", zeros<normal_inv, 3>, 3, 3},
    {"NORMINV", zeros<normal_inv, 3>, 3, 3},
    {"NORM.S.INV", zeros<norm_s_inv, 1>, 1, 1},
    {"NORMSINV", zeros<norm_s_inv, 1>, 1, 1},
    {"PHI", zeros<phi_fn, 1>, 1, 1},
    {"GAUSS", zeros<gauss_fn, 1>, 1, 1},
    {"LOGNORM.DIST", zeros<lognormal, 4>, 4, 4},
    {"LOGNORMDIST", zeros<lognormdist, 3>, 3, 3},
    {"LOGNORM.INV", zeros<lognormal_inv, 3>, 3, 3},
    {"LOGINV", zeros<lognormal_inv, 3>, 3, 3},
    {"CONFIDENCE", zeros<confidence<false>, 3>, 3, 3},
    {"CONFIDENCE.NORM", zeros<confidence<false>, 3>, 3, 3},
    {"CONFIDENCE.T", zeros<confidence<true>, 3>, 3, 3},
    {"Z.TEST", z_test, 2, 3},
    {"ZTEST", z_test, 2, 3},
    {"T.DIST", zeros<student, 3>, 3, 3},
    {"T.DIST.2T", zeros<t_dist_2t, 2>, 2, 2},
    {"T.DIST.RT", zeros<t_dist_rt, 2>, 2, 2},
    {"TDIST", zeros<tdist, 3>, 3, 3},
    {"T.INV", zeros<t_inv_fn, 2>, 2, 2},
    {"T.INV.2T", zeros<t_inv_2t, 2>, 2, 2},
    {"TINV", zeros<t_inv_2t, 2>, 2, 2},
    {"T.TEST", t_test, 4, 4},
    {"TTEST", t_test, 4, 4},
    {"CHISQ.DIST", zeros<chisq, 3>, 3, 3},
    {"CHISQ.DIST.RT", zeros<chisq_right, 2>, 2, 2},
    {"CHIDIST", zeros<chisq_right, 2>, 2, 2},
    {"CHISQ.INV", zeros<chisq_inv<false>, 2>, 2, 2},
    {"CHISQ.INV.RT", zeros<chisq_inv<true>, 2>, 2, 2},
    {"CHIINV", zeros<chisq_inv<true>, 2>, 2, 2},
    {"CHISQ.TEST", chisq_test, 2, 2},
    {"CHITEST", chisq_test, 2, 2},
    {"F.DIST", zeros<f_dist, 4>, 4, 4},
    {"F.DIST.RT", zeros<f_dist_right, 3>, 3, 3},
    {"FDIST", zeros<f_dist_right, 3>, 3, 3},
    {"F.INV", zeros<f_inv<false>, 3>, 3, 3},
    {"F.INV.RT", zeros<f_inv<true>, 3>, 3, 3},
    {"FINV", zeros<f_inv<true>, 3>, 3, 3},
    {"F.TEST", f_test, 2, 2},
    {"FTEST", f_test, 2, 2},
    {"GAMMA.DIST", zeros<gamma_dist, 4>, 4, 4},
    {"GAMMADIST", zeros<gamma_dist, 4>, 4, 4},
    {"GAMMA.INV", zeros<gamma_inv, 3>, 3, 3},
    {"GAMMAINV", zeros<gamma_inv, 3>, 3, 3},
    {"BETA.DIST", beta_dist_fn, 4, 6},
    {"BETADIST", beta5<betadist>, 3, 5},
    {"BETA.INV", beta5<beta_inv>, 3, 5},
    {"BETAINV", beta5<beta_inv>, 3, 5},
    {"EXPON.DIST", zeros<expon, 3>, 3, 3},
    {"EXPONDIST", zeros<expon, 3>, 3, 3},
    {"WEIBULL.DIST", zeros<weibull, 4>, 4, 4},
    {"WEIBULL", zeros<weibull, 4>, 4, 4},
    {"POISSON.DIST", zeros<poisson, 3>, 3, 3},
    {"POISSON", zeros<poisson, 3>, 3, 3},
    {"BINOM.DIST", zeros<binom, 4>, 4, 4},
    {"BINOMDIST", zeros<binom, 4>, 4, 4},
    {"BINOM.DIST.RANGE", binom_range_fn, 3, 4},
    {"BINOM.INV", zeros<binom_inv, 3>, 3, 3},
    {"CRITBINOM", zeros<binom_inv, 3>, 3, 3},
    {"NEGBINOM.DIST", zeros<negbinom, 4>, 4, 4},
    {"NEGBINOMDIST", zeros<negbinomdist, 3>, 3, 3},
    {"HYPGEOM.DIST", zeros<hypgeom, 5>, 5, 5},
    {"HYPGEOMDIST", zeros<hypgeomdist, 4>, 4, 4},
};

}  // namespace

std::span<const Spec> distributions_table() { return DISTRIBUTIONS_TABLE; }

}  // namespace cellaro::kern::functions_more
