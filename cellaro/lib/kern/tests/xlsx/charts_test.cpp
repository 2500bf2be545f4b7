// Charts of a worksheet's drawing: kinds, data areas, titles, anchors and sizes, and the
// pictures and shapes reported as not kept.
#include <gtest/gtest.h>

#include "book.h"
#include "cellaro/kern/xlsx/sheet.h"

namespace cellaro::kern::xlsx {
namespace {

using testing::XlsxBook;

const std::string kChartRel = std::string(testing::kRel) + "chart";

std::string ser(const std::string& tx, const std::string& cat, const std::string& val) {
  std::string s = "<c:ser>";
  if (!tx.empty()) s += "<c:tx><c:strRef><c:f>" + tx + "</c:f></c:strRef></c:tx>";
  if (!cat.empty()) s += "<c:cat><c:numRef><c:f>" + cat + "</c:f></c:numRef></c:cat>";
  if (!val.empty()) s += "<c:val><c:numRef><c:f>" + val + "</c:f></c:numRef></c:val>";
  return s + "</c:ser>";
}

std::string chart(const std::string& plot, const std::string& extra = "<c:legend/>") {
  return "<c:chartSpace xmlns:c=\"c\" xmlns:a=\"a\"><c:chart>" + extra + "<c:plotArea><c:layout/>" + plot +
         "</c:plotArea></c:chart></c:chartSpace>";
}

std::string two_cell(int c0, int r0, int c1, int r1, const std::string& content, int col_off = 0) {
  auto m = [](const char* n, int c, int r, int off) {
    return std::string("<xdr:") + n + "><xdr:col>" + std::to_string(c) + "</xdr:col><xdr:colOff>" + std::to_string(off) +
           "</xdr:colOff><xdr:row>" + std::to_string(r) + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:" + n + ">";
  };
  return "<xdr:twoCellAnchor>" + m("from", c0, r0, col_off) + m("to", c1, r1, col_off) + content + "</xdr:twoCellAnchor>";
}

std::string frame(const std::string& id) {
  return "<xdr:graphicFrame><a:graphic><a:graphicData><c:chart xmlns:c=\"c\" r:id=\"" + id + "\"/></a:graphicData></a:graphic></xdr:graphicFrame>";
}

// A sheet named Sheet1 whose drawing holds the anchors, with chart parts chartN.xml.
Workbook with_drawing(const std::string& anchors, const std::vector<std::string>& charts,
                      const std::string& sheet_body = "<sheetData/>") {
  XlsxBook b;
  b.sheets = {sheet_body + "<drawing r:id=\"rD\"/>"};
  b.parts["xl/worksheets/_rels/sheet1.xml.rels"] =
      std::string("<Relationships><Relationship Id=\"rD\" Type=\"") + testing::kRel + "drawing\" Target=\"../drawings/drawing1.xml\"/></Relationships>";
  b.parts["xl/drawings/drawing1.xml"] = "<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\">" + anchors + "</xdr:wsDr>";
  std::string rels = "<Relationships>";
  for (std::size_t i = 0; i < charts.size(); ++i) {
    std::string n = std::to_string(i + 1);
    rels += "<Relationship Id=\"c" + n + "\" Type=\"" + kChartRel + "\" Target=\"../charts/chart" + n + ".xml\"/>";
    b.parts["xl/charts/chart" + n + ".xml"] = charts[i];
  }
  b.parts["xl/drawings/_rels/drawing1.xml.rels"] = rels + "</Relationships>";
  return b.read();
}

TEST(XlsxCharts, KindsFromPlotTypes) {
  struct Case {
    std::string plot;
    ChartKind kind;
  } cases[] = {
      {"<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>", ChartKind::Column},
      {"<c:barChart><c:barDir val=\"col\"/><c:grouping val=\"stacked\"/>", ChartKind::StackedColumn},
      {"<c:bar3DChart><c:grouping val=\"percentStacked\"/>", ChartKind::StackedColumn},
      {"<c:barChart><c:barDir val=\"bar\"/><c:grouping val=\"stacked\"/>", ChartKind::Bar},
      {"<c:lineChart>", ChartKind::Line},
      {"<c:radarChart>", ChartKind::Line},
      {"<c:areaChart>", ChartKind::Area},
      {"<c:ofPieChart>", ChartKind::Pie},
      {"<c:doughnutChart>", ChartKind::Donut},
      {"<c:bubbleChart>", ChartKind::Scatter},
      {"<c:surfaceChart>", ChartKind::Column},
  };
  for (const Case& c : cases) {
    std::string close = "</c:" + c.plot.substr(3, c.plot.find_first_of(" >") - 3) + ">";
    std::string plot = c.plot + ser("", "", "Sheet1!$B$2:$B$5") + close;
    Workbook wb = with_drawing(two_cell(1, 1, 3, 10, frame("c1")), {chart(plot)});
    ASSERT_EQ(wb.sheets[0].charts.size(), 1u) << c.plot;
    EXPECT_EQ(wb.sheets[0].charts[0].kind, c.kind) << c.plot;
  }
}

TEST(XlsxCharts, DataAreaTitleAnchorAndSize) {
  std::string plot = "<c:barChart>" + ser("Sheet1!$B$1", "Sheet1!$A$2:$A$5", "sheet1!$B$2:$B$5") +
                     ser("$C$1", "", "$C$2:$C$5") + "</c:barChart>";
  std::string title = "<c:title><c:tx><c:rich><a:p><a:r><a:t>Sales</a:t></a:r></a:p><a:p><a:r><a:t>2024</a:t></a:r></a:p></c:rich></c:tx></c:title><c:legend/>";
  Workbook wb = with_drawing(two_cell(1, 1, 3, 10, frame("c1"), 95250), {chart(plot, title)});
  ASSERT_EQ(wb.sheets[0].charts.size(), 1u);
  const Chart& c = wb.sheets[0].charts[0];
  EXPECT_EQ(c.data, (Area{0, 0, 4, 2}));
  EXPECT_EQ(c.title, "Sales 2024");
  EXPECT_TRUE(c.legend);
  EXPECT_FALSE(c.by_rows);
  EXPECT_EQ(c.anchor, (Pos{1, 1}));
  EXPECT_FALSE(c.at);
  EXPECT_EQ(c.size, (Point{168, 198}));
}

TEST(XlsxCharts, ByRowsAndOtherSheets) {
  std::string rows = "<c:lineChart>" + ser("", "", "$B$2:$E$2") + "</c:lineChart>";
  Workbook a = with_drawing(two_cell(0, 0, 1, 1, frame("c1")), {chart(rows, "")});
  ASSERT_EQ(a.sheets[0].charts.size(), 1u);
  EXPECT_TRUE(a.sheets[0].charts[0].by_rows);
  EXPECT_FALSE(a.sheets[0].charts[0].legend);

  std::string single = "<c:lineChart>" + ser("", "", "$B$2") + "</c:lineChart>";
  Workbook b = with_drawing(two_cell(0, 0, 1, 1, frame("c1")), {chart(single)});
  EXPECT_FALSE(b.sheets[0].charts[0].by_rows);

  std::string other = "<c:lineChart>" + ser("", "", "Other!$B$2:$B$5") + "</c:lineChart>";
  Workbook c = with_drawing(two_cell(0, 0, 1, 1, frame("c1")), {chart(other)});
  EXPECT_TRUE(c.sheets[0].charts.empty());
  EXPECT_EQ(c.unkept, std::vector<Unkept>{Unkept::Charts});
}

TEST(XlsxCharts, OtherAnchors) {
  std::string plot = "<c:pieChart>" + ser("", "", "$B$2:$B$5") + "</c:pieChart>";
  std::string one = "<xdr:oneCellAnchor><xdr:from><xdr:col>2</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>3</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"
                    "<xdr:ext cx=\"4572000\" cy=\"2743200\"/>" + frame("c1") + "</xdr:oneCellAnchor>";
  std::string abs = "<xdr:absoluteAnchor><xdr:pos x=\"952500\" y=\"952500\"/>" + frame("c1") + "</xdr:absoluteAnchor>";
  std::string far = "<xdr:oneCellAnchor><xdr:from><xdr:col>9</xdr:col><xdr:row>4000000000</xdr:row></xdr:from>" + frame("c1") + "</xdr:oneCellAnchor>";
  Workbook wb = with_drawing(one + abs + far, {chart(plot)});
  const auto& c = wb.sheets[0].charts;
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].anchor, (Pos{3, 2}));
  EXPECT_EQ(c[0].size, (Point{480, 288}));
  EXPECT_EQ(c[1].anchor, (Pos{4, 1}));
  EXPECT_EQ(c[1].size, (Point{480, 288}));
  EXPECT_EQ(c[2].anchor, (Pos{addr::LAST_ROW, 9}));
}

TEST(XlsxCharts, PicturesShapesAndUnknownCharts) {
  std::string plot = "<c:lineChart>" + ser("", "", "$B$2:$B$5") + "</c:lineChart>";
  std::string pic_and_chart = two_cell(0, 0, 1, 1, "<xdr:grpSp><xdr:pic/>" + frame("c1") + "</xdr:grpSp>");
  std::string missing = two_cell(0, 0, 1, 1, frame("c9"));
  std::string no_plot = two_cell(0, 0, 1, 1, frame("c2"));
  std::string diagram = two_cell(0, 0, 1, 1, "<xdr:graphicFrame><a:graphic/></xdr:graphicFrame>");
  Workbook wb = with_drawing(pic_and_chart + missing + no_plot + diagram,
                             {chart(plot), "<c:chartSpace><c:chart><c:plotArea/></c:chart></c:chartSpace>"});
  EXPECT_EQ(wb.sheets[0].charts.size(), 1u);
  EXPECT_EQ(wb.unkept, (std::vector<Unkept>{Unkept::Charts, Unkept::Pictures, Unkept::Objects}));
}

}  // namespace
}  // namespace cellaro::kern::xlsx
