// Routines and argument kinds shared by the function categories.
#include "functions/common.h"

namespace cellaro::kern::functions {

Val stat_k(Ctx& ctx, std::span<const Expr> args, StatK f) {
  auto numbers = ctx.numbers(args.first(1));
  if (!numbers) return numbers.error();
  return ctx.lift(args.subspan(1), [&](std::span<const Value> xs) -> Value {
    auto k = xs[0].as_number();
    return k ? guarded(f(*numbers, *k)) : Value::error(k.error());
  });
}

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

Val numeric(Ctx& ctx, Args args, std::span<const double> defaults, Element f) {
  return ctx.lift(args, [&](std::span<const Value> vs) -> Value {
    double xs[16];
    std::size_t n = std::min<std::size_t>(defaults.size(), 16);
    for (std::size_t i = 0; i < n; ++i) {
      if (i >= vs.size() || vs[i].is_empty()) {
        xs[i] = defaults[i];
        continue;
      }
      auto x = vs[i].as_number();
      if (!x) return Value::error(x.error());
      xs[i] = *x;
    }
    return guarded(f(std::span<const double>(xs, n)));
  });
}

Value one(Ctx& ctx, const Val& v) {
  if (v.is_array() && v.array()->size() != 1) return Value::error(CellError::Calc);
  return ctx.scalar(v);
}

Val alias(std::string_view name, Ctx& ctx, Args args) {
  const functions::Spec* s = functions::get(name);
  if (s == nullptr) return CellError::Name;
  return s->eval(ctx, args);
}

}  // namespace cellaro::kern::functions_more
