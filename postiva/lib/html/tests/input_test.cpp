// Bodies read from files: never more than the converter's limit and one byte, whatever the
// file's size; plain text cut at the limit on a character's start.
#include "postiva/html/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "testsupport/files.h"

namespace postiva::html {
namespace {

TEST(ReadBody, ReadsAtMostOneBytePastTheLimit) {
  const testsupport::TempDir tmp("html-input");
  constexpr std::size_t LIMIT = 1000;
  for (const std::size_t size : {std::size_t{0}, LIMIT - 1, LIMIT, LIMIT + 1, LIMIT + 2, 70 * LIMIT}) {
    SCOPED_TRACE(size);
    std::string bytes(size, 'a');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    const auto file = tmp.path / "body.html";
    testsupport::spit(file, bytes);
    auto got = read_body(file, LIMIT);
    ASSERT_TRUE(got) << got.error().message;
    EXPECT_EQ(got->size(), std::min(size, LIMIT + 1));
    EXPECT_TRUE(*got == bytes.substr(0, LIMIT + 1));
  }
}

// A gigabyte file (sparse: it takes no room) gives the converter's limit and one byte.
TEST(ReadBody, AGigabyteFileIsReadOnlyAsFarAsTheConverterKeeps) {
  const testsupport::TempDir tmp("html-input");
  const auto file = tmp.path / "huge.html";
  testsupport::spit(file, "<p>");
  std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
  auto got = read_body(file);
  ASSERT_TRUE(got) << got.error().message;
  EXPECT_EQ(got->size(), dom::BODY_LIMIT + 1);
  EXPECT_EQ(got->substr(0, 3), "<p>");
}

TEST(ReadBody, AMissingFileIsNotFound) {
  const testsupport::TempDir tmp("html-input");
  auto got = read_body(tmp.path / "none.html");
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error().kind, plattform::ErrorKind::NotFound);
}

TEST(CutBody, AtTheLimitOnTheStartOfACharacter) {
  struct Case {
    std::string body;
    std::size_t limit;
    std::string kept;
    bool cut;
  };
  const Case cases[] = {
      {"abcdef", 6, "abcdef", false},
      {"abcdef", 4, "abcd", true},
      {"ab\xc3\xa4" "cd", 3, "ab", true},           // the limit falls inside "ä"
      {"ab\xc3\xa4" "cd", 4, "ab\xc3\xa4", true},
      {"\xe2\x82\xac\xe2\x82\xac", 5, "\xe2\x82\xac", true},  // inside the second "€"
      {"", 0, "", false},
  };
  for (const Case& c : cases) {
    std::string body = c.body;
    EXPECT_EQ(cut_body(body, c.limit), c.cut) << c.body;
    EXPECT_EQ(body, c.kept) << c.body;
  }
}

}  // namespace
}  // namespace postiva::html
