// Character positions in UTF-8 text: umlauts, Turkish and Polish letters, broken bytes.
#include "plattform/text/utf.h"

#include <gtest/gtest.h>

namespace plattform::text {
namespace {

struct Case {
  const char* text;
  size_t chars;
};

TEST(TextUtf, CountsScalarValuesNotBytes) {
  const Case cases[] = {
      {"", 0},
      {"Grüße aus Köln", 14},
      {"İstanbul ığdır ŞşĞğ", 19},
      {"Zażółć gęślą jaźń", 17},
      {"€ → ✓ 😀", 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(char_count(c.text), c.chars) << c.text;
    EXPECT_EQ(decode_utf8(c.text).size(), c.chars) << c.text;
    EXPECT_EQ(encode_utf8(decode_utf8(c.text)), c.text);
  }
}

TEST(TextUtf, ConvertsBetweenCharactersAndBytes) {
  std::string s = "Zażółć";  // Z a ż ó ł ć: 1+1+2+2+2+2 bytes
  const size_t offsets[] = {0, 1, 2, 4, 6, 8, 10};
  for (size_t i = 0; i <= 6; ++i) {
    EXPECT_EQ(byte_offset(s, i), offsets[i]) << i;
    EXPECT_EQ(char_index(s, offsets[i]), i) << i;
  }
  EXPECT_EQ(char_index(s, 3), 2u);  // second byte of ż
  EXPECT_EQ(byte_offset(s, 99), s.size());
}

TEST(TextUtf, BrokenBytesBecomeOneReplacementEach) {
  const Case cases[] = {
      {"a\xC3", 2},              // truncated
      {"\xC0\xAF", 2},           // overlong
      {"\xED\xA0\x80", 3},       // surrogate
      {"\xF4\x90\x80\x80", 4},   // beyond U+10FFFF
      {"\xFFx", 2},
  };
  for (const Case& c : cases) {
    std::u32string d = decode_utf8(c.text);
    EXPECT_EQ(d.size(), c.chars) << c.text;
    EXPECT_EQ(d[0] == U'a' ? d[1] : d[0], U'\uFFFD');
  }
}

}  // namespace
}  // namespace plattform::text
