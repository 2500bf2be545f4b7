// Style sheet, theme colours, shared strings and the "_xHHHH_" escapes.
#include "cellaro/kern/xlsx/styles.h"

#include <gtest/gtest.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/strings.h"

namespace cellaro::kern::xlsx {
namespace {

El el(const std::string& xml) { return std::move(*tree(xml)); }

std::optional<Rgb> col(const std::string& attrs) {
  return color(el("<color " + attrs + "/>"), default_palette());
}

TEST(XlsxStyles, Colours) {
  EXPECT_EQ(col("rgb=\"FF4472C4\" tint=\"-0.5\""), (Rgb{0x20, 0x38, 0x64}));
  EXPECT_EQ(col("rgb=\"FF4472C4\" tint=\"0.4\""), (Rgb{0x8F, 0xAA, 0xDC}));
  EXPECT_EQ(col("rgb=\"4472C4\""), (Rgb{0x44, 0x72, 0xC4}));
  EXPECT_EQ(col("rgb=\"12345\" theme=\"1\""), std::nullopt);
  EXPECT_EQ(col("theme=\"1\""), (Rgb{0, 0, 0}));
  EXPECT_EQ(col("theme=\"0\""), (Rgb{255, 255, 255}));
  EXPECT_EQ(col("theme=\"12\""), std::nullopt);
  EXPECT_EQ(col("theme=\"x\" indexed=\"2\""), (Rgb{255, 0, 0}));
  EXPECT_EQ(col("indexed=\"63\""), (Rgb{0x33, 0x33, 0x33}));
  EXPECT_EQ(col("indexed=\"64\""), std::nullopt);
  EXPECT_EQ(col("auto=\"1\""), std::nullopt);
  EXPECT_EQ(col("rgb=\"FF808080\" tint=\"junk\""), (Rgb{0x80, 0x80, 0x80}));
  EXPECT_EQ(col("rgb=\"FFFFFFFF\" tint=\"1\""), (Rgb{255, 255, 255}));
}

TEST(XlsxStyles, ThemePalette) {
  std::string theme =
      "<a:theme xmlns:a=\"a\"><a:themeElements><a:clrScheme name=\"x\">"
      "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"111111\"/></a:dk1>"
      "<a:lt1><a:sysClr val=\"window\" lastClr=\"EEEEEE\"/></a:lt1>"
      "<a:dk2><a:srgbClr val=\"222222\"/></a:dk2><a:lt2/>"
      "<a:accent1><a:srgbClr val=\"bogus\"/></a:accent1>"
      "<a:accent2><a:srgbClr val=\"AB12CD\"/></a:accent2>"
      "</a:clrScheme></a:themeElements></a:theme>";
  auto p = palette(&theme);
  ASSERT_TRUE(p);
  Palette d = default_palette();
  EXPECT_EQ((*p)[0], (Rgb{0xEE, 0xEE, 0xEE}));
  EXPECT_EQ((*p)[1], (Rgb{0x11, 0x11, 0x11}));
  EXPECT_EQ((*p)[2], d[2]);
  EXPECT_EQ((*p)[3], (Rgb{0x22, 0x22, 0x22}));
  EXPECT_EQ((*p)[4], d[4]);
  EXPECT_EQ((*p)[5], (Rgb{0xAB, 0x12, 0xCD}));
  std::string bad = "<a:theme>";
  EXPECT_FALSE(palette(&bad));
  EXPECT_EQ(*palette(nullptr), d);
}

TEST(XlsxStyles, CellStyles) {
  auto s = styles(
      "<styleSheet>"
      "<numFmts><numFmt numFmtId=\"14\" formatCode=\"YYYY-MM-DD\"/><numFmt numFmtId=\"164\" formatCode=\"general\"/><numFmt formatCode=\"0\"/></numFmts>"
      "<fonts><font><sz val=\"11\"/><name val=\"Calibri\"/><color theme=\"1\"/></font>"
      "<font><b/><i val=\"0\"/><u/><strike val=\"False\"/><sz val=\" 14 \"/><name val=\"Arial\"/><color rgb=\"FFFF0000\"/></font>"
      "<font><u val=\"none\"/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
      "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF00FF00\"/><bgColor indexed=\"64\"/></patternFill></fill></fills>"
      "<borders><border/><border><start style=\"hair\"/><right style=\"dashDot\"><color rgb=\"FF0000FF\"/></right><top><color rgb=\"FF0000FF\"/></top><bottom style=\"double\"/></border></borders>"
      "<cellXfs count=\"5\"><xf/><xf fontId=\"1\" fillId=\"2\" borderId=\"1\" numFmtId=\"14\"><alignment horizontal=\"centerContinuous\" vertical=\"top\" wrapText=\"1\"/></xf>"
      "<xf fontId=\"99\" numFmtId=\"164\"/><xf fontId=\"2\" numFmtId=\"3\"/><xf numFmtId=\"30\" fillId=\"1\" borderId=\"7\"/></cellXfs>"
      "<dxfs><dxf><fill><patternFill><fgColor rgb=\"FF123456\"/></patternFill></fill></dxf></dxfs>"
      "</styleSheet>",
      default_palette());
  ASSERT_TRUE(s);
  ASSERT_EQ(s->styles.size(), 5u);
  EXPECT_TRUE(s->styles[0].plain());
  const Style& a = s->styles[1];
  EXPECT_EQ(a.size, 14.0f);
  EXPECT_EQ(a.font, Text("Arial"));
  EXPECT_EQ(a.color, (Rgb{255, 0, 0}));
  EXPECT_TRUE(a.bold && !a.italic && a.underline && a.strike);
  EXPECT_EQ(a.fill, (Rgb{0, 255, 0}));
  EXPECT_EQ(a.format, Text("YYYY-MM-DD"));
  EXPECT_EQ(a.align, 2);
  EXPECT_EQ(a.valign, 2);
  EXPECT_TRUE(a.wrap);
  EXPECT_EQ(a.borders.left.kind, 0);
  EXPECT_EQ(a.borders.right.kind, 4);
  EXPECT_EQ(a.borders.right.color, (Rgb{0, 0, 255}));
  EXPECT_EQ(a.borders.top.kind, BorderLine::NONE);
  EXPECT_EQ(a.borders.bottom.kind, 3);
  EXPECT_TRUE(s->styles[2].plain());  // base font, "general" is General
  EXPECT_FALSE(s->styles[3].underline);
  EXPECT_FALSE(s->styles[3].size);
  EXPECT_EQ(s->styles[3].format, Text("#,##0"));
  EXPECT_FALSE(s->styles[4].format);
  EXPECT_FALSE(s->styles[4].fill);
  EXPECT_TRUE(s->styles[4].borders.none());
  ASSERT_EQ(s->looks.size(), 1u);
  EXPECT_EQ(s->looks[0].fill, (Rgb{0x12, 0x34, 0x56}));
}

TEST(XlsxStrings, SharedStrings) {
  auto s = shared_strings(
      "<sst><si><r><rPr><b/></rPr><t>fe</t></r><r><t>tt</t></r></si>"
      "<si><t>漢字</t><rPh sb=\"0\" eb=\"2\"><t>かんじ</t></rPh></si>"
      "<si><t xml:space=\"preserve\">  lead</t> ignored <r><t/></r></si><si/>"
      "<si><t>a&amp;b&#65;<![CDATA[<c>]]>_x00E4_</t></si></sst>");
  ASSERT_TRUE(s);
  std::vector<std::string> got;
  for (const Text& t : s->texts) got.push_back(t.str());
  EXPECT_EQ(got, (std::vector<std::string>{"fett", "漢字", "  lead", "", "a&bA<c>ä"}));
  EXPECT_TRUE(s->rich);
  auto empty = shared_strings("<sst/>");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->texts.empty());
  EXPECT_FALSE(empty->rich);
  LangScope en(Lang::En);
  EXPECT_EQ(shared_strings("<sst><si><t>&nbsp;</t></si></sst>").error().message, "The file is damaged or not an Excel file (.xlsx).");
  EXPECT_FALSE(shared_strings("<sst><si></sst>"));
  EXPECT_FALSE(shared_strings("<sst>\xff</sst>"));
}

TEST(XlsxStrings, Unescape) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"_x000D_", "\r"},   {"_x00E4_", "ä"},       {"_xD800_", "_xD800_"},
      {"_x12G4_", "_x12G4_"}, {"ab_x12", "ab_x12"}, {"_x005F_x0041_", "_x0041_"},
      {"__x0041__", "_A_"}, {"plain", "plain"},   {"_x_x0041_", "_xA"},
  };
  for (const Case& c : cases) EXPECT_EQ(unx(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace cellaro::kern::xlsx
