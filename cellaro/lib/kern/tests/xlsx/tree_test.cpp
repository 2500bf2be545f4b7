// The XLSX element tree: decoding, building, accessors, walks over deep trees, limits and
// typed attributes.
#include "cellaro/kern/xlsx/tree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "cellaro/kern/lang.h"

namespace cellaro::kern::xlsx {
namespace {

const std::string kDamagedDe = "Die Datei ist beschädigt oder keine Excel-Datei (.xlsx).";

El parse_tree(std::string_view xml) {
  auto t = tree(xml);
  EXPECT_TRUE(t) << xml << ": " << (t ? "" : t.error().message);
  return t ? std::move(*t) : El{};
}

TEST(XlsxTree, PrefixesAreDroppedFromElementsAndAttributes) {
  El a = parse_tree("<a:b x:y=\"1\" xmlns:r=\"u\" xmlns=\"v\"/>");
  EXPECT_EQ(a.name, "b");
  EXPECT_EQ(a.attrs, (Attrs{{"y", "1"}, {"r", "u"}, {"xmlns", "v"}}));
  EXPECT_TRUE(a.kids.empty());
}

TEST(XlsxTree, TextIsConcatenatedAndKeptAsWritten) {
  El t = parse_tree("<t xml:space=\"preserve\">  two spaces  </t>");
  EXPECT_EQ(t.text, "  two spaces  ");
  EXPECT_EQ(t.attr("space"), "preserve");
  EXPECT_EQ(parse_tree("<v>1&amp;2&#65;</v>").text, "1&2A");
  El x = parse_tree("<a>x<b/>y</a>");
  EXPECT_EQ(x.text, "xy");
  ASSERT_EQ(x.kids.size(), 1u);
  EXPECT_EQ(x.kids[0].name, "b");
  EXPECT_EQ(parse_tree("<a><![CDATA[<&>]]>\r\n</a>").text, "<&>\n");
  // Text around the root and further top-level elements are dropped.
  El r = parse_tree("<?xml version=\"1.0\"?>\n<root>in</root><second/>");
  EXPECT_EQ(r.name, "root");
  EXPECT_EQ(r.text, "in");
}

TEST(XlsxTree, MalformedPartsGiveTheDamagedFileMessage) {
  LangScope de(Lang::De);
  const char* bad[] = {"<a></b>",  "<a>&nbsp;</a>", "", "<?xml version=\"1.0\"?><!-- only -->",
                       "<a>",      "<a x='1' x='2'/>", "<a>\xFF</a>", "<a>&#xFFFE;</a>"};
  for (const char* in : bad) {
    auto t = tree(in);
    ASSERT_FALSE(t) << in;
    EXPECT_EQ(t.error().message, kDamagedDe) << in;
  }
  LangScope pl(Lang::Pl);
  EXPECT_EQ(tree("<a>").error().message, "Plik jest uszkodzony lub nie jest plikiem programu Excel (.xlsx).");
}

TEST(XlsxTree, BuilderChecksItsStack) {
  LangScope de(Lang::De);
  Builder b;
  EXPECT_EQ(b.end(), damaged());  // nothing open
  Builder c;
  EXPECT_FALSE(c.start("a", {}));
  EXPECT_FALSE(c.text("x"));
  auto unclosed = c.finish();
  ASSERT_FALSE(unclosed);
  EXPECT_EQ(unclosed.error().message, kDamagedDe);
  Builder d;
  EXPECT_FALSE(d.finish());  // no root
}

TEST(XlsxTree, Accessors) {
  El r = parse_tree(
      "<r a=\"1\" a2=\"2\"><x n=\"1\"/><y/><x n=\"2\"><x n=\"3\"/></x>"
      "<z><x n=\"4\"/></z></r>");
  ASSERT_NE(r.kid("x"), nullptr);
  EXPECT_EQ(r.kid("x")->attr("n"), "1");
  EXPECT_EQ(r.kid("q"), nullptr);
  EXPECT_EQ(r.attr("a"), "1");
  EXPECT_EQ(r.attr("A"), std::nullopt);
  EXPECT_EQ(r.all("x").size(), 2u);
  EXPECT_EQ(El::each(r.kid("z"), "x").size(), 1u);
  EXPECT_TRUE(El::each(r.kid("none"), "x").empty());
  EXPECT_EQ(r.find("r"), &r);
  EXPECT_EQ(r.find("x")->attr("n"), "1");
  std::vector<const El*> found;
  r.collect("x", found);
  ASSERT_EQ(found.size(), 3u);  // 1, 2 (not searched inside) and 4
  EXPECT_EQ(found[0]->attr("n"), "1");
  EXPECT_EQ(found[1]->attr("n"), "2");
  EXPECT_EQ(found[2]->attr("n"), "4");
  found.clear();
  r.collect("r", found);
  EXPECT_TRUE(found.empty());  // the element itself is not tested
}

TEST(XlsxTree, Flags) {
  El r = parse_tree("<r><b/><i val=\"0\"/><u val=\"false\"/><s val=\"False\"/><e val=\"1\"/></r>");
  EXPECT_TRUE(r.flag("b"));
  EXPECT_FALSE(r.flag("i"));
  EXPECT_FALSE(r.flag("u"));
  EXPECT_TRUE(r.flag("s"));
  EXPECT_TRUE(r.flag("e"));
  EXPECT_FALSE(r.flag("missing"));
}

TEST(XlsxTree, RichTextSkipsPhoneticRuns) {
  El si = parse_tree(
      "<si><r><rPr><b/></rPr><t>Hel</t></r><r><t xml:space=\"preserve\">lo <x/></t></r>"
      "<rPh><t>ignored</t></rPh><phoneticPr/></si>");
  EXPECT_EQ(si.texts(), "Hello ");
  EXPECT_EQ(parse_tree("<t>only<b>not</b></t>").texts(), "only");
}

TEST(XlsxTree, DeepTreesAreWalkedAndReleasedWithoutRecursion) {
  constexpr int depth = 1'000'000;
  std::string in;
  in.reserve(depth * 8);
  for (int i = 0; i < depth; ++i) in += "<d>";
  in += "<t>deep</t>";
  for (int i = 0; i < depth; ++i) in += "</d>";
  {
    El r = parse_tree(in);
    ASSERT_NE(r.find("t"), nullptr);
    EXPECT_EQ(r.find("t")->text, "deep");
    std::vector<const El*> ts;
    r.collect("t", ts);
    EXPECT_EQ(ts.size(), 1u);
    EXPECT_EQ(r.texts(), "deep");
    El moved = std::move(r);
    moved = parse_tree("<small/>");  // the deep tree goes here
  }
}

TEST(XlsxTree, LimitsStopHugeTrees) {
  std::string many = "<r>";
  for (int i = 0; i < 1000; ++i) many += "<c/>";
  many += "</r>";
  LangScope de(Lang::De);
  auto t = tree(many, TreeLimits{500, 1u << 30});
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().message, "Die Datei ist zu groß.");
  auto u = tree("<r>" + std::string(5000, 'x') + "</r>", TreeLimits{10, 4000});
  ASSERT_FALSE(u);
  EXPECT_TRUE(tree(many));
}

TEST(XlsxTree, BillionLaughsIsDamagedAndQuick) {
  std::string in = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    in += "<!ENTITY lol" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) in += "&lol" + (i == 1 ? std::string() : std::to_string(i - 1)) + ";";
    in += "\">";
  }
  in += "]><lolz>&lol9;</lolz>";
  LangScope de(Lang::De);
  auto start = std::chrono::steady_clock::now();
  auto t = tree(in);
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error().message, kDamagedDe);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST(XlsxVal, Numbers) {
  Attrs a = {{"u", " 12 "}, {"p", "+7"}, {"m", "-1"}, {"big", "4294967296"}, {"e", ""},
             {"s", "+"},    {"f", "-1.5e3"}, {"g", " .5 "}, {"h", "inf"}, {"x", "0x10"},
             {"b", "255"},  {"b2", "256"}, {"u", "99"}, {"fp", "+2.5"}, {"bad", "1.2.3"}};
  EXPECT_EQ(val<std::uint32_t>(a, "u"), 12u);  // the first "u"
  EXPECT_EQ(val<std::uint32_t>(a, "p"), 7u);
  EXPECT_EQ(val<std::uint32_t>(a, "m"), std::nullopt);
  EXPECT_EQ(val<std::uint32_t>(a, "big"), std::nullopt);
  EXPECT_EQ(val<std::size_t>(a, "big"), 4294967296u);
  EXPECT_EQ(val<std::uint32_t>(a, "e"), std::nullopt);
  EXPECT_EQ(val<std::uint32_t>(a, "s"), std::nullopt);
  EXPECT_EQ(val<std::uint32_t>(a, "x"), std::nullopt);
  EXPECT_EQ(val<std::uint32_t>(a, "missing"), std::nullopt);
  EXPECT_EQ(val<std::uint8_t>(a, "b"), 255);
  EXPECT_EQ(val<std::uint8_t>(a, "b2"), std::nullopt);
  EXPECT_EQ(val<float>(a, "f"), -1500.0f);
  EXPECT_EQ(val<float>(a, "g"), 0.5f);
  EXPECT_EQ(val<float>(a, "fp"), 2.5f);
  EXPECT_EQ(val<float>(a, "h"), std::nullopt);
  EXPECT_EQ(val<float>(a, "bad"), std::nullopt);
  EXPECT_EQ(val<float>(a, "s"), std::nullopt);
}

}  // namespace
}  // namespace cellaro::kern::xlsx
