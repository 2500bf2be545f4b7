// The element tree: names and keys, text and references, the depth cap, relationship prefixes
// and what makes a part unreadable.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "plattform/read_budget.h"
#include "plattform/utf8.h"
#include "slidora/pptx/xml.h"

namespace slidora::pptx::xml {
namespace {

TEST(XmlTree, TextOfElements) {
  struct Case {
    std::string xml;
    std::optional<std::string> text;  // of the root; nothing: no tree
  };
  const Case cases[] = {
      {"<a:t>x&amp;y</a:t>", "x&y"},
      {"<a:t>x&nbsp;y</a:t>", "xy"},  // an undeclared entity stands for nothing
      {"<t>a&#x41;&#66;&#0;</t>", "aAB"},
      {"<t>a & b</t>", std::nullopt},  // a bare ampersand makes the part unreadable
      {"<t>a<b/>c</t>", "ac"},
      {"<t>a\r\nb\rc</t>", "a\nb\nc"},
      {"<t><![CDATA[a\r\nb]]></t>", "a\r\nb"},
      {"\xEF\xBB\xBF<t>bom</t>", "bom"},
      {"", std::nullopt},
      {"<?xml version=\"1.0\"?><!-- only a comment -->", std::nullopt},
      {"<t>x", "x"},  // closed at the end of input
  };
  for (const Case& c : cases) {
    auto root = parse(c.xml);
    ASSERT_EQ(root.has_value(), c.text.has_value()) << c.xml;
    if (root) {
      EXPECT_EQ(root->text, *c.text) << c.xml;
    }
  }
}

TEST(XmlTree, NamesKeysAndStructure) {
  auto root = parse(
      "<p:sld xmlns:p=\"urn:p\" xmlns:q=\"http://x/relationships\" xml:space=\"preserve\" mc:Ignorable=\"p14\">"
      "<p:a><p:b q:embed=\"rId1\" r:id=\"rId2\" p14:dur=\"5\"/></p:a>"
      "<p:c xmlns:r=\"urn:not-rels\"><p:d r:id=\"rId3\"/></p:c>"
      "<p:e/></p:sld>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "sld");
  ASSERT_TRUE(root->attr("space"));
  EXPECT_TRUE(root->attr("Ignorable"));
  EXPECT_FALSE(root->attr("xmlns:p"));
  const El* b = root->path({"a", "b"});
  ASSERT_TRUE(b);
  EXPECT_EQ(*b->attr("r:embed"), "rId1");
  EXPECT_EQ(*b->attr("r:id"), "rId2");
  EXPECT_EQ(*b->attr("dur"), "5");
  const El* d = root->find("d");
  ASSERT_TRUE(d);
  EXPECT_EQ(*d->attr("id"), "rId3");  // r rebound to another namespace loses its prefix
  EXPECT_FALSE(d->attr("r:id"));
  EXPECT_EQ(root->children.size(), 3u);
}

// Prefixes keep their scopes however many are declared: an inner declaration shadows an outer
// one until its element closes, an undeclared prefix is dropped and "r" stands for the
// relationships namespace unless rebound.
TEST(XmlTree, ManyPrefixDeclarationsKeepTheirScopes) {
  const std::string rels = "http://x/relationships";
  for (int declared : {2, 40}) {
    std::string decl;
    for (int i = 0; i < declared; ++i)
      decl += " xmlns:q" + std::to_string(i) + "=\"" + (i % 2 ? rels : std::string("urn:other")) + "\"";
    auto root = parse("<s" + decl + "><a q1:embed=\"1\" q0:dur=\"2\" r:id=\"3\" z:x=\"4\"/>"
                      "<b xmlns:q1=\"urn:other\" xmlns:q0=\"" + rels + "\"><c q1:embed=\"5\" q0:link=\"6\"/></b>"
                      "<d q1:embed=\"7\" q0:dur=\"8\"/></s>");
    ASSERT_TRUE(root) << declared;
    struct Case {
      const char* element;
      const char* key;
      const char* value;
    };
    const Case cases[] = {{"a", "r:embed", "1"}, {"a", "dur", "2"}, {"a", "r:id", "3"}, {"a", "x", "4"},
                          {"c", "embed", "5"},   {"c", "r:link", "6"}, {"d", "r:embed", "7"}, {"d", "dur", "8"}};
    for (const Case& c : cases) {
      const El* e = root->find(c.element);
      ASSERT_TRUE(e) << c.element;
      const std::string_view* v = e->attr(c.key);
      ASSERT_TRUE(v) << declared << " " << c.element << " " << c.key;
      EXPECT_EQ(*v, c.value) << declared << " " << c.element << " " << c.key;
    }
  }
  // A part read after one of many declarations knows none of them.
  auto next = parse("<s><a q1:embed=\"1\" r:id=\"2\"/></s>");
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->find("a")->attr("embed"));
  EXPECT_TRUE(next->find("a")->attr("r:id"));
}

TEST(XmlTree, MismatchedEndTagsAreTolerated) {
  auto root = parse("<a><b>x</c></a>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "a");
  ASSERT_TRUE(root->child("b"));
  auto open = parse("<a><b>");
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->child("b"));
}

TEST(XmlTree, NestingDeeperThanTheCapIsDropped) {
  auto nested = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "<e>";
    s += "<leaf/>";
    for (int i = 0; i < n; ++i) s += "</e>";
    return s;
  };
  auto depth = [](const El& root) {
    int d = 1;
    for (const El* e = &root; (e = e->child("e")); ) ++d;
    return d;
  };
  auto at_cap = parse(nested(100));
  ASSERT_TRUE(at_cap);
  EXPECT_EQ(depth(*at_cap), 100);
  EXPECT_FALSE(at_cap->find("leaf"));  // the 101st element
  auto deeper = parse("<r>" + nested(150) + "<after/></r>");
  ASSERT_TRUE(deeper);
  EXPECT_TRUE(deeper->child("after"));  // present again once back at a shallow depth
  // Very deep input costs neither the stack nor the tree.
  auto hostile = parse(nested(200000));
  ASSERT_TRUE(hostile);
  EXPECT_EQ(depth(*hostile), 100);
}

TEST(XmlTree, Accessors) {
  auto root = parse(
      "<r one=\"1\" zero=\"0\" t=\"True\" n=\" 12.5 \" big=\"1e999\" nan=\"NaN\" tiny=\"1e-999\" h=\"0x10\">"
      "<spPr/><spPr><xfrm/></spPr><x><m/><x><m/></x></x></r>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->flag("one"), true);
  EXPECT_EQ(root->flag("zero"), false);
  EXPECT_EQ(root->flag("t"), false);
  EXPECT_EQ(root->flag("none"), std::nullopt);
  EXPECT_EQ(root->num("n"), 12.5);
  EXPECT_EQ(root->num("big"), std::nullopt);
  EXPECT_EQ(root->num("nan"), std::nullopt);
  EXPECT_EQ(root->num("tiny"), 0.0);
  EXPECT_EQ(root->num("h"), std::nullopt);
  EXPECT_FALSE(root->path({"spPr", "xfrm"}));  // no backtracking to the second spPr
  EXPECT_EQ(root->path({}), &*root);
  std::vector<const El*> all;
  root->find_all("m", all);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], root->find("m"));
}

// Elements taken out of a tree (copies of inner ones, the root moved) outlive it, and an
// element that held one tree takes another without touching the first after it is gone.
TEST(XmlTree, ElementsOutliveTheirTree) {
  const std::string a = "<r><s k=\"1\"><t>eins</t><t>zwei</t></s></r>";
  const std::string b = "<q><u k=\"2\">drei</u></q>";
  El copy;
  {
    auto tree = parse(a);
    ASSERT_TRUE(tree);
    copy = tree->children.front();  // the tree goes at the end of this block
  }
  ASSERT_EQ(copy.children.size(), 2u);
  EXPECT_EQ(copy.children[1].text, "zwei");
  EXPECT_EQ(*copy.attr("k"), "1");

  El held = *parse(a);
  held = *parse(b);
  EXPECT_EQ(held.name, "q");
  ASSERT_EQ(held.children.size(), 1u);
  EXPECT_EQ(held.children.front().text, "drei");
  El kept = std::move(held);
  held = El(kept.children.front());
  EXPECT_EQ(*held.attr("k"), "2");
  EXPECT_EQ(kept.children.front().text, "drei");
}

TEST(XmlNumber, Syntax) {
  struct Case {
    std::string text;
    std::optional<double> want;
  };
  const Case cases[] = {
      {"5", 5},   {"-5.", -5},  {".5", 0.5},   {"+2e3", 2000}, {"1E-2", 0.01},
      {".", std::nullopt}, {"", std::nullopt}, {"1e", std::nullopt}, {"inf", std::nullopt},
      {"1,5", std::nullopt}, {"0x1", std::nullopt},
      {"457200", 457200}, {"-12700", -12700}, {"+0009", 9}, {"0", 0}, {"-", std::nullopt}, {"12a", std::nullopt},
      {"123456789012345", 123456789012345.0}, {"9007199254740993", 9007199254740992.0},
      {"99999999999999999999", 1e20}, {"1.", 1}, {"-0", -0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_number(c.text), c.want) << c.text;
  EXPECT_TRUE(std::signbit(*parse_number("-0")));
  EXPECT_FALSE(std::signbit(*parse_number("0")));
}

TEST(XmlText, TrimTakesAsciiAndUnicodeSpacesOffBothEnds) {
  const std::pair<std::string, std::string> cases[] = {
      {"5", "5"},
      {"", ""},
      {" ", ""},
      {" 5", "5"},
      {"5 ", "5"},
      {"\t5\r\n", "5"},
      {"\xC2\xA0" "12" "\xC2\xA0", "12"},
      {"12\xE3\x80\x80", "12"},
      {"\xE2\x80\x83" "12", "12"},
      {"1 2", "1 2"},
      {"1\xC2\xA0" "2", "1\xC2\xA0" "2"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\x7F" "a\x7F", "\x7F" "a\x7F"},
      {"\xFF", "\xFF"},
      {"a\xC2", "a\xC2"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(trim(in), want) << in;
}

// A byte that is no valid UTF-8 becomes U+FFFD wherever it falls in the part, before, inside
// or after a run of ASCII of any length; valid characters stay as they are.
TEST(XmlTree, InvalidUtf8AnywhereInAPartIsReplaced) {
  const std::string pieces[] = {"\xFF", "\xC3", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80",
                                "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
  for (std::size_t k = 0; k <= 40; ++k) {
    for (const std::string& piece : pieces) {
      const std::string text = std::string(k, 'a') + piece + std::string(20, 'b');
      std::string want;
      for (std::size_t pos = 0; pos < text.size();) plattform::append_utf8(want, plattform::next_char(text, pos));
      const std::string part = "<p>" + text + "</p>";
      for (auto root : {parse(part), parse_owned(part)}) {
        ASSERT_TRUE(root) << k;
        EXPECT_EQ(root->text, want) << k << " " << piece;
        EXPECT_TRUE(plattform::valid_utf8(root->text)) << k;
      }
    }
  }
}

// Text gathered from several pieces belongs to its part alone, also when that part turned out
// unreadable halfway.
TEST(XmlTree, TextInPiecesIsNotCarriedIntoTheNextPart) {
  const char* const first[] = {"<a><b><c>x&amp;y & z</c></b></a>", "<a><b><c>x&amp;y</c></b></a>",
                               "<a>x&amp;y<b>u&amp;v<c>x&amp;y"};
  for (const char* in : first) {
    (void)parse(in);
    auto next = parse("<a>1&amp;2<b>3&amp;4<c>q&amp;r</c></b></a>");
    ASSERT_TRUE(next) << in;
    EXPECT_EQ(next->text, "1&2") << in;
    EXPECT_EQ(next->path({"b"})->text, "3&4") << in;
    EXPECT_EQ(next->path({"b", "c"})->text, "q&r") << in;
  }
}

TEST(XmlTree, ElementsAndAttributesAreChargedToTheBudget) {
  std::string many = "<a";
  for (int i = 0; i < 5000; ++i) many += " k" + std::to_string(i) + "=\"v\"";
  many += "/>";
  plattform::ReadBudget small(plattform::ReadLimits{std::uint64_t{1} << 30, 1000});
  EXPECT_FALSE(parse(many, &small));
  EXPECT_TRUE(small.over());
  plattform::ReadBudget ample;
  EXPECT_TRUE(parse(many, &ample));
}

}  // namespace
}  // namespace slidora::pptx::xml
