// Matrix functions (MMULT, MDETERM, MINVERSE, MUNIT) and least-squares regression and trend
// (LINEST, LOGEST, TREND, GROWTH, FORECAST) on dense rows of 64-bit numbers.
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "functions/common.h"

namespace cellaro::kern::functions_more {

namespace {

using MatrixRow = std::vector<double>;
using Matrix = std::vector<MatrixRow>;

// The most arithmetic one call may do, about a second's work: beyond it MMULT, MINVERSE,
// MDETERM and the regressions give #VALUE! instead of holding up the recalculation.
constexpr double MAX_WORK = 1e9;

// ---- Conversions ---------------------------------------------------------------------------

tl::expected<Matrix, CellError> matrix(Ctx& ctx, const Val& v) {
  ArrayRef a = ctx.to_array(v);
  Matrix m(a->rows, MatrixRow(a->cols));
  for (std::size_t i = 0; i < a->rows; ++i)
    for (std::size_t j = 0; j < a->cols; ++j) {
      const Value& x = a->get(i, j);
      if (x.is_error()) return tl::unexpected(x.err());
      if (!x.is_number()) return tl::unexpected(CellError(CellError::Value));
      m[i][j] = x.num();
    }
  return m;
}

tl::expected<Matrix, CellError> square(Ctx& ctx, const Expr& e) {
  auto m = matrix(ctx, ctx.eval(e));
  if (!m) return m;
  if (m->empty() || (*m)[0].size() != m->size()) return tl::unexpected(CellError(CellError::Value));
  return m;
}

// Infinite or NaN entries become #NUM! one by one.
Val grid(const Matrix& m) {
  Array out;
  out.rows = m.size();
  out.cols = m.empty() ? 0 : m[0].size();
  out.values.reserve(out.rows * out.cols);
  for (const MatrixRow& r : m)
    for (double x : r) out.values.push_back(functions::guarded(x));
  return Val::from(std::move(out));
}

struct Gauss {
  double det = 0;
  std::optional<Matrix> inverse;  // none when singular
};

// Gauss-Jordan elimination with partial pivoting (the last of equal pivots wins); only an
// exact zero pivot counts as singular.
Gauss gauss(const Matrix& a) {
  const std::size_t n = a.size();
  Matrix w(n, MatrixRow(2 * n, 0.0));
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) w[i][j] = a[i][j];
    w[i][n + i] = 1;
  }
  double d = 1;
  for (std::size_t b = 0; b < n; ++b) {
    std::size_t p = b;
    for (std::size_t j = b + 1; j < n; ++j)
      if (std::fabs(w[j][b]) >= std::fabs(w[p][b])) p = j;
    if (w[p][b] == 0) return {0, std::nullopt};
    if (p != b) {
      std::swap(w[p], w[b]);
      d = -d;
    }
    const double v = w[b][b];
    for (double& x : w[b]) x /= v;
    for (std::size_t k = 0; k < n; ++k) {
      if (k == b || w[k][b] == 0) continue;
      const double f = w[k][b];
      for (std::size_t j = 0; j < 2 * n; ++j) w[k][j] -= f * w[b][j];
    }
    d *= v;
  }
  Matrix inv(n);
  for (std::size_t i = 0; i < n; ++i)
    inv[i].assign(w[i].begin() + static_cast<std::ptrdiff_t>(n), w[i].end());
  return {d, std::move(inv)};
}

bool too_big_to_invert(std::size_t n) {
  const double s = static_cast<double>(n);
  return 2 * s * s * s > MAX_WORK;
}

// ---- Matrix entries
// ------------------------------------------------------------------------------

Val mmult(Ctx& ctx, Args args) {
  auto a = matrix(ctx, ctx.eval(args[0]));
  if (!a) return a.error();
  auto b = matrix(ctx, ctx.eval(args[1]));
  if (!b) return b.error();
  if (b->empty()) return CellError::Value;
  const std::size_t inner = b->size(), cols = (*b)[0].size();
  for (const MatrixRow& r : *a)
    if (r.size() != inner) return CellError::Value;
  if (static_cast<double>(a->size()) * static_cast<double>(inner) * static_cast<double>(cols) >
      MAX_WORK)
    return CellError::Value;
  Matrix p(a->size(), MatrixRow(cols, 0.0));
  for (std::size_t i = 0; i < a->size(); ++i)
    for (std::size_t k = 0; k < cols; ++k) {
      double s = 0;
      for (std::size_t t = 0; t < inner; ++t) s += (*a)[i][t] * (*b)[t][k];
      p[i][k] = s;
    }
  return grid(p);
}

Val mdeterm(Ctx& ctx, Args args) {
  auto m = square(ctx, args[0]);
  if (!m) return m.error();
  if (too_big_to_invert(m->size())) return CellError::Value;
  return functions::guarded(gauss(*m).det);
}

Val minverse(Ctx& ctx, Args args) {
  auto m = square(ctx, args[0]);
  if (!m) return m.error();
  if (too_big_to_invert(m->size())) return CellError::Value;
  Gauss g = gauss(*m);
  if (!g.inverse) return CellError::Num;
  return grid(*g.inverse);
}

Val munit(Ctx& ctx, Args args) {
  auto d = ctx.num(args[0]);
  if (!d) return d.error();
  double n = std::trunc(*d);
  if (!(n >= 1 && n <= 2000)) return CellError::Value;
  auto size = static_cast<std::size_t>(n);
  Array out;
  out.rows = out.cols = size;
  out.values.assign(size * size, Value::number(0));
  for (std::size_t i = 0; i < size; ++i) out.values[i * size + i] = Value::number(1);
  return Val::from(std::move(out));
}

// ---- Regression ----------------------------------------------------------------------------

struct Known {
  MatrixRow y;           // logarithms already for LOGEST and GROWTH
  Matrix x;        // one row per observation, one column per variable
  std::size_t rows = 0, cols = 0;  // the shape of known_y's
};

// Every element a number, else the first error or #VALUE!.
tl::expected<MatrixRow, CellError> numbers_of(const Array& a) {
  MatrixRow out;
  out.reserve(a.size());
  for (const Value& v : a.values) {
    if (v.is_error()) return tl::unexpected(v.err());
    if (!v.is_number()) return tl::unexpected(CellError(CellError::Value));
    out.push_back(v.num());
  }
  return out;
}

tl::expected<Known, CellError> known(Ctx& ctx, Args args, bool log) {
  Known k;
  ArrayRef ya = ctx.to_array(ctx.eval(args[0]));
  k.rows = ya->rows;
  k.cols = ya->cols;
  // One walk in row order: the first error, non-number or (for the logarithm) number at
  // most 0 decides.
  k.y.reserve(ya->size());
  for (const Value& v : ya->values) {
    if (v.is_error()) return tl::unexpected(v.err());
    if (!v.is_number()) return tl::unexpected(CellError(CellError::Value));
    if (log && v.num() <= 0) return tl::unexpected(CellError(CellError::Num));
    k.y.push_back(log ? std::log(v.num()) : v.num());
  }
  if (functions::omitted(args, 1)) {
    for (std::size_t i = 0; i < k.y.size(); ++i) k.x.push_back({static_cast<double>(i + 1)});
    return k;
  }
  ArrayRef xa = ctx.to_array(ctx.eval(args[1]));
  const Array& x = *xa;
  enum { Each, ByRow, ByColumn } shape;
  if (x.rows == k.rows && x.cols == k.cols)
    shape = Each;
  else if (x.rows == k.rows && k.cols == 1)
    shape = ByRow;
  else if (x.cols == k.cols && k.rows == 1)
    shape = ByColumn;
  else
    return tl::unexpected(CellError(CellError::Ref));
  auto xs = numbers_of(x);
  if (!xs) return tl::unexpected(xs.error());
  if (shape == Each) {
    for (double v : *xs) k.x.push_back({v});
  } else if (shape == ByRow) {
    for (std::size_t i = 0; i < x.rows; ++i)
      k.x.emplace_back(xs->begin() + static_cast<std::ptrdiff_t>(i * x.cols),
                       xs->begin() + static_cast<std::ptrdiff_t>((i + 1) * x.cols));
  } else {
    for (std::size_t j = 0; j < x.cols; ++j) {
      MatrixRow obs(x.rows);
      for (std::size_t i = 0; i < x.rows; ++i) obs[i] = (*xs)[i * x.cols + j];
      k.x.push_back(std::move(obs));
    }
  }
  return k;
}

struct Fit {
  MatrixRow m, se;  // per variable
  double b = 0, se_b = 0, r2 = 0, se_y = 0, f = 0, df = 0, ss_reg = 0, ss_resid = 0;
};

// The normal equations on centred data, solved by elimination.
tl::expected<Fit, CellError> fit(const Known& d, bool konst) {
  const std::size_t k = d.x.empty() ? 0 : d.x[0].size();
  if (d.y.empty() || k == 0) return tl::unexpected(CellError(CellError::Value));
  const std::size_t n_obs = std::min(d.y.size(), d.x.size());
  const double kk = static_cast<double>(k);
  if (kk * kk * (kk + static_cast<double>(n_obs)) > MAX_WORK)
    return tl::unexpected(CellError(CellError::Value));
  const double n = static_cast<double>(d.y.size());
  MatrixRow xbar(k, 0.0);
  double ybar = 0;
  if (konst) {
    for (std::size_t i = 0; i < n_obs; ++i)
      for (std::size_t j = 0; j < k; ++j) xbar[j] += d.x[i][j];
    for (double& v : xbar) v /= static_cast<double>(n_obs);
    for (double v : d.y) ybar += v;
    ybar /= n;
  }
  Matrix a(k, MatrixRow(k, 0.0));
  MatrixRow c(k, 0.0), dev(k);
  for (std::size_t i = 0; i < n_obs; ++i) {
    for (std::size_t j = 0; j < k; ++j) dev[j] = d.x[i][j] - xbar[j];
    const double dy = d.y[i] - ybar;
    for (std::size_t j = 0; j < k; ++j) {
      c[j] += dy * dev[j];
      for (std::size_t l = 0; l < k; ++l) a[j][l] += dev[j] * dev[l];
    }
  }
  Gauss g = gauss(a);
  if (!g.inverse) return tl::unexpected(CellError(CellError::Num));
  const Matrix& inv = *g.inverse;
  Fit r;
  r.m.assign(k, 0.0);
  for (std::size_t j = 0; j < k; ++j)
    for (std::size_t l = 0; l < k; ++l) r.m[j] += inv[j][l] * c[l];
  if (konst) {
    r.b = ybar;
    for (std::size_t j = 0; j < k; ++j) r.b -= r.m[j] * xbar[j];
  }
  for (std::size_t i = 0; i < n_obs; ++i) {
    double e = d.y[i] - r.b;
    for (std::size_t j = 0; j < k; ++j) e -= r.m[j] * d.x[i][j];
    r.ss_resid += e * e;
  }
  double ss_tot = 0;
  for (double v : d.y) ss_tot += konst ? (v - ybar) * (v - ybar) : v * v;
  r.df = n - kk - (konst ? 1 : 0);
  const double s2 = r.ss_resid / r.df;
  r.se.resize(k);
  for (std::size_t j = 0; j < k; ++j) r.se[j] = std::sqrt(inv[j][j] * s2);
  double q = 0;
  for (std::size_t j = 0; j < k; ++j)
    for (std::size_t l = 0; l < k; ++l) q += xbar[j] * inv[j][l] * xbar[l];
  r.se_b = std::sqrt((1 / n + q) * s2);
  r.r2 = 1 - r.ss_resid / ss_tot;
  r.se_y = std::sqrt(s2);
  r.ss_reg = ss_tot - r.ss_resid;
  r.f = (r.ss_reg / kk) / s2;
  return r;
}

// const and stats: absent takes the default, otherwise read as a boolean.
tl::expected<bool, CellError> matrix_flag(Ctx& ctx, Args args, std::size_t i, bool absent) {
  if (functions::omitted(args, i)) return absent;
  return ctx.boolean(args[i]);
}

template <bool Log>
Val linest(Ctx& ctx, Args args) {
  auto d = known(ctx, args, Log);
  if (!d) return d.error();
  auto konst = matrix_flag(ctx, args, 2, true);
  if (!konst) return konst.error();
  auto r = fit(*d, *konst);
  if (!r) return r.error();
  auto stats = matrix_flag(ctx, args, 3, false);
  if (!stats) return stats.error();
  const std::size_t k = r->m.size(), cols = k + 1;
  auto out_of = [](double x) { return Log ? std::exp(x) : x; };
  Array out;
  out.rows = *stats ? 5 : 1;
  out.cols = cols;
  out.values.assign(out.rows * cols, Value::error(CellError::NA));
  auto put = [&](std::size_t row, std::size_t col, double x) {
    out.values[row * cols + col] = functions::guarded(x);
  };
  for (std::size_t j = 0; j < k; ++j) put(0, k - 1 - j, out_of(r->m[j]));
  put(0, k, out_of(r->b));
  if (*stats) {
    for (std::size_t j = 0; j < k; ++j) put(1, k - 1 - j, r->se[j]);
    if (*konst) put(1, k, r->se_b);
    put(2, 0, r->r2);
    put(2, 1, r->se_y);
    put(3, 0, r->f);
    put(3, 1, r->df);
    put(4, 0, r->ss_reg);
    put(4, 1, r->ss_resid);
  }
  return Val::from(std::move(out));
}

template <bool Log>
Val trend(Ctx& ctx, Args args) {
  auto d = known(ctx, args, Log);
  if (!d) return d.error();
  auto konst = matrix_flag(ctx, args, 3, true);
  if (!konst) return konst.error();
  auto r = fit(*d, *konst);
  if (!r) return r.error();
  const std::size_t k = r->m.size();
  auto fitted = [&](std::span<const double> obs) {
    double v = r->b;
    for (std::size_t j = 0; j < k; ++j) v += r->m[j] * obs[j];
    return functions::guarded(Log ? std::exp(v) : v);
  };
  Array out;
  if (functions::omitted(args, 2)) {
    out.rows = d->rows;
    out.cols = d->cols;
    for (const MatrixRow& obs : d->x) out.values.push_back(fitted(obs));
    return Val::from(std::move(out));
  }
  ArrayRef na = ctx.to_array(ctx.eval(args[2]));
  const Array& nx = *na;
  auto xs = numbers_of(nx);
  if (k == 1) {
    if (!xs) return xs.error();
    out.rows = nx.rows;
    out.cols = nx.cols;
    for (double v : *xs) out.values.push_back(fitted(std::span<const double>(&v, 1)));
  } else if (d->cols == 1 && nx.cols == k) {
    if (!xs) return xs.error();
    out.rows = nx.rows;
    out.cols = 1;
    for (std::size_t i = 0; i < nx.rows; ++i)
      out.values.push_back(fitted(std::span<const double>(xs->data() + i * k, k)));
  } else if (d->rows == 1 && nx.rows == k) {
    if (!xs) return xs.error();
    out.rows = 1;
    out.cols = nx.cols;
    MatrixRow obs(k);
    for (std::size_t j = 0; j < nx.cols; ++j) {
      for (std::size_t i = 0; i < k; ++i) obs[i] = (*xs)[i * nx.cols + j];
      out.values.push_back(fitted(obs));
    }
  } else {
    return CellError::Ref;
  }
  return Val::from(std::move(out));
}

// The simple linear fit of the pairs, applied element-wise to x.
Val forecast(Ctx& ctx, Args args) {
  auto p = functions::pairs(ctx, args.subspan(1, 2));
  if (!p) return p.error();
  const MatrixRow &ys = p->x, &xs = p->y;  // pairs() keeps its first argument, known_y's, in x
  if (xs.empty()) return CellError::Div0;
  const double n = static_cast<double>(xs.size());
  double xbar = 0, ybar = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    xbar += xs[i];
    ybar += ys[i];
  }
  xbar /= n;
  ybar /= n;
  double sxy = 0, sxx = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    sxy += (ys[i] - ybar) * (xs[i] - xbar);
    sxx += (xs[i] - xbar) * (xs[i] - xbar);
  }
  if (sxx == 0) return CellError::Div0;
  const double slope = sxy / sxx, intercept = ybar - xbar * slope;
  return ctx.lift(args.first(1), [&](std::span<const Value> v) -> Value {
    auto x = v[0].as_number();
    if (!x) return Value::error(x.error());
    return functions::guarded(*x * slope + intercept);
  });
}

const Spec MATRIX_TABLE[] = {
    {"MMULT", mmult, 2, 2},
    {"MDETERM", mdeterm, 1, 1},
    {"MINVERSE", minverse, 1, 1},
    {"MUNIT", munit, 1, 1},
    {"FORECAST", forecast, 3, 3},
    {"FORECAST.LINEAR", forecast, 3, 3},
    {"LINEST", linest<false>, 1, 4},
    {"LOGEST", linest<true>, 1, 4},
    {"TREND", trend<false>, 1, 4},
    {"GROWTH", trend<true>, 1, 4},
};

}  // namespace

std::span<const Spec> matrix_table() { return MATRIX_TABLE; }

}  // namespace cellaro::kern::functions_more
