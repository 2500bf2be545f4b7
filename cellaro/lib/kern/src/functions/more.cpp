// The extended function table: the family tables joined and put into the order of the name
// table, so that the registry and the formula reader agree on one sequence.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "functions/more_families.h"
#include "kern/function_names.h"

namespace kern::functions_more {

std::span<const Family> families() {
  static constexpr Family ALL[] = {
      {"math", more_math},
      {"stats", more_stats},
      {"database", more_database},
      {"distributions", more_distributions},
      {"matrix", more_matrix},
      {"engineering", more_engineering},
      {"dates", more_dates},
      {"finance", more_finance},
      {"info", more_info},
      {"text", more_text},
      {"lambda", more_lambda},
      {"arrays", more_arrays},
  };
  return ALL;
}

std::span<const Spec> more() {
  static const std::vector<Spec> table = [] {
    std::unordered_map<std::string_view, std::size_t> order;
    auto names = functions::more_names();
    for (std::size_t i = 0; i < names.size(); ++i) order.emplace(names[i].name, i);
    std::vector<Spec> all;
    for (const Family& f : families()) {
      auto part = f.table();
      all.insert(all.end(), part.begin(), part.end());
    }
    // A record without a name-table entry sorts last, where the registry test finds it.
    auto pos = [&](const Spec& s) {
      auto it = order.find(s.name);
      return it == order.end() ? names.size() : it->second;
    };
    std::stable_sort(all.begin(), all.end(),
                     [&](const Spec& a, const Spec& b) { return pos(a) < pos(b); });
    return all;
  }();
  return table;
}

}  // namespace kern::functions_more
