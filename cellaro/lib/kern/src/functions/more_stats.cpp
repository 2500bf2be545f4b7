// Extended descriptive statistics (shape, spread, exclusive percentiles, ranks, modes,
// frequencies) and the paired-sample statistics of the extended table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "functions/more_common.h"
#include "functions/more_families.h"

namespace kern::functions_more {

using functions::guarded;

Num percentile_exc(const Numbers& xs, double p) {
  const double n = static_cast<double>(xs.size());
  double h = (n + 1) * p;
  if (!(h <= n) || !(p > 0) || !(p < 1) || !(h >= 1)) return fail(CellError::Num);
  Numbers v = xs;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(std::floor(h));
  double lower = v[i - 1], upper = i < v.size() ? v[i] : v.back();
  return lower + (upper - lower) * (h - std::trunc(h));
}

namespace {

using functions::OPEN;

double total(const Numbers& xs) {
  double s = 0;
  for (double x : xs) s += x;
  return s;
}
double mean_of(const Numbers& xs) { return total(xs) / static_cast<double>(xs.size()); }
// Σ (x − mean)², the mean taken first.
double squares(const Numbers& xs) {
  double m = mean_of(xs), s = 0;
  for (double x : xs) s += (x - m) * (x - m);
  return s;
}
// Σ ((x − mean)/s)^k.
double moment(const Numbers& xs, double s, int k) {
  double m = mean_of(xs), sum = 0;
  for (double x : xs) sum += std::pow((x - m) / s, k);
  return sum;
}

// ---- Shape and spread ---------------------------------------------------------------------

Num devsq(const Numbers& xs) {
  if (xs.empty()) return fail(CellError::Div0);
  return squares(xs);
}

Num kurt(const Numbers& xs) {
  const double n = static_cast<double>(xs.size());
  if (xs.size() < 4) return fail(CellError::Div0);
  double var = squares(xs) / (n - 1);
  if (var == 0) return fail(CellError::Div0);
  double s4 = moment(xs, std::sqrt(var), 4);
  return s4 * n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) -
         3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
}

Num skew(const Numbers& xs) {
  const double n = static_cast<double>(xs.size());
  if (xs.size() < 3) return fail(CellError::Div0);
  double var = squares(xs) / (n - 1);
  if (var == 0) return fail(CellError::Div0);
  return moment(xs, std::sqrt(var), 3) * n / ((n - 1) * (n - 2));
}

Num skew_p(const Numbers& xs) {
  const double n = static_cast<double>(xs.size());
  if (xs.empty()) return fail(CellError::Div0);
  double var = squares(xs) / n;
  if (var == 0) return fail(CellError::Div0);
  return moment(xs, std::sqrt(var), 3) / n;
}

Num harmean(const Numbers& xs) {
  if (xs.empty()) return fail(CellError::Num);
  double s = 0;
  for (double x : xs) {
    if (x <= 0) return fail(CellError::Num);
    s += 1 / x;
  }
  return static_cast<double>(xs.size()) / s;
}

template <Num (*F)(const Numbers&)>
Val over_all(Ctx& ctx, Args args) {
  return functions::agg(ctx, args, F);
}

// The "A" variants: texts in ranges count as 0, booleans everywhere as 1 or 0.
template <bool Sample, bool Root>
Val spread_a(Ctx& ctx, Args args) {
  auto xs = ctx.numbers_a(args);
  if (!xs) return xs.error();
  auto v = functions::variance(*xs, Sample ? 1 : 0);
  if (!v) return v.error();
  return guarded(Root ? std::sqrt(*v) : *v);
}

// ---- With a parameter --------------------------------------------------------------------------

Num trimmean(const Numbers& xs, double fraction) {
  if (xs.empty() || !(fraction >= 0 && fraction < 1)) return fail(CellError::Num);
  auto t = static_cast<std::size_t>(std::floor(fraction * static_cast<double>(xs.size()) * 0.5));
  Numbers v = xs;
  std::sort(v.begin(), v.end());
  double s = 0;
  for (std::size_t i = t; i < v.size() - t; ++i) s += v[i];
  return s / static_cast<double>(v.size() - 2 * t);
}

Num quartile_exc(const Numbers& xs, double quart) {
  double q = std::trunc(quart);
  if (q != 1 && q != 2 && q != 3) return fail(CellError::Num);
  return percentile_exc(xs, q / 4);
}

Val trimmean_fn(Ctx& ctx, Args args) { return functions::stat_k(ctx, args, trimmean); }
Val percentile_exc_fn(Ctx& ctx, Args args) {
  return functions::stat_k(ctx, args, percentile_exc);
}
Val quartile_exc_fn(Ctx& ctx, Args args) { return functions::stat_k(ctx, args, quartile_exc); }

// 10^d formed as an integer power, d clamped to the 32-bit range.
double pow10_int(double d) {
  auto n = static_cast<std::int64_t>(std::clamp(d, -2147483648.0, 2147483647.0));
  std::uint64_t e = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
  double base = 10, c = 1;
  while (e != 0) {
    if (e & 1) c *= base;
    e >>= 1;
    if (e != 0) base *= base;
  }
  return n < 0 ? 1 / c : c;
}

// The rank of x among the sorted numbers, interpolated between neighbours, truncated to
// d decimals after a nudge of 4ε so that 0.3 computed as 0.29999… stays 0.3.
Num percentrank(const Numbers& v, double x, double significance, bool exclusive) {
  if (v.empty()) return fail(CellError::Num);
  double d = std::trunc(significance);
  if (!(d >= 1)) return fail(CellError::Num);
  if (x > v.back() || x < v.front()) return fail(CellError::NA);
  auto i = static_cast<std::size_t>(std::lower_bound(v.begin(), v.end(), x) - v.begin());
  double rank = v[i] == x ? static_cast<double>(i)
                          : static_cast<double>(i - 1) + (x - v[i - 1]) / (v[i] - v[i - 1]);
  const double n = static_cast<double>(v.size());
  double r;
  if (exclusive)
    r = (rank + 1) / (n + 1);
  else
    r = v.size() == 1 ? 1 : rank / (n - 1);
  double u = pow10_int(d), w = r * u;
  double sign = w > 0 ? 1 : w < 0 ? -1 : 0;
  return std::trunc(w + sign * 4 * functions::EPS * std::fabs(w)) / u;
}

template <bool Exclusive>
Val percentrank_fn(Ctx& ctx, Args args) {
  auto xs = functions::nums_of(ctx, args[0]);
  if (!xs) return xs.error();
  std::sort(xs->begin(), xs->end());
  return ctx.lift(args.subspan(1), [&](std::span<const Value> vs) -> Num {
    auto x = vs[0].as_number();
    if (!x) return x;
    double sig = 3;
    if (vs.size() > 1 && !vs[1].is_empty()) {
      auto s = vs[1].as_number();
      if (!s) return s;
      sig = *s;
    }
    return percentrank(*xs, *x, sig, Exclusive);
  });
}

// ---- Column results ------------------------------------------------------------------------

Val column(const Numbers& xs) {
  Array out;
  out.rows = xs.size();
  out.cols = 1;
  out.values.reserve(xs.size());
  for (double x : xs) out.values.push_back(Value::number(x));
  return Val::from(std::move(out));
}

// The values repeated most often, in order of first appearance. Counted per distinct value,
// which gives what comparing every pair gives without its quadratic cost.
Val mode_mult(Ctx& ctx, Args args) {
  auto xs = ctx.numbers(args);
  if (!xs) return xs.error();
  std::unordered_map<double, std::size_t> counts;
  counts.reserve(xs->size());
  std::size_t best = 0;
  for (double x : *xs) best = std::max(best, ++counts[x == 0 ? 0.0 : x]);
  if (best <= 1) return CellError::NA;
  Numbers modes;
  for (double x : *xs) {
    auto it = counts.find(x == 0 ? 0.0 : x);
    if (it->second == best) {
      modes.push_back(x);
      it->second = 0;  // taken
    }
  }
  return column(modes);
}

// Per bin b: the data in (largest smaller bin, b]; a repeated bin counts 0; one more count
// for the data above every bin. Sorted copies make it n log n instead of quadratic.
Val frequency(Ctx& ctx, Args args) {
  auto data = functions::nums_of(ctx, args[0]);
  if (!data) return data.error();
  auto bins = functions::nums_of(ctx, args[1]);
  if (!bins) return bins.error();
  Numbers d = *data, b = *bins;
  std::sort(d.begin(), d.end());
  std::sort(b.begin(), b.end());
  // Data values at most x.
  auto upto = [&](double x) {
    return static_cast<double>(std::upper_bound(d.begin(), d.end(), x) - d.begin());
  };
  Numbers counts;
  counts.reserve(bins->size() + 1);
  std::unordered_set<double> seen;
  for (double x : *bins) {
    if (!seen.insert(x == 0 ? 0.0 : x).second) {
      counts.push_back(0);
      continue;
    }
    auto below = std::lower_bound(b.begin(), b.end(), x);
    double from = below == b.begin() ? 0 : upto(*(below - 1));
    counts.push_back(upto(x) - from);
  }
  counts.push_back(static_cast<double>(d.size()) - (b.empty() ? 0 : upto(b.back())));
  return column(counts);
}

Val prob(Ctx& ctx, Args args) {
  auto p = functions::pairs(ctx, args);
  if (!p) return p.error();
  const Numbers &xs = p->x, &ps = p->y;
  if (xs.empty()) return CellError::Num;
  double sum = 0;
  for (double q : ps) {
    if (!(q >= 0 && q <= 1)) return CellError::Num;
    sum += q;
  }
  if (std::fabs(sum - 1) > 1e-9) return CellError::Num;
  auto lower = ctx.num(args[2]);
  if (!lower) return lower.error();
  double upper = *lower;
  if (!functions::omitted(args, 3)) {
    auto u = ctx.num(args[3]);
    if (!u) return u.error();
    upper = *u;
  }
  double s = 0;
  for (std::size_t i = 0; i < xs.size(); ++i)
    if (*lower <= xs[i] && xs[i] <= upper) s += ps[i];
  return guarded(s);
}

Val percentof(Ctx& ctx, Args args) {
  auto part = functions::nums_of(ctx, args[0]);
  if (!part) return part.error();
  auto whole = functions::nums_of(ctx, args[1]);
  if (!whole) return whole.error();
  double t = total(*whole);
  if (t == 0) return CellError::Div0;
  return guarded(total(*part) / t);
}

Num standardize(std::span<const double> xs) {
  if (xs[2] <= 0) return fail(CellError::Num);
  return (xs[0] - xs[1]) / xs[2];
}

// ---- Paired samples: the first argument is y, the second x ---------------------------------

struct Sums {
  double n = 0, xbar = 0, ybar = 0, sxx = 0, syy = 0, sxy = 0;
};

Sums sums(const functions::Pairs& p) {
  // pairs() keeps the first argument in x: here that is y.
  const Numbers &y = p.x, &x = p.y;
  Sums s;
  s.n = static_cast<double>(x.size());
  s.xbar = total(x) / s.n;
  s.ybar = total(y) / s.n;
  for (std::size_t i = 0; i < x.size(); ++i) {
    double dx = x[i] - s.xbar, dy = y[i] - s.ybar;
    s.sxx += dx * dx;
    s.syy += dy * dy;
    s.sxy += dx * dy;
  }
  return s;
}

enum class Paired { Slope, Intercept, Rsq, Steyx, CovarP, CovarS };

template <Paired K>
Val paired(Ctx& ctx, Args args) {
  auto p = functions::pairs(ctx, args);
  if (!p) return p.error();
  std::size_t n = p->x.size();
  std::size_t least = K == Paired::Steyx ? 3 : K == Paired::CovarS ? 2 : 1;
  if (n < least) return CellError::Div0;
  if constexpr (K == Paired::Rsq) {
    auto r = functions::correl(p->x, p->y);
    if (!r) return r.error();
    return guarded(*r * *r);
  }
  Sums s = sums(*p);
  if constexpr (K == Paired::CovarP) return guarded(s.sxy / s.n);
  if constexpr (K == Paired::CovarS) return guarded(s.sxy / (s.n - 1));
  if (s.sxx == 0) return CellError::Div0;
  if constexpr (K == Paired::Slope) return guarded(s.sxy / s.sxx);
  if constexpr (K == Paired::Intercept) return guarded(s.ybar - s.xbar * (s.sxy / s.sxx));
  return guarded(std::sqrt((s.syy - s.sxy * s.sxy / s.sxx) / (s.n - 2)));
}

const Spec TABLE[] = {
    {"DEVSQ", over_all<devsq>, 1, OPEN},
    {"KURT", over_all<kurt>, 1, OPEN},
    {"SKEW", over_all<skew>, 1, OPEN},
    {"SKEW.P", over_all<skew_p>, 1, OPEN},
    {"HARMEAN", over_all<harmean>, 1, OPEN},
    {"STDEVA", spread_a<true, true>, 1, OPEN},
    {"STDEVPA", spread_a<false, true>, 1, OPEN},
    {"VARA", spread_a<true, false>, 1, OPEN},
    {"VARPA", spread_a<false, false>, 1, OPEN},
    {"TRIMMEAN", trimmean_fn, 2, 2},
    {"PERCENTILE.EXC", percentile_exc_fn, 2, 2},
    {"QUARTILE.EXC", quartile_exc_fn, 2, 2},
    {"PERCENTRANK", percentrank_fn<false>, 2, 3},
    {"PERCENTRANK.INC", percentrank_fn<false>, 2, 3},
    {"PERCENTRANK.EXC", percentrank_fn<true>, 2, 3},
    {"MODE.MULT", mode_mult, 1, OPEN},
    {"FREQUENCY", frequency, 2, 2},
    {"PROB", prob, 3, 4},
    {"PERCENTOF", percentof, 2, 2},
    {"STANDARDIZE", zeros<standardize, 3>, 3, 3},
    {"SLOPE", paired<Paired::Slope>, 2, 2},
    {"INTERCEPT", paired<Paired::Intercept>, 2, 2},
    {"RSQ", paired<Paired::Rsq>, 2, 2},
    {"STEYX", paired<Paired::Steyx>, 2, 2},
    {"COVAR", paired<Paired::CovarP>, 2, 2},
    {"COVARIANCE.P", paired<Paired::CovarP>, 2, 2},
    {"COVARIANCE.S", paired<Paired::CovarS>, 2, 2},
};

}  // namespace

std::span<const Spec> more_stats() { return TABLE; }

}  // namespace kern::functions_more
