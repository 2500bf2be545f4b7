// Bessel functions of integer order: I by its power series, J and Y from one vector of
// first-kind values by backward recurrence, K by quadrature of its integral.
#include <cmath>
#include <cstddef>
#include <vector>

#include "functions/common.h"

namespace cellaro::kern::functions_more {

namespace {

constexpr double EULER = 0.5772156649015329;
constexpr double TWO_OVER_PI = 0.6366197723675814;

enum class BesselKind { I, J, K, Y };

Num bessel_i(int n, double x) {
  double h = x / 2, b = 1;
  for (int k = 1; k <= n; ++k) b *= h / k;
  double c = b;
  for (int i = 1; i <= 99999; ++i) {
    b = b * h * h / ((static_cast<double>(n) + i) * i);
    c += b;
    if (std::fabs(c) * 1e-17 >= std::fabs(b)) break;
  }
  return c;
}

// J_0(x) … J_(t+1)(x) for x > 0, by Miller's backward recurrence normalised with
// J_0 + 2 (J_2 + J_4 + …) = 1.
std::vector<double> bessel_js(int n, double x) {
  double m = std::max(static_cast<double>(n), std::trunc(x));
  auto t = static_cast<std::size_t>(std::sqrt(160 * m) + m + 20);
  t -= t % 2;
  std::vector<double> v(t + 2, 0.0);
  v[t] = 1;
  for (std::size_t k = t; k >= 1; --k) {
    v[k - 1] = (2.0 * static_cast<double>(k) / x) * v[k] - v[k + 1];
    if (std::fabs(v[k - 1]) > 1e250)
      for (std::size_t j = k - 1; j < v.size(); ++j) v[j] *= 1e-250;
  }
  double s = v[0];
  for (std::size_t k = 2; k <= t; k += 2) s += 2 * v[k];
  for (double& x_k : v) x_k /= s;
  return v;
}

Num bessel_j(int n, double x) {
  if (x == 0) return n == 0 ? 1.0 : 0.0;
  double j = bessel_js(n, std::fabs(x))[static_cast<std::size_t>(n)];
  return x < 0 && n % 2 == 1 ? -j : j;
}

Num bessel_y(int n, double x) {
  if (x <= 0) return fail(CellError::Num);
  std::vector<double> j = bessel_js(n, x);
  double c = std::log(x / 2) + EULER;
  double s0 = 0, s1 = 0;
  if (j.size() >= 4) {
    std::size_t half = (j.size() - 2) / 2;
    for (std::size_t g = 1; g <= half; ++g) {
      double sign = g % 2 == 1 ? -1 : 1, gd = static_cast<double>(g);
      s0 += sign * j[2 * g] / gd;
      s1 += sign * (2 * gd + 1) * j[2 * g + 1] / (gd * (gd + 1));
    }
    s0 *= 2;
  }
  double y0 = (c * j[0] - s0) * TWO_OVER_PI;
  if (n == 0) return y0;
  double y1 = ((c - 1) * j[1] - j[0] / x - s1) * TWO_OVER_PI;
  for (int k = 1; k < n; ++k) {
    double next = (2.0 * k / x) * y1 - y0;
    y0 = y1;
    y1 = next;
  }
  return y1;
}

Num bessel_k(int n, double x) {
  if (x <= 0) return fail(CellError::Num);
  double nd = n;
  double s = std::min(0.1, 0.5 / std::pow(nd * nd + x * x, 0.25));
  double sum = std::exp(-x) / 2, previous = INFINITY;
  for (int i = 1; i <= 999999; ++i) {
    double t = i * s, ch = x * std::cosh(t);
    double term = (std::exp(nd * t - ch) + std::exp(-nd * t - ch)) / 2;
    sum += term;
    if (term <= 1e-17 * sum && term < previous) break;
    previous = term;
  }
  return s * sum;
}

template <BesselKind K>
Val bessel(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto x = xs[0].as_number();
    if (!x) return Value::error(x.error());
    auto n = xs[1].as_number();
    if (!n) return Value::error(n.error());
    double order = std::trunc(*n);
    if (!(order >= 0 && order <= 10000) || !(std::fabs(*x) <= 100000))
      return Value::error(CellError::Num);
    int k = static_cast<int>(order);
    Num r = K == BesselKind::I ? bessel_i(k, *x)
            : K == BesselKind::J ? bessel_j(k, *x)
            : K == BesselKind::K ? bessel_k(k, *x)
                           : bessel_y(k, *x);
    return functions::guarded(r);
  });
}

const functions::Spec BESSEL_TABLE[] = {
    {"BESSELI", bessel<BesselKind::I>, 2, 2},
    {"BESSELJ", bessel<BesselKind::J>, 2, 2},
    {"BESSELK", bessel<BesselKind::K>, 2, 2},
    {"BESSELY", bessel<BesselKind::Y>, 2, 2},
};

}  // namespace

std::span<const functions::Spec> bessel_table() { return BESSEL_TABLE; }

}  // namespace cellaro::kern::functions_more
