// The character helpers every module shares: which characters are white space, trimming, and
// Unicode case mapping. Texts are UTF-8; ill-formed bytes are never white space.
#pragma once

#include <cstdint>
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

// Text for XML element content or a quoted attribute: & < > " always as entities, the rest
// as the format written needs it. Each writer keeps its own choice, so that its files stay
// the bytes they are.
struct XmlEscaping {
  // What a C0 control other than tab, line feed and carriage return, and U+FFFE and U+FFFF
  // (no XML 1.0 characters) become: kept, dropped, or "_xHHHH_" as OOXML cells write them.
  enum class Unfit : std::uint8_t { Keep, Drop, Hex };

  std::string_view apostrophe = "'";
  bool tab_and_line_feed_as_references = false;  // "&#9;" "&#10;", which attribute values keep
  bool carriage_return_as_reference = true;      // "&#13;": a literal one reads back as a line feed
  Unfit unfit = Unfit::Drop;
  bool replace_ill_formed = false;  // an ill-formed UTF-8 byte as U+FFFD, else copied
};
std::string escape_xml(std::string_view text, const XmlEscaping& how = {});
void append_xml_escaped(std::string& out, std::string_view text, const XmlEscaping& how = {});

}  // namespace plattform
