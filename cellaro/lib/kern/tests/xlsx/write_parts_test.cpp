// The style sheet, charts and drawings, comments with their VML, and tables as written.
#include <gtest/gtest.h>

#include "cellaro/kern/xlsx/write_out.h"
#include "write_pkg.h"

namespace cellaro::kern::xlsx {
namespace {

using cellaro::kern::testing::Book;
using testing::contains;
using testing::written;

// ---- Style sheet ----

TEST(XlsxWriteStyles, Fragments) {
  Style s;
  EXPECT_EQ(font_xml(s), "<font><sz val=\"11\"/><name val=\"Calibri\"/></font>");
  s.bold = s.strike = s.underline = true;
  s.size = 10.123456f;
  s.color = Rgb{0x1F, 0x4E, 0x79};
  s.font = Text("A&B");
  EXPECT_EQ(font_xml(s), "<font><b/><strike/><u/><sz val=\"10.1235\"/><color rgb=\"FF1F4E79\"/><name val=\"A&amp;B\"/></font>");
  s.size = 10.25f;
  EXPECT_TRUE(contains(font_xml(s), "<sz val=\"10.25\"/>"));
  Borders b;
  b.bottom = BorderLine{0, Rgb{255, 0, 0}};
  EXPECT_EQ(border_xml(b), "<border><left/><right/><top/><bottom style=\"thin\"><color rgb=\"FFFF0000\"/></bottom><diagonal/></border>");
}

TEST(XlsxWriteStyles, StyleSheet) {
  Workbook wb = Workbook::new_();
  Calc calc;
  Out out(wb, calc);
  auto fmt = [](const char* code) {
    Style s;
    s.format = Text(code);
    return s;
  };
  Style wrap;
  wrap.wrap = true;
  for (const Style& s : {fmt("DD.MM.YYYY"), fmt("yyyy-mm-dd"), fmt("General"), fmt(""), wrap})
    out.style_index(s);
  std::string xml = styles_xml(out);
  EXPECT_TRUE(contains(xml, "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/><numFmt numFmtId=\"165\" formatCode=\"\"/></numFmts>"));
  EXPECT_TRUE(contains(xml, "<cellXfs count=\"6\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                            "<xf numFmtId=\"14\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                            "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                            "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
                            "<xf numFmtId=\"165\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
                            "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\"><alignment wrapText=\"1\"/></xf></cellXfs>"));
  EXPECT_TRUE(contains(xml, "<fonts count=\"1\">"));
  EXPECT_TRUE(contains(xml, "<fills count=\"2\">"));
  EXPECT_FALSE(contains(xml, "<dxfs"));

  Workbook plain = Workbook::new_();
  Out none(plain, calc);
  std::string p = styles_xml(none);
  EXPECT_FALSE(contains(p, "numFmts"));
  EXPECT_TRUE(contains(p, "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"));
}

// ---- Charts ----

TEST(XlsxWriteCharts, SeriesNamesAndCategories) {
  Book b;
  for (const char* t : {"B1", "C1"}) b.set(t, t[0] == 'B' ? "North" : "South");
  for (const char* t : {"A2", "A3", "A4"}) b.set(t, std::string("Q") + t[1]);
  b.set("B2", "1");
  b.set("B3", "x");
  b.set("B4", "3");
  b.set("C2", "4");
  b.wb.sheets[0].charts.push_back(Chart{ChartKind::Column, {0, 0, 3, 2}, Text("Sales")});
  auto u = written(b);
  const std::string& c = u["xl/charts/chart1.xml"];
  EXPECT_TRUE(contains(c, "<c:ser><c:idx val=\"0\"/><c:order val=\"0\"/><c:tx><c:strRef><c:f>Sheet1!$B$1</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>North</c:v></c:pt></c:strCache></c:strRef></c:tx><c:invertIfNegative val=\"0\"/>"));
  EXPECT_TRUE(contains(c, "<c:cat><c:strRef><c:f>Sheet1!$A$2:$A$4</c:f><c:strCache><c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>Q2</c:v></c:pt>"));
  EXPECT_TRUE(contains(c, "<c:f>Sheet1!$B$2:$B$4</c:f><c:numCache><c:formatCode>General</c:formatCode><c:ptCount val=\"3\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt><c:pt idx=\"2\"><c:v>3</c:v></c:pt></c:numCache>"));
  EXPECT_TRUE(contains(c, "<c:idx val=\"1\"/>"));
  EXPECT_FALSE(contains(c, "<c:idx val=\"2\"/>"));
  EXPECT_TRUE(contains(c, "<c:rich><a:bodyPr/><a:p><a:r><a:t>Sales</a:t></a:r></a:p></c:rich>"));
  EXPECT_TRUE(contains(c, "<c:catAx><c:axId val=\"1\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/><c:axPos val=\"b\"/><c:crossAx val=\"2\"/></c:catAx>"));
  EXPECT_TRUE(contains(c, "<c:legend><c:legendPos val=\"r\"/>"));
}

TEST(XlsxWriteCharts, OneColumnOfNumbers) {
  Book b;
  b.set("A1", "1");
  b.set("A2", "2");
  b.wb.sheets[0].charts.push_back(Chart{ChartKind::Pie, {0, 0, 1, 0}});
  auto u = written(b);
  const std::string& c = u["xl/charts/chart1.xml"];
  EXPECT_FALSE(contains(c, "<c:tx>"));
  EXPECT_FALSE(contains(c, "<c:cat>"));
  EXPECT_FALSE(contains(c, "axId"));
  EXPECT_TRUE(contains(c, "<c:varyColors val=\"1\"/>"));
  EXPECT_TRUE(contains(c, "<c:val><c:numRef><c:f>Sheet1!$A$1:$A$2</c:f>"));
}

TEST(XlsxWriteCharts, ScatterUsesValueAxes) {
  Book b;
  b.set("A1", "x");
  b.set("B1", "y");
  b.set("A2", "1");
  b.set("B2", "2");
  b.wb.sheets[0].charts.push_back(Chart{ChartKind::Scatter, {0, 0, 1, 1}});
  auto u = written(b);
  const std::string& c = u["xl/charts/chart1.xml"];
  EXPECT_TRUE(contains(c, "<c:xVal><c:numRef><c:f>Sheet1!$A$2</c:f>"));
  EXPECT_TRUE(contains(c, "<c:yVal><c:numRef><c:f>Sheet1!$B$2</c:f>"));
  EXPECT_TRUE(contains(c, "</c:scatterChart><c:valAx><c:axId val=\"1\"/>"));
}

TEST(XlsxWriteCharts, DrawingsAreNumberedBySheetChartsThroughTheWorkbook) {
  Book b;
  b.add_sheet("Two");
  b.add_sheet("Three");
  b.wb.sheets[0].charts.push_back(Chart{ChartKind::Line, {0, 0, 1, 0}});
  b.wb.sheets[2].charts.push_back(Chart{ChartKind::Bar, {0, 0, 1, 0}});
  Chart wide{ChartKind::Area, {0, 0, 1, 0}};
  wide.size = {100, 22};
  b.wb.sheets[2].charts.push_back(wide);
  auto u = written(b);
  for (const char* n : {"xl/charts/chart1.xml", "xl/charts/chart2.xml", "xl/charts/chart3.xml",
                        "xl/drawings/drawing1.xml", "xl/drawings/drawing3.xml"})
    EXPECT_TRUE(u.has(n)) << n;
  EXPECT_FALSE(u.has("xl/drawings/drawing2.xml"));
  const std::string& d = u["xl/drawings/drawing3.xml"];
  EXPECT_TRUE(contains(d, "<xdr:cNvPr id=\"3\" name=\"Chart 2\"/>"));
  EXPECT_TRUE(contains(d, "<xdr:to><xdr:col>1</xdr:col><xdr:colOff>152400</xdr:colOff><xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>"));
  EXPECT_TRUE(contains(u["xl/drawings/_rels/drawing3.xml.rels"], "Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart\" Target=\"../charts/chart3.xml\""));
  EXPECT_TRUE(contains(u["xl/worksheets/sheet3.xml"], "<drawing r:id=\"rId1\"/></worksheet>"));
  LangScope de(Lang::De);
  auto g = written(b);
  EXPECT_TRUE(contains(g["xl/drawings/drawing3.xml"], "name=\"Diagramm 2\""));
}

// ---- Comments ----

TEST(XlsxWriteComments, CommentsAndVml) {
  Book b;
  b.add_sheet("Two");
  b.add_sheet("Three");
  b.wb.sheets[2].notes.set({2, 1}, Text("first _x0041_"));
  b.wb.sheets[2].notes.set({5, 0}, Text("second"));
  auto u = written(b);
  ASSERT_TRUE(u.has("xl/comments3.xml"));
  EXPECT_TRUE(contains(u["xl/comments3.xml"], "<comment ref=\"B3\" authorId=\"0\"><text><t xml:space=\"preserve\">first _x005F_x0041_</t></text></comment>"));
  const std::string& v = u["xl/drawings/vmlDrawing3.vml"];
  EXPECT_TRUE(contains(v, "<o:idmap v:ext=\"edit\" data=\"3\"/>"));
  EXPECT_TRUE(contains(v, "id=\"_x0000_s3073\""));
  EXPECT_TRUE(contains(v, "id=\"_x0000_s3074\""));
  EXPECT_TRUE(contains(v, "<x:Anchor>2, 15, 2, 2, 4, 15, 5, 16</x:Anchor><x:AutoFill>False</x:AutoFill><x:Row>2</x:Row><x:Column>1</x:Column>"));
  EXPECT_TRUE(contains(u["xl/worksheets/sheet3.xml"], "<legacyDrawing r:id=\"rId2\"/></worksheet>"));
  EXPECT_TRUE(contains(u["[Content_Types].xml"], "<Override PartName=\"/xl/drawings/vmlDrawing3.vml\" ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\"/>"));
}

// ---- Shared strings ----

// One entry per text, whether the cells share its bytes or only hold equal ones; a passing
// text that equals a kept one finds it too.
TEST(XlsxWriteStrings, OneEntryPerTextSharedOrEqual) {
  Workbook wb = Workbook::new_();
  Calc calc;
  Out out(wb, calc);
  const Text shared(std::string(100000, 'x'));
  const Text copy = shared;
  EXPECT_EQ(out.string_index(shared), 0u);
  EXPECT_EQ(out.string_index(copy), 0u);
  EXPECT_EQ(out.string_index(Text(std::string(100000, 'x'))), 0u);
  EXPECT_EQ(out.string_index(Text(std::string(99999, 'x'))), 1u);  // another text at another place
  {
    const Text passing("kurz");
    EXPECT_EQ(out.string_index(passing), 2u);
  }
  EXPECT_EQ(out.string_index(Text("lang")), 3u);  // may take the freed bytes' place: not "kurz"
  EXPECT_EQ(out.string_index(Text("kurz")), 2u);
  EXPECT_EQ(out.string_index(Text()), 4u);
  EXPECT_EQ(out.string_index(Text("")), 4u);
  ASSERT_EQ(out.strings.size(), 5u);
  EXPECT_EQ(out.strings[3].view(), "lang");
  EXPECT_EQ(out.string_uses, 9u);
}

// ---- Tables ----

TEST(XlsxWriteTables, Names) {
  Workbook wb = Workbook::new_();
  wb.names.emplace_back(Text("Rate"), *Formula::parse("=1", Notation::english()));
  Calc calc;
  Out out(wb, calc);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Sales 2024", "Sales_2024"}, {"A1", "_A1"},   {"R1C1", "_R1C1"}, {"2024", "_2024"},
      {"Sales 2024", "Sales_2024_2"}, {"rate", "rate_2"}, {"", "_"}, {"Ümsatz.Q1", "Ümsatz.Q1"},
      {"r", "_r"}, {"Ab-c", "Ab_c"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(table_name(out, in), want) << in;
}

TEST(XlsxWriteTables, ExportRules) {
  Book b;
  auto fill = [&](std::uint32_t col, std::vector<std::string> cells) {
    for (std::size_t r = 0; r < cells.size(); ++r)
      if (!cells[r].empty()) b.set(Pos{static_cast<std::uint32_t>(r), col}.a1(), cells[r]);
  };
  fill(0, {"Name", "a", "b", "Total"});
  fill(1, {"Sum", "1", "2", "=SUM(B2:B3)"});
  fill(3, {"Name", "x"});
  fill(4, {"name", "y"});
  fill(6, {"H", "1", "0"});
  Sheet& sh = b.wb.sheets[0];
  Table good{Text("Sales 2024"), {0, 0, 3, 1}};
  good.footer_rows = 1;
  Table dup{Text("Dup"), {0, 3, 1, 4}};
  Table zero{Text("Zero"), {0, 6, 2, 6}};
  zero.footer_rows = 1;
  Table bare{Text("Bare"), {10, 0, 12, 1}};
  bare.header_rows = 0;
  bare.banded = false;
  sh.tables = {good, dup, zero, bare};
  auto u = written(b);
  ASSERT_TRUE(u.has("xl/tables/table1.xml"));
  const std::string& t1 = u["xl/tables/table1.xml"];
  EXPECT_TRUE(contains(t1, "id=\"1\" name=\"Sales_2024\" displayName=\"Sales_2024\" ref=\"A1:B4\" totalsRowCount=\"1\">"));
  EXPECT_TRUE(contains(t1, "<tableColumn id=\"1\" name=\"Name\" totalsRowLabel=\"Total\"/>"));
  EXPECT_TRUE(contains(t1, "<tableColumn id=\"2\" name=\"Sum\" totalsRowFunction=\"custom\"><totalsRowFormula>SUM(B2:B3)</totalsRowFormula></tableColumn>"));
  // "Name" and "name" collide: not exported, so the zero-totals table is number 2.
  const std::string& t2 = u["xl/tables/table2.xml"];
  EXPECT_TRUE(contains(t2, "name=\"Zero\" displayName=\"Zero\" ref=\"G1:G2\" totalsRowShown=\"0\">"));
  const std::string& t3 = u["xl/tables/table3.xml"];
  EXPECT_TRUE(contains(t3, "ref=\"A11:B13\" headerRowCount=\"0\" totalsRowShown=\"0\">"));
  EXPECT_TRUE(contains(t3, "<tableColumn id=\"1\" name=\"Column1\"/><tableColumn id=\"2\" name=\"Column2\"/>"));
  EXPECT_TRUE(contains(t3, "showRowStripes=\"0\""));
  EXPECT_FALSE(u.has("xl/tables/table4.xml"));
  EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "<tableParts count=\"3\"><tablePart r:id=\"rId1\"/><tablePart r:id=\"rId2\"/><tablePart r:id=\"rId3\"/></tableParts></worksheet>"));
  // All four stay in the layout part.
  EXPECT_TRUE(contains(u["cellaro/layout.json"], "\"name\":\"Dup\""));
}

TEST(XlsxWriteTables, OverlapsKeepATableOutOfTheFile) {
  Book b;
  b.set("A1", "H");
  b.set("A2", "1");
  b.set("C1", "H");
  b.set("C2", "1");
  b.set("E1", "H");
  b.set("E3", "=SEQUENCE(2)");
  b.set("F1", "H2");
  b.set("H1", "H");
  b.set("H2", "=1");
  Sheet& sh = b.wb.sheets[0];
  sh.merges.push_back({1, 2, 1, 3});
  sh.tables = {Table{Text("Merged"), {0, 2, 2, 2}}, Table{Text("Spill"), {0, 4, 2, 5}},
               Table{Text("First"), {0, 0, 2, 0}}, Table{Text("Again"), {1, 0, 3, 0}},
               Table{Text("Formula"), {0, 7, 1, 7}}};
  sh.set_input(0, 7, *Formula::parse("=\"H\"", Notation::english()));
  auto u = written(b);
  EXPECT_TRUE(contains(u["xl/tables/table1.xml"], "name=\"First\""));
  EXPECT_FALSE(u.has("xl/tables/table2.xml"));
}

}  // namespace
}  // namespace cellaro::kern::xlsx
