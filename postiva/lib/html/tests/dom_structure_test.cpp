#include <gtest/gtest.h>

#include "helpers.h"
#include "postiva/html/dom.h"

namespace postiva::html::dom {
namespace {

using html::testing::kind;
using html::testing::parse;
using html::testing::texts;
using Strings = std::vector<std::string>;

std::vector<std::string> kinds(const Document& d) {
  std::vector<std::string> out;
  for (const Block& b : d.blocks) out.push_back(kind(b));
  return out;
}

const Block::Table& table_of(const Document& d) {
  for (const Block& b : d.blocks)
    if (const auto* t = std::get_if<Block::Table>(&b.value)) return *t;
  static const Block::Table none;
  ADD_FAILURE() << "no table";
  return none;
}

TEST(Tables, DataOrLayout) {
  struct Case {
    const char* html;
    Strings kinds;
  } cases[] = {
      {"<table border=1><tr><td>a</td></tr><tr><td>b</td></tr></table>", {"p", "p"}},
      {"<table><tr><td>a</td><td>b</td></tr></table>", {"p", "p"}},
      {"<table border=1><tr><td>a</td><td>b</td></tr></table>", {"table"}},
      {"<table border='2px'><tr><td>a</td><td>b</td></tr></table>", {"table"}},
      {"<table border=' +1 '><tr><td>a</td><td>b</td></tr></table>", {"table"}},
      {"<table border='-1'><tr><td>a</td><td>b</td></tr></table>", {"p", "p"}},
      {"<table border=0><tr><td>a</td><td>b</td></tr></table>", {"p", "p"}},
      {"<table border=0><tr><td style='border:1px solid #000'>a</td><td>b</td></tr></table>",
       {"table"}},
      {"<table style='border:1px solid'><tr><td>a</td><td>b</td></tr></table>", {"table"}},
      {"<table><tr><th>a</th><th>b</th></tr></table>", {"table"}},
      {"<table border=1><tr><td><table><tr><td>x</td></tr></table></td><td>b</td></tr></table>",
       {"p", "p"}},
      {"<table border=1><tr><td><table border=1><tr><td>x</td><td>y</td></tr></table></td>"
       "<td>b</td></tr></table>",
       {"table", "p"}},
      {"<table border=1><caption>Cap</caption><tr><td>a</td><td>b</td></tr></table>",
       {"p", "table"}},
      {"<table border=1><tr><td></td><td> </td></tr></table>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(kinds(parse(c.html)), c.kinds) << c.html;
}

TEST(Tables, HeaderCellsAndSpans) {
  const Document d = parse(
      "<table><tr><th>A</th><th>B</th></tr><tr><td colspan=3>x</td><td colspan=0>y</td>"
      "<td colspan=5000>z</td><td colspan=' +2'>w</td><td colspan=70000>v</td></tr></table>");
  const auto& t = table_of(d);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_TRUE(t.rows[0][0].header);
  EXPECT_TRUE(t.rows[0][1].header);
  std::vector<int> spans;
  for (const Cell& c : t.rows[1]) spans.push_back(c.colspan);
  EXPECT_EQ(spans, (std::vector<int>{3, 1, 1000, 2, 1}));
  // 70000 still counts as 1000 columns when deciding: two columns from one cell.
  EXPECT_EQ(kinds(parse("<table border=1><tr><td colspan=70000>a</td></tr></table>")),
            Strings{"table"});
}

TEST(Tables, Backgrounds) {
  const Document d = parse(
      "<table border=1><tr><td bgcolor=white>a</td><td style='background:#fafafa'>b</td>"
      "<td style='background:rgb(249,250,250)'>c</td></tr>"
      "<tr bgcolor='#003366'><td style='color:#fff'>dark</td><td>x</td><td>y</td></tr>"
      "<tr><td style='color:#fff'>light</td><td>x</td><td>y</td></tr></table>");
  const auto& t = table_of(d);
  EXPECT_FALSE(t.rows[0][0].background);
  EXPECT_FALSE(t.rows[0][1].background);
  EXPECT_EQ(t.rows[0][2].background, (Color{249, 250, 250}));
  EXPECT_EQ(t.rows[1][0].background, (Color{0, 0x33, 0x66}));
  EXPECT_EQ(testing::runs(t.rows[1][0].blocks.at(0))[0].color, (Color{255, 255, 255}));
  EXPECT_EQ(testing::runs(t.rows[2][0].blocks.at(0))[0].color, std::nullopt);
}

TEST(Tables, HiddenRowsAndCells) {
  const Document d = parse(
      "<table border=1><tr style='display:none'><td>gone</td><td>x</td></tr>"
      "<tr><td hidden>hid</td><td>b</td></tr><tr><td></td><td></td></tr></table>");
  const auto& t = table_of(d);
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].size(), 1u);
  EXPECT_EQ(t.rows[0][0].blocks.at(0).plain_text(), "b");
  // The hidden cell still counted as a column.
  EXPECT_EQ(kinds(parse("<table border=1><tr><td hidden>a</td><td>b</td></tr></table>")),
            Strings{"table"});
}

TEST(Lists, Numbering) {
  auto numbers = [](const char* html) {
    std::vector<std::uint32_t> out;
    for (const Block& b : parse(html).blocks)
      if (const auto* li = std::get_if<Block::ListItem>(&b.value)) out.push_back(li->number);
    return out;
  };
  using N = std::vector<std::uint32_t>;
  EXPECT_EQ(numbers("<ol start=5><li>a<li>b<li>c</ol>"), (N{5, 6, 7}));
  EXPECT_EQ(numbers("<ol><li value=10>a<li>b<li>c</ol>"), (N{10, 11, 12}));
  EXPECT_EQ(numbers("<ol start=-3><li>a<li>b<li>c</ol>"), (N{0, 1, 2}));
  EXPECT_EQ(numbers("<ol start=x><li>a<li>b<li>c</ol>"), (N{1, 2, 3}));
  EXPECT_EQ(numbers("<ol start=99999999999><li>a<li>b</ol>"), (N{4294967295u, 4294967295u}));
  EXPECT_EQ(numbers("<ol><li>a<li><li>c</ol>"), (N{1, 3}));
}

TEST(Lists, NestingMarkersAndIndent) {
  const Document d = parse("<ol><li>one<ul><li>inner</li></ul></li><li>two</li></ol><li>stray</li>");
  ASSERT_EQ(d.blocks.size(), 4u);
  const auto& inner = std::get<Block::ListItem>(d.blocks[1].value);
  EXPECT_FALSE(inner.ordered);
  EXPECT_EQ(inner.indent, 1);
  EXPECT_EQ(std::get<Block::ListItem>(d.blocks[2].value).number, 2u);
  const auto& stray = std::get<Block::ListItem>(d.blocks[3].value);
  EXPECT_FALSE(stray.ordered);
  EXPECT_EQ(stray.indent, 0);

  const Document moved = parse("<ul><li><p>\u2003\u200D</p><p>text</p><p>more</p></li></ul>");
  EXPECT_EQ(kinds(moved), (Strings{"li", "p"}));

  const Document cell = parse(
      "<ul><li><table border=1><tr><td><ul><li>in cell</li></ul></td><td>x</td></tr></table>"
      "after</li></ul>");
  const auto& t = table_of(cell);
  const auto& in_cell = std::get<Block::ListItem>(t.rows[0][0].blocks.at(0).value);
  EXPECT_EQ(in_cell.indent, 0);
  EXPECT_EQ(kind(cell.blocks.back()), "li");
}

TEST(Preformatted, KeepsLinesExactly) {
  struct Case {
    const char* html;
    Strings want;
  } cases[] = {
      {"<pre>a  b\n\tc</pre>", {"a  b\n\tc"}},
      {"<pre>a\r\nb\r\n</pre>", {"a\nb"}},
      {"<pre>\n\n  x  \n\n</pre>", {"  x"}},
      {"<pre>     </pre>", {}},
      {"<pre><b>bold</b> <a href='https://x.example'>link</a><br>next</pre>", {"bold link\nnext"}},
      {"<pre>a<script>no</script><span hidden>h</span><img src='cid:x'>b</pre>", {"ab"}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(parse(c.html)), c.want) << c.html;
  EXPECT_EQ(kinds(parse("<pre>x</pre>")), Strings{"pre"});
}

}  // namespace
}  // namespace postiva::html::dom
