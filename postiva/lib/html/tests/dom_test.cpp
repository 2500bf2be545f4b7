#include <gtest/gtest.h>

#include "helpers.h"
#include "postiva/html/dom.h"

namespace postiva::html::dom {
namespace {

using html::testing::kind;
using html::testing::parse;
using html::testing::quotes;
using html::testing::runs;
using html::testing::texts;
using Strings = std::vector<std::string>;

TEST(Convert, WhatIsNeverShown) {
  const Document d = parse(
      "<head><title>T</title><style>p{}</style></head><body><script>s()</script>"
      "<noscript>n</noscript><template>t</template><svg><text>v</text></svg>"
      "<math><mi>m</mi></math><form>Form text <input value=i><select><option>o</select>"
      "<textarea>ta</textarea><button>b</button></form></body>");
  EXPECT_EQ(texts(d), Strings{"Form text"});
}

TEST(Convert, TextTable) {
  struct Case {
    const char* html;
    Strings want;
  } cases[] = {
      {"<p>a<br>b</p>", {"a\nb"}},
      {"<p>a<br><br>b</p>", {"a", "b"}},
      {"<p>a<br><br><br><br>b</p>", {"a", "b"}},
      {"<p><br>a</p>", {"a"}},
      {"<p>a</p><br><p>b</p>", {"a", "b"}},
      {"<p>  a \t\n  b  </p>", {"a b"}},
      {"<p>a&nbsp;&nbsp;b</p>", {"a  b"}},
      {"<p>Sil&shy;ben&#8203;trenn</p>", {"Silbentrenn"}},
      {"<div>one<div>two</div>three</div>", {"one", "two", "three"}},
      {"", {}},
      {"  <!-- c -->\n ", {}},
      {"<span hidden>x</span><span style='display:none'>y<img src='cid:a'><hr></span>z", {"z"}},
      {"<p>a<br hidden>b</p>", {"ab"}},
      {"<p><span style='font-size:1px'>tiny</span></p><p>ok</p>", {"ok"}},
      {"<p>\u200D\u2003</p>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(parse(c.html)), c.want) << c.html;
}

TEST(Convert, RunsMergeAndSplit) {
  Document d = parse("<p><b>bold</b><b> more</b><a href='https://x.example'>link</a>plain</p>");
  const auto& r = runs(d.blocks.at(0));
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].text, "bold more");
  EXPECT_TRUE(r[0].bold);
  EXPECT_EQ(r[1].link, "https://x.example");
  EXPECT_FALSE(r[2].link);
  d = parse("<p><a href='javascript:x()'>click</a></p>");
  EXPECT_FALSE(runs(d.blocks.at(0))[0].link);
}

TEST(Convert, TextColours) {
  auto colour = [](const char* html) { return runs(parse(html).blocks.at(0))[0].color; };
  EXPECT_EQ(colour("<p style='color:#fff'>w</p>"), std::nullopt);
  EXPECT_EQ(colour("<p style='color:#fff'><span style='background:#000'>w</span></p>"),
            (Color{255, 255, 255}));
  EXPECT_EQ(runs(parse("<p style='color:#fff'><span style='background:#000'>w</span></p>")
                     .blocks.at(0))[0]
                .highlight,
            (Color{0, 0, 0}));
  EXPECT_EQ(colour("<div style='background:#336699;color:#336699'>same</div>"), std::nullopt);
  EXPECT_EQ(colour("<p style='color:#c00'>red</p>"), (Color{204, 0, 0}));
  EXPECT_EQ(runs(parse("<p><span style='background:#fafafa'>x</span></p>").blocks.at(0))[0].highlight,
            std::nullopt);
}

TEST(Convert, Pictures) {
  struct Case {
    const char* html;
    std::size_t blocks;
  } cases[] = {
      {"<img src='https://t.example/p.gif' width=1 height=1>", 0},
      {"<img src='https://t.example/p.gif' style='width:0px'>", 0},
      {"<img src='https://t.example/p.gif' height='0'>", 0},
      {"<img src='data:image/svg+xml;base64,PHN2Zz4='>", 0},
      {"<img src='data:image/png,abc'>", 0},
      {"<img src='data:image/png;base64,'>", 0},
      {"<img src='ftp://x.example/a.png'>", 0},
      {"<img src='cid:<>'>", 0},
      {"<img>", 0},
      {"<img src='cid:<part1@x>'>", 1},
      {"<img src='data:IMAGE/PNG;charset=x;base64,iVBORw0K'>", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(parse(c.html).blocks.size(), c.blocks) << c.html;
  EXPECT_EQ(parse("<img src='https://t.example/p.gif' width=1>").remote_count, 0u);

  Document d = parse("<img src=' cid:<part1@x> ' alt='  a \n b '>");
  const auto& img = std::get<Block::Image>(d.blocks.at(0).value);
  EXPECT_EQ(std::get<ImageSrc::Cid>(img.src.value).id, "part1@x");
  EXPECT_EQ(img.alt, "a b");

  d = parse("<img src='data:IMAGE/PNG;base64,aGk='>");
  const auto& data = std::get<ImageSrc::Data>(std::get<Block::Image>(d.blocks.at(0).value).src.value);
  EXPECT_EQ(data.mime, "image/png");
  EXPECT_EQ(data.bytes.size(), 2u);

  d = parse("<p>before <a href='https://shop.example'><img src='https://c.example/a.png' width='50%'"
            " height='30px'></a> after</p>");
  EXPECT_EQ(texts(d), (Strings{"before", "", "after"}));
  const auto& remote = std::get<Block::Image>(d.blocks.at(1).value);
  EXPECT_EQ(remote.link, "https://shop.example");
  EXPECT_FALSE(remote.width);
  EXPECT_FLOAT_EQ(*remote.height, 30.0f);
  EXPECT_EQ(d.remote_count, 1u);

  d = parse("<a href='vbscript:x'><img src='https://c.example/a.png'></a>");
  EXPECT_FALSE(std::get<Block::Image>(d.blocks.at(0).value).link);
  d = parse("<table><tr><td><img src='https://c.example/a.png'></td><td>"
            "<img src='http://c.example/b.png'></td></tr></table>");
  EXPECT_EQ(d.remote_count, 2u);
}

TEST(Convert, OutlookReplyHeaderStartsTheHistory) {
  const Document d = parse(
      "<p>Thanks!</p><hr><div id='x_divRplyFwdMsg'><b>From:</b> Ann<br><b>Sent:</b> Monday</div>"
      "<p>Earlier text</p>");
  EXPECT_EQ(quotes(d), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(kind(d.blocks[1]), "hr");
  const Document border = parse(
      "<p>New</p><div style='border:none;border-top:solid #E1E1E1 1.0pt'>From: Ann</div><p>Old</p>");
  EXPECT_EQ(quotes(border), (std::vector<int>{0, 1, 1}));
  const Document in_cell =
      parse("<table border=1><tr><td><div id='divRplyFwdMsg'>From</div></td><td>x</td></tr></table>"
            "<p>after</p>");
  EXPECT_EQ(quotes(in_cell), (std::vector<int>{0, 0}));
  EXPECT_EQ(std::get<Block::Table>(in_cell.blocks[0].value).rows[0][0].blocks[0].quote(), 0);
}

TEST(Convert, GmailAndPlainBlockquotes) {
  const Document gmail = parse(
      "<div>New</div><div class='gmail_quote'><div class='gmail_attr'>On Mon, Ann wrote:</div>"
      "<blockquote class='gmail_quote'>Old<blockquote>Older</blockquote></blockquote></div>");
  EXPECT_EQ(texts(gmail), (Strings{"New", "On Mon, Ann wrote:", "Old", "Older"}));
  EXPECT_EQ(quotes(gmail), (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(quotes(parse("<blockquote>q</blockquote>")), std::vector<int>{1});
  EXPECT_EQ(quotes(parse("<div class='moz-cite-prefix'>On x wrote:</div><blockquote>q</blockquote>")),
            (std::vector<int>{1, 1}));
}

TEST(Convert, DeepNestingIsFlattenedNotLost) {
  std::string html;
  for (int i = 0; i < 250; ++i) html += i == 220 ? "<div><b>" : "<div>";
  html += "deep<br>text<p>next</p>";
  const Document d = parse(html);
  EXPECT_EQ(texts(d), (Strings{"deep\ntext", "next"}));
  EXPECT_FALSE(runs(d.blocks[0])[0].bold);
  EXPECT_FALSE(d.cut);
}

TEST(Convert, BlockLimit) {
  std::string html;
  for (int i = 0; i < 25'000; ++i) html += "<p>x</p>";
  EXPECT_EQ(parse(html).blocks.size(), 20'000u);
}

}  // namespace
}  // namespace postiva::html::dom
