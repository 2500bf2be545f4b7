// Aggregates and statistics: sums, means, dispersion, order statistics,
// ranks and correlation.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "functions/common.h"
#include "functions/crit_internal.h"
#include "functions/num_internal.h"

namespace kern::functions {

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
  double q = *x / s, t = tolerance(q);
  bool down = up == (mode != 0 && *x < 0);
  return (down ? std::floor(q + t) : std::ceil(q - t)) * s;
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

using Args = std::span<const Expr>;

Num err(CellError::Kind k) { return tl::unexpected(CellError(k)); }

double total(const Numbers& xs) {
  double s = 0;
  for (double x : xs) s += x;
  return s;
}

// Σ (x − m)² around the mean.
double squares(const Numbers& xs) {
  double m = total(xs) / static_cast<double>(xs.size()), s = 0;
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
  if (xs.empty()) return err(CellError::Div0);
  return total(xs) / static_cast<double>(xs.size());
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
  if (!best) return err(CellError::NA);
  return *best;
}

Num variance(const Numbers& xs, std::size_t ddof) {
  if (ddof >= xs.size()) return err(CellError::Div0);
  return squares(xs) / static_cast<double>(xs.size() - ddof);
}

Num percentile(const Numbers& xs, double p) {
  if (xs.empty() || !(p >= 0 && p <= 1)) return err(CellError::Num);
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
  if (up < 1 || up > static_cast<double>(xs.size())) return err(CellError::Num);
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
  if (x.empty() || y.empty()) return err(CellError::Div0);
  double mx = total(x) / static_cast<double>(x.size());
  double my = total(y) / static_cast<double>(y.size());
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t i = 0; i < std::min(x.size(), y.size()); ++i)
    sxy += (x[i] - mx) * (y[i] - my);
  for (double v : x) sxx += (v - mx) * (v - mx);
  for (double v : y) syy += (v - my) * (v - my);
  if (sxx == 0 || syy == 0) return err(CellError::Div0);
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
    case 9: return guarded(total(v));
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
  if (xs.empty()) return err(CellError::Div0);
  double m = total(xs) / static_cast<double>(xs.size()), s = 0;
  for (double x : xs) s += std::fabs(x - m);
  return s / static_cast<double>(xs.size());
}
Val avedev(Ctx& ctx, Args args) { return agg(ctx, args, avedev_of); }

Num geomean_of(const Numbers& xs) {
  if (xs.empty()) return err(CellError::Num);
  double s = 0;
  for (double x : xs) {
    if (x <= 0) return err(CellError::Num);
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
    if (!(q >= 0 && q <= 4)) return err(CellError::Num);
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

const Spec TABLE[] = {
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

std::span<const Spec> statistical_table() { return TABLE; }

}  // namespace kern::functions
