#include "postiva/html/document.h"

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

namespace postiva::html {
namespace {

std::string joined(const std::vector<Block>& blocks) {
  std::string out;
  for (const Block& b : blocks) out += b.plain_text();
  return out;
}

TEST(Document, LongBlocksBecomeSeveralInARow) {
  Document d;
  auto word = testing::text_run(std::string(100, 'x'));
  auto linked = testing::text_run("ab cd ef gh ij kl mn op");
  linked.link = "https://example.org/";
  d.blocks.push_back(Block{Block::Paragraph{{word, linked}, TextAlign::Center, 1}});
  d.blocks.push_back(Block{Block::Pre{"eins\nzwei\ndrei\nvier\nfünf\nsechs", 0}});
  d.blocks.push_back(Block{Block::ListItem{{linked}, true, 3, 0, 0}});
  d.blocks.push_back(Block{Block::Rule{}});
  const std::string before = joined(d.blocks);
  split_long_blocks(d, 16);
  EXPECT_EQ(joined(d.blocks), before) << "nothing lost, nothing added";
  ASSERT_GT(d.blocks.size(), 10u);
  for (const Block& b : d.blocks) EXPECT_LE(b.plain_text().size(), 16u);
  const auto& first = std::get<Block::Paragraph>(d.blocks[0].value);
  const auto& second = std::get<Block::Paragraph>(d.blocks[1].value);
  EXPECT_EQ(second.align, TextAlign::Center);
  EXPECT_EQ(second.quote, 1);
  EXPECT_EQ(first.runs[0].text, std::string(16, 'x'));
  // The link goes on in every piece of its text; a list item's rest has no marker.
  std::size_t linked_pieces = 0;
  for (const Block& b : d.blocks)
    if (const auto* p = std::get_if<Block::Paragraph>(&b.value))
      for (const auto& r : p->runs) linked_pieces += r.link.has_value();
  EXPECT_GE(linked_pieces, 2u);
  EXPECT_TRUE(std::holds_alternative<Block::Rule>(d.blocks.back().value));
  // Between characters, never inside one.
  Document cjk;
  auto r = testing::text_run("");
  for (int i = 0; i < 40; ++i) r.text += "\xe8\xab\x8b";
  cjk.blocks.push_back(Block{Block::Paragraph{{r}}});
  split_long_blocks(cjk, 16);
  for (const Block& b : cjk.blocks) EXPECT_EQ(b.plain_text().size() % 3, 0u);
  EXPECT_EQ(joined(cjk.blocks).size(), 120u);
}

}  // namespace
}  // namespace postiva::html
