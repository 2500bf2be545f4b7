// Dynamic array functions: they build new arrays, which the recalculation
// spills.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "eval_internal.h"
#include "functions/common.h"
#include "functions/seek.h"

namespace cellaro::kern::functions {

namespace {

// An argument that is an error (an array over the limits among them) stays the answer
// instead of passing on as a one-element array that holds it.
bool is_error(const Val& v) { return v.is_value() && v.value().is_error(); }

Val transpose(Ctx& ctx, std::span<const Expr> args) {
  Val given = ctx.eval(arg(args, 0));
  if (is_error(given)) return given;
  ArrayRef a = ctx.to_array(given);
  return Val::from(a->transpose());
}

// rows × columns numbers from start by step, in row order; at most MAX_ELEMENTS.
Val sequence(Ctx& ctx, std::span<const Expr> args) {
  double in[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (omitted(args, i)) {
      in[i] = 1;
      continue;
    }
    auto x = ctx.num(args[i]);
    if (!x) return CellError::Value;
    in[i] = *x;
  }
  auto count = [](double x) -> std::int64_t {
    if (std::isnan(x)) return 0;
    if (x >= 9.2e18) return INT64_MAX;
    if (x <= -9.2e18) return INT64_MIN;
    return static_cast<std::int64_t>(x);
  };
  std::int64_t rows = count(in[0]), cols = count(in[1]);
  if (rows >= 1 && cols >= 1 &&
      eval::fits(static_cast<std::size_t>(rows), static_cast<std::size_t>(cols))) {
    Array a;
    a.rows = static_cast<std::size_t>(rows);
    a.cols = static_cast<std::size_t>(cols);
    a.values.reserve(a.rows * a.cols);
    for (std::size_t i = 0; i < a.rows * a.cols; ++i)
      a.values.push_back(Value::number(in[2] + in[3] * static_cast<double>(i)));
    return Val::from(std::move(a));
  }
  if (rows == 0 || cols == 0) return CellError::Calc;
  return CellError::Value;
}

// ---- Sorting ---------------------------------------------------------------------------------

// A descending key negates each comparison; equal keys keep their input order.
int order_of(const Value& a, const Value& b, bool descending) {
  auto o = value::compare(a, b);
  int c = o < 0 ? -1 : o > 0 ? 1 : 0;
  return descending ? -c : c;
}

// Rows of an array in the given order of their indexes.
Array pick_rows(const Array& a, const std::vector<std::size_t>& order) {
  Array out;
  out.rows = order.size();
  out.cols = a.cols;
  out.values.reserve(out.rows * out.cols);
  for (std::size_t i : order) {
    auto r = a.row(i);
    out.values.insert(out.values.end(), r.begin(), r.end());
  }
  return out;
}

std::vector<std::size_t> identity(std::size_t n) {
  std::vector<std::size_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = i;
  return v;
}

// Only TRUE turns a flag on; FALSE, absent and errors leave it off.
bool flag_at(Ctx& ctx, std::span<const Expr> args, std::size_t i) {
  if (omitted(args, i)) return false;
  auto b = ctx.boolean(args[i]);
  return b && *b;
}

// A sort order is descending exactly when it is a number below 0.
bool descending(Ctx& ctx, std::span<const Expr> args, std::size_t i) {
  if (omitted(args, i)) return false;
  auto x = ctx.num(args[i]);
  return x && *x < 0;
}

Val sort_fn(Ctx& ctx, std::span<const Expr> args) {
  Val given = ctx.eval(args[0]);
  if (is_error(given)) return given;
  ArrayRef a = ctx.to_array(given);
  if (a->rows == 0) return a;
  bool by_col = flag_at(ctx, args, 3);
  Array work = by_col ? a->transpose() : *a;
  std::int64_t index = 1;
  if (!omitted(args, 1)) {
    auto x = ctx.num(args[1]);
    if (x) index = std::max<std::int64_t>(0, whole(*x));
  }
  if (index < 1 || static_cast<std::uint64_t>(index) > work.cols) return CellError::Value;
  bool desc = descending(ctx, args, 2);
  auto key = static_cast<std::size_t>(index - 1);
  auto order = identity(work.rows);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return order_of(work.get(x, key), work.get(y, key), desc) < 0;
  });
  Array out = pick_rows(work, order);
  return Val::from(by_col ? out.transpose() : std::move(out));
}

Val sortby(Ctx& ctx, std::span<const Expr> args) {
  Val given = ctx.eval(args[0]);
  if (is_error(given)) return given;
  ArrayRef a = ctx.to_array(given);
  struct Key {
    ArrayRef values;
    std::size_t step = 1;  // a one-column array is read down its column
    bool desc = false;
  };
  std::vector<Key> keys;
  for (std::size_t i = 1; i < args.size(); i += 2) {
    Key k;
    k.values = ctx.to_array(ctx.eval(args[i]));
    if (i + 1 < args.size()) k.desc = descending(ctx, args, i + 1);
    keys.push_back(std::move(k));
  }
  std::size_t n = a->rows;
  if (n == 0) return a;
  for (const Key& k : keys)
    if (k.values->values.size() != n) return CellError::Value;
  auto order = identity(n);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    for (const Key& k : keys) {
      int c = order_of(k.values->values[x], k.values->values[y], k.desc);
      if (c != 0) return c < 0;
    }
    return false;
  });
  return Val::from(pick_rows(*a, order));
}

// ---- UNIQUE ------------------------------------------------------------------------------------

bool same_row(std::span<const Value> a, std::span<const Value> b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

Val unique(Ctx& ctx, std::span<const Expr> args) {
  Val given = ctx.eval(args[0]);
  if (is_error(given)) return given;
  ArrayRef in = ctx.to_array(given);
  bool by_col = flag_at(ctx, args, 1);
  bool once = flag_at(ctx, args, 2);
  Array work = by_col ? in->transpose() : *in;
  struct Group {
    std::size_t first;
    std::size_t count;
  };
  std::vector<Group> groups;
  std::unordered_map<std::string, std::size_t> by_key;  // key → group
  std::vector<std::size_t> with_empty;                   // groups whose first row has an empty
  for (std::size_t r = 0; r < work.rows; ++r) {
    auto row = work.row(r);
    auto key = row_key(row);
    std::optional<std::size_t> hit;
    if (key) {
      auto it = by_key.find(*key);
      if (it != by_key.end()) hit = it->second;
      std::size_t compared = 0;
      for (std::size_t g : with_empty) {
        if (hit && g > *hit) break;
        ++compared;
        if (same_row(work.row(groups[g].first), row)) {
          hit = g;
          break;
        }
      }
      eval::detail::charge(compared);
    } else {
      // Rows with empty elements are compared one by one: quadratic, so paid for.
      std::size_t g = 0;
      for (; g < groups.size(); ++g)
        if (same_row(work.row(groups[g].first), row)) {
          hit = g;
          break;
        }
      eval::detail::charge(g);
    }
    if (hit) {
      ++groups[*hit].count;
      continue;
    }
    std::size_t g = groups.size();
    groups.push_back({r, 1});
    if (key) by_key.emplace(std::move(*key), g);
    else with_empty.push_back(g);
  }
  std::vector<std::size_t> kept;
  for (const Group& g : groups)
    if (!once || g.count == 1) kept.push_back(g.first);
  if (kept.empty()) return CellError::Calc;
  Array out = pick_rows(work, kept);
  return Val::from(by_col ? out.transpose() : std::move(out));
}

// ---- FILTER ------------------------------------------------------------------------------------

Val filter(Ctx& ctx, std::span<const Expr> args) {
  Val given = ctx.eval(args[0]);
  if (is_error(given)) return given;
  ArrayRef a = ctx.to_array(given);
  ArrayRef inc = ctx.to_array(ctx.eval(args[1]));
  auto yes = [](const Value& v) {
    auto b = v.as_bool();
    return b && *b;
  };
  Array out;
  if (inc->cols == 1 && inc->rows == a->rows) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < a->rows; ++i)
      if (yes(inc->values[i])) rows.push_back(i);
    out = pick_rows(*a, rows);
  } else if (inc->rows == 1 && inc->cols == a->cols) {
    std::vector<std::size_t> cols;
    for (std::size_t j = 0; j < a->cols; ++j)
      if (yes(inc->values[j])) cols.push_back(j);
    out.rows = cols.empty() ? 0 : a->rows;
    out.cols = cols.size();
    out.values.reserve(out.rows * out.cols);
    for (std::size_t i = 0; i < out.rows; ++i)
      for (std::size_t j : cols) out.values.push_back(a->get(i, j));
  } else {
    return CellError::Value;
  }
  if (out.rows > 0 && out.cols > 0) return Val::from(std::move(out));
  if (args.size() < 3) return CellError::Calc;
  return ctx.eval(args[2]);
}

// ---- Stacking, TAKE and DROP ---------------------------------------------------------------------

template <bool Vertical>
Val stack(Ctx& ctx, std::span<const Expr> args) {
  std::vector<Array> parts;
  std::size_t width = 0, height = 0;
  for (const Expr& e : args) {
    ArrayRef a = ctx.to_array(ctx.eval(e));
    parts.push_back(Vertical ? *a : a->transpose());
    width = std::max(width, parts.back().cols);
    height += parts.back().rows;
  }
  if (!eval::fits(height, width)) return CellError::Value;
  Array out;
  out.rows = height;
  out.cols = width;
  out.values.reserve(height * width);
  for (const Array& p : parts)
    for (std::size_t i = 0; i < p.rows; ++i)
      for (std::size_t j = 0; j < width; ++j) out.values.push_back(p.get(i, j));
  return Val::from(Vertical ? std::move(out) : out.transpose());
}

// The kept stretch [from, to) of n positions for a count k (already clamped to -n … n).
std::pair<std::size_t, std::size_t> kept(std::int64_t k, std::size_t n, bool take) {
  auto m = static_cast<std::size_t>(k < 0 ? -k : k);
  if (take) return k >= 0 ? std::pair{std::size_t{0}, m} : std::pair{n - m, n};
  return k >= 0 ? std::pair{m, n} : std::pair{std::size_t{0}, n - m};
}

template <bool Take>
Val take_drop(Ctx& ctx, std::span<const Expr> args) {
  Val given = ctx.eval(args[0]);
  if (is_error(given)) return given;
  ArrayRef a = ctx.to_array(given);
  auto count = [&](std::size_t i, std::size_t n) -> std::int64_t {
    if (omitted(args, i)) return Take ? static_cast<std::int64_t>(n) : 0;
    auto x = ctx.num(args[i]);
    std::int64_t k = x ? whole(*x) : 0;
    auto lim = static_cast<std::int64_t>(n);
    return std::clamp(k, -lim, lim);
  };
  std::int64_t k = count(1, a->rows);
  std::int64_t m = count(2, a->cols);
  auto [r0, r1] = kept(k, a->rows, Take);
  auto [c0, c1] = kept(m, a->cols, Take);
  if (r0 >= r1 || c0 >= c1) return CellError::Calc;
  Array out;
  out.rows = r1 - r0;
  out.cols = c1 - c0;
  out.values.reserve(out.rows * out.cols);
  for (std::size_t i = r0; i < r1; ++i)
    for (std::size_t j = c0; j < c1; ++j) out.values.push_back(a->get(i, j));
  return Val::from(std::move(out));
}

const Spec DYNAMIC_TABLE[] = {
    {"TRANSPOSE", transpose, 1, 1},
    {"SEQUENCE", sequence, 1, 4},
    {"SORT", sort_fn, 1, 4},
    {"SORTBY", sortby, 2, OPEN},
    {"UNIQUE", unique, 1, 3},
    {"FILTER", filter, 2, 3},
    {"VSTACK", stack<true>, 1, OPEN},
    {"HSTACK", stack<false>, 1, OPEN},
    {"TAKE", take_drop<true>, 2, 3},
    {"DROP", take_drop<false>, 2, 3},
};

}  // namespace

std::span<const Spec> dynamic_table() { return DYNAMIC_TABLE; }

}  // namespace cellaro::kern::functions
