// List validations, conditional formats, the filter, tables and comments of a worksheet.
#include <gtest/gtest.h>

#include "book.h"
#include "cellaro/kern/xlsx/sheet.h"

namespace cellaro::kern::xlsx {
namespace {

using testing::XlsxBook;
using testing::sheet_of;

std::vector<std::string> texts(const std::vector<Text>& v) {
  std::vector<std::string> out;
  for (const Text& t : v) out.push_back(t.str());
  return out;
}

TEST(XlsxParts, ListValidations) {
  Sheet s = sheet_of(
      "<sheetData/><dataValidations>"
      "<dataValidation type=\"list\" sqref=\"A1:A3 C1 nonsense\"><formula1>\"a,b,,c\"</formula1></dataValidation>"
      "<dataValidation type=\"list\" sqref=\"D1\"><formula1>\"say \"\"hi\"\"\"</formula1></dataValidation>"
      "<dataValidation type=\"list\" sqref=\"E1\"><formula1> $A$1:$A$5 </formula1></dataValidation>"
      "<dataValidation type=\"whole\" sqref=\"F1\"><formula1>1</formula1></dataValidation>"
      "<dataValidation type=\"list\" sqref=\"G1\"/>"
      "</dataValidations>"
      "<extLst><ext><x14:dataValidations xmlns:x14=\"x\"><x14:dataValidation type=\"list\">"
      "<x14:formula1><xm:f xmlns:xm=\"m\">Lists!$A$1:$A$3</xm:f></x14:formula1><xm:sqref xmlns:xm=\"m\">H1:H2</xm:sqref>"
      "</x14:dataValidation></x14:dataValidations></ext></extLst>");
  ASSERT_EQ(s.validations.size(), 5u);
  EXPECT_EQ(s.validations[0].area, (Area{0, 0, 2, 0}));
  EXPECT_EQ(texts(s.validations[0].values), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_FALSE(s.validations[0].source);
  EXPECT_EQ(s.validations[1].area, (Area{0, 2, 0, 2}));
  EXPECT_EQ(texts(s.validations[2].values), (std::vector<std::string>{"say \"hi\""}));
  EXPECT_TRUE(s.validations[3].values.empty());
  EXPECT_EQ(*s.validations[3].source, "=$A$1:$A$5");
  EXPECT_EQ(*s.validations[4].source, "=Lists!$A$1:$A$3");
  EXPECT_EQ(s.validations[4].area, (Area{0, 7, 1, 7}));
}

TEST(XlsxParts, ConditionalFormats) {
  XlsxBook b;
  b.styles = "<styleSheet><dxfs><dxf><font><b/><color rgb=\"FF9C0006\"/></font><fill><patternFill><bgColor rgb=\"FFFFC7CE\"/></patternFill></fill></dxf></dxfs></styleSheet>";
  b.sheets = {
      "<sheetData/>"
      "<conditionalFormatting sqref=\"A1:A5 C1\"><cfRule type=\"cellIs\" dxfId=\"0\" priority=\"3\" operator=\"greaterThan\"><formula>5</formula></cfRule></conditionalFormatting>"
      "<conditionalFormatting sqref=\"B1\"><cfRule type=\"cellIs\" priority=\"1\" operator=\"between\"><formula>1</formula><formula>9</formula></cfRule>"
      "<cfRule type=\"top10\" dxfId=\"7\"><formula>x</formula></cfRule>"
      "<cfRule type=\"colorScale\" priority=\"1\"><colorScale><cfvo type=\"min\"/><cfvo type=\"max\"/><color rgb=\"FFFF0000\"/><color rgb=\"FFFFFF00\"/><color theme=\"9\"/></colorScale></cfRule></conditionalFormatting>"};
  Workbook wb = b.read();
  const auto& r = wb.sheets[0].rules;
  ASSERT_EQ(r.size(), 5u);
  // Priorities 1, 1 (document order), 3, 3, none.
  auto* between = std::get_if<rule::Compare>(&r[0].kind);
  ASSERT_TRUE(between);
  EXPECT_EQ(between->op, "between");
  EXPECT_EQ(between->value, 1);
  EXPECT_EQ(between->value2, 9);
  auto* scale = std::get_if<rule::ColorScale>(&r[1].kind);
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->low, (Rgb{255, 0, 0}));
  EXPECT_EQ(scale->mid, (Rgb{255, 255, 0}));
  EXPECT_EQ(scale->high, (Rgb{0x70, 0xAD, 0x47}));
  auto* gt = std::get_if<rule::Compare>(&r[2].kind);
  ASSERT_TRUE(gt);
  EXPECT_EQ(gt->op, ">");
  EXPECT_EQ(gt->value, 5);
  EXPECT_EQ(gt->value2, 0);
  EXPECT_TRUE(gt->look.bold);
  EXPECT_EQ(gt->look.fill, (Rgb{0xFF, 0xC7, 0xCE}));
  EXPECT_EQ(gt->look.color, (Rgb{0x9C, 0x00, 0x06}));
  EXPECT_EQ(r[2].area, (Area{0, 0, 4, 0}));
  EXPECT_EQ(r[3].area, (Area{0, 2, 0, 2}));
  auto* top = std::get_if<rule::Top>(&r[4].kind);
  ASSERT_TRUE(top);
  EXPECT_EQ(top->count, 10u);
  EXPECT_EQ(top->look, Look{});
  EXPECT_TRUE(wb.unkept.empty());
}

TEST(XlsxParts, RulesTheModelCannotKeepAreReported) {
  for (std::string rule : {
           "<cfRule type=\"cellIs\" operator=\"greaterThan\"><formula>$B$1</formula></cfRule>",
           "<cfRule type=\"cellIs\" operator=\"notBetween\"><formula>1</formula><formula>2</formula></cfRule>",
           "<cfRule type=\"cellIs\" operator=\"between\"><formula>1</formula></cfRule>",
           "<cfRule type=\"top10\" percent=\"1\" rank=\"5\"/>",
           "<cfRule type=\"expression\"><formula>A1&gt;1</formula></cfRule>",
           "<cfRule type=\"colorScale\"><colorScale><color rgb=\"FF000000\"/><color rgb=\"FF000000\"/><color rgb=\"FF000000\"/><color rgb=\"FF000000\"/></colorScale></cfRule>",
           "<cfRule type=\"dataBar\"><dataBar><color auto=\"1\"/></dataBar></cfRule>",
       }) {
    XlsxBook b;
    b.sheets = {"<sheetData/><conditionalFormatting sqref=\"A1\">" + rule + "</conditionalFormatting>"};
    Workbook wb = b.read();
    EXPECT_TRUE(wb.sheets[0].rules.empty()) << rule;
    EXPECT_EQ(wb.unkept, std::vector<Unkept>{Unkept::RuleKinds}) << rule;
  }
}

TEST(XlsxParts, FilterHidesByShownText) {
  Sheet s = sheet_of(
      "<sheetData>"
      "<row r=\"1\"><c r=\"B1\" t=\"inlineStr\"><is><t>Ok</t></is></c></row>"
      "<row r=\"2\" hidden=\"1\"><c r=\"B2\" t=\"inlineStr\"><is><t>yes</t></is></c></row>"
      "<row r=\"3\" hidden=\"1\"><c r=\"B3\" t=\"inlineStr\"><is><t>no</t></is></c></row>"
      "<row r=\"4\" hidden=\"1\"><c r=\"A4\"><v>1</v></c></row>"
      "<row r=\"5\"><c r=\"B5\" t=\"str\"><f>\"n\"&amp;\"o\"</f><v>no</v></c></row>"
      "</sheetData>"
      "<autoFilter ref=\"A1:B1048576\"><filterColumn colId=\"1\"><filters><filter val=\"Yes\"/></filters></filterColumn>"
      "<filterColumn colId=\"0\"><customFilters><customFilter val=\"1\"/></customFilters></filterColumn></autoFilter>");
  ASSERT_TRUE(s.filter);
  EXPECT_EQ(s.filter->area, (Area{0, 0, addr::LAST_ROW, 1}));
  ASSERT_EQ(s.filter->criteria.size(), 1u);
  EXPECT_EQ(s.filter->criteria[0].first, 1u);
  EXPECT_EQ(texts(s.filter->criteria[0].second), (std::vector<std::string>{"no", ""}));
  // Rows the filter hides are not kept as hidden; the one it shows stays hidden.
  EXPECT_TRUE(s.hidden_rows.contains(1));
  EXPECT_FALSE(s.hidden_rows.contains(2));
  EXPECT_FALSE(s.hidden_rows.contains(3));

  Sheet blank = sheet_of(
      "<sheetData><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>no</t></is></c></row><row r=\"3\"><c r=\"B3\"><v>1</v></c></row></sheetData>"
      "<autoFilter ref=\"A1:A3\"><filterColumn colId=\"0\"><filters blank=\"1\"><filter val=\"x\"/></filters></filterColumn></autoFilter>");
  ASSERT_EQ(blank.filter->criteria.size(), 1u);
  EXPECT_EQ(texts(blank.filter->criteria[0].second), (std::vector<std::string>{"no"}));
}

TEST(XlsxParts, FilterSeesTheStoredValuesOfFormulaCells) {
  // Row 1 is above the filter: its shared formula's first cell still gives row 3 its
  // formula. Column C lies past the filter's area but is named by colId 2.
  XlsxBook b;
  b.sheets = {
      "<sheetData>"
      "<row r=\"1\"><c r=\"A1\" t=\"str\"><f t=\"shared\" ref=\"A1:A3\" si=\"0\">\"a\"&amp;\"b\"</f><v>ab</v></c></row>"
      "<row r=\"2\"><c r=\"A2\"><v>0</v></c></row>"
      "<row r=\"3\" hidden=\"1\"><c r=\"A3\" t=\"str\"><f t=\"shared\" si=\"0\"/><v>cached</v></c>"
      "<c r=\"C3\" t=\"str\"><f>\"x\"</f><v>past</v></c></row>"
      "<row r=\"4\" hidden=\"1\"><c r=\"A4\" t=\"str\"><f>BROKEN(</f><v>lost</v></c></row>"
      "</sheetData>"
      "<autoFilter ref=\"A2:B4\"><filterColumn colId=\"0\"><filters><filter val=\"0\"/></filters></filterColumn>"
      "<filterColumn colId=\"2\"><filters><filter val=\"y\"/></filters></filterColumn></autoFilter>"};
  const std::vector<std::string> column_a{"cached", "lost"};
  const std::vector<std::string> column_c{"past", ""};
  for (bool hand_out : {false, true}) {
    Stored stored;
    auto wb = xlsx::read(b.bytes(), hand_out ? &stored : nullptr);
    ASSERT_TRUE(wb) << wb.error().message;
    const Sheet& s = wb->sheets[0];
    ASSERT_TRUE(s.filter);
    ASSERT_EQ(s.filter->criteria.size(), 2u) << hand_out;
    EXPECT_EQ(texts(s.filter->criteria[0].second), column_a) << hand_out;
    EXPECT_EQ(texts(s.filter->criteria[1].second), column_c) << hand_out;
    EXPECT_FALSE(s.hidden_rows.contains(2)) << hand_out;  // hidden by the filter
    EXPECT_EQ(stored.size(), hand_out ? 1u : 0u);
  }
}

TEST(XlsxParts, Tables) {
  XlsxBook b;
  b.sheets = {"<sheetData/><tableParts count=\"4\"><tablePart r:id=\"r1\"/><tablePart r:id=\"r2\"/><tablePart r:id=\"r3\"/><tablePart r:id=\"nope\"/></tableParts>"};
  std::string rels = "<Relationships>";
  for (int i = 1; i <= 3; ++i)
    rels += "<Relationship Id=\"r" + std::to_string(i) + "\" Type=\"" + std::string(testing::kRel) + "table\" Target=\"../tables/table" + std::to_string(i) + ".xml\"/>";
  b.parts["xl/worksheets/_rels/sheet1.xml.rels"] = rels + "</Relationships>";
  b.parts["xl/tables/table1.xml"] = "<table name=\"Tabelle1\" ref=\"A1:C5\" headerRowCount=\"0\" totalsRowCount=\"1\"/>";
  b.parts["xl/tables/table2.xml"] = "<table ref=\"A1:C5\"/>";
  b.parts["xl/tables/table3.xml"] = "<table displayName=\"Umsatz\" name=\"Table3\" ref=\"E1:F2\"/>";
  Workbook wb = b.read();
  const auto& t = wb.sheets[0].tables;
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].name, "Tabelle1");
  EXPECT_EQ(t[0].header_rows, 0u);
  EXPECT_EQ(t[0].footer_rows, 1u);
  EXPECT_EQ(t[1].name, "Umsatz");
  EXPECT_EQ(t[1].header_rows, 1u);
  EXPECT_EQ(t[1].area, (Area{0, 4, 1, 5}));
  EXPECT_TRUE(t[1].banded && t[1].title);
}

TEST(XlsxParts, Comments) {
  XlsxBook b;
  b.sheets = {"<sheetData/>"};
  b.parts["xl/worksheets/_rels/sheet1.xml.rels"] =
      std::string("<Relationships>") +
      "<Relationship Id=\"t\" Type=\"http://schemas.microsoft.com/office/2017/10/relationships/threadedComment\" Target=\"../threadedComments/t1.xml\"/>"
      "<Relationship Id=\"c\" Type=\"" + testing::kRel + "comments\" Target=\"../comments1.xml\"/></Relationships>";
  b.parts["xl/comments1.xml"] =
      "<comments><authors><author>Anna</author><author></author><author>tc=x</author></authors><commentList>"
      "<comment ref=\"A1\" authorId=\"0\"><text><r><t>Anna:</t></r><r><t xml:space=\"preserve\">\nHello_x000A_</t></r></text></comment>"
      "<comment ref=\"A2\" authorId=\"1\"><text><t>Bob: hi</t></text></comment>"
      "<comment ref=\"B2\" authorId=\"2\"><text><t>[Threaded comment] placeholder</t></text></comment>"
      "<comment ref=\"bad\"><text><t>x</t></text></comment>"
      "</commentList></comments>";
  b.parts["xl/threadedComments/t1.xml"] =
      "<ThreadedComments><threadedComment ref=\"B2\" id=\"1\"><text>First</text></threadedComment>"
      "<threadedComment ref=\"B2\" id=\"2\" parentId=\"1\"><text>Reply</text></threadedComment></ThreadedComments>";
  Workbook wb = b.read();
  const Sheet& s = wb.sheets[0];
  EXPECT_EQ(*s.notes.get({0, 0}), "Hello\n");
  EXPECT_EQ(*s.notes.get({1, 0}), "Bob: hi");
  EXPECT_EQ(*s.notes.get({1, 1}), "First\nReply");
  EXPECT_EQ(s.notes.size(), 3u);
}

}  // namespace
}  // namespace cellaro::kern::xlsx
