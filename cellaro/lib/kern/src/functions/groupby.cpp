// GROUPBY and PIVOTBY: rows grouped by the values of field columns (equality of cells is not
// transitive: an empty cell equals 0 and the empty text, so keys with one are compared pairwise),
// a function applied to each group's values, grand totals, header rows, filter and sort.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "eval_internal.h"
#include "functions/common.h"
#include "functions/lambda.h"
#include "functions/seek.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/words.h"

namespace cellaro::kern::functions_more {

namespace {
using GroupRow = std::vector<Value>;

struct Group {
  std::span<const Value> key;     // the field values of the group's first data row
  std::vector<std::size_t> rows;  // its data rows, ascending
};

std::string_view total_word() {
  static constexpr std::string_view WORD = "Total";
  return engine_text(WORD);
}

// The Feldheader code, given or detected from the values.
tl::expected<int, CellError> header_mode(Ctx& ctx, Args args, std::size_t at, const Array& v) {
  if (!omitted(args, at)) {
    auto n = ctx.num(args[at]);
    if (!n) return tl::unexpected(n.error());
    double t = std::trunc(*n);
    if (t < 0 || t > 3) return tl::unexpected(CellError(CellError::Value));
    return static_cast<int>(t);
  }
  if (v.rows >= 2 && v.cols >= 1 && v.get(0, 0).is_text() && v.get(1, 0).is_number()) return 3;
  return 0;
}

// An optional number, 1 when omitted.
tl::expected<double, CellError> number_or_one(Ctx& ctx, Args args, std::size_t at) {
  if (omitted(args, at)) return 1.0;
  auto n = ctx.num(args[at]);
  if (!n) return tl::unexpected(n.error());
  return std::trunc(*n);
}

std::vector<std::size_t> data_rows(Ctx& ctx, Args args, std::size_t filter_at, std::size_t count,
                                   int header) {
  std::vector<std::size_t> out;
  const std::size_t first = (header & 1) ? 1 : 0;
  ArrayRef filter;
  if (!omitted(args, filter_at)) filter = ctx.to_array(ctx.eval(args[filter_at]));
  for (std::size_t i = first; i < count; ++i) {
    if (filter) {
      if (i >= filter->size()) break;
      auto b = filter->values[i].as_bool();
      if (!b || !*b) continue;
    }
    out.push_back(i);
  }
  return out;
}

bool same_key(std::span<const Value> a, std::span<const Value> b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (value::compare(a[i], b[i]) != 0) return false;
  return true;
}

// Groups in order of first appearance, each row joined to the first equal key. Keys without
// empty values are found by their text; a key holding an empty value may equal keys of
// other kinds, so those are compared one by one, and that quadratic work is paid for.
std::vector<Group> groups(const Array& fields, const std::vector<std::size_t>& rows) {
  std::vector<Group> out;
  std::unordered_map<std::string, std::size_t> by_text;  // key text → group
  std::vector<std::size_t> with_empty;                   // groups whose key holds an empty
  for (std::size_t r : rows) {
    std::span<const Value> key = fields.row(r);
    auto text = functions::row_key(key);
    std::optional<std::size_t> hit;
    std::size_t compared = 0;
    if (text) {
      auto it = by_text.find(*text);
      if (it != by_text.end()) hit = it->second;
      for (std::size_t g : with_empty) {
        if (hit && g > *hit) break;
        ++compared;
        if (same_key(out[g].key, key)) {
          hit = g;
          break;
        }
      }
    } else {
      for (std::size_t g = 0; g < out.size() && !hit; ++g, ++compared)
        if (same_key(out[g].key, key)) hit = g;
    }
    eval::detail::charge(compared);
    if (hit) {
      out[*hit].rows.push_back(r);
      continue;
    }
    if (text) by_text.emplace(std::move(*text), out.size());
    else with_empty.push_back(out.size());
    out.push_back(Group{key, {r}});
  }
  return out;
}

int kind_rank(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Number: return 0;
    case Value::Kind::Text: return 1;
    case Value::Kind::Bool: return 2;
    case Value::Kind::Error: return 3;
    case Value::Kind::Empty: break;
  }
  return 4;
}

int cell_order(const Value& a, const Value& b) {
  int ka = kind_rank(a), kb = kind_rank(b);
  if (ka != kb) return ka < kb ? -1 : 1;
  auto c = value::compare(a, b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Row order under sort order s: the sort column first, then cell by cell.
int row_order(std::span<const Value> a, std::span<const Value> b, double s) {
  // PIVOTBY does not check the order's range: a column far beyond the key is beyond it.
  const double far = std::min(std::fabs(s), 1e9);
  const auto col = static_cast<std::size_t>(s == 0 ? 0 : far - 1);
  int c = 0;
  if (col < a.size() && col < b.size()) c = cell_order(a[col], b[col]);
  for (std::size_t i = 0; c == 0 && i < a.size() && i < b.size(); ++i) c = cell_order(a[i], b[i]);
  return s < 0 ? -c : c;
}

template <class T, class KeyOf>
void sort_rows(std::vector<T>& items, double s, KeyOf key) {
  std::stable_sort(items.begin(), items.end(),
                   [&](const T& a, const T& b) { return row_order(key(a), key(b), s) < 0; });
}

// The function over the cells of value column j at the given rows; empty for no rows.
Value apply(Ctx& ctx, const Lambda& f, const Array& v, const std::vector<std::size_t>& rows,
            std::size_t j) {
  if (rows.empty()) return Value();
  Array col;
  col.rows = rows.size();
  col.cols = 1;
  col.values.reserve(rows.size());
  for (std::size_t r : rows) col.values.push_back(v.get(r, j));
  std::vector<Val> args;
  args.push_back(Val::from(std::move(col)));
  return one(ctx, ctx.call_lambda(f, std::move(args)));
}

Val table_of(std::vector<GroupRow> rows) {
  Array out;
  out.rows = rows.size();
  out.cols = rows.front().size();
  out.values.reserve(out.rows * out.cols);
  for (GroupRow& r : rows)
    for (Value& x : r) out.values.push_back(std::move(x));
  return Val::from(std::move(out));
}

Val group_by(Ctx& ctx, Args args) {
  ArrayRef R = ctx.to_array(ctx.eval(args[0]));
  ArrayRef V = ctx.to_array(ctx.eval(args[1]));
  if (R->rows != V->rows) return CellError::Value;
  auto f = callable(ctx, args[2], 1);
  if (!f) return f.error();
  auto header = header_mode(ctx, args, 3, *V);
  if (!header) return header.error();
  auto depth = number_or_one(ctx, args, 4);
  if (!depth) return depth.error();
  auto order = number_or_one(ctx, args, 5);
  if (!order) return order.error();
  const std::size_t r = R->cols, v = V->cols;
  if (*order == 0 || std::fabs(*order) > static_cast<double>(r + v)) return CellError::Value;

  std::vector<std::size_t> rows = data_rows(ctx, args, 6, R->rows, *header);
  std::vector<GroupRow> table;
  for (const Group& g : groups(*R, rows)) {
    GroupRow row(g.key.begin(), g.key.end());
    for (std::size_t j = 0; j < v; ++j) row.push_back(apply(ctx, **f, *V, g.rows, j));
    table.push_back(std::move(row));
  }
  sort_rows(table, *order, [](const GroupRow& x) { return std::span<const Value>(x); });
  if (*depth != 0) {
    GroupRow total{Value::text(std::string(total_word()))};
    for (std::size_t i = 1; i < r; ++i) total.emplace_back();
    for (std::size_t j = 0; j < v; ++j) total.push_back(apply(ctx, **f, *V, rows, j));
    if (*depth > 0) table.push_back(std::move(total));
    else table.insert(table.begin(), std::move(total));
  }
  if (*header == 3) {
    GroupRow head(R->row(0).begin(), R->row(0).end());
    head.insert(head.end(), V->row(0).begin(), V->row(0).end());
    table.insert(table.begin(), std::move(head));
  }
  if (table.empty()) return CellError::Calc;
  return table_of(std::move(table));
}

Val pivot_by(Ctx& ctx, Args args) {
  ArrayRef R = ctx.to_array(ctx.eval(args[0]));
  ArrayRef C = ctx.to_array(ctx.eval(args[1]));
  ArrayRef V = ctx.to_array(ctx.eval(args[2]));
  if (R->rows != V->rows || C->rows != V->rows) return CellError::Value;
  auto f = callable(ctx, args[3], 1);
  if (!f) return f.error();
  auto header = header_mode(ctx, args, 4, *V);
  if (!header) return header.error();
  double in[4];
  for (std::size_t i = 0; i < 4; ++i) {
    auto n = number_or_one(ctx, args, 5 + i);
    if (!n) return n.error();
    in[i] = *n;
  }
  const double row_depth = in[0], row_order_s = in[1], col_depth = in[2], col_order_s = in[3];
  const std::size_t r = R->cols, c = C->cols, v = V->cols;

  std::vector<std::size_t> rows = data_rows(ctx, args, 9, R->rows, *header);
  std::vector<Group> row_groups = groups(*R, rows), col_groups = groups(*C, rows);
  auto key = [](const Group& g) { return g.key; };
  sort_rows(row_groups, row_order_s, key);
  sort_rows(col_groups, col_order_s, key);

  // The table's size is known before anything is computed: refuse what would exceed the
  // array limit rather than build it.
  const std::size_t width_groups = col_groups.size() + (col_depth != 0 ? 1 : 0);
  const std::size_t height = c + row_groups.size() + (row_depth != 0 ? 1 : 0);
  if (v != 0 && width_groups > (eval::MAX_ELEMENTS - r) / v) return CellError::Value;
  const std::size_t width = r + width_groups * v;
  if (!eval::fits(height, width)) return CellError::Value;

  // The column group of each data row, for the rows common to a row and a column group.
  std::vector<std::size_t> col_of(R->rows, col_groups.size());
  for (std::size_t g = 0; g < col_groups.size(); ++g)
    for (std::size_t row : col_groups[g].rows) col_of[row] = g;

  std::vector<GroupRow> table;
  for (std::size_t i = 0; i < c; ++i) {
    GroupRow head(r);
    for (const Group& g : col_groups)
      for (std::size_t j = 0; j < v; ++j) head.push_back(g.key[i]);
    if (col_depth != 0)
      for (std::size_t j = 0; j < v; ++j)
        head.push_back(i == 0 ? Value::text(std::string(total_word())) : Value());
    table.push_back(std::move(head));
  }
  auto body_row = [&](GroupRow row, const std::vector<std::size_t>& members) {
    std::vector<std::vector<std::size_t>> common(col_groups.size());
    for (std::size_t row_index : members) common[col_of[row_index]].push_back(row_index);
    for (std::size_t g = 0; g < col_groups.size(); ++g)
      for (std::size_t j = 0; j < v; ++j) row.push_back(apply(ctx, **f, *V, common[g], j));
    if (col_depth != 0)
      for (std::size_t j = 0; j < v; ++j) row.push_back(apply(ctx, **f, *V, members, j));
    return row;
  };
  std::vector<GroupRow> body;
  for (const Group& g : row_groups)
    body.push_back(body_row(GroupRow(g.key.begin(), g.key.end()), g.rows));
  if (row_depth != 0) {
    GroupRow label{Value::text(std::string(total_word()))};
    for (std::size_t i = 1; i < r; ++i) label.emplace_back();
    GroupRow total = body_row(std::move(label), rows);
    if (row_depth > 0) body.push_back(std::move(total));
    else body.insert(body.begin(), std::move(total));
  }
  for (GroupRow& row : body) table.push_back(std::move(row));
  if (table.empty()) return CellError::Calc;
  return table_of(std::move(table));
}

const Spec GROUPBY_TABLE[] = {
    {"GROUPBY", group_by, 3, 8},
    {"PIVOTBY", pivot_by, 4, 11},
};

}  // namespace

std::span<const Spec> groupby_table() { return GROUPBY_TABLE; }

}  // namespace cellaro::kern::functions_more
