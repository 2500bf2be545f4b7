// The function registry: one table joined from the category tables in the order of the name
// table, and the lookup map by canonical name, both built once.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "functions/common.h"
#include "kern/functions.h"

namespace kern::functions {

std::span<const Category> categories() {
  static constexpr Category ALL[] = {
      {"math", math_table},
      {"criteria", criteria_table},
      {"dates", dates_table},
      {"financial", financial_table},
      {"securities", securities_table},
      {"statistical", statistical_table},
      {"distributions", distributions_table},
      {"matrix", matrix_table},
      {"database", database_table},
      {"logical", logical_table},
      {"lambda", lambda_table},
      {"lookup", lookup_table},
      {"dynamic", dynamic_table},
      {"arrays", arrays_table},
      {"groupby", groupby_table},
      {"text", text_table},
      {"regex", regex_table},
      {"reference", reference_table},
      {"engineering", engineering_table},
      {"convert", convert_table},
      {"bessel", bessel_table},
      {"complex", complex_table},
  };
  return ALL;
}

std::span<const Spec> table() {
  static const std::vector<Spec> all = [] {
    std::unordered_map<std::string_view, std::size_t> order;
    auto names = table_names();
    for (std::size_t i = 0; i < names.size(); ++i) order.emplace(names[i].name, i);
    std::vector<Spec> v;
    for (const Category& c : categories()) {
      auto part = c.table();
      v.insert(v.end(), part.begin(), part.end());
    }
    // A record without a name-table entry sorts last, where the registry test finds it.
    auto pos = [&](const Spec& s) {
      auto it = order.find(s.name);
      return it == order.end() ? names.size() : it->second;
    };
    std::stable_sort(v.begin(), v.end(),
                     [&](const Spec& a, const Spec& b) { return pos(a) < pos(b); });
    return v;
  }();
  return all;
}

std::span<const Spec> core() { return table().first(std::min(table().size(), core_names().size())); }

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

Val call(const Spec& spec, Ctx& ctx, std::span<const Expr> args) {
  // Compared as plain numbers: 256 arguments fail even an open list.
  if (args.size() < spec.min_args || args.size() > spec.max_args) return CellError::Value;
  return spec.eval(ctx, args);
}

Val not_built(Ctx&, std::span<const Expr>) { return CellError::Name; }

const Expr& missing() {
  static const Expr omitted{Expr::Missing{}};
  return omitted;
}

}  // namespace kern::functions
