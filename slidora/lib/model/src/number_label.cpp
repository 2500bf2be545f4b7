// Labels of numbered paragraphs: decimal, letters or Roman numerals, with their punctuation.
#include <array>
#include <string>
#include <utility>

#include "slidora/model/text.h"

namespace slidora::model::text {

namespace {

std::string letters(unsigned n, char first) {
  // 0 never comes from the callers, who count items from 1; it gets no letters.
  if (n == 0) return {};
  return std::string((n - 1) / 26 + 1, static_cast<char>(first + (n - 1) % 26));
}

std::string roman(unsigned n, bool upper) {
  static constexpr std::array<std::pair<unsigned, const char*>, 13> VALUES{{
      {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
      {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"},
  }};
  std::string out;
  for (const auto& [value, digits] : VALUES) {
    for (; n >= value; n -= value) out += digits;
  }
  if (upper)
    for (char& c : out) c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

std::string number_label(std::string_view scheme, unsigned number) {
  std::string n;
  if (scheme.starts_with("alphaLc"))
    n = letters(number, 'a');
  else if (scheme.starts_with("alphaUc"))
    n = letters(number, 'A');
  else if (scheme.starts_with("romanLc"))
    n = roman(number, false);
  else if (scheme.starts_with("romanUc"))
    n = roman(number, true);
  else
    n = std::to_string(number);
  if (scheme.ends_with("ParenBoth")) return "(" + n + ")";
  if (scheme.ends_with("ParenR")) return n + ")";
  if (scheme.ends_with("Plain")) return n;
  return n + ".";
}

}  // namespace slidora::model::text
