// The numerical kernels under the distributions, tests and engineering functions: log-gamma
// and gamma, the incomplete gamma and beta functions, the normal distribution and the
// bracket-and-bisect search behind every continuous quantile.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "functions/common.h"

namespace cellaro::kern::functions_more {

namespace {

constexpr double TINY = 1e-300;
constexpr double HUGE_INV = 9.999999999999999e299;  // 1/TINY as the continued fractions use it

}  // namespace

double ln_gamma(double x) {
  if (x < 0.5) return std::log(PI / std::fabs(std::sin(PI * x))) - ln_gamma(1 - x);
  double u = x - 1, t = u + 7.5;
  double s = 0.9999999999998099 + 676.5203681218851 / (u + 1) - 1259.1392167224028 / (u + 2) +
             771.3234287776531 / (u + 3) - 176.6150291621406 / (u + 4) +
             12.507343278686905 / (u + 5) - 0.13857109526572012 / (u + 6) +
             9.984369578019572e-6 / (u + 7) + 1.5056327351493116e-7 / (u + 8);
  return (u + 0.5) * std::log(t) + 0.9189385332046727 - t + std::log(s);
}

double gamma(double x) {
  if (x > 171.7) return HUGE_VAL;
  if (x == std::trunc(x)) {
    if (x <= 0) return std::nan("");
    auto n = static_cast<std::uint64_t>(x);
    double p = 1;
    for (std::uint64_t i = 2; i < n; ++i) p *= static_cast<double>(i);
    return p;
  }
  if (x < 0.5) return PI / (gamma(1 - x) * std::sin(PI * x));
  return std::exp(ln_gamma(x));
}

std::pair<double, double> gamma_pq(double a, double x) {
  if (x <= 0) return {0.0, 1.0};
  double f = std::exp(a * std::log(x) - x - ln_gamma(a));
  if (x < a + 1) {
    // The series: its terms shrink until they no longer change the sum. At most 100,000
    // terms, counted apart from s: beyond 2^53, s + 1 is s and would never reach the bound.
    double term = 1 / a, sum = term, s = a;
    for (int i = 0; i < 100000 && term > sum * 1e-17; ++i) {
      s += 1;
      term *= x / s;
      sum += term;
    }
    double p = f * sum;
    p = std::isnan(p) ? 1 : std::min(p, 1.0);
    return {p, 1 - p};
  }
  // The continued fraction for Q, by the modified Lentz method.
  double b0 = x + 1 - a;
  double F = std::fabs(b0) < TINY ? TINY : b0, C = F, D = 0;
  for (int i = 1; i <= 9999; ++i) {
    double an = -i * (i - a), bi = b0 + 2 * i;
    D = an * D + bi;
    D = std::fabs(D) < TINY ? HUGE_INV : 1 / D;
    C = bi + an / C;
    if (std::fabs(C) < TINY) C = TINY;
    F *= C * D;
    if (std::fabs(C * D - 1) < 1e-16) break;
  }
  double q = f / F;
  q = std::isnan(q) ? 1 : std::min(q, 1.0);
  return {1 - q, q};
}

namespace {

// 1 + d1/(1 + d2/(1 + …)), the continued fraction of the incomplete beta function.
double beta_fraction(double a, double b, double x) {
  double F = 1, C = 1, D = 0;
  for (int i = 1; i <= 9999; ++i) {
    double m = std::floor(i / 2.0), d;
    if (i % 2 == 1)
      d = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
    else
      d = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
    D = 1 + d * D;
    D = std::fabs(D) < TINY ? HUGE_INV : 1 / D;
    C = 1 + d / C;
    if (std::fabs(C) < TINY) C = TINY;
    F *= C * D;
    if (std::fabs(C * D - 1) < 1e-16) break;
  }
  return F;
}

}  // namespace

double beta_reg(double a, double b, double x, double y) {
  if (x <= 0) return 0;
  if (y <= 0) return 1;
  double front =
      std::exp(a * std::log(x) + b * std::log(y) - (ln_gamma(a) + ln_gamma(b) - ln_gamma(a + b)));
  if (x < (a + 1) / (a + b + 2)) return front / (a * beta_fraction(a, b, x));
  return 1 - front / (b * beta_fraction(b, a, y));
}

// erfc(|c|) is Q(1/2, c²); the sign of c picks the tail.
double norm_cdf(double z) {
  double c = z / -SQRT2;
  double q = gamma_pq(0.5, c * c).second;
  return c < 0 ? 0.5 * (2 - q) : 0.5 * q;
}

double norm_pdf(double z) { return std::exp(-0.5 * z * z) / 2.5066282746310002; }

Num norm_inv(double p) {
  if (!(p > 0 && p < 1)) return fail(CellError::Num);
  double q = std::min(p, 1 - p);
  if (q >= 0.5) return 0.0;
  auto hi = search([q](double x) {
    double c = x / SQRT2;
    return 0.5 * gamma_pq(0.5, c * c).second <= q;
  });
  if (!hi) return hi;
  return p < 0.5 ? -*hi : *hi;
}

Num search(Reached reached) {
  double lo = 0, step = 1, hi;
  for (;;) {
    double x = lo + step;
    if (reached(x)) {
      hi = x;
      break;
    }
    if (x > 1e300) return fail(CellError::Num);
    lo = x;
    step *= 2;
  }
  return bisect(lo, hi, reached);
}

double bisect(double lo, double hi, Reached reached) {
  for (int i = 0; i < 2100; ++i) {
    double mid = lo + (hi - lo) * 0.5;
    if (mid <= lo || mid >= hi) break;
    if (reached(mid))
      hi = mid;
    else
      lo = mid;
  }
  return hi;
}

}  // namespace cellaro::kern::functions_more
