// Hostile bodies: each converts within its budget and says when it was cut.
#include <gtest/gtest.h>

#include "helpers.h"
#include "postiva/html/dom.h"
#include "plattform/html/tree.h"

namespace postiva::html::dom {
namespace {

std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Budget, DeepNestingKeepsItsText) {
  const Document d = parse_html(repeat("<div>", 200'000) + "bottom");
  ASSERT_EQ(d.blocks.size(), 1u);
  EXPECT_EQ(d.blocks[0].plain_text(), "bottom");
}

TEST(Budget, DeepTablesInCellsAreFlattenedToo) {
  const Document d = parse_html(repeat("<table border=1><tr><td>a</td><td>", 5'000) + "bottom");
  ASSERT_FALSE(d.blocks.empty());
  EXPECT_NE(d.blocks.back().plain_text().find("bottom"), std::string::npos);
}

TEST(Budget, ElementLimitCutsTheBody) {
  ParseLimits limits;
  limits.elements = 1'000;
  const Document d = parse_html(repeat("<span>x</span> ", 5'000), limits);
  EXPECT_TRUE(d.cut);
  ASSERT_EQ(d.blocks.size(), 1u);
  EXPECT_LT(d.blocks[0].plain_text().size(), 2'100u);
  EXPECT_FALSE(parse_html(repeat("<span>x</span> ", 500), limits).cut);
}

TEST(Budget, MemoryLimitParsesABeginning) {
  ParseLimits limits;
  limits.bytes = 4u << 20;
  const std::string body = repeat("<p>paragraph text</p>", 200'000);
  const Document d = parse_html(body, limits);
  EXPECT_TRUE(d.cut);
  EXPECT_GT(d.blocks.size(), 100u);
  EXPECT_EQ(d.blocks[0].plain_text(), "paragraph text");
  EXPECT_FALSE(parse_html(repeat("<p>paragraph text</p>", 100), limits).cut);
}

TEST(Budget, ALongLinkCopiedIntoManyRunsStaysWithinTheBudget) {
  // Every run inside the anchor carries its own copy of the 8 KB address.
  const std::string body = "<a href='https://x.example/" + std::string(8'000, 'a') + "'>" +
                           repeat("<b>x</b>y", 50'000) + "</a>";
  ParseLimits limits;
  limits.bytes = 64u << 20;
  const Document d = parse_html(body, limits);
  EXPECT_TRUE(d.cut);
  ASSERT_EQ(d.blocks.size(), 1u);
  const auto& runs = std::get<Block::Paragraph>(d.blocks[0].value).runs;
  EXPECT_GT(runs.size(), 1'000u);
  EXPECT_LT(runs.size() * 8'000, limits.bytes);
}

TEST(Budget, AParagraphOfManyBlankRunsIsTrimmedInOnePass) {
  // Each no-break space is a run of its own formatting; all of them trim away.
  const Document d = parse_html("<p>" + repeat("<b>&nbsp;</b><i>&nbsp;</i>", 60'000) + "x</p>");
  ASSERT_EQ(d.blocks.size(), 1u);
  EXPECT_EQ(d.blocks[0].plain_text(), "x");
}

TEST(Budget, NothingFitsGivesAnEmptyCutDocument) {
  ParseLimits limits;
  limits.bytes = 1;
  const Document d = parse_html("<p>x</p>", limits);
  EXPECT_TRUE(d.cut);
  EXPECT_TRUE(d.blocks.empty());
}

TEST(Budget, LeftOutTagsTakeTheirEndTagsAlong) {
  ParseLimits limits;
  limits.nesting = 3;
  const Document d =
      parse_html("<div><div><div><div><b>in</b></div></div></div></div><p>after</p>", limits);
  EXPECT_EQ(testing::texts(d), (std::vector<std::string>{"in", "after"}));
  const Document raw = parse_html("<div><div><div><script>hidden()</script>seen</div></div></div>",
                                  limits);
  EXPECT_EQ(testing::texts(raw), std::vector<std::string>{"seen"});
  // The end tag of the left-out fourth quote must not close the third.
  const Document quotes = parse_html(
      "<blockquote><blockquote><blockquote><blockquote>deep</blockquote>third</blockquote>"
      "second</blockquote></blockquote>",
      limits);
  EXPECT_EQ(testing::texts(quotes), (std::vector<std::string>{"deepthird", "second"}));
  EXPECT_EQ(testing::quotes(quotes), (std::vector<int>{3, 2}));
}

TEST(Budget, TagsTheParserSeesAreCountedWhereverTheyStand) {
  // Whatever the prepass takes for text or comment, the parser may read as elements: a
  // comment closed early, or a title inside an svg. Such divs must count like any other.
  ParseLimits limits;
  limits.nesting = 3;
  for (const char* opening : {"<!-->", "<!--->", "<!-- a --!>", "<noscript>", "<svg><title>",
                              "<script>", "<style>", "<textarea>", "<xmp>", "<plaintext>",
                              "<p =\"x>", "<p/='x>", "<p a=\"b\"'c>"}) {
    const std::string body = std::string(opening) + repeat("<div>", 50) + "x";
    const std::string prepared = plattform::html::prepare(body, limits).html;
    std::size_t divs = 0;
    for (auto at = prepared.find("<div>"); at != std::string::npos; at = prepared.find("<div>", at + 1))
      ++divs;
    EXPECT_LE(divs, 3u) << opening;
  }
  // A comment closed the ordinary way hides its tags from the parser and from the count.
  const Document d = parse_html("<!-- <div><div><div> --><b>x</b>", limits);
  ASSERT_EQ(d.blocks.size(), 1u);
  EXPECT_TRUE(testing::runs(d.blocks[0])[0].bold);
}

TEST(Budget, EndTagsTheParserIgnoresCloseNothingInTheCount) {
  // Each opening leaves the parser two divs deep although its end tags name them, so only
  // one more div fits under a nesting of three.
  ParseLimits limits;
  limits.nesting = 3;
  for (const char* opening : {"<span><div><div></span>", "<b><div><div></b>",
                              "<div><div><select></div></div></select>",
                              "<div><div><object></div></div></object>",
                              "<div><div><table></div></div></table>"}) {
    const std::string prepared = plattform::html::prepare(std::string(opening) + repeat("<div>", 5), limits).html;
    std::size_t divs = 0;
    for (auto at = prepared.find("<div>"); at != std::string::npos; at = prepared.find("<div>", at + 1))
      ++divs;
    EXPECT_LE(divs, 3u) << opening;
  }
  // Ordinary closing still frees the count.
  const std::string closed = plattform::html::prepare(repeat("<div><div><div></div></div></div>", 3), limits).html;
  EXPECT_EQ(closed, repeat("<div><div><div></div></div></div>", 3));
}

TEST(Budget, SlowParsingStopsAtTheDeadline) {
  // The parser's time is the last line behind the prepass: here a plain long body with
  // almost no time stands in for markup that slows the parser down.
  ParseLimits limits;
  limits.time = std::chrono::milliseconds(1);
  const Document d = parse_html(repeat("<p>paragraph</p>", 50'000), limits);
  EXPECT_TRUE(d.cut);
  EXPECT_LT(d.blocks.size(), 50'000u);
  // A body that fits its time is whole.
  EXPECT_FALSE(parse_html("<p>paragraph</p>", limits).cut);
}

TEST(Budget, ReconstructedFormattingStaysBounded) {
  // Every paragraph reopens all the formatting elements the first one left open.
  std::string body = "<p>";
  for (int i = 0; i < 100; ++i) body += "<b class=c" + std::to_string(i) + ">";
  body += repeat("<p>x", 20'000);
  ParseLimits limits;
  limits.bytes = 16u << 20;
  const Document d = parse_html(body, limits);
  EXPECT_TRUE(d.cut);
  EXPECT_FALSE(d.blocks.empty());
}

}  // namespace
}  // namespace postiva::html::dom
