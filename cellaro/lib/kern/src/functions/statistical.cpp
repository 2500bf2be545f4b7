// Aggregates and statistics: sums, means, dispersion, shape, order statistics, ranks,
// correlation and the paired-sample statistics.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "functions/common.h"
#include "functions/crit_internal.h"
#include "functions/num_internal.h"
#include <unordered_set>

namespace cellaro::kern::functions {

std::int64_t to_i64(double x) {
  if (std::isnan(x)) return 0;
  double t = std::trunc(x);
  if (t >= 9223372036854775807.0) return INT64_MAX;
  if (t <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(t);
}

// ---- Arithmetic ---------------------------------------------------------------------------

Num fact(double x) {
  if (x < 0) return tl::unexpected(CellError(CellError::Num));
  double n = std::trunc(x), p = 1;
  for (double i = 2; i <= n && std::isfinite(p); ++i) p *= i;
  return p;
}

Num combin(double n0, double k0) {
  double n = std::trunc(n0), k = std::trunc(k0);
  if (k > n || n < 0 || k < 0) return tl::unexpected(CellError(CellError::Num));
  double r = std::min(k, n - k), h = 1;
  for (double i = 0; i < r && std::isfinite(h); ++i) h = h * (n - i) / (i + 1);
  return round_half_away(h);
}

Num math_round(std::span<const Value> values, bool up) {
  auto x = values[0].as_number();
  if (!x) return x;
  double s = 1, mode = 0;
  if (values.size() > 1) {
    if (!values[1].is_empty()) {
      auto v = values[1].as_number();
      if (!v) return v;
      s = *v;
    }
    if (values.size() > 2) {
      auto m = values[2].as_number();
      if (!m) return m;
      mode = *m;
    }
    if (s == 0) return 0.0;
    s = std::fabs(s);
  }
  double q = *x / s;
  bool down = up == (mode != 0 && *x < 0);
  return (down ? floor_tolerant(q) : ceil_tolerant(q)) * s;
}

// ---- Number lists -------------------------------------------------------------------------

tl::expected<Numbers, CellError> nums_of(Ctx& ctx, const Expr& arg) {
  return ctx.numbers(std::span<const Expr>(&arg, 1));
}

Val agg(Ctx& ctx, std::span<const Expr> args, Reducer reduce) {
  auto xs = ctx.numbers(args);
  if (!xs) return xs.error();
  return guarded(reduce(*xs));
}

namespace {

double stat_total(const Numbers& xs) {
  double s = 0;
  for (double x : xs) s += x;
  return s;
}

// Σ (x − m)² around the mean.
double squares(const Numbers& xs) {
  double m = stat_total(xs) / static_cast<double>(xs.size()), s = 0;
  for (double x : xs) s += (x - m) * (x - m);
  return s;
}

Numbers sorted(const Numbers& xs) {
  Numbers v = xs;
  std::sort(v.begin(), v.end(), [](double a, double b) {
    return std::strong_order(a, b) < 0;  // the total order of floats
  });
  return v;
}

}  // namespace

Num mean(const Numbers& xs) {
  if (xs.empty()) return fail(CellError::Div0);
  return stat_total(xs) / static_cast<double>(xs.size());
}

// The first value in collection order among those repeated most often. A count per
// distinct value gives the same answer as counting again at every position.
Num mode(const Numbers& xs) {
  std::unordered_map<double, std::size_t> counts;
  counts.reserve(xs.size());
  for (double x : xs) ++counts[x == 0 ? 0.0 : x];
  std::size_t best_n = 1;
  std::optional<double> best;
  for (double x : xs) {
    std::size_t n = counts[x == 0 ? 0.0 : x];
    if (n > best_n) {
      best_n = n;
      best = x;
    }
  }
  if (!best) return fail(CellError::NA);
  return *best;
}

Num variance(const Numbers& xs, std::size_t ddof) {
  if (ddof >= xs.size()) return fail(CellError::Div0);
  return squares(xs) / static_cast<double>(xs.size() - ddof);
}

Num percentile(const Numbers& xs, double p) {
  if (xs.empty() || !(p >= 0 && p <= 1)) return fail(CellError::Num);
  Numbers v = sorted(xs);
  double h = p * static_cast<double>(v.size() - 1);
  auto i = static_cast<std::size_t>(std::floor(h));
  double f = h - static_cast<double>(i);
  double next = i + 1 < v.size() ? v[i + 1] : v[i];
  return v[i] + f * (next - v[i]);
}

// k rounded up to a whole number, 1..n; the k-th from the end when largest.
Num kth(const Numbers& xs, double k, bool largest) {
  double up = std::isnan(k) || k < 0 ? 0 : std::ceil(k);
  if (up < 1 || up > static_cast<double>(xs.size())) return fail(CellError::Num);
  Numbers v = xs;
  auto i = static_cast<std::size_t>(up) - 1;
  auto at = v.begin() + static_cast<std::ptrdiff_t>(largest ? v.size() - 1 - i : i);
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

Val rank(Ctx& ctx, std::span<const Expr> args, bool average) {
  auto x = ctx.num(args[0]);
  if (!x) return x.error();
  auto xs = nums_of(ctx, args[1]);
  if (!xs) return xs.error();
  bool ascending = false;
  if (!omitted(args, 2)) {
    auto o = ctx.num(args[2]);
    ascending = o && *o != 0;
  }
  std::size_t better = 0, equal = 0;
  for (double v : *xs) {
    if (v == *x) ++equal;
    else if (ascending ? v < *x : v > *x) ++better;
  }
  if (equal == 0) return CellError::NA;
  double r = static_cast<double>(better) + 1;
  if (average) r = static_cast<double>(better) + (static_cast<double>(equal) + 1) / 2;
  return Val::number(r);
}

tl::expected<Pairs, CellError> pairs(Ctx& ctx, std::span<const Expr> args) {
  ArrayRef a = ctx.to_array(ctx.eval(args[0]));
  ArrayRef b = ctx.to_array(ctx.eval(args[1]));
  if (a->size() != b->size()) return tl::unexpected(CellError(CellError::NA));
  Pairs out;
  for (std::size_t i = 0; i < a->size(); ++i) {
    const Value& x = a->values[i];
    const Value& y = b->values[i];
    if (!x.is_number() || !y.is_number()) continue;
    out.x.push_back(x.num());
    out.y.push_back(y.num());
  }
  return out;
}

Num correl(const Numbers& x, const Numbers& y) {
  if (x.empty() || y.empty()) return fail(CellError::Div0);
  double mx = stat_total(x) / static_cast<double>(x.size());
  double my = stat_total(y) / static_cast<double>(y.size());
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
    sxy += (x[i] - mx) * (y[i] - my);
  for (double v : x) sxx += (v - mx) * (v - mx);
  for (double v : y) syy += (v - my) * (v - my);
  if (sxx == 0 || syy == 0) return fail(CellError::Div0);
  return sxy / std::sqrt(sxx * syy);
}

Val subtotal(Ctx& ctx, std::span<const Expr> args) {
  auto f = ctx.num(args[0]);
  if (!f) return f.error();
  std::int64_t r = to_i64(*f) % 100;
  Args rest = args.subspan(1);
  if (r == 2 || r == 3) {
    double n = 0;
    auto rule = [&](const Value& v, bool from_range) -> std::optional<CellError> {
      if (r == 2 ? counts_as_number(v, from_range) : !v.is_empty()) ++n;
      return std::nullopt;
    };
    for (const Expr& e : rest)
      if (ctx.visit_val(ctx.eval(e), rule)) break;
    return Val::number(n);
  }
  auto xs = ctx.numbers(rest);
  if (!xs) return xs.error();
  const Numbers& v = *xs;
  switch (r) {
    case 1: return guarded(mean(v));
    case 4: return guarded(v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
    case 5: return guarded(v.empty() ? 0 : *std::min_element(v.begin(), v.end()));
    case 6: {
      double p = 1;
      for (double x : v) p *= x;
      return guarded(p);
    }
    case 7: {
      auto s = variance(v, 1);
      return guarded(s ? Num(std::sqrt(*s)) : s);
    }
    case 8: {
      auto s = variance(v, 0);
      return guarded(s ? Num(std::sqrt(*s)) : s);
    }
    case 9: return guarded(stat_total(v));
    case 10: return guarded(variance(v, 1));
    case 11: return guarded(variance(v, 0));
    default: return CellError::Value;
  }
}

std::vector<ArrayRef> arrays_of(Ctx& ctx, std::span<const Expr> args) {
  std::vector<ArrayRef> out;
  out.reserve(args.size());
  for (const Expr& e : args) out.push_back(ctx.to_array(ctx.eval(e)));
  return out;
}

// An overflowing sum is #NUM! as everywhere else: an infinite number is no cell value.
Val sumproduct(Ctx& ctx, std::span<const Expr> args) {
  std::vector<ArrayRef> arrays = arrays_of(ctx, args);
  const Array& first = *arrays.front();
  for (const ArrayRef& a : arrays)
    if (a->rows != first.rows || a->cols != first.cols) return CellError::Value;
  double sum = 0;
  for (std::size_t i = 0; i < first.size(); ++i) {
    double p = 1;
    for (const ArrayRef& a : arrays) {
      const Value& v = a->values[i];
      switch (v.kind()) {
        case Value::Kind::Number: p *= v.num(); break;
        case Value::Kind::Bool: p *= v.flag() ? 1 : 0; break;
        case Value::Kind::Error: return v;
        default: p *= 0; break;
      }
    }
    sum += p;
  }
  return guarded(sum);
}

namespace {

// The plain aggregates fold the numbers as they are walked, in collection order, so a
// whole column is never gathered into a list first.
// Added from +0 one after the other, a run may start the sum as plain_sum (same order).
void add_run(Ctx& ctx, double& s, std::span<const double> xs) {
  if (s == 0 && !std::signbit(s) && xs.size() >= 64) {
    s = ctx.plain_sum(xs);
    return;
  }
  for (double x : xs) s += x;
}

Val sum(Ctx& ctx, Args args) {
  double s = 0;
  if (auto err = ctx.each_numbers(args, false, [&](std::span<const double> xs) { add_run(ctx, s, xs); }))
    return *err;
  return guarded(s);
}

template <bool A>
Val average(Ctx& ctx, Args args) {
  double s = 0;
  std::size_t n = 0;
  if (auto err = ctx.each_numbers(args, A, [&](std::span<const double> xs) {
        add_run(ctx, s, xs);
        n += xs.size();
      }))
    return *err;
  if (n == 0) return CellError::Div0;
  return guarded(s / static_cast<double>(n));
}

// The first of equal extremes wins, as in a scan of the gathered list.
template <bool Largest, bool A>
Val extreme(Ctx& ctx, Args args) {
  std::optional<double> m;
  if (auto err = ctx.each_number(args, A, [&](double x) {
        if (!m || (Largest ? *m < x : x < *m)) m = x;
      }))
    return *err;
  return Val::number(m ? *m : 0);
}

Val product(Ctx& ctx, Args args) {
  double p = 1;
  if (auto err = ctx.each_number(args, false, [&](double x) { p *= x; })) return *err;
  return guarded(p);
}

Val sumsq(Ctx& ctx, Args args) {
  double s = 0;
  if (auto err = ctx.each_number(args, false, [&](double x) { s += x * x; })) return *err;
  return guarded(s);
}

Num median_of(const Numbers& xs) { return percentile(xs, 0.5); }
Val median(Ctx& ctx, Args args) { return agg(ctx, args, median_of); }
Val mode_fn(Ctx& ctx, Args args) { return agg(ctx, args, mode); }

Num stdev_s(const Numbers& xs) {
  auto v = variance(xs, 1);
  return v ? Num(std::sqrt(*v)) : v;
}
Num stdev_p(const Numbers& xs) {
  auto v = variance(xs, 0);
  return v ? Num(std::sqrt(*v)) : v;
}
Num var_s(const Numbers& xs) { return variance(xs, 1); }
Num var_p(const Numbers& xs) { return variance(xs, 0); }
Val stdev(Ctx& ctx, Args args) { return agg(ctx, args, stdev_s); }
Val stdevp(Ctx& ctx, Args args) { return agg(ctx, args, stdev_p); }
Val var(Ctx& ctx, Args args) { return agg(ctx, args, var_s); }
Val varp(Ctx& ctx, Args args) { return agg(ctx, args, var_p); }

Num avedev_of(const Numbers& xs) {
  if (xs.empty()) return fail(CellError::Div0);
  double m = stat_total(xs) / static_cast<double>(xs.size()), s = 0;
  for (double x : xs) s += std::fabs(x - m);
  return s / static_cast<double>(xs.size());
}
Val avedev(Ctx& ctx, Args args) { return agg(ctx, args, avedev_of); }

Num geomean_of(const Numbers& xs) {
  if (xs.empty()) return fail(CellError::Num);
  double s = 0;
  for (double x : xs) {
    if (x <= 0) return fail(CellError::Num);
    s += std::log(x);
  }
  return std::exp(s / static_cast<double>(xs.size()));
}
Val geomean(Ctx& ctx, Args args) { return agg(ctx, args, geomean_of); }

Val large(Ctx& ctx, Args args) {
  return stat_k(ctx, args, [](const Numbers& v, double k) { return kth(v, k, true); });
}
Val small(Ctx& ctx, Args args) {
  return stat_k(ctx, args, [](const Numbers& v, double k) { return kth(v, k, false); });
}
Val percentile_fn(Ctx& ctx, Args args) { return stat_k(ctx, args, percentile); }
Val quartile(Ctx& ctx, Args args) {
  return stat_k(ctx, args, [](const Numbers& v, double k) -> Num {
    double q = std::trunc(k);
    if (!(q >= 0 && q <= 4)) return fail(CellError::Num);
    return percentile(v, q / 4);
  });
}

Val rank_eq(Ctx& ctx, Args args) { return rank(ctx, args, false); }
Val rank_avg(Ctx& ctx, Args args) { return rank(ctx, args, true); }

Val correl_fn(Ctx& ctx, Args args) {
  auto p = pairs(ctx, args);
  if (!p) return p.error();
  return guarded(correl(p->x, p->y));
}

const Spec STATISTICAL_TABLE[] = {
    {"SUM", sum, 1, OPEN},
    {"AVERAGE", average<false>, 1, OPEN},
    {"AVERAGEA", average<true>, 1, OPEN},
    {"MAX", extreme<true, false>, 1, OPEN},
    {"MIN", extreme<false, false>, 1, OPEN},
    {"MAXA", extreme<true, true>, 1, OPEN},
    {"MINA", extreme<false, true>, 1, OPEN},
    {"PRODUCT", product, 1, OPEN},
    {"SUMSQ", sumsq, 1, OPEN},
    {"SUMPRODUCT", sumproduct, 1, OPEN},
    {"SUBTOTAL", subtotal, 2, OPEN},
    {"MEDIAN", median, 1, OPEN},
    {"MODE", mode_fn, 1, OPEN},
    {"MODE.SNGL", mode_fn, 1, OPEN},
    {"STDEV", stdev, 1, OPEN},
    {"STDEV.S", stdev, 1, OPEN},
    {"STDEVP", stdevp, 1, OPEN},
    {"STDEV.P", stdevp, 1, OPEN},
    {"VAR", var, 1, OPEN},
    {"VAR.S", var, 1, OPEN},
    {"VARP", varp, 1, OPEN},
    {"VAR.P", varp, 1, OPEN},
    {"AVEDEV", avedev, 1, OPEN},
    {"GEOMEAN", geomean, 1, OPEN},
    {"LARGE", large, 2, 2},
    {"SMALL", small, 2, 2},
    {"PERCENTILE", percentile_fn, 2, 2},
    {"PERCENTILE.INC", percentile_fn, 2, 2},
    {"QUARTILE", quartile, 2, 2},
    {"QUARTILE.INC", quartile, 2, 2},
    {"RANK", rank_eq, 2, 3},
    {"RANK.EQ", rank_eq, 2, 3},
    {"RANK.AVG", rank_avg, 2, 3},
    {"CORREL", correl_fn, 2, 2},
    {"PEARSON", correl_fn, 2, 2},
};

}  // namespace

std::span<const Spec> statistical_table() { return STATISTICAL_TABLE; }

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

// ---- Further descriptive statistics (shape, spread, exclusive percentiles, ranks, modes,
// frequencies) and the paired-sample statistics.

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

double stat_mean(const Numbers& xs) { return stat_total(xs) / static_cast<double>(xs.size()); }
// Σ ((x − mean)/s)^k.
double moment(const Numbers& xs, double s, int k) {
  double m = stat_mean(xs), sum = 0;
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
Num percentrank_of(const Numbers& v, double x, double significance, bool exclusive) {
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
Val percentrank(Ctx& ctx, Args args) {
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
    return percentrank_of(*xs, *x, sig, Exclusive);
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
  double t = stat_total(*whole);
  if (t == 0) return CellError::Div0;
  return guarded(stat_total(*part) / t);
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
  s.xbar = stat_total(x) / s.n;
  s.ybar = stat_total(y) / s.n;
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

const Spec STATISTICAL_MORE_TABLE[] = {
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
    {"PERCENTRANK", percentrank<false>, 2, 3},
    {"PERCENTRANK.INC", percentrank<false>, 2, 3},
    {"PERCENTRANK.EXC", percentrank<true>, 2, 3},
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

std::span<const Spec> statistical_table() { return STATISTICAL_MORE_TABLE; }

}  // namespace cellaro::kern::functions_more
