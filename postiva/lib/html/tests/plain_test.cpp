#include "postiva/html/plain.h"

#include <gtest/gtest.h>

#include "helpers.h"

namespace postiva::html::plain {
namespace {

using html::testing::quotes;
using html::testing::texts;
using Strings = std::vector<std::string>;

TEST(Plain, ParagraphsAtBlankLines) {
  EXPECT_TRUE(from_plain("").blocks.empty());
  EXPECT_TRUE(from_plain("\n \n\t\n").blocks.empty());
  EXPECT_EQ(texts(from_plain("a\nb\nc")), Strings{"a\nb\nc"});
  EXPECT_EQ(texts(from_plain("a\n\nb")), (Strings{"a", "b"}));
  EXPECT_EQ(texts(from_plain("a\r\nb\r\n\r\nc\r\n")), texts(from_plain("a\nb\n\nc\n")));
  EXPECT_EQ(texts(from_plain("a\rb\rc")), Strings{"abc"});
  EXPECT_EQ(texts(from_plain("a\n\u200B\nb")), (Strings{"a", "b"}));
  EXPECT_EQ(texts(from_plain("a\n\u00A0\nb")), (Strings{"a", "b"}));
}

TEST(Plain, QuoteLevels) {
  struct Case {
    const char* line;
    int level;
    const char* text;
  } cases[] = {{">> x", 2, "x"}, {"> > x", 2, "x"}, {">x", 1, "x"}, {">    x", 1, "   x"}};
  for (const Case& c : cases) {
    const Document d = from_plain(c.line);
    ASSERT_EQ(d.blocks.size(), 1u) << c.line;
    EXPECT_EQ(d.blocks[0].quote(), c.level) << c.line;
    EXPECT_EQ(d.blocks[0].plain_text(), c.text) << c.line;
  }
  EXPECT_EQ(quotes(from_plain("> a\nb")), (std::vector<int>{1, 0}));
  EXPECT_EQ(quotes(from_plain(std::string(150, '>') + " x")), std::vector<int>{100});
}

TEST(Plain, SignatureAndSeparators) {
  EXPECT_EQ(texts(from_plain("Hi\n-- \nAlex\n+49 30 1")), (Strings{"Hi", "-- \nAlex\n+49 30 1"}));
  EXPECT_EQ(texts(from_plain("a\n----- Original Message -----\nb")),
            (Strings{"a", "----- Original Message -----", "b"}));
  EXPECT_TRUE(is_separator_line("---------- Forwarded message ---------"));
  EXPECT_TRUE(is_separator_line("  --- URSPRÜNGLICHE Nachricht --- from x ---"));
  EXPECT_FALSE(is_separator_line("---------"));
  EXPECT_FALSE(is_separator_line("-- Original Message --"));
}

TEST(Plain, LinksBecomeRuns) {
  const Document d = from_plain("see www.example.com/a or mail b@c.de now");
  const auto& runs = std::get<Block::Paragraph>(d.blocks.at(0).value).runs;
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[1].text, "www.example.com/a");
  EXPECT_EQ(runs[1].link, "https://www.example.com/a");
  EXPECT_EQ(runs[3].link, "mailto:b@c.de");
  EXPECT_EQ(runs[4].text, " now");
  EXPECT_FALSE(runs[0].link);
}

TEST(Plain, BlockLimit) {
  std::string body;
  for (int i = 0; i < 30'000; ++i) body += "line\n\n";
  EXPECT_EQ(from_plain(body).blocks.size(), 20'000u);
}

}  // namespace
}  // namespace postiva::html::plain
