// HTML: stripping pages to text, Base64, one paragraph as an element, and whole pages
// against golden files.
#include <gtest/gtest.h>

#include <cmath>

#include "penmoro/doc/docx.h"
#include "penmoro/doc/text.h"
#include "examples.h"
#include "golden.h"
#include "plattform/base64.h"
#include "testsupport/lang.h"

namespace penmoro::doc {
namespace {

using testing::bold;
using testing::doc_of;

TEST(StripHtml, Cases) {
  struct Case {
    std::string html;
    std::string text;
  };
  const Case cases[] = {
      {"<html><head><title>T</title><style>p{x:1}</style></head><body><p>Eins</p><p>Zwei</p></body></html>",
       "Eins\nZwei"},
      {"<html>\n<body>\n<p>Eins</p>\n</body>\n</html>", "Eins"},  // outer line ends are trimmed
      {"<p>a</p>\n<p>b</p>", "a\n\nb"},                               // line ends between tags stay
      {"<script>var x;</script>nach", "nach"},
      {"<script>var x;<b>fett</b>", ""},  // an unclosed script is script to the end
      {"A &amp;lt; B &#60; &uuml;", "A &lt; B < \xC3\xBC"},
      {"&lt;b&gt; &quot;x&quot;&nbsp;y", "<b> \"x\" y"},
      {"<p>a</p><br>b", "a\nb"},                  // one line end, not two
      {"<tr><td>a</td><td>b</td></tr>", "ab"},    // cells of a row run together
      {"<DIV>a</DIV><Blockquote>b", "a\nb"},
      {"<h4>a</h4><h5>b</h5>c", "a\nbc"},
      {"text <unclosed and more", "text"},
      {"<P CLASS=x>a<BR/>b", "a\nb"},
      {"<br>", ""},
      {"  <p>  a  </p>  ", "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::strip_html(c.html), c.text) << c.html;
}

// The page is read as a browser parses it: every entity decoded, comments and the content of
// scripts and style sheets never shown, broken markup mended the standard way.
TEST(StripHtml, ParsedAsABrowserReadsIt) {
  struct Case {
    std::string html;
    std::string text;
  };
  const Case cases[] = {
      {"&#228; &#x1F600; &eacute; &amp;lt;", "\xC3\xA4 \xF0\x9F\x98\x80 \xC3\xA9 &lt;"},
      {"&Auml;rger&nbsp;&#160;&#xA0;x &copy &xyz; &#0;", "\xC3\x84rger   x \xC2\xA9 &xyz; \xEF\xBF\xBD"},
      {"<p>a<!-- geheim --></p><!-- <p>b</p> -->c", "a\nc"},
      {"<!DOCTYPE html><p>x<![CDATA[y]]></p>", "x"},
      {"<style>p{}</style><p>x</p><script>if (a < b) w('<p>z</p>');</script>y", "x\ny"},
      {"<body><title>T</title>text</body>", "text"},
      {"<noscript>n</noscript><template>t</template>", "nt"},
      {"<div><div><p>a</p></div><blockquote><p>b</p></blockquote></div>", "a\nb"},
      {"<ul><li>eins<li>zwei</ul>", "eins\nzwei"},
      {"<table><tr><td>a<td>b<tr><td>c</table>", "ab\nc"},
      {"<p>a<b>b</p>c</b>", "ab\nc"},
      {"<p>x</p></body></html>danach", "x\ndanach"},
      {"a\r\nb\rc", "a\nb\nc"},
      {"<p title='x>y'>a</p >", "a"},
      {"<", "<"},
      {"a < b > c", "a < b > c"},
  };
  for (const Case& c : cases) EXPECT_EQ(text::strip_html(c.html), c.text) << c.html;
}

std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Hostile pages cost bounded time and memory: deep nesting keeps its text, and a page past a
// limit is refused with that limit's one line instead of opening in part.
TEST(StripHtml, HostilePagesStayBounded) {
  const testsupport::LangGuard lang{plattform::Lang::En};
  EXPECT_EQ(text::strip_html(repeat("<div>", 50'000) + "tief"), "tief");
  EXPECT_EQ(text::strip_html(repeat("<b><i>", 20'000) + "x" + repeat("</i></b>", 20'000)), "x");

  plattform::html::Limits few;
  few.elements = 1'000;
  const auto many = text::strip_html(repeat("<span>x</span>", 5'000), few);
  ASSERT_FALSE(many);
  EXPECT_EQ(many.error().kind, plattform::ErrorKind::TooLarge);
  EXPECT_EQ(many.error().message, "The file is too large to open (limit: 1,000 elements).");
  EXPECT_EQ(text::strip_html(repeat("<span>x</span>", 500), few), repeat("x", 500));

  plattform::html::Limits small;
  small.bytes = std::uint64_t{2} << 20;
  const auto huge = text::strip_html(repeat("<p>Absatz mit Text</p>", 40'000), small);
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.error().message, "The file is too large to open (limit: 2 MB of memory).");
}

// A picture travels as a data address in the standard alphabet with padding.
TEST(Base64, Cases) {
  EXPECT_EQ(plattform::base64::encode("abc"), "YWJj");
  EXPECT_EQ(plattform::base64::encode("ab"), "YWI=");
  EXPECT_EQ(plattform::base64::encode("a"), "YQ==");
  EXPECT_EQ(plattform::base64::encode(""), "");
  EXPECT_EQ(plattform::base64::encode(std::string("\xFB\xFF\xBF", 3)), "+/+/");
}

TEST(Esc, KeepsApostrophe) { EXPECT_EQ(docx::esc("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; 'd'&gt;"); }

TEST(ParaHtml, Cases) {
  CharFormat colored = bold();
  colored.italic = true;
  colored.underline = true;
  colored.color = Rgb{0x1A, 0x2B, 0x3C};
  CharFormat sized;
  sized.size = 11.0f;
  CharFormat half;
  half.size = 10.5f;
  half.highlight = Rgb{0, 255, 0};
  CharFormat linked;
  linked.link = share("https://a.example/?x=1&y=\"2\"");
  CharFormat quoted;
  quoted.font = share("Bad' Font\\");
  struct Case {
    CharFormat format;
    std::string text;
    std::string html;
  };
  const Case cases[] = {
      {colored, "x", "<p><u><em><strong><span style=\"color:#1A2B3C;\">x</span></strong></em></u></p>"},
      {sized, "x", "<p><span style=\"font-size:11pt;\">x</span></p>"},
      {half, "x", "<p><span style=\"background:#00FF00;font-size:10.5pt;\">x</span></p>"},
      {linked, "x", "<p><a href=\"https://a.example/?x=1&amp;y=&quot;2&quot;\">x</a></p>"},
      {{}, "a<b & \"c\" 'd'", "<p>a&lt;b &amp; &quot;c&quot; 'd'</p>"},
      {{}, "eins\nzwei", "<p>eins<br>zwei</p>"},
      {quoted, "x", "<p><span style=\"font-family:'Bad\\' Font\\\\';\">x</span></p>"},
  };
  for (const Case& c : cases) {
    Para p = Para::with_text(c.text, c.format);
    EXPECT_EQ(text::para_html(p, "p"), c.html) << c.text;
  }
}

TEST(ParaHtml, AllWrappersInOrder) {
  CharFormat f;
  f.bold = f.italic = f.underline = f.strike = true;
  f.vertical = 2;
  f.size = 9;
  f.link = share("u");
  EXPECT_EQ(text::para_html(Para::with_text("x", f), "li"),
            "<li><a href=\"u\"><sub><s><u><em><strong><span style=\"font-size:9pt;\">x</span>"
            "</strong></em></u></s></sub></a></li>");
}

TEST(ParaHtml, AlignmentEmptyAndPicture) {
  Para c = Para::with_text("", {});
  c.align = Align::Center;
  EXPECT_EQ(text::para_html(c, "h2"), "<h2 style=\"text-align:center\"><br></h2>");
  Doc d;
  d.insert_image(0, 0, Image::create(testing::png_bytes(), 150, 75));
  EXPECT_EQ(text::para_html(d.body[0], "p"),
            "<p><img src=\"data:image/png;base64,iVBORw0KGgo=\" width=\"200\" height=\"100\"></p>");
  Doc odd;
  odd.insert_image(0, 0, Image::create(testing::png_bytes(), std::nanf(""), 1.0f));
  EXPECT_NE(text::para_html(odd.body[0], "p").find("width=\"0\" height=\"1\""), std::string::npos);
}

std::string body_of(const Doc& d) {
  const std::string page = text::write_html(d);
  const auto a = page.find("<body>") + 6;
  return page.substr(a, page.find("</body>") - a);
}

TEST(WriteHtml, DefaultDocumentPage) {
  EXPECT_EQ(text::write_html(Doc{}),
            "<!doctype html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title></title><style>"
            "body{font-family:Arial,sans-serif;font-size:11pt;max-width:42em;margin:2em auto;"
            "line-height:1.4}table{border-collapse:collapse}td{border:1px solid #999;padding:4px 6px;"
            "vertical-align:top}td p{margin:0}</style></head><body><p><br></p></body></html>\n");
}

TEST(WriteHtml, NestedBulletList) {
  Doc d = doc_of({"a", "b", "c"});
  d.body[0].list = List{ListKind::Bullet, 0};
  d.body[1].list = List{ListKind::Bullet, 1};
  d.body[2].list = List{ListKind::Numbered, 0};  // stays in the open "ul"
  // The nested list stands inside the item before it, so that HTML readers keep it.
  EXPECT_EQ(body_of(d), "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>");
  d.body[0].list = List{ListKind::Bullet, 1};  // a list that starts deeper has no item to go in
  EXPECT_EQ(body_of(d), "<ul><ul><li>a</li><li>b</li></ul><li>c</li></ul>");
}

TEST(WriteHtml, TwoByTwoTable) {
  Doc d;
  d.insert_table(0, 0, 2, 2);
  for (std::size_t i = 0; i < 4; ++i) d.insert(i, 0, std::string(1, static_cast<char>('1' + i)), {});
  EXPECT_EQ(body_of(d),
            "<table><tr><td><p>1</p></td><td><p>2</p></td></tr><tr><td><p>3</p></td><td><p>4</p>"
            "</td></tr></table><p><br></p>");
}

TEST(WriteHtml, CellWithTwoParagraphsAndStylesIgnored) {
  Doc d;
  d.insert_table(0, 0, 1, 2);
  d.insert(0, 0, "a", {});
  d.split(0, 1);
  d.insert(1, 0, "b", {});
  d.body[1].style = Style::Heading1;
  d.insert(2, 0, "c", {});
  EXPECT_EQ(body_of(d), "<table><tr><td><p>a</p><p>b</p></td><td><p>c</p></td></tr></table><p><br></p>");
}

TEST(WriteHtml, DocumentFontCannotLeaveItsValue) {
  Doc d;
  d.font = share("X;}body{display:none");
  const std::string page = text::write_html(d);
  EXPECT_NE(page.find("body{font-family:X\\;\\}body\\{display\\:none,sans-serif;"), std::string::npos) << page;
}

TEST(WriteHtml, Golden) {
  testing::expect_golden("html/structure.html", text::write_html(testing::structure_document()));
  testing::expect_golden("html/formats.html", text::write_html(testing::format_document()));
}

}  // namespace
}  // namespace penmoro::doc
