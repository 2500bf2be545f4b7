// Functions by category and their syntax lines.
#include "ribbon/functions.h"

#include <array>

#include "kern/function_names.h"
#include "kern/lang.h"
#include "menu/menu.h"

namespace ribbon {

namespace {

// Built once: the help records of implemented functions, in name order.
const std::vector<const kern::hilfe::Hilfe*>& offered() {
  static const std::vector<const kern::hilfe::Hilfe*> list = [] {
    std::vector<const kern::hilfe::Hilfe*> out;
    for (const std::string& n : kern::functions::names())
      if (const kern::hilfe::Hilfe* h = kern::hilfe::get(n); h != nullptr && menu::implemented(n)) out.push_back(h);
    return out;
  }();
  return list;
}

}  // namespace

std::vector<const kern::hilfe::Hilfe*> in_category(std::size_t category) {
  std::vector<const kern::hilfe::Hilfe*> out;
  for (const kern::hilfe::Hilfe* h : offered())
    if (h->category == category) out.push_back(h);
  return out;
}

std::string signature(const kern::hilfe::Hilfe& help) {
  if (kern::lang() == kern::Lang::De) return std::string(help.syntax);
  std::string_view s = help.syntax;
  std::size_t open = s.find('(');
  std::size_t close = s.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return std::string(help.name) + "()";
  std::string out(help.name);
  out += '(';
  std::string_view args = s.substr(open + 1, close - open - 1);
  bool first = true;
  while (!args.empty()) {
    std::size_t cut = args.find("; ");
    std::string_view one = args.substr(0, cut);
    if (!first) out += ", ";
    out += kern::hilfe::english_arg(one);
    first = false;
    if (cut == std::string_view::npos) break;
    args.remove_prefix(cut + 2);
  }
  out += ')';
  return out;
}

}  // namespace ribbon
