// The database functions (a range as a table of records, selected by a criteria range) and
// AGGREGATE, which share one dispatcher of nineteen statistics.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "functions/crit_internal.h"
#include "functions/common.h"
#include "cellaro/kern/input.h"

namespace cellaro::kern::functions_more {

// Codes 2 and 3 count and never fail; the others read the numbers and stop at the first
// error value.
Num reduce(int code, std::span<const Value> values, double k) {
  if (code == 2 || code == 3) {
    double n = 0;
    for (const Value& v : values)
      if (code == 2 ? v.is_number() : !v.is_empty()) ++n;
    return n;
  }
  if (code < 1 || code > 19) return fail(CellError::Value);
  Numbers xs;
  for (const Value& v : values) {
    if (v.is_error()) return tl::unexpected(v.err());
    if (v.is_number()) xs.push_back(v.num());
  }
  auto root = [](Num v) { return v ? Num(std::sqrt(*v)) : v; };
  switch (code) {
    case 1: return functions::mean(xs);
    case 4: return xs.empty() ? 0.0 : *std::max_element(xs.begin(), xs.end());
    case 5: return xs.empty() ? 0.0 : *std::min_element(xs.begin(), xs.end());
    case 6: {
      if (xs.empty()) return 0.0;
      double p = 1;
      for (double x : xs) p *= x;
      return p;
    }
    case 7: return root(functions::variance(xs, 1));
    case 8: return root(functions::variance(xs, 0));
    case 9: {
      double s = 0;
      for (double x : xs) s += x;
      return s;
    }
    case 10: return functions::variance(xs, 1);
    case 11: return functions::variance(xs, 0);
    case 12: return functions::percentile(xs, 0.5);
    case 13: return functions::mode(xs);
    case 14: return functions::kth(xs, k, true);
    case 15: return functions::kth(xs, k, false);
    case 16: return functions::percentile(xs, k);
    case 17: {
      double q = std::trunc(k);
      if (!(q >= 0 && q <= 4)) return fail(CellError::Num);
      return functions::percentile(xs, q * 0.25);
    }
    case 18: return percentile_exc(xs, k);
    default: {
      double q = std::trunc(k);
      if (!(q >= 1 && q <= 3)) return fail(CellError::Num);
      return percentile_exc(xs, q * 0.25);
    }
  }
}

namespace {

// ---- Database functions ----------------------------------------------------------------------

// DGET, then the statistic codes of reduce().
enum DbKind : int { Get, Average, Count, CountA, Max, Min, Product, StDev, StDevP, Sum, Var, VarP };

bool same_name(const Value& a, const Value& b) { return value::compare(a, b) == 0; }

// The database column whose header equals the name.
std::optional<std::size_t> column_named(const Array& db, const Value& name) {
  for (std::size_t c = 0; c < db.cols; ++c)
    if (same_name(db.get(0, c), name)) return c;
  return std::nullopt;
}

struct Pair {
  std::optional<std::size_t> column;  // none: the row can never match
  functions::Criteria criterion;
};

// A plain text that is no number selects the texts that begin with it.
functions::Criteria criterion_of(const Value& cell) {
  if (cell.is_text()) {
    std::string_view s = cell.str().view();
    bool op = !s.empty() && (s[0] == '=' || s[0] == '<' || s[0] == '>');
    if (!op && !input::number(s))
      return functions::Criteria::make(Value::text(std::string(s) + "*"));
  }
  return functions::Criteria::make(cell);
}

Val database(Ctx& ctx, Args args, DbKind kind) {
  ArrayRef db = ctx.to_array(ctx.eval(args[0]));
  // With two arguments the second is the field and the criteria are empty: no criteria rows.
  ArrayRef crit = args.size() > 2 ? ctx.to_array(ctx.eval(args[2]))
                                  : std::make_shared<const Array>(Array{{Value()}, 1, 1});
  std::optional<std::size_t> field;
  if (!functions::omitted(args, 1)) {
    Value f = ctx.value(args[1]);
    if (f.is_error()) return f;
    if (f.is_number()) {
      double c = std::trunc(f.num());
      if (!(c >= 1 && c <= static_cast<double>(db->cols))) return CellError::Value;
      field = static_cast<std::size_t>(c) - 1;
    } else if (f.is_text()) {
      field = column_named(*db, f);
      if (!field) return CellError::Value;
    } else {
      return CellError::Value;
    }
  }

  std::vector<std::vector<Pair>> rows;
  for (std::size_t r = 1; r < crit->rows; ++r) {
    std::vector<Pair> row;
    for (std::size_t c = 0; c < crit->cols; ++c) {
      const Value& cell = crit->get(r, c);
      if (cell.is_empty()) continue;
      row.push_back({column_named(*db, crit->get(0, c)), criterion_of(cell)});
    }
    rows.push_back(std::move(row));
  }
  auto matches = [&](std::size_t record) {
    for (const auto& row : rows) {
      bool all = std::all_of(row.begin(), row.end(), [&](const Pair& p) {
        return p.column && p.criterion.test(db->get(record, *p.column));
      });
      if (all) return true;
    }
    return false;
  };

  std::vector<Value> selected;
  for (std::size_t r = 1; r < db->rows && !rows.empty(); ++r)
    if (matches(r)) selected.push_back(field ? db->get(r, *field) : Value::number(0));
  if (kind == Get) {
    if (selected.empty()) return CellError::Value;
    if (selected.size() > 1) return CellError::Num;
    return selected.front();
  }
  return functions::guarded(reduce(kind, selected, 0));
}

template <DbKind K>
Val db_fn(Ctx& ctx, Args args) {
  return database(ctx, args, K);
}

// ---- AGGREGATE ---------------------------------------------------------------------------------

bool nested_total(const Cell* stored) {
  if (stored == nullptr) return false;
  const auto* f = std::get_if<Formula>(&stored->input);
  if (f == nullptr) return false;
  std::string_view t = f->text.view();
  return t.find("SUBTOTAL(") != std::string_view::npos ||
         t.find("AGGREGATE(") != std::string_view::npos;
}

Val aggregate(Ctx& ctx, Args args) {
  auto fn = ctx.num(args[0]);
  if (!fn) return fn.error();
  double opt = 0;
  if (!functions::omitted(args, 1)) {
    auto o = ctx.num(args[1]);
    if (!o) return o.error();
    opt = *o;
  }
  std::int64_t code = functions::to_i64(*fn), options = functions::to_i64(opt);
  if (code < 1 || code > 19 || options < 0 || options > 7) return CellError::Value;
  double k = 0;
  Args refs = args.subspan(2);
  if (code >= 14) {
    auto kv = ctx.num(functions::arg(args, 3));
    if (!kv) return kv.error();
    k = *kv;
    refs = args.subspan(2, 1);
  }
  const bool skip_nested = options <= 3;
  const bool drop_errors = options == 2 || options == 3 || options == 6 || options == 7;
  std::vector<Value> values;
  auto take = [&](const Value& v) {
    if (!(drop_errors && v.is_error())) values.push_back(v);
  };
  for (const Expr& e : refs) {
    Val v = ctx.eval(e);
    if (v.is_range()) {
      // Empty cells count for no statistic, so only the filled ones are walked.
      const Region g = v.range();
      ctx.each_filled(g.sheet, ctx.clip(g.sheet, g.area),
                      [&](std::uint32_t r, std::uint32_t c, const Cell* stored) {
                        if (!(skip_nested && nested_total(stored)))
                          take(ctx.cell_at(g.sheet, r, c, stored));
                        return true;
                      });
      continue;
    }
    ArrayRef a = ctx.to_array(v);
    for (const Value& x : a->values) take(x);
  }
  return functions::guarded(reduce(static_cast<int>(code), values, k));
}

const Spec DATABASE_TABLE[] = {
    {"AGGREGATE", aggregate, 3, functions::OPEN},
    {"DGET", db_fn<Get>, 3, 3},
    {"DAVERAGE", db_fn<Average>, 3, 3},
    {"DCOUNT", db_fn<Count>, 2, 3},
    {"DCOUNTA", db_fn<CountA>, 2, 3},
    {"DMAX", db_fn<Max>, 3, 3},
    {"DMIN", db_fn<Min>, 3, 3},
    {"DPRODUCT", db_fn<Product>, 3, 3},
    {"DSTDEV", db_fn<StDev>, 3, 3},
    {"DSTDEVP", db_fn<StDevP>, 3, 3},
    {"DSUM", db_fn<Sum>, 3, 3},
    {"DVAR", db_fn<Var>, 3, 3},
    {"DVARP", db_fn<VarP>, 3, 3},
};

}  // namespace

std::span<const Spec> database_table() { return DATABASE_TABLE; }

}  // namespace cellaro::kern::functions_more
