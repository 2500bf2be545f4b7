// Characters of UTF-8 text: counting, offsets and decoding by Unicode scalar values, and the
// Unicode properties and single-character case mappings the word operations need.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace penmoro::doc::chars {

// Model text is valid UTF-8 (entry points repair it), so a character starts at every byte
// that is not a continuation byte.
inline bool starts_char(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t count(std::string_view s) noexcept;
// Byte index of character n; the text's size when n is at or beyond its end.
std::size_t byte_of(std::string_view s, std::size_t n) noexcept;

bool is_alnum(char32_t c) noexcept;       // Alphabetic or Numeric
bool is_lowercase(char32_t c) noexcept;   // Lowercase
// The full case mapping (root locale) when it is exactly one character, else c itself.
char32_t to_upper(char32_t c);
char32_t to_lower(char32_t c);
// The first character of the full lower-case mapping.
char32_t fold_first(char32_t c);

}  // namespace penmoro::doc::chars
