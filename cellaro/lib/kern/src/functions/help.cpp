// Help lookups: bisection over the sorted tables, no allocation except the English label.
#include <algorithm>
#include <iterator>

#include "functions/help_table.h"

namespace cellaro::kern::hilfe {

const Hilfe* get(std::string_view name) noexcept {
  // string_view compares bytes as unsigned characters, the order the table is sorted in.
  const Hilfe* end = std::end(data::TABLE);
  const Hilfe* it = std::lower_bound(std::begin(data::TABLE), end, name,
                                     [](const Hilfe& h, std::string_view n) { return h.name < n; });
  return it != end && it->name == name ? it : nullptr;
}

std::string english_arg(std::string_view label) {
  bool open = label.starts_with('[');
  bool close = label.ends_with(']');
  while (label.starts_with('[')) label.remove_prefix(1);
  while (label.ends_with(']')) label.remove_suffix(1);
  std::size_t digits = label.size();
  while (digits > 0 && label[digits - 1] >= '0' && label[digits - 1] <= '9') --digits;
  std::string_view word = label.substr(0, digits), number = label.substr(digits);
  const data::Label* end = std::end(data::LABELS);
  const data::Label* it =
      std::lower_bound(std::begin(data::LABELS), end, word,
                       [](const data::Label& l, std::string_view w) { return l.german < w; });
  std::string_view english = it != end && it->german == word ? it->english : word;
  std::string out;
  out.reserve(english.size() + number.size() + 2);
  if (open) out += '[';
  out.append(english);
  out.append(number);
  if (close) out += ']';
  return out;
}

}  // namespace cellaro::kern::hilfe
