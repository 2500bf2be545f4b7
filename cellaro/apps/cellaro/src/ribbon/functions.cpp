// Functions by category and their syntax lines.
#include "ribbon/functions.h"

#include <array>

#include "cellaro/kern/function_names.h"
#include "cellaro/kern/lang.h"
#include "menu/menu.h"

namespace ribbon {

namespace {

// Built once: the help records of implemented functions, in name order.
const std::vector<const cellaro::kern::hilfe::Hilfe*>& offered() {
  static const std::vector<const cellaro::kern::hilfe::Hilfe*> list = [] {
    std::vector<const cellaro::kern::hilfe::Hilfe*> out;
    for (const std::string& n : cellaro::kern::functions::names())
      if (const cellaro::kern::hilfe::Hilfe* h = cellaro::kern::hilfe::get(n); h != nullptr && menu::implemented(n)) out.push_back(h);
    return out;
  }();
  return list;
}

}  // namespace

std::vector<const cellaro::kern::hilfe::Hilfe*> in_category(std::size_t category) {
  std::vector<const cellaro::kern::hilfe::Hilfe*> out;
  for (const cellaro::kern::hilfe::Hilfe* h : offered())
    if (h->category == category) out.push_back(h);
  return out;
}

}  // namespace ribbon
