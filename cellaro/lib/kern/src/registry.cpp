// The function registry: the core table joined from the family tables and the lookup map
// by canonical name, built once.
#include <unordered_map>

#include "functions/common.h"
#include "kern/functions.h"

namespace kern::functions {

std::span<const Spec> core() {
  static const std::vector<Spec> table = [] {
    std::vector<Spec> all;
    for (auto family : {math_table, criteria_table, dates_table, financial_table,
                        statistical_table, logical_table, lookup_table, dynamic_table,
                        text_table, reference_table}) {
      auto part = family();
      all.insert(all.end(), part.begin(), part.end());
    }
    return all;
  }();
  return table;
}

const Spec* get(std::string_view name) {
  // Filled once, core first; the tables never repeat a name, so nothing is replaced.
  static const std::unordered_map<std::string_view, const Spec*> all = [] {
    std::unordered_map<std::string_view, const Spec*> m;
    auto c = core();
    auto x = functions_more::more();
    m.reserve(c.size() + x.size());
    for (const Spec& s : c) m[s.name] = &s;
    for (const Spec& s : x) m[s.name] = &s;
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
