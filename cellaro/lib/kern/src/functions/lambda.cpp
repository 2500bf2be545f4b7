// Lambda functions: MAP, REDUCE, SCAN, BYROW, BYCOL, MAKEARRAY and
// ISOMITTED, and the turning of an argument into a lambda that they and GROUPBY share.
#include "functions/lambda.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "functions/common.h"
#include "cellaro/kern/formula.h"

namespace cellaro::kern::functions_more {

tl::expected<LambdaRef, CellError> callable(Ctx& ctx, const Expr& arg, std::size_t arity) {
  Val v = ctx.eval(arg);
  if (v.is_lambda()) return v.lambda();
  if (const auto* n = arg.as<Expr::Name>()) {
    std::string english = formula::english_name(n->name.view());
    if (functions::get(english) != nullptr) {
      Lambda l;
      Expr::Call call{formula::call_name(english), {}};
      for (std::size_t i = 0; i < arity; ++i) {
        Text p("_" + std::to_string(i));
        l.params.push_back(p);
        call.args.emplace_back(Expr::Name{p});
      }
      l.body = Expr(std::move(call));
      return std::make_shared<const Lambda>(std::move(l));
    }
  }
  Value x = v.is_value() ? v.value() : Value();
  if (x.is_error()) return tl::unexpected(x.err());
  return tl::unexpected(CellError(CellError::Value));
}

namespace {

Array lambda_sized(std::size_t rows, std::size_t cols) {
  Array a;
  a.rows = rows;
  a.cols = cols;
  a.values.reserve(rows * cols);
  return a;
}

Val map(Ctx& ctx, Args args) {
  const std::size_t n = args.size() - 1;
  auto f = callable(ctx, args[n], n);
  if (!f) return f.error();
  std::vector<ArrayRef> arrays;
  std::size_t rows = 0, cols = 0;
  for (std::size_t i = 0; i < n; ++i) {
    arrays.push_back(ctx.to_array(ctx.eval(args[i])));
    rows = std::max(rows, arrays.back()->rows);
    cols = std::max(cols, arrays.back()->cols);
  }
  if (!eval::fits(rows, cols)) return CellError::Value;
  Array out = lambda_sized(rows, cols);
  std::vector<Val> xs;  // one cell's arguments, reused
  xs.reserve(n);
  for (std::size_t r = 0; r < rows; ++r)
    for (std::size_t c = 0; c < cols; ++c) {
      xs.clear();
      for (const ArrayRef& a : arrays) xs.emplace_back(a->get(r, c));
      out.values.push_back(one(ctx, ctx.call_lambda(**f, std::span<Val>(xs))));
    }
  return Val::from(std::move(out));
}

template <bool Rows>
Val by(Ctx& ctx, Args args) {
  ArrayRef a = ctx.to_array(ctx.eval(args[0]));
  auto f = callable(ctx, args[1], 1);
  if (!f) return f.error();
  const std::size_t lines = Rows ? a->rows : a->cols, width = Rows ? a->cols : a->rows;
  Array out = Rows ? lambda_sized(lines, 1) : lambda_sized(1, lines);
  for (std::size_t i = 0; i < lines; ++i) {
    Array line = Rows ? lambda_sized(1, width) : lambda_sized(width, 1);
    for (std::size_t j = 0; j < width; ++j)
      line.values.push_back(Rows ? a->get(i, j) : a->get(j, i));
    std::vector<Val> xs;
    xs.push_back(Val::from(std::move(line)));
    out.values.push_back(one(ctx, ctx.call_lambda(**f, std::move(xs))));
  }
  return Val::from(std::move(out));
}

template <bool Scan>
Val fold_fn(Ctx& ctx, Args args) {
  Val acc = ctx.eval(args[0]);
  ArrayRef a = ctx.to_array(ctx.eval(args[1]));
  auto f = callable(ctx, args[2], 2);
  if (!f) return f.error();
  Array out = lambda_sized(Scan ? a->rows : 0, Scan ? a->cols : 0);
  for (const Value& x : a->values) {
    std::vector<Val> xs;
    xs.push_back(std::move(acc));
    xs.emplace_back(x);
    acc = ctx.call_lambda(**f, std::move(xs));
    if constexpr (Scan) out.values.push_back(one(ctx, acc));
  }
  if constexpr (Scan) return Val::from(std::move(out));
  return acc;
}

Val makearray(Ctx& ctx, Args args) {
  auto r = ctx.num(args[0]);
  if (!r) return r.error();
  auto c = ctx.num(args[1]);
  if (!c) return c.error();
  double rows = std::trunc(*r), cols = std::trunc(*c);
  if (!(rows >= 1) || !(cols >= 1) || rows * cols > static_cast<double>(eval::MAX_ELEMENTS))
    return CellError::Value;
  auto f = callable(ctx, args[2], 2);
  if (!f) return f.error();
  Array out = lambda_sized(static_cast<std::size_t>(rows), static_cast<std::size_t>(cols));
  for (std::size_t i = 0; i < out.rows; ++i)
    for (std::size_t j = 0; j < out.cols; ++j) {
      Val xs[] = {Val::number(static_cast<double>(i + 1)), Val::number(static_cast<double>(j + 1))};
      out.values.push_back(one(ctx, ctx.call_lambda(**f, std::span<Val>(xs))));
    }
  return Val::from(std::move(out));
}

Val isomitted(Ctx& ctx, Args args) {
  Val v = ctx.eval(args[0]);
  return Value::boolean(v.is_value() && v.value().is_empty());
}

const Spec LAMBDA_TABLE[] = {
    {"MAP", map, 2, functions::OPEN},
    {"REDUCE", fold_fn<false>, 3, 3},
    {"SCAN", fold_fn<true>, 3, 3},
    {"BYROW", by<true>, 2, 2},
    {"BYCOL", by<false>, 2, 2},
    {"MAKEARRAY", makearray, 3, 3},
    {"ISOMITTED", isomitted, 1, 1},
};

}  // namespace

std::span<const Spec> lambda_table() { return LAMBDA_TABLE; }

}  // namespace cellaro::kern::functions_more
