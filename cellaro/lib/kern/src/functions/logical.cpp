// Logical functions, LET and LAMBDA: the conditionals evaluate only the
// branch they take.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "eval_internal.h"
#include "functions/common.h"
#include "functions/seek.h"

namespace cellaro::kern::functions {

namespace {

bool plural(const Val& v) { return !v.single(); }

// Lifted only when the condition has two or more elements; else only the chosen branch
// is evaluated.
Val if_(Ctx& ctx, std::span<const Expr> args) {
  Val cond = ctx.eval(args[0]);
  if (plural(cond)) {
    std::size_t n = args.size();
    return ctx.lift(args, [n](std::span<const Value> xs) -> Value {
      auto b = xs[0].as_bool();
      if (!b) return Value::error(b.error());
      if (*b) return n >= 2 ? xs[1] : Value::boolean(true);
      return n >= 3 ? xs[2] : Value::boolean(false);
    });
  }
  auto b = ctx.scalar(cond).as_bool();
  if (!b) return b.error();
  if (*b) return omitted(args, 1) ? Val::number(0) : ctx.eval(args[1]);
  if (args.size() < 3) return Value::boolean(false);
  return omitted(args, 2) ? Val::number(0) : ctx.eval(args[2]);
}

// IFERROR (any error) and IFNA (only #N/A).
template <bool OnlyNA>
Val if_error(Ctx& ctx, std::span<const Expr> args) {
  auto caught = [](const Value& v) { return v.is_error() && (!OnlyNA || v.err() == CellError::NA); };
  Val first = ctx.eval(args[0]);
  if (first.is_array()) {
    const ArrayRef& a = first.array();
    if (std::none_of(a->values.begin(), a->values.end(), caught)) return first;
    Value instead = ctx.value(args[1]);
    Array out = *a;
    for (Value& v : out.values)
      if (caught(v)) v = instead;
    return Val::from(std::move(out));
  }
  if (first.is_range() && !first.range().single()) return first;
  Value v = ctx.scalar(first);
  if (caught(v)) return ctx.eval(args[1]);
  return v;
}

// Pairs of (condition, value); the first TRUE condition's value, lazily.
Val ifs(Ctx& ctx, std::span<const Expr> args) {
  for (std::size_t i = 0; i < args.size(); i += 2) {
    auto b = ctx.boolean(args[i]);
    if (!b) return b.error();
    if (*b) return i + 1 < args.size() ? ctx.eval(args[i + 1]) : Val();
  }
  return CellError::NA;
}

// Case values compared one by one; only the matching pair's result is evaluated.
Val switch_(Ctx& ctx, std::span<const Expr> args) {
  Value subject = ctx.value(args[0]);
  if (subject.is_error()) return subject;
  std::size_t i = 1;
  for (; i + 1 < args.size(); i += 2) {
    Value c = ctx.value(args[i]);
    if (!c.is_error() && same(c, subject)) return ctx.eval(args[i + 1]);
  }
  if (i < args.size()) return ctx.eval(args[i]);
  return CellError::NA;
}

// AND, OR and XOR: every countable value of every argument, the first error ends.
enum class Logic { And, Or, Xor };
template <Logic L>
Val logic(Ctx& ctx, std::span<const Expr> args) {
  std::size_t seen = 0, yes = 0;
  for (const Expr& e : args) {
    Val v = ctx.eval(e);
    auto stop = ctx.visit_val(v, [&](const Value& x, bool from_range) -> std::optional<CellError> {
      switch (x.kind()) {
        case Value::Kind::Empty: return std::nullopt;
        case Value::Kind::Error: return x.err();
        case Value::Kind::Text: {
          if (from_range) return std::nullopt;
          auto b = x.as_bool();
          if (!b) return b.error();
          ++seen;
          yes += *b ? 1 : 0;
          return std::nullopt;
        }
        case Value::Kind::Number:
        case Value::Kind::Bool:
          ++seen;
          yes += *x.as_bool() ? 1 : 0;
          return std::nullopt;
      }
      return std::nullopt;
    });
    if (stop) return *stop;
  }
  if (seen == 0) return CellError::Value;
  switch (L) {
    case Logic::And: return Value::boolean(yes == seen);
    case Logic::Or: return Value::boolean(yes > 0);
    case Logic::Xor: return Value::boolean(yes % 2 == 1);
  }
  return CellError::Value;
}

Val not_fn(Ctx& ctx, std::span<const Expr> args) {
  return ctx.lift(args, [](std::span<const Value> xs) -> Value {
    auto b = xs[0].as_bool();
    return b ? Value::boolean(!*b) : Value::error(b.error());
  });
}

Val true_fn(Ctx&, std::span<const Expr>) { return Value::boolean(true); }
Val false_fn(Ctx&, std::span<const Expr>) { return Value::boolean(false); }

// The name of a bare-name argument, or none.
const Text* bare_name(const Expr& e) {
  const auto* n = e.as<Expr::Name>();
  return n ? &n->name : nullptr;
}

Val let_(Ctx& ctx, std::span<const Expr> args) {
  if (args.size() % 2 == 0) return CellError::Value;
  std::size_t pushed = 0;
  auto drop = [&] { ctx.bindings.resize(ctx.bindings.size() - pushed); };
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    const Text* name = bare_name(args[i]);
    if (name == nullptr) {
      drop();
      return CellError::Value;
    }
    Val v = ctx.eval(args[i + 1]);
    ctx.bindings.emplace_back(*name, std::move(v));
    ++pushed;
  }
  Val result = ctx.eval(args.back());
  drop();
  return result;
}

Val lambda(Ctx& ctx, std::span<const Expr> args) {
  auto l = std::make_shared<Lambda>();
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    const Text* name = bare_name(args[i]);
    if (name == nullptr) return CellError::Value;
    // The file format marks an optional parameter "_xlop."; every parameter may be left out.
    if (formula::optional_param(name->view())) l->params.emplace_back(name->view().substr(formula::OPTIONAL_PARAM.size()));
    else l->params.push_back(*name);
  }
  eval::detail::charge(2 * ctx.bindings.size());  // the bindings it takes along
  l->env = ctx.bindings;
  l->body = args.back();
  return LambdaRef(std::move(l));
}

const Spec LOGICAL_TABLE[] = {
    {"IF", if_, 1, 3},
    {"IFERROR", if_error<false>, 2, 2},
    {"IFNA", if_error<true>, 2, 2},
    {"IFS", ifs, 2, OPEN},
    {"SWITCH", switch_, 3, OPEN},
    {"AND", logic<Logic::And>, 1, OPEN},
    {"OR", logic<Logic::Or>, 1, OPEN},
    {"XOR", logic<Logic::Xor>, 1, OPEN},
    {"NOT", not_fn, 1, 1},
    {"TRUE", true_fn, 0, 0},
    {"FALSE", false_fn, 0, 0},
    {"LET", let_, 3, OPEN},
    {"LAMBDA", lambda, 1, OPEN},
};

}  // namespace

std::span<const Spec> logical_table() { return LOGICAL_TABLE; }

}  // namespace cellaro::kern::functions
