// Array shaping (TOCOL, TOROW, CHOOSEROWS, CHOOSECOLS, EXPAND, WRAPROWS, WRAPCOLS) and
// array and value text (ARRAYTOTEXT, VALUETOTEXT); GROUPBY and PIVOTBY are in groupby.cpp.
#include <cmath>
#include <string>
#include <vector>

#include "functions/common.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"

namespace cellaro::kern::functions_more {

namespace {

constexpr double MAX_CELLS = static_cast<double>(eval::MAX_ELEMENTS);

Array sized_array(std::size_t rows, std::size_t cols) {
  Array a;
  a.rows = rows;
  a.cols = cols;
  a.values.reserve(rows * cols);
  return a;
}

// ---- TOCOL, TOROW ----------------------------------------------------------------------------

template <bool Column>
Val to_line(Ctx& ctx, Args args) {
  ArrayRef a = ctx.to_array(ctx.eval(args[0]));
  double ignore = 0;
  if (!omitted(args, 1)) {
    auto n = ctx.num(args[1]);
    if (!n) return n.error();
    ignore = std::trunc(*n);
    if (ignore < 0 || ignore > 3) return CellError::Value;
  }
  bool by_col = false;
  if (!omitted(args, 2)) {
    auto b = ctx.boolean(args[2]);
    if (!b) return b.error();
    by_col = *b;
  }
  const int code = static_cast<int>(ignore);
  std::vector<Value> kept;
  kept.reserve(a->size());
  auto keep = [&](const Value& v) {
    if (v.is_empty() && (code & 1)) return;
    if (v.is_error() && (code & 2)) return;
    kept.push_back(v);
  };
  if (by_col) {
    for (std::size_t c = 0; c < a->cols; ++c)
      for (std::size_t r = 0; r < a->rows; ++r) keep(a->get(r, c));
  } else {
    for (const Value& v : a->values) keep(v);
  }
  if (kept.empty()) return CellError::Calc;
  Array out;
  out.rows = Column ? kept.size() : 1;
  out.cols = Column ? 1 : kept.size();
  out.values = std::move(kept);
  return Val::from(std::move(out));
}

// ---- CHOOSEROWS, CHOOSECOLS ------------------------------------------------------------------

template <bool Rows>
Val choose_lines(Ctx& ctx, Args args) {
  ArrayRef a = ctx.to_array(ctx.eval(args[0]));
  const std::size_t lines = Rows ? a->rows : a->cols, width = Rows ? a->cols : a->rows;
  std::vector<std::size_t> picked;
  for (std::size_t i = 1; i < args.size(); ++i) {
    ArrayRef idx = ctx.to_array(ctx.eval(args[i]));
    for (const Value& v : idx->values) {
      auto n = v.as_number();
      if (!n) return n.error();
      double k = std::trunc(*n);
      if (k == 0 || std::fabs(k) > static_cast<double>(lines)) return CellError::Value;
      picked.push_back(k > 0 ? static_cast<std::size_t>(k) - 1
                             : lines - static_cast<std::size_t>(-k));
      if (!eval::fits(picked.size(), width)) return CellError::Value;
    }
  }
  Array out = Rows ? sized_array(picked.size(), width) : sized_array(width, picked.size());
  if (Rows) {
    for (std::size_t p : picked)
      for (std::size_t j = 0; j < width; ++j) out.values.push_back(a->get(p, j));
  } else {
    for (std::size_t j = 0; j < width; ++j)
      for (std::size_t p : picked) out.values.push_back(a->get(j, p));
  }
  return Val::from(std::move(out));
}

// ---- EXPAND ----------------------------------------------------------------------------------

Val expand_fn(Ctx& ctx, Args args) {
  ArrayRef a = ctx.to_array(ctx.eval(args[0]));
  double r = static_cast<double>(a->rows), c = static_cast<double>(a->cols);
  if (!omitted(args, 1)) {
    auto n = ctx.num(args[1]);
    if (!n) return n.error();
    r = *n;
  }
  if (!omitted(args, 2)) {
    auto n = ctx.num(args[2]);
    if (!n) return n.error();
    c = *n;
  }
  r = std::trunc(r);
  c = std::trunc(c);
  if (r < static_cast<double>(a->rows)) return CellError::Value;
  if (r * c > MAX_CELLS) return CellError::Value;
  if (c < static_cast<double>(a->cols)) return CellError::Value;
  Value pad = omitted(args, 3) ? Value::error(CellError::NA) : ctx.value(args[3]);
  Array out = sized_array(static_cast<std::size_t>(r), static_cast<std::size_t>(c));
  for (std::size_t i = 0; i < out.rows; ++i)
    for (std::size_t j = 0; j < out.cols; ++j)
      out.values.push_back(i < a->rows && j < a->cols ? a->get(i, j) : pad);
  return Val::from(std::move(out));
}

// ---- WRAPROWS, WRAPCOLS ----------------------------------------------------------------------

template <bool Rows>
Val wrap(Ctx& ctx, Args args) {
  ArrayRef a = ctx.to_array(ctx.eval(args[0]));
  if (a->rows >= 2 && a->cols >= 2) return CellError::Value;
  auto w = ctx.num(args[1]);
  if (!w) return w.error();
  double count = std::trunc(*w);
  if (count < 1) return CellError::Num;
  Value pad = omitted(args, 2) ? Value::error(CellError::NA) : ctx.value(args[2]);
  const double n = static_cast<double>(a->size());
  const double lines = std::ceil(n / count);
  if (lines * count > MAX_CELLS) return CellError::Value;
  const auto L = static_cast<std::size_t>(lines), W = static_cast<std::size_t>(count);
  auto at = [&](std::size_t i) -> const Value& { return i < a->size() ? a->values[i] : pad; };
  Array out = Rows ? sized_array(L, W) : sized_array(W, L);
  if (Rows) {
    for (std::size_t i = 0; i < L * W; ++i) out.values.push_back(at(i));
  } else {
    for (std::size_t r = 0; r < W; ++r)
      for (std::size_t c = 0; c < L; ++c) out.values.push_back(at(c * W + r));
  }
  return Val::from(std::move(out));
}

// ---- ARRAYTOTEXT, VALUETOTEXT ----------------------------------------------------------------

// The format code of a value: 0 concise, 1 strict.
tl::expected<bool, CellError> format_flag(const Value& v) {
  if (v.is_empty()) return false;
  auto n = v.as_number();
  if (!n) return tl::unexpected(n.error());
  double t = std::trunc(*n);
  if (t != 0 && t != 1) return tl::unexpected(CellError(CellError::Value));
  return t == 1;
}

std::string value_text(const Value& v, bool strict) {
  if (v.is_error()) return std::string(v.err().local());
  if (v.is_text() && strict) {
    std::string out = "\"";
    for (char ch : v.str().view()) {
      if (ch == '"') out += '"';
      out += ch;
    }
    return out + "\"";
  }
  return v.as_text().str();
}

Expr literal(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Number: return Expr::number(v.num());
    case Value::Kind::Text: return Expr::Text{v.str()};
    case Value::Kind::Bool: return Expr::Bool{v.flag()};
    case Value::Kind::Error: return Expr::error(v.err());
    case Value::Kind::Empty: break;
  }
  return Expr();
}

Val array_text(Ctx& ctx, Args args) {
  ArrayRef a = ctx.to_array(ctx.eval(args[0]));
  auto strict = format_flag(omitted(args, 1) ? Value() : ctx.value(args[1]));
  if (!strict) return strict.error();
  if (*strict) {
    Expr::ArrayLit lit;
    for (std::size_t r = 0; r < a->rows; ++r) {
      std::vector<Expr> row;
      for (const Value& v : a->row(r)) row.push_back(literal(v));
      lit.rows.push_back(std::move(row));
    }
    std::string out;
    Expr(std::move(lit)).write(out, Notation::of_lang());
    return eval::text_value(std::move(out));
  }
  eval::TextBuild out;
  const std::string_view sep = lang() == Lang::En ? ", " : "; ";
  for (std::size_t i = 0; i < a->size(); ++i) {
    if (i > 0) out.add(sep);
    if (!out.add(value_text(a->values[i], false))) break;
  }
  return std::move(out).result();
}

Val value_to_text(Ctx& ctx, Args args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto strict = format_flag(xs.size() > 1 ? xs[1] : Value());
    if (!strict) return Value::error(strict.error());
    return eval::text_value(value_text(xs[0], *strict));
  });
}

const Spec ARRAYS_TABLE[] = {
    {"TOCOL", to_line<true>, 1, 3},
    {"TOROW", to_line<false>, 1, 3},
    {"CHOOSEROWS", choose_lines<true>, 2, functions::OPEN},
    {"CHOOSECOLS", choose_lines<false>, 2, functions::OPEN},
    {"EXPAND", expand_fn, 2, 4},
    {"WRAPROWS", wrap<true>, 2, 3},
    {"WRAPCOLS", wrap<false>, 2, 3},
    {"ARRAYTOTEXT", array_text, 1, 2},
    {"VALUETOTEXT", value_to_text, 1, 2},
};

}  // namespace

std::span<const Spec> arrays_table() { return ARRAYS_TABLE; }

}  // namespace cellaro::kern::functions_more
