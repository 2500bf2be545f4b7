#include "postiva/html/quote.h"

#include <gtest/gtest.h>

#include "helpers.h"
#include "postiva/html/plain.h"

namespace postiva::html::quote {
namespace {

Block para(std::string text, std::uint8_t quote = 0) {
  return Block{Block::Paragraph{{testing::text_run(std::move(text))}, TextAlign::Left, quote}};
}

std::size_t split(std::vector<Block> blocks) {
  Document d;
  d.blocks = std::move(blocks);
  return quote_split(d);
}

TEST(QuoteSplit, TrailingQuotesWithAttribution) {
  EXPECT_EQ(split({}), 0u);
  EXPECT_EQ(split({para("a", 1), para("b", 2)}), 0u);
  EXPECT_EQ(split({para("new"), para("On Mon, 1 Dec 2026, Ann wrote:"), para("old", 1)}), 1u);
  EXPECT_EQ(split({para("neu"), para("Am 01.12.2026 um 10:00 schrieb Ann:"), para("alt", 1)}), 1u);
  EXPECT_EQ(split({para("nouveau"), para("Le 1 déc. 2026, Ann a écrit :"), para("x", 1)}), 1u);
  EXPECT_EQ(split({para("new"), para("Here are the figures:"), para("old", 1)}), 2u);
  EXPECT_EQ(split({para("new"), para(std::string(500, 'x') + " wrote:"), para("old", 1)}), 2u);
  Block item{Block::ListItem{{testing::text_run("On Monday, Ann wrote:")}}};
  EXPECT_EQ(split({para("new"), item, para("old", 1)}), 2u);
  EXPECT_EQ(split({para("a"), para("b")}), 2u);
}

TEST(QuoteSplit, SeparatorsAndHeaderBlocks) {
  EXPECT_EQ(split({para("a"), para("----- Original Message -----"), para("b")}), 1u);
  EXPECT_EQ(split({para("a"), para("-----------"), para("b")}), 3u);
  EXPECT_EQ(split({para("a"), para("From: x\nSent: y\nTo: z\nSubject: s"), para("b")}), 1u);
  EXPECT_EQ(split({para("a"), para("**From:** x\n**Sent:** y"), para("b")}), 1u);
  EXPECT_EQ(split({para("a"), para("From: x"), para("Sent: y"), para("b")}), 4u);
  EXPECT_EQ(split({para("a"), para("Von: x\nGesendet: y")}), 1u);
  EXPECT_EQ(split({para("a"), para("Kimden: x\nGönderildi: y")}), 1u);
  EXPECT_EQ(split({para("a"), para("Od: x\nWysłano: y")}), 1u);
  EXPECT_EQ(split({para("a"), para("From: x\nSent: y", 1)}), 1u);
  EXPECT_EQ(split({para("From: x\nSent: y"), para("b")}), 0u);
  // The header block before a trailing quoted run wins.
  EXPECT_EQ(split({para("a"), para("From: x\nDate: y"), para("b"), para("c", 1)}), 1u);
}

TEST(QuoteSplit, PlainReplies) {
  const Document d = plain::from_plain("Fine.\n\nOn Mon, Sam wrote:\n> question?\n");
  EXPECT_EQ(quote_split(d), 1u);
}

}  // namespace
}  // namespace postiva::html::quote
