#include "html/document.h"

#include <gtest/gtest.h>

#include "helpers.h"

namespace postiva::html {
namespace {

Block para(std::string text) { return Block{Block::Paragraph{{testing::text_run(std::move(text))}}}; }

TEST(Document, PlainTextOfEachVariant) {
  EXPECT_EQ((Block{Block::ListItem{{testing::text_run("Milk")}, true, 3, 0, 0}}).plain_text(), "Milk");
  EXPECT_EQ((Block{Block::Rule{}}).plain_text(), "");
  Block::Image picture;
  picture.src = {ImageSrc::Cid{"x"}};
  EXPECT_EQ((Block{picture}).plain_text(), "");
  picture.alt = "Logo";
  EXPECT_EQ((Block{picture}).plain_text(), "Logo");
  EXPECT_EQ((Block{Block::Pre{"a  b\n\tc"}}).plain_text(), "a  b\n\tc");
  EXPECT_EQ(para("a\nb").plain_text(), "a\nb");
  Block two_runs{Block::Heading{{testing::text_run("Big "), testing::text_run("news", true)}}};
  EXPECT_EQ(two_runs.plain_text(), "Big news");
}

TEST(Document, PlainTextOfTables) {
  Cell ab;
  ab.blocks = {para("a"), para("b")};
  Block one_row{Block::Table{{{ab, Cell{}}}}};
  EXPECT_EQ(one_row.plain_text(), "a b\t");

  Cell x, y;
  x.blocks = {para("x")};
  y.blocks = {para("y")};
  Block two_rows{Block::Table{{{x}, {y}}}};
  EXPECT_EQ(two_rows.plain_text(), "x\ny");
}

TEST(Document, InvisibleCharacters) {
  for (char32_t c : {U'\u00A0', U'\t', U'\u2003', U'\u180E', U'\u200B', U'\0', U' ', U'\u007F',
                     U'\u009F', U'\u00AD', U'\u034F', U'\u200D', U'\u2060', U'\uFEFF',
                     U'\u3000', U'\u2029'})
    EXPECT_TRUE(dom::is_invisible(c)) << static_cast<unsigned>(c);
  for (char32_t c : {U'a', U'\u2010', U'\u00A1', U'\u200E', U'\u2061', U'!'})
    EXPECT_FALSE(dom::is_invisible(c)) << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace postiva::html
