// Reading UTF-8 one character at a time; a malformed sequence reads as U+FFFD and moves
// one byte on, so every byte string decodes.
#pragma once

#include <cstddef>
#include <string_view>

namespace kern::pdf::utf8 {

inline char32_t next(std::string_view s, std::size_t& i) noexcept {
  auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  std::size_t n = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (n == 0 || c > 0xF4 || s.size() - i <= n) {
    ++i;
    return 0xFFFD;
  }
  char32_t v = c & (0x3F >> n);
  for (std::size_t k = 1; k <= n; ++k) {
    unsigned char t = b(i + k);
    if ((t & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    v = (v << 6) | (t & 0x3F);
  }
  static constexpr char32_t MIN[] = {0, 0x80, 0x800, 0x10000};
  if (v < MIN[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += n + 1;
  return v;
}

}  // namespace kern::pdf::utf8
