// Small text helpers the modules of the HTML library share: ASCII case, trimming and
// walking UTF-8 by characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace postiva::html::text {

inline char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

inline std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

inline bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

inline bool istarts_with(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

// Unicode White_Space trimming.
inline std::string_view trim(std::string_view s) { return plattform::trim(s); }

// The character at byte i and its length; an ill-formed byte reads as U+FFFD of length 1.
struct Char {
  char32_t c;
  std::size_t len;
};
inline Char char_at(std::string_view s, std::size_t i) {
  const std::size_t n = plattform::utf8_sequence(s, i);
  if (n == 0) return {0xFFFD, 1};
  return {plattform::utf8_scalar(s, i, n), n};
}

// The start of the character that ends at byte `end` (end > 0).
inline std::size_t char_before(std::string_view s, std::size_t end) {
  std::size_t j = end - 1;
  while (j > 0 && end - j < 4 && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) --j;
  return plattform::utf8_sequence(s, j) == end - j ? j : end - 1;
}

// Letters and numbers by Unicode properties (Alphabetic, or a number category).
bool is_alnum(char32_t c);
bool is_alpha(char32_t c);

}  // namespace postiva::html::text
