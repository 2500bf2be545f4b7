// The written package: its parts and their order, the workbook, shared strings, cells,
// rows, columns, view, filter, rules, validations, links and the sheet names in the file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "cellaro/kern/xlsx/write_layout.h"
#include "cellaro/kern/xlsx/write_out.h"
#include "write_pkg.h"

namespace cellaro::kern::xlsx {
namespace {

using cellaro::kern::testing::Book;
using testing::contains;
using testing::written;

TEST(XlsxWrite, EmptyWorkbookHasExactlyTheFixedParts) {
  Book b;
  auto u = written(b);
  std::vector<std::string> want = {"[Content_Types].xml", "xl/worksheets/sheet1.xml",
                                   "xl/styles.xml",       "xl/workbook.xml",
                                   "xl/_rels/workbook.xml.rels", "cellaro/layout.json",
                                   "docProps/app.xml",    "_rels/.rels"};
  EXPECT_EQ(u.names, want);
  const std::string& types = u["[Content_Types].xml"];
  EXPECT_TRUE(contains(types, "<Override PartName=\"/cellaro/layout.json\" ContentType=\"application/json\"/>"));
  EXPECT_TRUE(contains(types, "<Override PartName=\"/docProps/app.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"));
  EXPECT_FALSE(contains(types, ".rels\" ContentType"));
  for (const auto& [name, data] : u.parts) {
    if (name == "cellaro/layout.json") {
      EXPECT_EQ(data.front(), '{');
    }
    else EXPECT_TRUE(data.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<")) << name;
  }
  EXPECT_EQ(u["cellaro/layout.json"], "{\"sheets\":[{\"tables\":[],\"charts\":[],\"texts\":[]}]}");
  EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "<dimension ref=\"A1\"/>"));
  EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "<sheetData></sheetData></worksheet>"));
  EXPECT_TRUE(contains(u["_rels/.rels"], "Id=\"rId3\" Type=\"http://schemas.tarvolo.org/cellaro/2026/layout\" Target=\"cellaro/layout.json\""));
}

TEST(XlsxWrite, SameWorkbookGivesSameBytes) {
  Book b;
  b.set("A1", "x");
  b.set("B2", "=A1&\"y\"");
  b.wb.sheets[0].charts.push_back(Chart{ChartKind::Line, {0, 0, 3, 1}, Text("t")});
  b.wb.sheets[0].notes.set({1, 1}, Text("note"));
  b.recalc();
  EXPECT_EQ(testing::bytes_of(b), testing::bytes_of(b));
}

TEST(XlsxWrite, WorkbookRelationshipIdsFollowTheSheets) {
  Book b;
  b.add_sheet("Zwei");
  b.add_sheet("A&B \"q\"");
  b.set("A1", "text");
  auto u = written(b);
  const std::string& rels = u["xl/_rels/workbook.xml.rels"];
  EXPECT_TRUE(contains(rels, "Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet3.xml\""));
  EXPECT_TRUE(contains(rels, "Id=\"rId4\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\""));
  EXPECT_TRUE(contains(rels, "Id=\"rId5\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\""));
  EXPECT_TRUE(contains(u["xl/workbook.xml"], "<sheet name=\"A&amp;B &quot;q&quot;\" sheetId=\"3\" r:id=\"rId3\"/>"));
  EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "tabSelected=\"1\""));
  EXPECT_FALSE(contains(u["xl/worksheets/sheet2.xml"], "tabSelected"));
}

TEST(XlsxWrite, SharedStringsProtectEscapesAndCountUses) {
  Book b;
  b.set("A1", "_x0041_");
  b.set("A2", "tab\there");
  b.set("A3", "_x0041_");
  auto u = written(b);
  const std::string& sst = u["xl/sharedStrings.xml"];
  EXPECT_TRUE(contains(sst, "count=\"3\" uniqueCount=\"2\""));
  EXPECT_TRUE(contains(sst, "<si><t xml:space=\"preserve\">_x005F_x0041_</t></si>"));
  EXPECT_TRUE(contains(sst, "<t xml:space=\"preserve\">tab&#9;here</t>"));
}

TEST(XlsxWrite, CellValuesAndFormulas) {
  Book b(Lang::De);
  b.set("A1", "1");
  b.set("A2", "2");
  b.set("A3", "3");
  b.set("A4", "=SUMME(A1:A3)");
  b.set("B1", "=\"ok\"");
  b.set("B2", "ok");
  b.set("B3", "=1/0");
  b.set("B4", "=B4+1");
  b.set("B5", "WAHR");
  b.set("B6", "=XVERWEIS(1;A1:A3;A1:A3)");
  b.wb.sheets[0].set_style(3, 2, Style{.bold = true});
  auto u = written(b);
  const std::string& s = u["xl/worksheets/sheet1.xml"];
  EXPECT_TRUE(contains(s, "<c r=\"A4\"><f>SUM(A1:A3)</f><v>6</v></c>"));
  EXPECT_TRUE(contains(s, "<c r=\"B1\" t=\"str\"><f>&quot;ok&quot;</f><v>ok</v></c>"));
  EXPECT_TRUE(contains(s, "<c r=\"B2\" t=\"s\"><v>0</v></c>"));
  EXPECT_TRUE(contains(s, "<c r=\"B3\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"));
  EXPECT_TRUE(contains(s, "<c r=\"B4\"><f>B4+1</f><v>0</v></c>"));
  EXPECT_TRUE(contains(s, "<c r=\"B5\" t=\"b\"><v>1</v></c>"));
  EXPECT_TRUE(contains(s, "<f>_xlfn.XLOOKUP(1,A1:A3,A1:A3)</f>"));
  EXPECT_TRUE(contains(s, "<c r=\"C4\" s=\"1\"/>"));
  EXPECT_TRUE(contains(s, "<dimension ref=\"A1:C6\"/>"));
  EXPECT_FALSE(u.has("xl/metadata.xml"));
}

// Every number is written as the formula printer writes it: whole and fractional numbers
// of every magnitude around the borders of the fixed form, and arbitrary bit patterns.
TEST(XlsxWrite, NumbersAreWrittenAsThePrinterWritesThem) {
  std::vector<double> xs = {1e-9, -1e-9, 0.999999999e-9, 1e15, -1e15, 999999999999999.9, 1e15 - 1,
                            0.1, 0.30000000000000004, 1.0 / 3, 2.0 / 3, 123456789012345.67, 5e-324,
                            1.7976931348623157e308, 0.25, 1234.25, -0.5, 4503599627370495.5, 100, 1e14};
  std::uint64_t bits = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    bits ^= bits << 13;
    bits ^= bits >> 7;
    bits ^= bits << 17;
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    if (std::isfinite(d)) xs.push_back(d);
    // Decimals of a few digits at every scale.
    xs.push_back(static_cast<double>(bits % 100000) * std::pow(10.0, static_cast<int>(bits >> 58) - 34));
  }
  Workbook wb;
  wb.sheets.emplace_back(Text("Sheet1"));
  for (std::uint32_t r = 0; r < xs.size(); ++r) wb.sheets[0].set_input(r, 0, Value::number(xs[r]));
  auto bytes = write(wb, Calc{});
  ASSERT_TRUE(bytes);
  const std::string s = testing::unzip(*bytes)["xl/worksheets/sheet1.xml"];
  std::size_t at = 0, found = 0;
  for (double x : xs) {
    at = s.find("<v>", at);
    ASSERT_NE(at, std::string::npos);
    at += 3;
    const std::size_t end = s.find("</v>", at);
    EXPECT_EQ(s.substr(at, end - at), formula::number_text(x, false)) << x;
    ++found;
  }
  EXPECT_GT(found, 30000u);
}

TEST(XlsxWrite, SpilledFormulaWritesArrayAndMetadata) {
  Book b;
  b.set("A1", "=SEQUENCE(3)");
  auto u = written(b);
  const std::string& s = u["xl/worksheets/sheet1.xml"];
  EXPECT_TRUE(contains(s, "<c r=\"A1\" cm=\"1\"><f t=\"array\" ref=\"A1:A3\">_xlfn.SEQUENCE(3)</f><v>1</v></c>"));
  EXPECT_TRUE(contains(s, "<c r=\"A2\"><v>2</v></c>"));
  EXPECT_TRUE(contains(s, "<c r=\"A3\"><v>3</v></c>"));
  ASSERT_TRUE(u.has("xl/metadata.xml"));
  EXPECT_EQ(u["xl/metadata.xml"].size(), 676u + 56u);
  EXPECT_TRUE(contains(u["xl/_rels/workbook.xml.rels"], "relationships/sheetMetadata\" Target=\"metadata.xml\""));
}

TEST(XlsxWrite, RowsAndColumns) {
  Book b;
  Sheet& sh = b.wb.sheets[0];
  sh.heights.set(0, 30.0f);
  sh.heights.set(1, 30.0f);
  sh.auto_rows.insert(1);
  sh.hidden_rows.insert(4);
  sh.widths.set(0, 100.0f);
  sh.widths.set(1, 100.0f);
  sh.widths.set(2, 120.0f);
  sh.hidden_cols.insert(5);
  b.set("B2", "1");
  auto u = written(b);
  const std::string& s = u["xl/worksheets/sheet1.xml"];
  EXPECT_TRUE(contains(s, "<row r=\"1\" ht=\"22.5\" customHeight=\"1\"></row>"));
  EXPECT_TRUE(contains(s, "<row r=\"2\" ht=\"22.5\"><c r=\"B2\"><v>1</v></c></row><row r=\"5\" hidden=\"1\"></row>"));
  EXPECT_TRUE(contains(s, "<cols><col min=\"1\" max=\"2\" width=\"13.5714\" customWidth=\"1\"/>"
                          "<col min=\"3\" max=\"3\" width=\"16.4286\" customWidth=\"1\"/>"
                          "<col min=\"6\" max=\"6\" width=\"11.2857\" hidden=\"1\"/></cols>"));
}

TEST(XlsxWrite, RightToLeftSheetSaysSoInItsView) {
  Book b;
  b.add_sheet("Second");
  b.wb.sheets[1].right_to_left = true;
  auto u = written(b);
  EXPECT_TRUE(contains(u["xl/worksheets/sheet2.xml"], "<sheetView rightToLeft=\"1\" workbookViewId=\"0\">"));
  EXPECT_FALSE(contains(u["xl/worksheets/sheet1.xml"], "rightToLeft"));
}

TEST(XlsxWrite, FrozenPanes) {
  struct Case {
    std::uint32_t rows, cols;
    const char* pane;
  };
  for (const Case& c : {Case{1, 0, "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\"/>"},
                        Case{2, 1, "<pane xSplit=\"1\" ySplit=\"2\" topLeftCell=\"B3\" activePane=\"bottomRight\" state=\"frozen\"/>"},
                        Case{0, 3, "<pane xSplit=\"3\" topLeftCell=\"D1\" activePane=\"topRight\" state=\"frozen\"/>"}}) {
    Book b;
    b.wb.sheets[0].frozen_rows = c.rows;
    b.wb.sheets[0].frozen_cols = c.cols;
    b.wb.sheets[0].gridlines = false;
    auto u = written(b);
    EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], c.pane)) << c.pane;
    EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "showGridLines=\"0\""));
  }
}

TEST(XlsxWrite, FilterListsTheShownTextsAndHidesRows) {
  Book b;
  b.set("A1", "Head");
  b.set("A2", "x");
  b.set("A3", "y");
  b.set("A5", "x");
  b.wb.sheets[0].filter = Filter{{{0, {Text("x")}}}, {0, 0, 9, 0}};
  auto u = written(b);
  const std::string& s = u["xl/worksheets/sheet1.xml"];
  EXPECT_TRUE(contains(s, "<autoFilter ref=\"A1:A10\"><filterColumn colId=\"0\"><filters blank=\"1\"><filter val=\"y\"/></filters></filterColumn></autoFilter>"));
  EXPECT_TRUE(contains(s, "<row r=\"2\" hidden=\"1\">"));
  EXPECT_TRUE(contains(s, "<row r=\"5\" hidden=\"1\">"));
  EXPECT_TRUE(contains(s, "<row r=\"3\">"));
}

TEST(XlsxWrite, ConditionalRules) {
  Book b;
  Sheet& sh = b.wb.sheets[0];
  Look red{Rgb{255, 0, 0}, std::nullopt, true};
  sh.rules.push_back({rule::Compare{Text("between"), 1, 9, red}, {0, 0, 9, 0}});
  sh.rules.push_back({rule::Compare{Text(">="), 5, 0, red}, {0, 1, 9, 1}});
  sh.rules.push_back({rule::Contains{Text("a\"b"), Look{}}, {1, 2, 9, 2}});
  sh.rules.push_back({rule::Top{3, Look{}, true}, {0, 3, 9, 3}});
  sh.rules.push_back({rule::ColorScale{Rgb{255, 0, 0}, Rgb{255, 255, 0}, Rgb{0, 255, 0}}, {0, 4, 9, 4}});
  sh.rules.push_back({rule::DataBar{Rgb{0, 0, 255}}, {0, 5, 9, 5}});
  auto u = written(b);
  const std::string& s = u["xl/worksheets/sheet1.xml"];
  EXPECT_TRUE(contains(s, "<conditionalFormatting sqref=\"A1:A10\"><cfRule type=\"cellIs\" dxfId=\"0\" priority=\"1\" operator=\"between\"><formula>1</formula><formula>9</formula></cfRule></conditionalFormatting>"));
  EXPECT_TRUE(contains(s, "<cfRule type=\"cellIs\" dxfId=\"0\" priority=\"2\" operator=\"greaterThanOrEqual\"><formula>5</formula></cfRule>"));
  EXPECT_TRUE(contains(s, "text=\"a&quot;b\"><formula>NOT(ISERROR(SEARCH(&quot;a&quot;&quot;b&quot;,C2)))</formula>"));
  EXPECT_TRUE(contains(s, "<cfRule type=\"top10\" dxfId=\"1\" priority=\"4\" rank=\"3\" bottom=\"1\"/>"));
  EXPECT_TRUE(contains(s, "<cfvo type=\"percentile\" val=\"50\"/><cfvo type=\"max\"/><color rgb=\"FFFF0000\"/><color rgb=\"FFFFFF00\"/><color rgb=\"FF00FF00\"/>"));
  EXPECT_TRUE(contains(s, "<cfRule type=\"dataBar\" priority=\"6\"><dataBar><cfvo type=\"min\"/><cfvo type=\"max\"/><color rgb=\"FF0000FF\"/></dataBar></cfRule>"));
  EXPECT_TRUE(contains(u["xl/styles.xml"], "<dxfs count=\"2\"><dxf><font><b/></font><fill><patternFill><bgColor rgb=\"FFFF0000\"/></patternFill></fill></dxf><dxf></dxf></dxfs>"));
}

TEST(XlsxWrite, ValidationsThatListsCannotCarryStayInTheLayoutPart) {
  Book b;
  Sheet& sh = b.wb.sheets[0];
  sh.validations.push_back({{Text("a"), Text("say \"b\"")}, std::nullopt, {0, 0, 4, 0}});
  sh.validations.push_back({{Text("1,5"), Text("2")}, std::nullopt, {0, 1, 4, 1}});
  sh.validations.push_back({{Text(std::string(300, 'z'))}, std::nullopt, {0, 2, 4, 2}});
  sh.validations.push_back({{}, Text("=$A$1:$A$5"), {0, 3, 4, 3}});
  auto u = written(b);
  const std::string& s = u["xl/worksheets/sheet1.xml"];
  EXPECT_TRUE(contains(s, "<dataValidations count=\"2\"><dataValidation type=\"list\" allowBlank=\"1\" showErrorMessage=\"1\" sqref=\"A1:A5\"><formula1>&quot;a,say &quot;&quot;b&quot;&quot;&quot;</formula1></dataValidation>"));
  EXPECT_TRUE(contains(s, "sqref=\"D1:D5\"><formula1>$A$1:$A$5</formula1>"));
  EXPECT_FALSE(contains(s, "1,5"));
  auto kept = layout_validations(u["cellaro/layout.json"]);
  ASSERT_TRUE(kept.has_value());
  ASSERT_EQ(kept->size(), 1u);
  ASSERT_TRUE((*kept)[0].has_value());
  EXPECT_EQ(*(*kept)[0], sh.validations);
  EXPECT_TRUE(list_fits({{Text(std::string(255, 'z'))}, std::nullopt, {}}));
  EXPECT_FALSE(list_fits({{Text(std::string(128, 'z')), Text(std::string(127, 'z'))}, std::nullopt, {}}));
}

TEST(XlsxWrite, Hyperlinks) {
  Book b;
  b.add_sheet("Sheet2");
  b.wb.sheets[0].links.set({0, 0}, Text("#Sheet2!A1"));
  b.wb.sheets[0].links.set({1, 0}, Text("https://example.org/?a=1&b=2"));
  auto u = written(b);
  const std::string& s = u["xl/worksheets/sheet1.xml"];
  EXPECT_TRUE(contains(s, "<hyperlinks><hyperlink ref=\"A1\" location=\"Sheet2!A1\"/><hyperlink ref=\"A2\" r:id=\"rId1\"/></hyperlinks></worksheet>"));
  EXPECT_TRUE(contains(u["xl/worksheets/_rels/sheet1.xml.rels"], "Target=\"https://example.org/?a=1&amp;b=2\" TargetMode=\"External\""));
}

TEST(XlsxWrite, MergesThatOverlapOrCoverOneCellAreLeftOut) {
  Book b;
  b.wb.sheets[0].merges = {{0, 0, 1, 1}, {1, 1, 2, 2}, {5, 5, 5, 5}, {4, 0, 4, 3}};
  auto u = written(b);
  EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "<mergeCells count=\"2\"><mergeCell ref=\"A1:B2\"/><mergeCell ref=\"A5:D5\"/></mergeCells>"));
}

// ---- Sheet names ----

TEST(XlsxWriteNames, SheetNamesAreMadeValidAndUnique) {
  struct Case {
    std::vector<std::string> in, out;
  };
  const std::string long40(40, 'L');
  const std::vector<Case> cases = {
      {{"Data[2024]", "a/b:c*d?e\\f"}, {"Data_2024_", "a_b_c_d_e_f"}},
      {{"'quoted'", "Sheet", "sheet", "SHEET"}, {"_quoted_", "Sheet", "sheet (2)", "SHEET (3)"}},
      {{long40, long40}, {std::string(31, 'L'), std::string(27, 'L') + " (2)"}},
      {{"", "ctl\x01x"}, {"Sheet 1", "ctl_x"}},
      {{std::string(30, 'a') + "\xF0\x9F\x98\x80"}, {std::string(30, 'a')}},
      {{"bad\xFFutf"}, {"bad\xEF\xBF\xBDutf"}},
  };
  LangScope en(Lang::En);
  for (const Case& c : cases) {
    std::vector<Sheet> sheets;
    for (const std::string& n : c.in) sheets.emplace_back(Text(n));
    EXPECT_EQ(file_sheet_names(sheets), c.out);
  }
}

TEST(XlsxWriteNames, ReferencesFollowRenamedSheets) {
  Book b;
  b.add_sheet("Q1/Q2");
  b.set("Q1/Q2!A1", "5");
  b.wb.sheets[0].set_input(0, 0, *Formula::parse("='Q1/Q2'!A1*2", Notation::english()));
  b.define("Total", "='Q1/Q2'!$A$1:$A$3");
  b.wb.sheets[0].links.set({1, 1}, Text("#'Q1/Q2'!A1"));
  b.wb.sheets[1].charts.push_back(Chart{ChartKind::Column, {0, 0, 2, 0}});
  auto u = written(b);
  EXPECT_TRUE(contains(u["xl/workbook.xml"], "<sheet name=\"Q1_Q2\" sheetId=\"2\""));
  EXPECT_TRUE(contains(u["xl/workbook.xml"], "<definedName name=\"Total\">Q1_Q2!$A$1:$A$3</definedName>"));
  EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "<f>Q1_Q2!A1*2</f><v>10</v>"));
  EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "location=\"Q1_Q2!A1\""));
  EXPECT_TRUE(contains(u["xl/charts/chart1.xml"], "<c:f>Q1_Q2!$A$1:$A$3</c:f>"));
}

TEST(XlsxWriteNames, IllFormedTextIsRepaired) {
  EXPECT_EQ(plattform::repair_utf8("ok"), "ok");
  EXPECT_EQ(plattform::repair_utf8("a\xC3"), "a\xEF\xBF\xBD");
  EXPECT_EQ(plattform::repair_utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
  EXPECT_EQ(plattform::repair_utf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");                  // overlong
  EXPECT_EQ(x("\x01<\xEF\xBF\xBE"), "_x0001_&lt;_xFFFE_");
  Book b;
  b.set("A1", "x");
  b.wb.sheets[0].set_input(0, 0, Value::text(std::string("bad\xFF")));
  auto u = written(b);
  EXPECT_TRUE(contains(u["xl/sharedStrings.xml"], "bad\xEF\xBF\xBD"));
}

}  // namespace
}  // namespace cellaro::kern::xlsx
