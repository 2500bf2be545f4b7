// Character counting and Unicode properties over ICU with the root locale, so that case
// mapping never follows Turkish or other locale rules by accident.
#include "chars.h"

#include <unicode/uchar.h>

namespace penmoro::doc::chars {

std::size_t count(std::string_view s) noexcept {
  std::size_t n = 0;
  for (char c : s) n += starts_char(c);
  return n;
}

std::size_t byte_of(std::string_view s, std::size_t n) noexcept {
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    if (starts_char(s[i])) {
      if (n == 0) return i;
      --n;
    }
  }
  return s.size();
}

bool is_alnum(char32_t c) noexcept {
  if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)) return true;
  const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
  return (mask & (U_GC_ND_MASK | U_GC_NL_MASK | U_GC_NO_MASK)) != 0;
}

bool is_lowercase(char32_t c) noexcept {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_LOWERCASE);
}

namespace {

// The full mapping of one character.
std::u32string full_map(char32_t c, bool upper) {
  const std::u32string_view one(&c, 1);
  return upper ? plattform::to_upper(one) : plattform::to_lower(one);
}

char32_t single(char32_t c, bool upper) {
  if (c < 0x80) {
    if (upper && c >= 'a' && c <= 'z') return c - 32;
    if (!upper && c >= 'A' && c <= 'Z') return c + 32;
    return c;
  }
  const std::u32string m = full_map(c, upper);
  return m.size() == 1 ? m[0] : c;
}

}  // namespace

char32_t to_upper(char32_t c) { return single(c, true); }
char32_t to_lower(char32_t c) { return single(c, false); }

char32_t fold_first(char32_t c) {
  if (c < 0x80) return single(c, false);
  const std::u32string m = full_map(c, false);
  return m.empty() ? c : m[0];
}

}  // namespace penmoro::doc::chars
