// What the dialogs know without a window: their titles, the hits of a search, separators,
// valid names and the function list.
//
// [SECTION] Opening
// [SECTION] Find and replace
// [SECTION] Goal seek, list, rule, text to columns
#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "dialogs/dialogs.h"
#include "cellaro/doc/changes.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/tools.h"
#include "plattform/text/utf.h"

namespace dialogs {


// [SECTION] Opening

std::string_view title(const Dialog& d) {
  static constexpr std::string_view TITLES[] = {
      "Find and Replace", "Goal Seek",         "Define Name",
      "Insert Link",       "Note",                 "Drop-down List (Data Validation)",
      "Conditional Formatting", "Text to Columns",     "Insert Function",
      "Open from Orbela", "Print", "Save to Orbela"};
  return TITLES[d.index()];
}

// [SECTION] Find and replace

void find_refresh(const cellaro::doc::Doc& d, Find& f) {
  f.hits.clear();
  for (const cellaro::kern::tools::Hit& h :
       cellaro::kern::tools::find_all(d.book, d.calc, f.find, f.match_case, f.whole_cell, f.in_formulas))
    f.hits.emplace_back(h.sheet, h.pos.row, h.pos.col);
}

// [SECTION] Goal seek, list, rule, text to columns

char32_t separator_char(const Split& s) {
  switch (s.separator) {
    case 0: return U';';
    case 1: return U',';
    case 2: return U'\t';
    case 3: return U' ';
    default: break;
  }
  if (s.other.empty()) return U';';
  std::size_t pos = 0;
  return plattform::text::next_char(s.other, pos);
}

bool valid_name(std::string_view name) {
  if (name.empty() || cellaro::kern::addr::parse_ref(name)) return false;
  std::size_t pos = 0;
  while (pos < name.size()) {
    char32_t c = plattform::text::next_char(name, pos);
    if (c == U'_' || c == U'.') continue;
    auto cp = static_cast<UChar32>(c);
    std::int8_t type = u_charType(cp);
    bool digit = type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
    if (!u_isUAlphabetic(cp) && !digit) return false;
  }
  return true;
}

namespace {

// The help entries of the functions the engine really has, in help order (both are sorted
// by name in byte order). The help knows a few names that no table implements.
const std::vector<const cellaro::kern::hilfe::Hilfe*>& known_functions() {
  static const std::vector<const cellaro::kern::hilfe::Hilfe*> list = [] {
    std::vector<const cellaro::kern::hilfe::Hilfe*> out;
    for (const std::string& name : cellaro::kern::functions::names())
      if (const cellaro::kern::hilfe::Hilfe* h = cellaro::kern::hilfe::get(name)) out.push_back(h);
    return out;
  }();
  return list;
}

}  // namespace

std::vector<const cellaro::kern::hilfe::Hilfe*> functions(std::string_view search, std::uint8_t category) {
  std::string q = plattform::to_upper(search);
  const plattform::Lang lang = plattform::interface_lang();
  std::vector<const cellaro::kern::hilfe::Hilfe*> out;
  for (const cellaro::kern::hilfe::Hilfe* h : known_functions()) {
    if (category != 0 && h->category != category - 1) continue;
    bool hit = q.empty() || h->name.find(q) != std::string_view::npos ||
               cellaro::kern::formula::german_name(h->name).find(q) != std::string_view::npos ||
               plattform::to_upper(cellaro::kern::hilfe::description(*h, lang)).find(q) != std::string::npos;
    if (hit) out.push_back(h);
  }
  return out;
}

void drop_unlisted(Function& f, const std::vector<const cellaro::kern::hilfe::Hilfe*>& listed) {
  if (!f.selected) return;
  const std::size_t shown = std::min(listed.size(), MAX_FUNCTIONS_SHOWN);
  for (std::size_t i = 0; i < shown; ++i)
    if (listed[i]->name == *f.selected) return;
  f.selected.reset();
}

}  // namespace dialogs
