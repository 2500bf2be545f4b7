// Helpers shared by the formula tokenizer, parser, printer and typed input.
#pragma once

#include <cstddef>
#include <string_view>

namespace kern::formula::detail {

// The code point at s[i] and its length in bytes; an ill-formed sequence gives U+FFFD
// with length 1 (never running past the end).
char32_t decode(std::string_view s, std::size_t i, std::size_t& len) noexcept;

// Unicode alphabetic or numeric (letters, marks of letters, all numbers).
bool is_alnum(char32_t c) noexcept;
// Unicode alphabetic.
bool is_alpha(char32_t c) noexcept;

constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace kern::formula::detail
