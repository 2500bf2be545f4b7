// The function registry: the core table CORE and the extended table MORE, each joined from
// the category tables in the order of its names, the one table of both and the lookup map
// by canonical name, all built once.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "functions/common.h"
#include "cellaro/kern/functions.h"

namespace cellaro::kern::functions {

std::span<const Category> categories() {
  namespace more = functions_more;
  static constexpr Category ALL[] = {
      {"math", math_table, more::math_table},
      {"criteria", criteria_table, nullptr},
      {"dates", dates_table, more::dates_table},
      {"financial", financial_table, more::financial_table},
      {"securities", nullptr, more::securities_table},
      {"statistical", statistical_table, more::statistical_table},
      {"distributions", nullptr, more::distributions_table},
      {"matrix", nullptr, more::matrix_table},
      {"database", nullptr, more::database_table},
      {"logical", logical_table, nullptr},
      {"lambda", nullptr, more::lambda_table},
      {"lookup", lookup_table, nullptr},
      {"dynamic", dynamic_table, nullptr},
      {"arrays", nullptr, more::arrays_table},
      {"groupby", nullptr, more::groupby_table},
      {"text", text_table, more::text_table},
      {"regex", nullptr, more::regex_table},
      {"reference", reference_table, more::reference_table},
      {"engineering", nullptr, more::engineering_table},
      {"convert", nullptr, more::convert_table},
      {"bessel", nullptr, more::bessel_table},
      {"complex", nullptr, more::complex_table},
  };
  return ALL;
}

namespace {

// The records of one kind from every category, in the order of that kind's names. A record
// without a name there sorts last, where the registry test finds it.
std::vector<Spec> joined(std::span<const FunctionName> names,
                         std::span<const Spec> (*Category::*part)()) {
  std::unordered_map<std::string_view, std::size_t> order;
  for (std::size_t i = 0; i < names.size(); ++i) order.emplace(names[i].name, i);
  std::vector<Spec> v;
  for (const Category& c : categories()) {
    if (c.*part == nullptr) continue;
    auto records = (c.*part)();
    v.insert(v.end(), records.begin(), records.end());
  }
  auto pos = [&](const Spec& s) {
    auto it = order.find(s.name);
    return it == order.end() ? names.size() : it->second;
  };
  std::stable_sort(v.begin(), v.end(),
                   [&](const Spec& a, const Spec& b) { return pos(a) < pos(b); });
  return v;
}

}  // namespace

std::span<const Spec> core() {
  static const std::vector<Spec> CORE = joined(core_names(), &Category::core);
  return CORE;
}

std::span<const Spec> table() {
  static const std::vector<Spec> all = [] {
    auto more = functions_more::more();
    std::vector<Spec> v(core().begin(), core().end());
    v.insert(v.end(), more.begin(), more.end());
    return v;
  }();
  return all;
}

const Spec* get(std::string_view name) {
  // Filled once; the table never repeats a name, so nothing is replaced.
  static const std::unordered_map<std::string_view, const Spec*> all = [] {
    std::unordered_map<std::string_view, const Spec*> m;
    auto t = table();
    m.reserve(t.size());
    for (const Spec& s : t) m.emplace(s.name, &s);
    return m;
  }();
  auto it = all.find(name);
  return it == all.end() ? nullptr : it->second;
}

namespace {

bool infinite(const Value& v) { return v.is_number() && !std::isfinite(v.num()); }

// An infinity or a NaN is no cell value: whatever routine made one, the cell shows #NUM!.
Val finite(Val v) {
  if (v.is_value()) return infinite(v.value()) ? Val(CellError::Num) : v;
  if (!v.is_array()) return v;
  const Array& a = *v.array();
  if (std::none_of(a.values.begin(), a.values.end(), infinite)) return v;
  Array out = a;
  for (Value& x : out.values)
    if (infinite(x)) x = Value::error(CellError::Num);
  return Val::from(std::move(out));
}

}  // namespace

Val call(const Spec& spec, Ctx& ctx, std::span<const Expr> args) {
  // Compared as plain numbers: 256 arguments fail even an open list.
  if (args.size() < spec.min_args || args.size() > spec.max_args) return CellError::Value;
  return finite(spec.eval(ctx, args));
}

Val not_built(Ctx&, std::span<const Expr>) { return CellError::Name; }

const Expr& missing() {
  static const Expr omitted{Expr::Missing{}};
  return omitted;
}

}  // namespace cellaro::kern::functions

namespace cellaro::kern::functions_more {

std::span<const Spec> more() {
  static const std::vector<Spec> MORE = joined(more_names(), &Category::more);
  return MORE;
}

}  // namespace cellaro::kern::functions_more
