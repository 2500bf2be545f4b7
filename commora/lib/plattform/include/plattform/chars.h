// The character helpers every module shares: which characters are white space, trimming, and
// Unicode case mapping. Texts are UTF-8; ill-formed bytes are never white space.
#pragma once

#include <string>
#include <string_view>

namespace plattform {

// Which characters count as white space.
enum class Space {
  unicode,  // the Unicode White_Space property (includes every ASCII one below)
  ascii,    // C's isspace: blank, \t, \n, \v, \f, \r
  xml,      // XML's (and JSON's) white space: blank, \t, \n, \r
};

// Unicode White_Space (the 25 code points of the property).
bool unicode_space(char32_t c) noexcept;
bool ascii_space(char c) noexcept;
bool is_space(char32_t c, Space which) noexcept;

std::string_view trim(std::string_view utf8, Space which = Space::unicode) noexcept;
std::string_view trim_start(std::string_view utf8, Space which = Space::unicode) noexcept;
std::string_view trim_end(std::string_view utf8, Space which = Space::unicode) noexcept;
// The same on decoded characters.
std::u32string_view trim(std::u32string_view chars, Space which = Space::unicode) noexcept;

// Full case mapping in the root locale ("ß" upper-cases to "SS", "İ" lower-cases to "i"
// with a combining dot); ill-formed UTF-8 passes through as it stands.
std::string to_lower(std::string_view utf8);
std::string to_upper(std::string_view utf8);
std::u32string to_lower(std::u32string_view chars);
std::u32string to_upper(std::u32string_view chars);

// The text with & < > " ' written as entities, safe inside HTML or Pango markup and in a
// quoted attribute.
std::string escape_markup(std::string_view text);

}  // namespace plattform
