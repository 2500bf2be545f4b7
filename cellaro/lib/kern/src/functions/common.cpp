// Routines shared by the function families.
#include "functions/common.h"

namespace kern::functions {

Val stat_k(Ctx& ctx, std::span<const Expr> args, StatK f) {
  auto numbers = ctx.numbers(args.first(1));
  if (!numbers) return numbers.error();
  return ctx.lift(args.subspan(1), [&](std::span<const Value> xs) -> Value {
    auto k = xs[0].as_number();
    return k ? guarded(f(*numbers, *k)) : Value::error(k.error());
  });
}

}  // namespace kern::functions
