// The worksheet reader: cells, types, formulas (shared and array), sizes, views, merged
// areas, hyperlinks and the unkept features of a worksheet.
#include "cellaro/kern/xlsx/sheet.h"

#include <gtest/gtest.h>

#include "book.h"
#include "cellaro/kern/text_pool.h"

namespace cellaro::kern::xlsx {
namespace {

using testing::at;
using testing::XlsxBook;
using testing::sheet_of;

std::string data(const std::string& rows) { return "<sheetData>" + rows + "</sheetData>"; }

TEST(XlsxSheet, ValuesByType) {
  XlsxBook b;
  b.strings = "<sst><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si><si><t>d</t></si><si><t>e</t></si></sst>";
  b.sheets = {data(
      "<row r=\"1\">"
      "<c r=\"A1\" t=\"s\"><v>7</v></c>"
      "<c r=\"B1\" t=\"s\"><v>+2</v></c>"
      "<c r=\"C1\" t=\"s\"><v>-1</v></c>"
      "<c r=\"D1\" t=\"b\"><v>TRUE</v></c>"
      "<c r=\"E1\" t=\"b\"><v>true</v></c>"
      "<c r=\"F1\" t=\"e\"><v>#DIV/0!</v></c>"
      "<c r=\"G1\" t=\"e\"><v>#BOGUS</v></c>"
      "<c r=\"H1\"><v>abc</v></c>"
      "<c r=\"I1\"><v> 1e3 </v></c>"
      "<c r=\"J1\"><v>inf</v></c>"
      "<c r=\"K1\" t=\"d\"><v>2024-01-02</v></c>"
      "<c r=\"L1\" t=\"str\"><v> a_x000D_b </v></c>"
      "<c r=\"M1\" t=\"inlineStr\"><is><r><t>A</t></r><r><rPr/><t xml:space=\"preserve\"> B </t></r><rPh><t>x</t></rPh></is></c>"
      "<c r=\"N1\" t=\"e\"><v>#WERT!</v></c>"
      "<c r=\"O1\"><v>1e400</v></c>"
      "</row>")};
  Workbook wb = b.read();
  const Sheet& s = wb.sheets[0];
  EXPECT_EQ(at(s, "A1"), "");
  EXPECT_EQ(at(s, "B1"), "t:c");
  EXPECT_EQ(at(s, "C1"), "");
  EXPECT_EQ(at(s, "D1"), "b:FALSE");
  EXPECT_EQ(at(s, "E1"), "b:TRUE");
  EXPECT_EQ(at(s, "F1"), "e:#DIV/0!");
  EXPECT_EQ(at(s, "G1"), "e:#N/A");
  EXPECT_EQ(at(s, "H1"), "t:abc");
  EXPECT_EQ(at(s, "I1"), "n:1000");
  EXPECT_EQ(at(s, "J1"), "e:#NUM!");
  EXPECT_EQ(at(s, "K1"), "n:45293");  // an ISO date is a date serial
  EXPECT_EQ(at(s, "L1"), "t: a\rb ");
  EXPECT_EQ(at(s, "M1"), "t:A B ");
  EXPECT_EQ(at(s, "N1"), "e:#VALUE!");
  EXPECT_EQ(at(s, "O1"), "e:#NUM!");
  EXPECT_EQ(wb.unkept, std::vector<Unkept>{Unkept::RichText});
}

TEST(XlsxSheet, IsoDatesAndInlineStrings) {
  struct Case {
    const char* stored;
    const char* want;
  };
  const Case dates[] = {
      {"2021-01-01", "n:44197"},
      {"2021-01-01T10:10:10", "n:44197.423727"},
      {"2021-01-01T12:00:00.000Z", "n:44197.5"},
      {"2021-01-01T06:00:00+02:00", "n:44197.25"},
      {"T18:00", "n:0.75"},
      {"12:00:00", "n:0.5"},
      {"1900-03-01", "n:61"},
      {"1850-01-01", "t:1850-01-01"},  // before the first serial: kept, as text
      {"2021-13-01", "t:2021-13-01"},
      {"2021-01-01T25:00", "t:2021-01-01T25:00"},
      {"yesterday", "t:yesterday"},
  };
  std::string rows;
  for (std::size_t i = 0; i < std::size(dates); ++i)
    rows += "<row r=\"" + std::to_string(i + 1) + "\"><c r=\"A" + std::to_string(i + 1) +
            "\" t=\"d\"><v>" + dates[i].stored + "</v></c></row>";
  // An inline string that also carries a value: the inline text alone counts.
  rows += "<row r=\"20\"><c r=\"A20\" t=\"inlineStr\"><v>1.</v><is><t>1.0</t></is></c>"
          "<c r=\"B20\" t=\"inlineStr\"><is><t>x</t></is><v>y</v></c></row>";
  Sheet s = sheet_of("<sheetData>" + rows + "</sheetData>");  // (std::data would take `rows`)
  for (std::size_t i = 0; i < std::size(dates); ++i)
    EXPECT_EQ(at(s, "A" + std::to_string(i + 1)), dates[i].want) << dates[i].stored;
  EXPECT_EQ(at(s, "A20"), "t:1.0");
  EXPECT_EQ(at(s, "B20"), "t:x");
}

TEST(XlsxSheet, EqualShortTextsOfCellsShareTheirBytes) {
  const std::string longer(TextPool::SHORT + 1, 'l');
  std::string rows;
  for (int r = 1; r <= 4; ++r) {
    std::string n = std::to_string(r);
    rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>same</t></is></c>" +
            "<c r=\"B" + n + "\" t=\"str\"><f>\"sa\"&amp;\"me\"</f><v>same</v></c>" +
            "<c r=\"C" + n + "\" t=\"inlineStr\"><is><t>x_x0041_</t></is></c>" +
            "<c r=\"D" + n + "\" t=\"inlineStr\"><is><t>" + longer + "</t></is></c>" +
            "<c r=\"E" + n + "\" t=\"inlineStr\"><is><t>row " + n + "</t></is></c></row>";
  }
  Sheet s = sheet_of("<sheetData>" + rows + "</sheetData>");
  auto text = [&](std::uint32_t r, std::uint32_t c) { return std::get<Value>(s.input(r, c)).str(); };
  EXPECT_EQ(text(3, 2), "xA");
  for (std::uint32_t r = 1; r < 4; ++r) {
    EXPECT_TRUE(text(r, 0).shares(text(0, 0))) << r;
    EXPECT_TRUE(text(r, 2).shares(text(0, 2))) << r;
    EXPECT_FALSE(text(r, 4).shares(text(0, 4))) << r;  // different texts
  }
  EXPECT_EQ(text(3, 3), longer);
  // A formula's stored result is no input: only the cached value, which the file rewrites.
  EXPECT_TRUE(std::holds_alternative<Formula>(s.input(0, 1)));
}

TEST(XlsxSheet, PositionsWithoutUsableReferences) {
  Sheet s = sheet_of(data(
      "<row r=\"5\"><c><v>1</v></c><c r=\"XFE5\"><v>2</v></c><c r=\"C0\"><v>3</v></c></row>"
      "<row><c r=\"A1048577\"><v>4</v></c></row>"
      "<row r=\"0\"><c><v>5</v></c></row>"));
  EXPECT_EQ(at(s, "A5"), "n:1");
  EXPECT_EQ(at(s, "B5"), "n:2");
  EXPECT_EQ(at(s, "C5"), "n:3");
  EXPECT_EQ(at(s, "A6"), "n:4");
  EXPECT_EQ(at(s, "A7"), "n:5");
}

TEST(XlsxSheet, EmptyCellsKeepTheirStyle) {
  XlsxBook b;
  b.styles = "<styleSheet><fonts><font/><font><b/></font></fonts><cellXfs><xf/><xf fontId=\"1\"/></cellXfs></styleSheet>";
  b.strings = "<sst><si><t>x</t></si></sst>";
  b.sheets = {data("<row><c r=\"A1\" s=\"1\" t=\"s\"><v>7</v></c><c r=\"B1\" s=\"0\"/><c r=\"C1\" s=\"99\"><v>1</v></c></row>")};
  Workbook wb = b.read();
  const Sheet& s = wb.sheets[0];
  ASSERT_NE(s.cell(0, 0), nullptr);
  EXPECT_TRUE(s.style(0, 0).bold);
  EXPECT_EQ(s.cell(0, 1), nullptr);
  EXPECT_TRUE(s.style(0, 2).plain());
}

TEST(XlsxSheet, SharedFormulas) {
  Sheet s = sheet_of(data(
      "<row r=\"1\"><c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2+$A$1</f><v>3</v></c></row>"
      "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c></row>"
      "<row r=\"3\"><c r=\"B3\"><f t=\"shared\" si=\"0\"> </f><v>5</v></c>"
      "<c r=\"C3\"><f t=\"shared\" si=\"9\"/><v>6</v></c></row>"
      "<row r=\"4\"><c r=\"A4\"><f t=\"shared\" si=\"1\">B1</f></c></row>"
      "<row r=\"5\"><c r=\"A5\"><f t=\"shared\" si=\"1\"/></c></row>"));
  EXPECT_EQ(at(s, "B1"), "=A1*2+$A$1");
  EXPECT_EQ(at(s, "B2"), "=A2*2+$A$1");
  EXPECT_EQ(at(s, "B3"), "=A3*2+$A$1");
  EXPECT_EQ(at(s, "C3"), "n:6");  // its group is unknown: the stored value stays
  EXPECT_EQ(at(s, "A5"), "=B2");
}

TEST(XlsxSheet, ArrayFormulasClearTheirArea) {
  XlsxBook b;
  b.styles = "<styleSheet><fonts><font/><font><i/></font></fonts><cellXfs><xf/><xf fontId=\"1\"/></cellXfs></styleSheet>";
  b.sheets = {data(
      "<row r=\"1\"><c r=\"A1\"><f t=\"array\" ref=\"A1:B2\">{1,2;3,4}</f><v>1</v></c><c r=\"B1\"><v>2</v></c></row>"
      "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>3</v></c><c r=\"B2\"><v>4</v></c><c r=\"C2\"><v>5</v></c></row>")};
  Workbook wb = b.read();
  const Sheet& s = wb.sheets[0];
  EXPECT_EQ(at(s, "A1"), "={1,2;3,4}");
  EXPECT_EQ(at(s, "B1"), "");
  EXPECT_EQ(at(s, "A2"), "");
  EXPECT_TRUE(s.style(1, 0).italic);
  EXPECT_EQ(at(s, "B2"), "");
  EXPECT_EQ(at(s, "C2"), "n:5");
}

TEST(XlsxSheet, FormulasThatDoNotParseKeepTheirValue) {
  XlsxBook b;
  b.sheets = {data("<row><c r=\"A1\"><f>SUM(</f><v>9</v></c><c r=\"B1\"><f>=_xlfn.XLOOKUP(1,A:A,B:B)</f><v>1</v></c></row>")};
  Workbook wb = b.read();
  EXPECT_EQ(at(wb.sheets[0], "A1"), "n:9");
  EXPECT_EQ(at(wb.sheets[0], "B1"), "=XLOOKUP(1,A:A,B:B)");
  EXPECT_EQ(wb.unkept, std::vector<Unkept>{Unkept::Formulas});
}

TEST(XlsxSheet, StoredValuesOfFormulaCells) {
  XlsxBook b;
  b.sheets = {data("<row><c r=\"A1\"><f>1+1</f><v>2</v></c><c r=\"B1\" t=\"str\"><f>\"x\"</f><v>x</v></c></row>")};
  Stored stored;
  auto wb = read(b.bytes(), &stored);
  ASSERT_TRUE(wb);
  ASSERT_EQ(stored.size(), 1u);
  ASSERT_EQ(stored[0].size(), 2u);
  EXPECT_EQ(stored[0][0].first, (Pos{0, 0}));
  EXPECT_EQ(stored[0][0].second, Value::number(2));
  EXPECT_EQ(stored[0][1].second, Value::text("x"));
}

TEST(XlsxSheet, ColumnsAndRows) {
  Sheet s = sheet_of(
      "<cols><col min=\"0\" max=\"0\" width=\"10\" customWidth=\"1\"/>"
      "<col min=\"2\" max=\"3\" width=\"10\"/>"
      "<col min=\"5\" max=\"20000\" width=\"2\" customWidth=\"true\" hidden=\"1\"/>"
      "<col min=\"6\" max=\"6\" width=\"4\" customWidth=\"1\"/>"
      "<col min=\"x\" max=\"7\" width=\"4\" customWidth=\"1\"/></cols>" +
      data("<row r=\"1\" ht=\"15\"/><row r=\"2\" ht=\"18\"/><row r=\"3\" ht=\"18\" customHeight=\"1\" hidden=\"true\"/>"));
  EXPECT_EQ(s.widths.get_or(0, -1), 75.0f);
  EXPECT_EQ(s.widths.get_or(1, -1), -1.0f);
  EXPECT_EQ(s.widths.get_or(4, -1), 19.0f);
  EXPECT_EQ(s.widths.get_or(5, -1), 33.0f);
  EXPECT_EQ(s.widths.get_or(16383, -1), 19.0f);
  EXPECT_EQ(s.widths.size(), 16384u - 4u + 1u);
  EXPECT_EQ(s.hidden_cols.size(), 16384u - 4u);
  EXPECT_FALSE(s.heights.contains(0));
  EXPECT_EQ(s.heights.get_or(1, 0), 24.0f);
  EXPECT_TRUE(s.auto_rows.contains(1));
  EXPECT_EQ(s.heights.get_or(2, 0), 24.0f);
  EXPECT_FALSE(s.auto_rows.contains(2));
  EXPECT_TRUE(s.hidden_rows.contains(2));
}

TEST(XlsxSheet, ManyWideColumnElementsStayCheap) {
  std::string cols = "<cols>";
  for (int i = 0; i < 20000; ++i) cols += "<col min=\"1\" max=\"16384\" width=\"" + std::to_string(i % 7 + 1) + "\" customWidth=\"1\" hidden=\"1\"/>";
  cols += "</cols>";
  Sheet s = sheet_of(cols + "<sheetData/>");
  EXPECT_EQ(s.widths.size(), 16384u);
  EXPECT_EQ(s.widths.get_or(100, 0), round2((19999 % 7 + 1) * 7.0f + 5.0f));
  EXPECT_EQ(s.hidden_cols.size(), 16384u);
}

TEST(XlsxSheet, ViewsAndMerges) {
  Sheet s = sheet_of(
      "<sheetViews><sheetView showGridLines=\"0\"><pane xSplit=\"2\" ySplit=\"3.7\" state=\"frozen\"/></sheetView></sheetViews>"
      "<sheetData/><mergeCells><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"bogus\"/><mergeCell ref=\"C3:D4\"/></mergeCells>");
  EXPECT_FALSE(s.gridlines);
  EXPECT_EQ(s.frozen_rows, 3u);
  EXPECT_EQ(s.frozen_cols, 2u);
  EXPECT_EQ(s.merges, (std::vector<Area>{{0, 0, 1, 1}, {2, 2, 3, 3}}));
  Sheet split = sheet_of("<sheetViews><sheetView><pane ySplit=\"3\" state=\"split\"/></sheetView></sheetViews><sheetData/>");
  EXPECT_TRUE(split.gridlines);
  EXPECT_EQ(split.frozen_rows, 0u);
  // A pane freezing more than the sheet has stops at the sheet's size.
  Sheet huge = sheet_of(
      "<sheetViews><sheetView><pane xSplit=\"99999999\" ySplit=\"4e9\" state=\"frozen\"/></sheetView></sheetViews><sheetData/>");
  EXPECT_EQ(huge.frozen_rows, addr::ROWS);
  EXPECT_EQ(huge.frozen_cols, addr::COLS);
}

// Sheets written for right-to-left languages keep their direction; only the first view counts.
TEST(XlsxSheet, RightToLeftView) {
  const std::pair<const char*, bool> cases[] = {
      {"<sheetViews><sheetView rightToLeft=\"1\" workbookViewId=\"0\"/></sheetViews>", true},
      {"<sheetViews><sheetView rightToLeft=\"true\"/></sheetViews>", true},
      {"<sheetViews><sheetView rightToLeft=\"0\"/></sheetViews>", false},
      {"<sheetViews><sheetView rightToLeft=\"false\"/></sheetViews>", false},
      {"<sheetViews><sheetView/></sheetViews>", false},
      {"", false},
      {"<sheetViews><sheetView/><sheetView rightToLeft=\"1\"/></sheetViews>", false},
      // The direction does not depend on a frozen pane after it.
      {"<sheetViews><sheetView rightToLeft=\"1\"><pane xSplit=\"1\" state=\"frozen\"/></sheetView></sheetViews>", true},
  };
  for (const auto& [views, rtl] : cases) {
    Sheet s = sheet_of(std::string(views) + "<sheetData/>");
    EXPECT_EQ(s.right_to_left, rtl) << views;
  }
}

TEST(XlsxSheet, Hyperlinks) {
  XlsxBook b;
  b.sheets = {
      "<sheetData/><hyperlinks>"
      "<hyperlink ref=\"A1\" r:id=\"rL\"/>"
      "<hyperlink ref=\"B1\" r:id=\"rL\" location=\"top\"/>"
      "<hyperlink ref=\"C1\" location=\"Sheet1!A1\"/>"
      "<hyperlink ref=\"D1\"/>"
      "<hyperlink ref=\"A3:Z1002\" location=\"big\"/>"
      "</hyperlinks>"};
  b.parts["xl/worksheets/_rels/sheet1.xml.rels"] = std::string("<Relationships><Relationship Id=\"rL\" Type=\"") + testing::kRel + "hyperlink\" Target=\"https://example.org/../a\" TargetMode=\"External\"/></Relationships>";
  Workbook wb = b.read();
  const Sheet& s = wb.sheets[0];
  EXPECT_EQ(*s.links.get({0, 0}), "https://example.org/../a");
  EXPECT_EQ(*s.links.get({0, 1}), "https://example.org/../a#top");
  EXPECT_EQ(*s.links.get({0, 2}), "#Sheet1!A1");
  EXPECT_EQ(s.links.get({0, 3}), nullptr);
  // 26,000 cells: the first 10,000 in row order.
  EXPECT_EQ(s.links.size(), 3u + 10000u);
  EXPECT_NE(s.links.get({2 + 384, 15}), nullptr);
  EXPECT_EQ(s.links.get({2 + 384, 16}), nullptr);
}

TEST(XlsxSheet, HyperlinksOverHugeAreasAreCapped) {
  std::string h = "<sheetData/><hyperlinks>";
  for (int i = 0; i < 200; ++i) h += "<hyperlink ref=\"A1:XFD1048576\" location=\"x" + std::to_string(i) + "\"/>";
  h += "</hyperlinks>";
  XlsxBook b;
  b.sheets = {h};
  Workbook wb = b.read();
  EXPECT_EQ(wb.sheets[0].links.size(), 10000u);
  EXPECT_EQ(wb.unkept, std::vector<Unkept>{Unkept::Links});
}

TEST(XlsxSheet, UnkeptFeaturesOfTheWorksheet) {
  struct Case {
    std::string body;
    std::vector<Unkept> want;
  } cases[] = {
      {"<sheetData/><sheetProtection sheet=\"1\"/>", {Unkept::Protection}},
      {"<sheetData/><sheetProtection sheet=\"0\"/>", {}},
      {"<sheetData/><dataValidations><dataValidation type=\"whole\" sqref=\"A1\"/></dataValidations>", {Unkept::ValidationKinds}},
      {"<sheetData/><dataValidations><dataValidation type=\"list\" sqref=\"A1\"><formula1>\"a\"</formula1></dataValidation></dataValidations>", {}},
      {"<sheetData/><extLst><ext><conditionalFormattings><conditionalFormatting><cfRule type=\"iconSet\"/></conditionalFormatting></conditionalFormattings></ext></extLst>", {Unkept::RuleKinds}},
      {"<sheetData/><extLst><ext><cfRule type=\"dataBar\"/></ext></extLst>", {}},
      {"<sheetData/><extLst><ext><x14:sparklineGroups xmlns:x14=\"y\"><x14:sparklineGroup/></x14:sparklineGroups></ext></extLst>", {Unkept::Sparklines}},
      {"<sheetData><row r=\"1\" outlineLevel=\"1\"/></sheetData>", {Unkept::Outlines}},
      {"<cols><col min=\"1\" max=\"1\" outlineLevel=\"2\"/></cols><sheetData/>", {Unkept::Outlines}},
      {"<sheetData/><headerFooter><oddFooter>Page &amp;P of &amp;N</oddFooter><evenFooter>Seite &amp;P von &amp;N</evenFooter><oddHeader>&amp;A</oddHeader></headerFooter>", {}},
      {"<sheetData/><headerFooter><oddHeader>&amp;\"Arial,Bold\"Seite &amp;P</oddHeader></headerFooter>", {}},
      {"<sheetData/><headerFooter><oddFooter>Confidential</oddFooter></headerFooter>", {Unkept::PrintSetup}},
      {"<sheetData/><headerFooter><oddFooter>&amp;K00FF00Page</oddFooter></headerFooter>", {Unkept::PrintSetup}},
      {"<sheetData/><rowBreaks count=\"1\"><brk id=\"5\"/></rowBreaks>", {Unkept::PrintSetup}},
      {"<sheetData/><rowBreaks/>", {}},
      {"<sheetData/><pageSetup scale=\"90\"/>", {Unkept::PrintSetup}},
      {"<sheetData/><pageSetup scale=\"100\"/>", {}},
      {"<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr><sheetData/>", {Unkept::PrintSetup}},
  };
  for (const Case& c : cases) {
    XlsxBook b;
    b.sheets = {c.body};
    EXPECT_EQ(b.read().unkept, c.want) << c.body;
  }
}

TEST(XlsxSheet, PlainPageNumbering) {
  EXPECT_TRUE(plain_page_numbering(""));
  EXPECT_TRUE(plain_page_numbering("&P / &N"));
  EXPECT_TRUE(plain_page_numbering("Blatt &P, Tabelle &A"));
  EXPECT_FALSE(plain_page_numbering("Seite &P von &N – Entwurf"));
  EXPECT_FALSE(plain_page_numbering("Straße"));
  EXPECT_FALSE(plain_page_numbering("page &P"));
}

}  // namespace
}  // namespace cellaro::kern::xlsx
