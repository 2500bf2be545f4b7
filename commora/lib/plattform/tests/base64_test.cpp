// Base64: the RFC 4648 vectors both ways, the two alphabets, and what each reading refuses.
#include "plattform/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace plattform::base64 {
namespace {

constexpr Reading FORGIVING{Rule::Forgiving};

TEST(Base64, RfcVectors) {
  const struct {
    std::string_view bytes, padded, bare;
  } cases[] = {
      {"", "", ""},         {"f", "Zg==", "Zg"},         {"fo", "Zm8=", "Zm8"},          {"foo", "Zm9v", "Zm9v"},
      {"foob", "Zm9vYg==", "Zm9vYg"}, {"fooba", "Zm9vYmE=", "Zm9vYmE"}, {"foobar", "Zm9vYmFy", "Zm9vYmFy"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(encode(c.bytes), c.padded) << c.bytes;
    EXPECT_EQ(encode(c.bytes, Alphabet::UrlSafe, false), c.bare) << c.bytes;
    EXPECT_EQ(decode(c.padded), std::string(c.bytes)) << c.padded;
    EXPECT_EQ(decode(c.padded, FORGIVING), std::string(c.bytes)) << c.padded;
    EXPECT_EQ(decode(c.bare, FORGIVING), std::string(c.bytes)) << c.bare;
  }
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  for (Alphabet a : {Alphabet::Standard, Alphabet::UrlSafe}) {
    EXPECT_EQ(decode(encode(all, a), Reading{Rule::Strict, a}), all);
    EXPECT_EQ(decode(encode(all, a, false), FORGIVING), all);
  }
}

TEST(Base64, AlphabetsDifferInTheLastTwoCharacters) {
  const std::string bytes = "\xfb\xff\xbf";
  EXPECT_EQ(encode(bytes), "+/+/");
  EXPECT_EQ(encode(bytes, Alphabet::UrlSafe), "-_-_");
  EXPECT_EQ(decode("-_-_", Reading{Rule::Strict, Alphabet::UrlSafe}), bytes);
  EXPECT_FALSE(decode("-_-_"));
  EXPECT_FALSE(decode("+/+/", Reading{Rule::Strict, Alphabet::UrlSafe}));
  EXPECT_EQ(decode("+_-/", FORGIVING), bytes);
}

TEST(Base64, StrictReadingRefusesAllButOneText) {
  EXPECT_EQ(decode(" Zm9v\r\nYm\tFy\f"), "foobar");
  const std::string_view refused[] = {"Zm9",  "Zg=",  "Z===", "====",     "Zm9v=",      "Zm9v====", "Zh==",
                                      "Zm9=", "Zm$v", "=Zm9", "Zg==Zg==", "Zm9v\vYmFy", "Zm-v",     "Zm9v!"};
  for (std::string_view text : refused) {
    const auto r = decode(text);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().kind, ErrorKind::Invalid) << text;
  }
  EXPECT_FALSE(decode("Zm9v Ym Fy", Reading{.skip_blanks = false}));
}

TEST(Base64, ForgivingReadingSkipsPaddingAndDropsLeftoverBits) {
  const struct {
    std::string_view text;
    std::string_view bytes;
  } cases[] = {
      {"YWI=", "ab"}, {"YWI", "ab"}, {"Y=W=J=j", "abc"}, {"YWJjZ", "abc"},
      {"a G\nk", "hi"}, {"Z", ""}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.text, FORGIVING), std::string(c.bytes)) << c.text;
  for (std::string_view text : {"YWJj!", "a*b", "Zm9v\vYmFy", "ab\xc3\xa4"}) {
    const auto r = decode(text, FORGIVING);
    ASSERT_FALSE(r) << text;
    EXPECT_EQ(r.error().kind, ErrorKind::Invalid) << text;
  }
  EXPECT_FALSE(decode("YW I=", Reading{Rule::Forgiving, Alphabet::Standard, false}));
}

TEST(Base64, LimitIsCheckedBeforeDecoding) {
  for (Rule rule : {Rule::Strict, Rule::Forgiving}) {
    const auto over = decode("Zm9vYmFy", Reading{rule, Alphabet::Standard, true, 5});
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().kind, ErrorKind::TooLarge);
    EXPECT_EQ(decode("Zm9vYmFy", Reading{rule, Alphabet::Standard, true, 6}), "foobar");
    EXPECT_EQ(decode("Zm9vYg", Reading{Rule::Forgiving, Alphabet::Standard, true, 4}), "foob");
  }
}

}  // namespace
}  // namespace plattform::base64
