// The shared character helpers: UTF-8 repair, white space by each rule, trimming and case
// mapping, each as one table of cases.
#include "plattform/chars.h"

#include <gtest/gtest.h>

#include "plattform/utf8.h"

namespace plattform {
namespace {

TEST(Utf8Repair, ReplacesEachByteThatStartsNoSequence) {
  struct Case {
    std::string in, out;
  };
  const std::string R = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"", ""},
      {"Grüße", "Grüße"},                             // valid text stays as it is
      {"a\xFF" "b", "a" + R + "b"},                   // a byte that is never UTF-8
      {"\x80\x80", R + R},                            // stray continuation bytes, one each
      {"\xC3", R},                                    // cut off at the end
      {"\xC3(", R + "("},                             // lead without its continuation
      {"\xC0\xAF", R + R},                            // overlong slash
      {"\xE0\x80\xAF", R + R + R},                    // overlong three-byte form
      {"\xED\xA0\x80", R + R + R},                    // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},            // above U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},       // U+1F600 is fine
      {std::string("x\0y", 3), std::string("x\0y", 3)},  // NUL is a character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(repair_utf8(c.in), c.out) << c.in;
    EXPECT_TRUE(valid_utf8(repair_utf8(c.in))) << c.in;
    // Decoding agrees: one U+FFFD per bad byte, and the characters re-encode to the repair.
    std::string again;
    for (std::size_t pos = 0; pos < c.in.size();) append_utf8(again, next_char(c.in, pos));
    EXPECT_EQ(again, c.out) << c.in;
  }
}

TEST(CharsSpace, EachRuleCountsItsOwnCharacters) {
  struct Case {
    char32_t c;
    bool unicode, ascii, xml;
  };
  const Case cases[] = {
      {U' ', true, true, true},      {U'\t', true, true, true},     {U'\n', true, true, true},
      {U'\r', true, true, true},     {U'\v', true, true, false},    {U'\f', true, true, false},
      {0x85, true, false, false},    {0xA0, true, false, false},    {0x1680, true, false, false},
      {0x2000, true, false, false},  {0x200A, true, false, false},  {0x2028, true, false, false},
      {0x2029, true, false, false},  {0x202F, true, false, false},  {0x205F, true, false, false},
      {0x3000, true, false, false},  {0x200B, false, false, false}, {0xFEFF, false, false, false},
      {0x180E, false, false, false}, {U'a', false, false, false},   {0, false, false, false},
      {0x1F, false, false, false},   {0xFFFD, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unicode_space(c.c), c.unicode) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(is_space(c.c, Space::unicode), c.unicode) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(is_space(c.c, Space::ascii), c.ascii) << std::hex << static_cast<unsigned>(c.c);
    EXPECT_EQ(is_space(c.c, Space::xml), c.xml) << std::hex << static_cast<unsigned>(c.c);
    if (c.c < 0x80) {
      EXPECT_EQ(ascii_space(static_cast<char>(c.c)), c.ascii);
    }
  }
}

TEST(CharsTrim, TakesOnlyTheRulesSpaceFromBothEnds) {
  struct Case {
    std::string in;
    Space which;
    std::string out;
  };
  const Case cases[] = {
      {"", Space::unicode, ""},
      {"  \t", Space::unicode, ""},
      {" a b ", Space::unicode, "a b"},
      {"\u3000Köln\u00A0\u2009", Space::unicode, "Köln"},
      {"\u2028x\u205F", Space::unicode, "x"},
      {"\u200Bx\u200B", Space::unicode, "\u200Bx\u200B"},   // zero width space is no space
      {" \xFF ", Space::unicode, "\xFF"},                    // ill-formed bytes stop trimming
      {"\x80 x", Space::unicode, "\x80 x"},
      {"x \xA0", Space::unicode, "x \xA0"},                  // a stray continuation byte is no U+00A0
      {"x\xE3\x80", Space::unicode, "x\xE3\x80"},            // cut-off U+3000
      {"\v\fx\v\f", Space::ascii, "x"},
      {"\u00A0x\u00A0", Space::ascii, "\u00A0x\u00A0"},
      {" \t\r\nx\n", Space::xml, "x"},
      {"\vx\f", Space::xml, "\vx\f"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim(c.in, c.which), c.out) << c.in;
    const std::u32string chars(c.in.begin(), c.in.end());  // bytes as characters: ASCII rules only
    if (c.which != Space::unicode) {
      const std::u32string expected(c.out.begin(), c.out.end());
      EXPECT_EQ(trim(std::u32string_view(chars), c.which), expected) << c.in;
    }
  }
  EXPECT_EQ(trim_start(" \u3000a "), "a ");
  EXPECT_EQ(trim_end(" a\u3000 "), " a");
  EXPECT_EQ(trim(std::u32string_view(U"\u3000\u2003Ä\u0085")), U"Ä");
}

TEST(CharsCase, MapsWholeTextsInTheRootLocale) {
  struct Case {
    std::string in, lower, upper;
  };
  const Case cases[] = {
      {"", "", ""},
      {"Hello World 42", "hello world 42", "HELLO WORLD 42"},
      {"Straße", "straße", "STRASSE"},               // full mapping: one character to two
      {"İstanbul", "i\u0307stanbul", "İSTANBUL"},    // root locale, no Turkish rule
      {"ıi", "ıi", "II"},
      {"ΟΔΟΣ", "οδος", "ΟΔΟΣ"},                      // final sigma in context
      {"Ǆemal", "ǆemal", "ǄEMAL"},
      {"𐐀", "𐐨", "𐐀"},                              // outside the BMP
      {"A\xFF" "b", "a\xFF" "b", "A\xFF" "B"},       // ill-formed bytes pass through
  };
  for (const Case& c : cases) {
    EXPECT_EQ(to_lower(c.in), c.lower) << c.in;
    EXPECT_EQ(to_upper(c.in), c.upper) << c.in;
  }
  EXPECT_EQ(to_upper(std::u32string_view(U"ß")), U"SS");
  EXPECT_EQ(to_lower(std::u32string_view(U"İ")), U"i\u0307");
  EXPECT_EQ(to_lower(std::u32string_view(U"ΣΑΣ")), U"σας");
  EXPECT_EQ(to_upper(std::u32string_view(U"\U0001F600a")), U"\U0001F600A");
  EXPECT_EQ(to_lower(std::u32string_view(U"AbC-1")), U"abc-1");
  EXPECT_EQ(to_upper(std::u32string_view(U"AbC-1")), U"ABC-1");
}

// One input through each writer's choice: markup characters, white space, controls, the two
// non-characters, an ill-formed byte and DEL.
TEST(Chars, XmlEscapingOfEachForm) {
  const std::string in = "a&<>\"'\t\n\r\x01\x7F" "b\xEF\xBF\xBE\xEF\xBF\xBF\xFF\xC3\xA4";
  using U = XmlEscaping::Unfit;
  const struct {
    XmlEscaping how;
    std::string out;
  } cases[] = {
      {{}, "a&amp;&lt;&gt;&quot;'\t\n&#13;\x7F" "b\xFF\xC3\xA4"},
      {{.tab_and_line_feed_as_references = true, .unfit = U::Hex},
       "a&amp;&lt;&gt;&quot;'&#9;&#10;&#13;_x0001_\x7F" "b_xFFFE__xFFFF_\xFF\xC3\xA4"},
      {{.apostrophe = "&apos;", .tab_and_line_feed_as_references = true, .replace_ill_formed = true},
       "a&amp;&lt;&gt;&quot;&apos;&#9;&#10;&#13;\x7F" "b\xEF\xBF\xBD\xC3\xA4"},
      {{.apostrophe = "&#39;", .carriage_return_as_reference = false, .unfit = U::Keep},
       "a&amp;&lt;&gt;&quot;&#39;\t\n\r\x01\x7F" "b\xEF\xBF\xBE\xEF\xBF\xBF\xFF\xC3\xA4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escape_xml(in, c.how), c.out);
    std::string appended = "x";
    append_xml_escaped(appended, in, c.how);
    EXPECT_EQ(appended, "x" + c.out);
  }
  EXPECT_EQ(escape_markup(in), cases[3].out);
}

}  // namespace
}  // namespace plattform
