// The workbook reader: refused containers, the package, sheets, defined names, the unkept
// list and the own layout part.
#include "cellaro/kern/xlsx/read.h"

#include <gtest/gtest.h>

#include "book.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/model_json.h"
#include "cellaro/kern/xlsx/layout.h"

namespace cellaro::kern::xlsx {
namespace {

using testing::at;
using testing::XlsxBook;
using testing::zip;

const std::string kDamagedEn = "The file is damaged or not an Excel file (.xlsx).";

std::string err(const std::string& bytes) {
  auto r = read(bytes);
  return r ? "opened" : r.error().message;
}

TEST(XlsxRead, RefusedInputsGiveOneLineMessages) {
  LangScope en(Lang::En);
  std::string wide;
  for (char c : std::string("EncryptedPackage")) wide += std::string{c, '\0'};
  std::string ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  EXPECT_EQ(err(ole + "xx" + wide), "The file is protected with a password. Please remove the password in Excel and open the file again.");
  EXPECT_EQ(err(ole + "EncryptedPackage"), "Cellaro cannot open the old Excel format .xls. Please save the file in Excel as .xlsx.");
  for (std::string bad : {std::string(), std::string("PK"), std::string("hello world"), std::string("PK\x03\x04trunc", 9)})
    EXPECT_EQ(err(bad), kDamagedEn);
  // An archive without workbook, with malformed XML, or with a chart sheet only.
  EXPECT_EQ(err(zip({{"a.txt", "x"}})), kDamagedEn);
  XlsxBook broken;
  broken.sheets = {"<sheetData><row><c><v>1</v></row></sheetData>"};
  EXPECT_EQ(err(broken.bytes()), kDamagedEn);
  XlsxBook ent;
  ent.sheets = {"<sheetData><row><c t=\"str\"><v>&nbsp;</v></c></row></sheetData>"};
  EXPECT_EQ(err(ent.bytes()), kDamagedEn);
  XlsxBook chart_only;
  chart_only.parts["xl/workbook.xml"] = "";  // replaced below
  std::string cs = zip({{"_rels/.rels", "<Relationships/>"},
                        {"xl/workbook.xml", "<workbook><sheets><sheet name=\"C\" id=\"rId1\"/></sheets></workbook>"},
                        {"xl/_rels/workbook.xml.rels", std::string("<Relationships><Relationship Id=\"rId1\" Type=\"") + testing::kRel + "chartsheet\" Target=\"chartsheets/sheet1.xml\"/></Relationships>"}});
  EXPECT_EQ(err(cs), kDamagedEn);
  // A worksheet the package does not hold.
  std::string missing = zip({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" id=\"rId1\"/></sheets></workbook>"},
                             {"xl/_rels/workbook.xml.rels", std::string("<Relationships><Relationship Id=\"rId1\" Type=\"") + testing::kRel + "worksheet\" Target=\"worksheets/nope.xml\"/></Relationships>"}});
  EXPECT_EQ(err(missing), kDamagedEn);
}

TEST(XlsxRead, HostileInputs) {
  LangScope en(Lang::En);
  // Billion laughs: the document type is skipped, so its entities are unknown.
  XlsxBook laughs;
  laughs.sheets = {"<sheetData><row><c t=\"inlineStr\"><is><t>&lol3;</t></is></c></row></sheetData>"};
  std::string bytes = laughs.bytes();
  std::string doctype =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;\">"
      "<!ENTITY lol3 \"&lol2;&lol2;&lol2;\">]>";
  XlsxBook with_dtd = laughs;
  with_dtd.sheets.clear();
  with_dtd.parts["xl/worksheets/sheet1.xml"] = doctype + "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&lol3;</t></is></c></row></sheetData></worksheet>";
  with_dtd.parts["xl/_rels/workbook.xml.rels"] = std::string("<Relationships><Relationship Id=\"rId1\" Type=\"") + testing::kRel + "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
  with_dtd.workbook_body = "";
  std::string dtd_bytes = testing::zip({{"xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" id=\"rId1\"/></sheets></workbook>"},
                                        {"xl/_rels/workbook.xml.rels", with_dtd.parts["xl/_rels/workbook.xml.rels"]},
                                        {"xl/worksheets/sheet1.xml", with_dtd.parts["xl/worksheets/sheet1.xml"]}});
  EXPECT_EQ(err(dtd_bytes), kDamagedEn);
  // Truncated archives, at every tenth of their length.
  XlsxBook ok;
  ok.sheets = {"<sheetData><row><c><v>1</v></c></row></sheetData>"};
  std::string good = ok.bytes();
  ASSERT_EQ(err(good), "opened");
  for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(err(good.substr(0, good.size() * i / 10)), kDamagedEn) << i;
  // Deep nesting outside the cells and inside them.
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<x>";
  for (int i = 0; i < 200000; ++i) deep += "</x>";
  XlsxBook nested;
  nested.sheets = {"<sheetData><row><c><v>1</v>" + deep + "</c></row></sheetData>" + deep};
  auto wb = read(nested.bytes());
  ASSERT_TRUE(wb);
  EXPECT_EQ(at(wb->sheets[0], "A1"), "n:1");
}

TEST(XlsxRead, MessagesFollowTheLanguage) {
  LangScope de(Lang::De);
  EXPECT_EQ(err("nope"), "Die Datei ist beschädigt oder keine Excel-Datei (.xlsx).");
  LangScope pl(Lang::Pl);
  EXPECT_EQ(err("nope"), "Plik jest uszkodzony lub nie jest plikiem programu Excel (.xlsx).");
}

TEST(XlsxRead, NoPackageRelationshipsAndCaseInsensitiveParts) {
  std::string bytes = zip({{"XL/Workbook.xml", "<workbook><sheets><sheet name=\"Eins\" id=\"rId1\"/></sheets></workbook>"},
                           {"xl/_rels/workbook.xml.rels", std::string("<Relationships><Relationship Id=\"rId1\" Type=\"") + testing::kRel + "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                           {"xl/Worksheets/SHEET1.xml", "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>7</v></c></row></sheetData></worksheet>"}});
  auto wb = read(bytes);
  ASSERT_TRUE(wb) << wb.error().message;
  ASSERT_EQ(wb->sheets.size(), 1u);
  EXPECT_EQ(wb->sheets[0].name, "Eins");
  EXPECT_EQ(at(wb->sheets[0], "A1"), "n:7");
}

TEST(XlsxRead, HiddenSheetsAndChartSheetsAndProtection) {
  XlsxBook b;
  b.sheets = {"<sheetData/>", "<sheetData/>"};
  b.sheet_attrs = "state=\"veryHidden\"";
  b.workbook_body = "<workbookProtection workbookPassword=\"AB12\"/>";
  b.parts["xl/pivotCache/x.xml"] = "<x/>";
  b.parts["xl/media/image1.png"] = "png";
  b.parts["xl/vbaProject.bin"] = "bin";
  Workbook wb = b.read();
  EXPECT_EQ(wb.sheets.size(), 2u);
  EXPECT_EQ(wb.unkept, (std::vector<Unkept>{Unkept::PivotTables, Unkept::Pictures, Unkept::Macros,
                                            Unkept::Protection, Unkept::HiddenSheets}));
}

TEST(XlsxRead, PartsLostTable) {
  struct Case {
    const char* name;
    std::optional<Unkept> want;
  } cases[] = {
      {"xl/pivotTables/pivotTable1.xml", Unkept::PivotTables},
      {"xl/pivotCache/pivotCacheDefinition1.xml", Unkept::PivotTables},
      {"xl/media/image1.png", Unkept::Pictures},
      {"xl/embeddings/oleObject1.bin", Unkept::Objects},
      {"xl/activeX/activeX1.xml", Unkept::Objects},
      {"xl/ctrlProps/ctrlProp1.xml", Unkept::Objects},
      {"xl/vbaProject.bin", Unkept::Macros},
      {"customUI/vbaProject.bin", Unkept::Macros},
      {"xl/externalLinks/externalLink1.xml", Unkept::Links},
      {"xl/connections.xml", Unkept::Connections},
      {"xl/queryTables/queryTable1.xml", Unkept::Connections},
      {"xl/slicers/slicer1.xml", Unkept::Slicers},
      {"xl/slicerCaches/slicerCache1.xml", Unkept::Slicers},
      {"xl/timelines/timeline1.xml", Unkept::Slicers},
      {"XL/media/image1.png", std::nullopt},
      {"xl/worksheets/sheet1.xml", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parts_lost(c.name), c.want) << c.name;
}

TEST(XlsxRead, Labels) {
  LangScope en(Lang::En);
  EXPECT_EQ(label(Unkept::Formulas), "formulas Cellaro cannot read");
  EXPECT_EQ(label(Unkept::Names), "names Cellaro cannot read");
  LangScope tr(Lang::Tr);
  EXPECT_EQ(label(Unkept::HiddenSheets), "gizli sayfalar");
  LangScope de(Lang::De);
  EXPECT_EQ(label(Unkept::PrintSetup), "Druckbereiche, Kopf- und Fußzeilen, Seitenumbrüche");
}

TEST(XlsxRead, DefinedNames) {
  XlsxBook b;
  b.sheets = {"<sheetData/>"};
  b.workbook_body =
      "<definedNames>"
      "<definedName name=\"Rate\">Sheet1!$A$1</definedName>"
      "<definedName name=\"RATE\">Sheet1!$B$1</definedName>"
      "<definedName name=\"_xlnm._FilterDatabase\" hidden=\"1\">Sheet1!$A$1:$B$3</definedName>"
      "<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">Sheet1!$A$1:$B$3</definedName>"
      "<definedName name=\"\">1</definedName>"
      "<definedName name=\"Broken\">SUM(</definedName>"
      "<definedName name=\"Fn\">_xlfn.LET(_xlpm.x,1,_xlpm.x+1)</definedName>"
      "</definedNames>";
  Workbook wb = b.read();
  ASSERT_EQ(wb.names.size(), 2u);
  EXPECT_EQ(wb.names[0].first, "Rate");
  EXPECT_EQ(wb.names[0].second.text, "Sheet1!$A$1");
  EXPECT_EQ(wb.names[1].first, "Fn");
  EXPECT_EQ(wb.names[1].second.text, "LET(x,1,x+1)");
  EXPECT_EQ(wb.unkept, (std::vector<Unkept>{Unkept::PrintSetup, Unkept::Names}));
}

TEST(XlsxRead, SharedStringsAndDate1904) {
  XlsxBook b;
  b.strings = "<sst><si><t>null</t></si><si><r><rPr><b/></rPr><t>fett</t></r></si></sst>";
  b.styles = "<styleSheet><cellXfs><xf/><xf numFmtId=\"14\"/><xf numFmtId=\"21\"/></cellXfs></styleSheet>";
  b.workbook_body = "<workbookPr date1904=\"1\"/>";
  b.sheets = {"<sheetData><row><c t=\"s\"><v>1</v></c><c s=\"1\"><v>0</v></c><c s=\"2\"><v>0</v></c></row></sheetData>"};
  Workbook wb = b.read();
  EXPECT_EQ(at(wb.sheets[0], "A1"), "t:fett");
  EXPECT_EQ(at(wb.sheets[0], "B1"), "n:1462");
  EXPECT_EQ(at(wb.sheets[0], "C1"), "n:0");
  EXPECT_EQ(wb.unkept, std::vector<Unkept>{Unkept::RichText});
}

std::string layout_json_of(std::size_t sheets, bool bad_kind = false) {
  Table t;
  t.name = Text("Tabelle1");
  t.area = Area{0, 0, 4, 2};
  t.footer_rows = 1;
  t.style = 3;
  t.at = Point{10, 20};
  Chart c;
  c.kind = ChartKind::Donut;
  c.data = Area{0, 0, 3, 1};
  c.title = Text("T");
  TextBox tb;
  tb.text = Text("hallo");
  std::string chart = model::to_json(c);
  if (bad_kind) chart.replace(chart.find("Donut"), 5, "Radar");
  std::string one = "{\"tables\":[" + model::to_json(t) + "],\"charts\":[" + chart + "],\"texts\":[" + model::to_json(tb) + "]}";
  std::string out = "{\"sheets\":[";
  for (std::size_t i = 0; i < sheets; ++i) out += (i ? "," : "") + one;
  return out + "]}";
}

XlsxBook with_layout(const std::string& json, bool related = true) {
  XlsxBook b;
  b.sheets = {"<sheetData/><tableParts><tablePart r:id=\"rT1\"/></tableParts>"};
  b.parts["xl/worksheets/_rels/sheet1.xml.rels"] = std::string("<Relationships><Relationship Id=\"rT1\" Type=\"") + testing::kRel + "table\" Target=\"../tables/table1.xml\"/></Relationships>";
  b.parts["xl/tables/table1.xml"] = "<table name=\"Std\" ref=\"A1:B3\"/>";
  b.parts["cellaro/layout.json"] = json;
  std::string top = "<Relationships><Relationship Id=\"rId1\" Type=\"" + std::string(testing::kRel) + "officeDocument\" Target=\"xl/workbook.xml\"/>";
  if (related) top += "<Relationship Id=\"rId3\" Type=\"" + std::string(kLayoutType) + "\" Target=\"cellaro/layout.json\"/>";
  b.parts["_rels/.rels"] = top + "</Relationships>";
  return b;
}

TEST(XlsxRead, LayoutPartReplacesObjectsWhenItFits) {
  Workbook wb = with_layout(layout_json_of(1)).read();
  ASSERT_EQ(wb.sheets[0].tables.size(), 1u);
  EXPECT_EQ(wb.sheets[0].tables[0].name, "Tabelle1");
  EXPECT_EQ(wb.sheets[0].tables[0].footer_rows, 1u);
  EXPECT_EQ(wb.sheets[0].tables[0].style, 3);
  EXPECT_EQ(wb.sheets[0].tables[0].at, (Point{10, 20}));
  ASSERT_EQ(wb.sheets[0].charts.size(), 1u);
  EXPECT_EQ(wb.sheets[0].charts[0].kind, ChartKind::Donut);
  ASSERT_EQ(wb.sheets[0].texts.size(), 1u);
  EXPECT_EQ(wb.sheets[0].texts[0].text, "hallo");

  // Wrong sheet count, a bad chart kind, no relationship, broken JSON: the standard parts.
  for (const XlsxBook& b : {with_layout(layout_json_of(2)), with_layout(layout_json_of(1, true)),
                        with_layout(layout_json_of(1), false), with_layout("{\"sheets\":[")}) {
    Workbook w = b.read();
    ASSERT_EQ(w.sheets[0].tables.size(), 1u);
    EXPECT_EQ(w.sheets[0].tables[0].name, "Std");
    EXPECT_TRUE(w.sheets[0].texts.empty());
  }
}

TEST(XlsxRead, LayoutRecordsInArrayFormAndMissingAt) {
  auto l = parse_layout("[[[[[\"T\",{\"r0\":0,\"c0\":0,\"r1\":1,\"c1\":1},1,0,0,2,true,true,null]],[],[]]]]");
  ASSERT_TRUE(l);
  ASSERT_EQ(l->size(), 1u);
  EXPECT_EQ((*l)[0].tables[0].name, "T");
  EXPECT_FALSE((*l)[0].tables[0].at);
  EXPECT_FALSE(parse_layout("{\"sheets\":[],\"sheets\":[]}"));
  EXPECT_FALSE(parse_layout("{\"sheets\":[{\"tables\":[],\"charts\":[]}]}"));
  EXPECT_FALSE(parse_layout("{\"sheets\":[]} x"));
  EXPECT_TRUE(parse_layout("{\"x\":1,\"sheets\":[{\"texts\":[],\"tables\":[],\"charts\":[],\"y\":null}]}"));
}

}  // namespace
}  // namespace cellaro::kern::xlsx
