// Written workbooks in other programs: the XML parts against the format's schemas, and the
// cell values as LibreOffice, Gnumeric and openpyxl read them. Each check skips with a
// message when its program is not installed (scripts/packages/peers.txt lists them).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "cellaro/kern/xlsx/read.h"
#include "testsupport/files.h"
#include "write_pkg.h"
#include "testsupport/needs.h"

namespace cellaro::kern::xlsx {
namespace {

namespace fs = std::filesystem;
using cellaro::kern::testing::Book;

using testsupport::have;
using testsupport::run;
using testsupport::slurp;
using testsupport::spit;
using testsupport::TempDir;

// The first sheet's rows as fields (quotes, doubled quotes and line ends in fields).
std::vector<std::vector<std::string>> parse_csv(const std::string& s) {
  std::vector<std::vector<std::string>> rows(1);
  std::string field;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (quoted) {
      if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') field += s[++i];
      else if (c == '"') quoted = false;
      else field += c;
    } else if (c == '"') {
      quoted = any = true;
    } else if (c == ',') {
      rows.back().push_back(field);
      field.clear();
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      rows.back().push_back(field);
      field.clear();
      rows.emplace_back();
    } else {
      field += c;
      any = true;
    }
  }
  if (!field.empty() || !rows.back().empty()) rows.back().push_back(field);
  if (rows.back().empty()) rows.pop_back();
  (void)any;
  return rows;
}

// A workbook using every kind of part the writer makes.
void sample_book(Book& b) {
  b.set("A1", "Name");
  b.set("B1", "Amount");
  b.set("A2", "Grüße & <co>");
  b.set("B2", "12.5");
  b.set("A3", "say \"hi\"");
  b.set("B3", "=B2*2");
  b.set("A4", "_x0041_");
  b.set("B4", "TRUE");
  b.set("A5", "Total");
  b.set("B5", "=SUM(B2:B3)");
  b.set("D1", "=SEQUENCE(2)");
  Sheet& sh = b.wb.sheets[0];
  Style st;
  st.bold = true;
  st.fill = Rgb{255, 255, 0};
  st.format = Text("0.00");
  st.borders.bottom = BorderLine{1, Rgb{255, 0, 0}};
  st.align = 2;
  st.wrap = true;
  sh.set_style(1, 1, st);
  Table t{Text("Sales 2024"), {0, 0, 4, 1}};
  t.footer_rows = 1;
  sh.tables.push_back(t);
  sh.charts.push_back(Chart{ChartKind::Column, {0, 0, 2, 1}, Text("Chart & title")});
  sh.charts.push_back(Chart{ChartKind::Scatter, {1, 1, 2, 1}});
  sh.notes.set({1, 0}, Text("a note"));
  sh.links.set({2, 0}, Text("https://example.org/?q=1&r=2"));
  sh.rules.push_back({rule::Compare{Text(">"), 10, 0, Look{Rgb{255, 0, 0}, std::nullopt, true}}, {1, 1, 3, 1}});
  sh.rules.push_back({rule::ColorScale{Rgb{255, 0, 0}, Rgb{255, 255, 0}, Rgb{0, 255, 0}}, {1, 1, 3, 1}});
  sh.rules.push_back({rule::Contains{Text("x\"y"), Look{}}, {1, 0, 3, 0}});
  sh.validations.push_back({{Text("yes"), Text("no")}, std::nullopt, {9, 0, 12, 0}});
  sh.merges.push_back({20, 0, 21, 2});
  sh.frozen_rows = 1;
  sh.widths.set(0, 120);
  sh.heights.set(3, 40);
  std::size_t s2 = b.add_sheet("Second / sheet");
  b.set("Second / sheet!A1", "Fruit");
  b.set("Second / sheet!A2", "apple");
  b.set("Second / sheet!A3", "pear");
  b.wb.sheets[s2].filter = Filter{{{0, {Text("pear")}}}, {0, 0, 2, 0}};
  b.wb.sheets[s2].notes.set({0, 0}, Text("Cellaro: second"));
  b.wb.sheets[s2].right_to_left = true;
  b.define("Rate", "=0.25");
}

TEST(XlsxWritePeers, PartsValidateAgainstTheSchemas) {
  TESTSUPPORT_NEEDS(have("xmllint")) << "xmllint missing (apt-get install libxml2-utils)";
  const fs::path dir = fs::path(TARVOLO_SOURCE_DIR) / "tests/corpus/schemas/ooxml-transitional";
  ASSERT_TRUE(fs::exists(dir)) << "schemas missing: " << dir;
  Book b;
  sample_book(b);
  auto u = testing::written(b);
  TempDir tmp;
  auto schema_of = [&](const std::string& name) -> std::string {
    if (name == "[Content_Types].xml") return "opc-xsd/opc-contentTypes.xsd";
    if (name.ends_with(".rels")) return "opc-xsd/opc-relationships.xsd";
    if (name.starts_with("xl/charts/")) return "dml-chart.xsd";
    if (name.starts_with("xl/drawings/drawing")) return "dml-spreadsheetDrawing.xsd";
    if (name == "docProps/app.xml") return "shared-documentPropertiesExtended.xsd";
    if (name.ends_with(".xml") && name.starts_with("xl/")) return "sml.xsd";
    return "";
  };
  int checked = 0;
  for (const auto& [name, data] : u.parts) {
    std::string schema = schema_of(name);
    if (schema.empty()) continue;
    fs::path file = tmp.path / std::to_string(checked++);
    // The published schema gives the t element no xml:space attribute, although every
    // writer of the format puts it there to keep blanks; it is taken out for the check.
    std::string text = data;
    for (std::size_t p; (p = text.find(" xml:space=\"preserve\"")) != std::string::npos;)
      text.erase(p, 21);
    spit(file, text);
    std::string cmd = "xmllint --noout --nonet --schema '" + (dir / schema).string() + "' '" +
                      file.string() + "' > '" + file.string() + ".log' 2>&1";
    EXPECT_EQ(run(cmd), 0) << name << "\n" << slurp(file.string() + ".log");
  }
  EXPECT_GE(checked, 12);
}

TEST(XlsxWritePeers, LibreOfficeReadsTheValues) {
  TESTSUPPORT_NEEDS(have("soffice")) << "soffice missing (apt-get install libreoffice-calc-nogui)";
  Book b;
  sample_book(b);
  b.recalc();
  TempDir tmp;
  spit(tmp.path / "book.xlsx", testing::bytes_of(b));
  std::string cmd = "cd '" + tmp.path.string() + "' && HOME='" + tmp.path.string() +
                    "' timeout 180 soffice --headless --norestore --convert-to "
                    "'csv:Text - txt - csv (StarCalc):44,34,76,1' book.xlsx >soffice.log 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "soffice.log");
  auto rows = parse_csv(slurp(tmp.path / "book.csv"));
  ASSERT_GE(rows.size(), 5u) << slurp(tmp.path / "book.csv");
  EXPECT_EQ(rows[0][0], "Name");
  EXPECT_EQ(rows[1][0], "Grüße & <co>");
  EXPECT_EQ(rows[1][1], "12.50");
  EXPECT_EQ(rows[2][0], "say \"hi\"");
  EXPECT_EQ(rows[2][1], "25");
  EXPECT_EQ(rows[3][0], "_x0041_");
  EXPECT_EQ(rows[3][1], "TRUE");
  EXPECT_EQ(rows[4][1], "37.5");
  // The spilled SEQUENCE cells are not checked: LibreOffice before 24.8 lacks the function
  // and recalculates on load.
}

TEST(XlsxWritePeers, GnumericReadsTheValues) {
  TESTSUPPORT_NEEDS(have("ssconvert")) << "ssconvert missing (apt-get install gnumeric)";
  Book b;
  sample_book(b);
  b.recalc();
  TempDir tmp;
  spit(tmp.path / "book.xlsx", testing::bytes_of(b));
  std::string cmd = "cd '" + tmp.path.string() + "' && HOME='" + tmp.path.string() +
                    "' timeout 180 ssconvert book.xlsx book.csv >ssconvert.log 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "ssconvert.log");
  auto rows = parse_csv(slurp(tmp.path / "book.csv"));
  ASSERT_GE(rows.size(), 5u) << slurp(tmp.path / "book.csv");
  EXPECT_EQ(rows[0][0], "Name");
  EXPECT_EQ(rows[1][0], "Grüße & <co>");
  EXPECT_EQ(rows[1][1], "12.5");  // ssconvert writes values, not formatted texts
  EXPECT_EQ(rows[2][0], "say \"hi\"");
  EXPECT_EQ(rows[2][1], "25");
  // Gnumeric does not decode the "_x005F_" protection of a literal "_x0041_".
  EXPECT_TRUE(rows[3][0] == "_x0041_" || rows[3][0] == "_x005F_x0041_") << rows[3][0];
  EXPECT_EQ(rows[3][1], "TRUE");
  EXPECT_EQ(rows[4][1], "37.5");
  std::string log = slurp(tmp.path / "ssconvert.log");
  EXPECT_EQ(log.find("CRITICAL"), std::string::npos) << log;
}

TEST(XlsxWritePeers, OpenpyxlReadsTheValues) {
  TESTSUPPORT_NEEDS(run("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0) << "openpyxl missing (apt-get install python3-openpyxl)";
  Book b;
  sample_book(b);
  b.recalc();
  TempDir tmp;
  spit(tmp.path / "book.xlsx", testing::bytes_of(b));
  spit(tmp.path / "dump.py", R"(
import sys, warnings, openpyxl
with warnings.catch_warnings(record=True) as w:
    warnings.simplefilter('always')
    wb = openpyxl.load_workbook(sys.argv[1], data_only=True)
    wf = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
out = open(sys.argv[2], 'w', encoding='utf-8')
for cell in ['A2', 'B2', 'A3', 'B3', 'A4', 'B4', 'B5', 'D2']:
    out.write('%s=%r\n' % (cell, ws[cell].value))
out.write('sheets=%r\n' % wb.sheetnames)
out.write('formula=%r\n' % wf.worksheets[0]['B5'].value)
out.write('tables=%r\n' % list(wf.worksheets[0].tables.keys()))
out.write('comment=%r\n' % wf.worksheets[0]['A2'].comment.text)
out.write('link=%r\n' % wf.worksheets[0]['A3'].hyperlink.target)
out.write('merged=%r\n' % [str(r) for r in wf.worksheets[0].merged_cells.ranges])
out.write('rtl=%r\n' % [bool(s.sheet_view.rightToLeft) for s in wf.worksheets])
out.write('warnings=%r\n' % [str(x.message) for x in w])
)");
  std::string cmd = "/usr/bin/python3 '" + (tmp.path / "dump.py").string() + "' '" +
                    (tmp.path / "book.xlsx").string() + "' '" + (tmp.path / "out.txt").string() +
                    "' >'" + (tmp.path / "py.log").string() + "' 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "py.log");
  std::string out = slurp(tmp.path / "out.txt");
  for (const char* want : {"A2='Grüße & <co>'", "B2=12.5", "A3='say \"hi\"'", "B3=25",
                           "A4='_x0041_'", "B4=True", "B5=37.5", "D2=2",
                           "sheets=['Sheet1', 'Second _ sheet']", "formula='=SUM(B2:B3)'",
                           "tables=['Sales_2024']", "comment='a note'",
                           "link='https://example.org/?q=1&r=2'", "merged=['A21:C22']", "rtl=[False, True]",
                           "warnings=[]"})
    EXPECT_NE(out.find(want), std::string::npos) << want << "\n" << out;
}

// Formulas calling LET- and LAMBDA-bound names are stored as other programs store them:
// openpyxl reads back the stored text, and our reader computes the same values again.
TEST(XlsxWritePeers, CallsOfBoundNamesKeepTheirStoredText) {
  TESTSUPPORT_NEEDS(run("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0) << "openpyxl missing (apt-get install python3-openpyxl)";
  const std::pair<const char*, const char*> formulas[] = {
      {"=LET(f,LAMBDA(n,n+1),f(f(1)))",
       "=_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.n,_xlpm.n+1),_xlpm.f(_xlpm.f(1)))"},
      {"=LET(ap,LAMBDA(g,g(2)),ap(LAMBDA(v,v*7)))",
       "=_xlfn.LET(_xlpm.ap,_xlfn.LAMBDA(_xlpm.g,_xlpm.g(2)),_xlpm.ap(_xlfn.LAMBDA(_xlpm.v,"
       "_xlpm.v*7)))"},
      {"=IF(TRUE,LET(f,LAMBDA(x,x*2),f(3)),SUM(1,2))",
       "=IF(TRUE,_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.x,_xlpm.x*2),_xlpm.f(3)),SUM(1,2))"},
  };
  Book b;
  for (std::size_t i = 0; i < std::size(formulas); ++i)
    b.set("A" + std::to_string(i + 1), formulas[i].first);
  b.recalc();
  TempDir tmp;
  spit(tmp.path / "book.xlsx", testing::bytes_of(b));
  spit(tmp.path / "dump.py", R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
out = open(sys.argv[2], 'w', encoding='utf-8')
for row in ws.iter_rows(min_col=1, max_col=1):
    out.write('%s\n' % row[0].value)
)");
  std::string cmd = "/usr/bin/python3 '" + (tmp.path / "dump.py").string() + "' '" +
                    (tmp.path / "book.xlsx").string() + "' '" + (tmp.path / "out.txt").string() +
                    "' >'" + (tmp.path / "py.log").string() + "' 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "py.log");
  std::string want;
  for (const auto& f : formulas) want += std::string(f.second) + "\n";
  EXPECT_EQ(slurp(tmp.path / "out.txt"), want);

  auto back = xlsx::read(slurp(tmp.path / "book.xlsx"));
  ASSERT_TRUE(back.has_value());
  Calc again = eval::recalc(*back, Calc{}, b.clock);
  for (std::size_t i = 0; i < std::size(formulas); ++i) {
    auto v = Calc::value(again, *back, 0, static_cast<std::uint32_t>(i), 0);
    EXPECT_EQ(v, b.value("A" + std::to_string(i + 1))) << formulas[i].first;
    EXPECT_TRUE(v.is_number()) << formulas[i].first;
  }
}

}  // namespace
}  // namespace cellaro::kern::xlsx
