// Lookup and match functions: VLOOKUP, HLOOKUP, LOOKUP, MATCH, XLOOKUP,
// XMATCH. Every search is a linear scan; long range columns are read once per sheet
// state (see Vec), so many lookups into one table stay cheap.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "functions/common.h"
#include "functions/seek.h"

namespace cellaro::kern::functions {

namespace {

// VLOOKUP, and HLOOKUP on the transposed table.
template <bool Horizontal>
Val vlookup(Ctx& ctx, std::span<const Expr> args) {
  Value target = ctx.value(args[0]);
  if (target.is_error()) return target;
  Val table = ctx.eval(args[1]);
  Grid g(ctx, table);
  auto k = ctx.num(args[2]);
  if (!k) return k.error();
  std::int64_t index = whole(*k);
  if (index < 1) return CellError::Value;
  // A range keeps its written width even where the sheet's filled part ends: the cells
  // beyond are empty, not missing.
  std::size_t width = Horizontal ? g.rows() : g.cols();
  if (table.is_range() && g.is_range()) {
    const Area& a = table.range().area;
    width = Horizontal ? std::size_t{a.r1} - a.r0 + 1 : std::size_t{a.c1} - a.c0 + 1;
  }
  if (static_cast<std::uint64_t>(index) > width) return CellError::Ref;
  bool approximate = true;
  if (!omitted(args, 3)) {
    auto b = ctx.boolean(args[3]);
    if (!b) return b.error();
    approximate = *b;
  }
  Vec keys = Horizontal ? g.row(0) : g.col(0);
  auto t = approximate ? find_sorted(keys, target) : find(keys, target, 0, true, false);
  if (!t) return CellError::NA;
  auto off = static_cast<std::size_t>(index - 1);
  if (g.is_range()) {
    const Region& r = table.range();
    auto dr = static_cast<std::uint32_t>(Horizontal ? off : *t);
    auto dc = static_cast<std::uint32_t>(Horizontal ? *t : off);
    return ctx.cell(r.sheet, r.area.r0 + dr, r.area.c0 + dc);
  }
  return Horizontal ? g.at(off, *t) : g.at(*t, off);
}

// The vector and array forms: the search runs along the longer side.
Val lookup(Ctx& ctx, std::span<const Expr> args) {
  Value target = ctx.value(args[0]);
  Grid g(ctx, ctx.eval(args[1]));
  bool across = g.rows() < g.cols();
  Vec keys = across ? g.row(0) : g.col(0);
  auto p = find_sorted(keys, target);
  if (!p) return CellError::NA;
  if (args.size() >= 3) {
    Grid result(ctx, ctx.eval(args[2]));
    std::size_t n = result.rows() * result.cols();
    if (*p >= n) return CellError::NA;
    return result.at(*p / result.cols(), *p % result.cols());
  }
  if (across) return g.at(g.rows() - 1, *p);
  return g.at(*p, g.cols() - 1);
}

// Walks while elements of the target's kind are not below it: the last such position.
std::optional<std::size_t> find_descending(Vec& values, const Value& target) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Value& v = values[i];
    if (v.kind() != target.kind()) continue;
    if (value::compare(v, target) < 0) break;
    found = i;
  }
  return found;
}

Val match_(Ctx& ctx, std::span<const Expr> args) {
  Value target = ctx.value(args[0]);
  Grid g(ctx, ctx.eval(args[1]));
  int type = 1;
  if (!omitted(args, 2)) {
    auto t = ctx.num(args[2]);
    if (!t) return t.error();
    type = *t > 0 ? 1 : *t < 0 ? -1 : 0;
  }
  Vec keys = g.rows() == 1 ? g.row(0) : g.col(0);
  std::optional<std::size_t> p;
  if (type == 1) p = find_sorted(keys, target);
  else if (type == -1) p = find_descending(keys, target);
  else p = find(keys, target, 0, true, false);
  if (!p) return CellError::NA;
  return Val::number(static_cast<double>(*p + 1));
}

// XLOOKUP (values) and XMATCH (a position).
template <bool PositionOnly>
Val xlookup(Ctx& ctx, std::span<const Expr> args) {
  Value target = ctx.value(args[0]);
  // An error to look for is handed on, not searched for or answered by if_not_found.
  if (target.is_error()) return target;
  Grid g(ctx, ctx.eval(args[1]));
  bool vertical = g.cols() == 1;
  std::size_t mm = PositionOnly ? 2 : 4, sm = mm + 1;
  int match_mode = 0;
  if (!omitted(args, mm)) {
    auto m = ctx.num(args[mm]);
    if (m && !std::isnan(*m)) match_mode = static_cast<int>(std::clamp(*m, -128.0, 127.0));
  }
  bool reverse = false;
  if (!omitted(args, sm)) {
    auto s = ctx.num(args[sm]);
    reverse = s && whole(*s) < 0;
  }
  int mode = -1;
  bool wildcards = false;
  switch (match_mode) {
    case -1: mode = 1; break;
    case 0: mode = 0; break;
    case 2: mode = 0; wildcards = true; break;
    default: mode = -1; break;
  }
  Vec keys = vertical ? g.col(0) : g.all();
  auto p = find(keys, target, mode, wildcards, reverse);
  if constexpr (PositionOnly) {
    if (!p) return CellError::NA;
    return Val::number(static_cast<double>(*p + 1));
  } else {
    if (!p) return omitted(args, 3) ? Val(CellError::NA) : ctx.eval(args[3]);
    Grid r(ctx, ctx.eval(args[2]));
    if (vertical) {
      if (r.cols() == 1) return *p < r.rows() ? r.at(*p, 0) : Array::NA;
      if (r.rows() == 0) return CellError::NA;
      return Val::from(r.row_array(std::min(*p, r.rows() - 1)));
    }
    if (r.rows() == 1) return *p < r.cols() ? r.at(0, *p) : Array::NA;
    return Val::from(r.col_array(*p));
  }
}

const Spec LOOKUP_TABLE[] = {
    {"VLOOKUP", vlookup<false>, 3, 4},
    {"HLOOKUP", vlookup<true>, 3, 4},
    {"LOOKUP", lookup, 2, 3},
    {"MATCH", match_, 2, 3},
    {"XLOOKUP", xlookup<false>, 3, 6},
    {"XMATCH", xlookup<true>, 2, 4},
};

}  // namespace

std::span<const Spec> lookup_table() { return LOOKUP_TABLE; }

}  // namespace cellaro::kern::functions
