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

}  // namespace ribbon
