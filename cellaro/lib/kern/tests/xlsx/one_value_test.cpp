// Formulas of files made elsewhere computed as their writer computed them: formulas without
// the dynamic-array mark give one value, a blocked array's #SPILL! reaches the cells that read
// it, the spill reference and @ of the file format, and the names of one sheet. Each case
// says where its expected value comes from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "book.h"
#include "write_pkg.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/xlsx/read.h"

namespace cellaro::kern::xlsx {
namespace {

using testing::XlsxBook;

// A cell of a sheet body: a number, or a formula with its attributes.
std::string num(const std::string& at, const std::string& v) { return "<c r=\"" + at + "\"><v>" + v + "</v></c>"; }
std::string fml(const std::string& at, const std::string& f, const std::string& attrs = "") {
  return "<c r=\"" + at + "\"><f" + attrs + ">" + f + "</f></c>";
}
std::string row(int r, const std::string& cells) {
  return "<row r=\"" + std::to_string(r) + "\">" + cells + "</row>";
}

Calc recalc(const Workbook& wb) { return eval::recalc(wb, Calc{}, Clock{45000, 1}); }

std::string shown(const Workbook& wb, const Calc& c, std::size_t s, const char* at) {
  auto r = addr::parse_ref(at);
  EXPECT_TRUE(r) << at;
  return r ? Calc::value(c, wb, s, r->row, r->col).as_text().str() : "";
}

struct Case {
  const char* at;
  const char* shows;
  const char* source;
};

// Column G holds 1, 2, 0.3, 4 in G1:G4; H34:H37 hold 10..40; D holds 5 in D3. The expected
// values are what the writing program computes for formulas without the mark: the cell of
// the formula's row or column (implicit intersection), the whole formula one value.
// LibreOffice computes the same sheet alike except K3 (2) and K5 (#VALUE!).
TEST(XlsxOneValue, FormulasWithoutTheMarkGiveOneValue) {
  LangScope en(Lang::En);
  XlsxBook b;
  b.sheets = {"<sheetData>" +
              row(1, num("G1", "1") + fml("K1", "ROW(L3:Q8)")) +
              row(2, num("G2", "2") + fml("K2", "SUM(G1:G4*2)") + fml("L2", "SUMPRODUCT(G1:G4*2)")) +
              row(3, fml("A3", "FISHER(G:G)") + fml("B3", "GAMMA(D:D)") + fml("C3", "G1:G4") + num("D3", "5") +
                         fml("E3", "G1:G4*10") + fml("F3", "ABS({-1,2})") + num("G3", "0.3") +
                         fml("K3", "MATCH(1,(G1:G4=2)*1,0)") + fml("L3", "MATCH(1,INDEX((G1:G4=2)*1,0),0)") +
                         fml("M3", "_xlfn.AGGREGATE(14,6,G1:G4/(G1:G4&lt;3),1)")) +
              row(4, num("G4", "4") + fml("K4", "SUM(ABS({-1,-2}))") + fml("L4", "H34:H37")) +
              row(5, fml("A5", "G1:G4", " t=\"array\" ref=\"A5:A8\"") + fml("B5", "SQRT(G1:G4)", " t=\"array\" ref=\"B5:B8\" ") +
                         fml("K5", "INDEX(G1:G4*2,3)")) +
              row(34, num("H34", "10") + fml("I34", "H34:H37")) + row(35, num("H35", "20") + fml("I35", "H34:H37*2")) +
              row(36, num("H36", "30")) + row(37, num("H37", "40") + fml("I37", "H$34:H$37")) + "</sheetData>"};
  Workbook wb = b.read();
  Calc c = recalc(wb);
  const std::vector<Case> cases = {
      {"K1", "3", "writer: ROW of an area, one value: its first row"},
      {"K2", "4", "writer: G1:G4 in row 2 is G2, SUM(2*2)"},
      {"L2", "14.6", "writer: SUMPRODUCT takes arrays in any formula"},
      {"K3", "#N/A", "writer: MATCH's criteria over ranges need an array formula: (G3=2)*1 is 0"},
      {"L3", "2", "writer: INDEX(…,0) takes the array, MATCH finds the 1 at 2"},
      {"M3", "2", "writer: AGGREGATE's LARGE of the array, errors left out"},
      {"A3", "0.309519604203112", "writer: FISHER(G3) = 0.3095"},
      {"B3", "24", "writer: GAMMA(D3) = GAMMA(5)"},
      {"C3", "0.3", "writer: G3, the cell of the row"},
      {"E3", "3", "writer: G3*10"},
      {"D4", "", "nothing spills below the one value"},
      {"F3", "1", "writer: an array's first element"},
      {"K4", "3", "writer: array constants stay arrays inside SUM"},
      {"L4", "#VALUE!", "writer: row 4 lies beside no cell of H34:H37"},
      {"K5", "0.6", "writer: INDEX takes arrays in any formula"},
      {"I34", "10", "writer: H34"},
      {"I35", "40", "writer: H35*2"},
      {"I36", "", "nothing spilled"},
      {"I37", "40", "writer: H37"},
      {"A6", "2", "array formula (t=\"array\") keeps its array: G2"},
      {"B8", "2", "array formula keeps its array: SQRT(4)"},
  };
  for (const auto& k : cases) EXPECT_EQ(shown(wb, c, 0, k.at), k.shows) << k.at << ": " << k.source;
  EXPECT_TRUE(c.spills.contains({0, 5, 0})) << "the array formula still spills";
}

// Written back, the formulas of one value stay without the mark and compute the same on
// reading; Cellaro's own formulas that work on arrays get the mark, spilled or not.
TEST(XlsxOneValue, SavingKeepsEachKind) {
  LangScope en(Lang::En);
  XlsxBook b;
  b.sheets = {"<sheetData>" + row(1, num("A1", "1") + fml("C1", "A1:A3")) + row(2, num("A2", "2") + fml("C2", "SUM(A1:A3*2)")) +
              row(3, num("A3", "3")) + "</sheetData>"};
  Workbook wb = b.read();
  // Cellaro's own formulas, as typed.
  cellaro::kern::testing::Book own;
  own.wb = wb;
  own.set("E1", "=SUM(A1:A3*2)");
  own.set("F1", "=A1:A2");
  own.set("G1", "=A1:A3");
  own.set("G2", "blocks");
  own.set("H1", "=SUMPRODUCT(A1:A3*2)");
  own.set("I1", "=A1+1");
  own.set("J1", "=SUM(A1:A3)");
  own.recalc();
  auto files = testing::unzip(testing::bytes_of(own));
  const std::string& xml = files["xl/worksheets/sheet1.xml"];
  struct Kind {
    const char* cell;
    bool marked;
    const char* why;
  };
  const std::vector<Kind> kinds = {
      {"C1", false, "read without the mark"}, {"C2", false, "read without the mark"},
      {"E1", true, "an array where one value stands"}, {"F1", true, "spills"},
      {"G1", true, "blocked array"}, {"H1", false, "SUMPRODUCT computes so in any formula"},
      {"I1", false, "single values"}, {"J1", false, "a range as a whole"}};
  for (const Kind& k : kinds) {
    const std::size_t at = xml.find(std::string("<c r=\"") + k.cell + "\"");
    ASSERT_NE(at, std::string::npos) << k.cell;
    const std::string cell = xml.substr(at, xml.find("</c>", at) - at);
    EXPECT_EQ(testing::contains(cell, "cm=\"1\"><f t=\"array\""), k.marked) << k.cell << ": " << k.why << "\n" << xml;
  }
  auto again = xlsx::read(testing::bytes_of(own));
  ASSERT_TRUE(again);
  Calc c = recalc(*again);
  const std::vector<Case> cases = {
      {"C1", "1", "one value: A1, row 1"},
      {"C2", "4", "one value: SUM(A2*2)"},
      {"E1", "12", "Cellaro's own: SUM over the array"},
      {"F2", "2", "Cellaro's own: spills A1:A2"},
      {"G1", "#SPILL!", "Cellaro's own, still blocked"},
      {"H1", "12", "SUMPRODUCT over the array"},
      {"J1", "6", "SUM of the range"},
  };
  for (const auto& k : cases) EXPECT_EQ(shown(*again, c, 0, k.at), k.shows) << k.at << ": " << k.source;
}

// A blocked array shows #SPILL!, and so do the cells that read it, as in the writing
// program: a cell gives what it shows.
TEST(XlsxOneValue, BlockedArrayGivesItsErrorToReaders) {
  cellaro::kern::testing::Book m;
  m.set("B2", "=SEQUENCE(3)");
  m.set("B3", "x");
  m.set("B6", "=SEQUENCE(0)");
  m.set("B7", "=SEQUENCE(2)");
  const std::vector<std::pair<const char*, const char*>> readers = {
      {"D1", "=B2"}, {"D2", "=B2*10"}, {"D3", "=ISERROR(B2)"}, {"D4", "=IFERROR(B2,\"caught\")"},
      {"D5", "=SUM(B2:B2)"}, {"D6", "=B7*10"}, {"D7", "=B8"}, {"D8", "=SUM(B1:B4)"}, {"D9", "=B6"},
  };
  for (const auto& [at, f] : readers) m.set(at, f);
  m.recalc();
  const std::vector<std::pair<const char*, const char*>> want = {
      {"B2", "#SPILL!"}, {"D1", "#SPILL!"}, {"D2", "#SPILL!"}, {"D3", "TRUE"}, {"D4", "caught"},
      {"D5", "#SPILL!"}, {"D6", "10"}, {"D7", "2"}, {"D8", "#SPILL!"}, {"B6", "#CALC!"}, {"D9", "#CALC!"}};
  for (const auto& [at, shows] : want) EXPECT_EQ(m.text(at), shows) << at << " (the writer's value)";
  // Once the block goes, the readers see the array.
  m.set("B3", "");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "1");
  EXPECT_EQ(m.text("D2"), "10");
}

// _xlfn.ANCHORARRAY(A1) is the spill reference A1#, _xlfn.SINGLE(x) the @ operator; both are
// written back as they were read. Expected values: what the writing program computes.
TEST(XlsxOneValue, SpillReferenceAndAtOperator) {
  LangScope en(Lang::En);
  XlsxBook b;
  b.sheets = {"<sheetData>" +
              row(1, fml("A1", "_xlfn.SEQUENCE(4)", " t=\"array\" ref=\"A1:A4\"") + fml("C1", "SUM(_xlfn.ANCHORARRAY(A1))") +
                         fml("D1", "ROWS(_xlfn.ANCHORARRAY(A1))") + num("F1", "7") + fml("G1", "_xlfn.ANCHORARRAY(F1)") +
                         fml("H1", "_xlfn.ANCHORARRAY(B2)")) +
              row(2, fml("C2", "_xlfn.SINGLE(A1:A4)*10") + fml("D2", "_xlfn.SINGLE(_xlfn.ANCHORARRAY(A1))") +
                         fml("E2", "_xlfn.ANCHORARRAY(A1)*2", " t=\"array\" ref=\"E2:E5\"")) +
              row(3, num("B3", "5") + fml("B2", "_xlfn.SEQUENCE(2)", " t=\"array\" ref=\"B2:B3\"") +
                         fml("C3", "_xlfn.ANCHORARRAY(B2)") + fml("D3", "_xlfn.SINGLE({5,6})")) +
              "</sheetData>"};
  Workbook wb = b.read();
  Calc c = recalc(wb);
  const std::vector<Case> cases = {
      {"C1", "10", "writer: SUM(A1#) = 1+2+3+4"},
      {"D1", "4", "writer: ROWS(A1#)"},
      {"G1", "#REF!", "writer: a constant has no spill range"},
      {"C2", "20", "writer: @A1:A4 in row 2 is A2"},
      {"D2", "2", "writer: @A1# in row 2"},
      {"E2", "2", "writer: A1#*2 spills"},
      {"E5", "8", "writer: A1#*2 spills"},
      {"B2", "#SPILL!", "writer: B3 blocks"},
      {"C3", "#SPILL!", "writer: the spill reference of a blocked array"},
      {"H1", "#SPILL!", "writer: the spill reference of a blocked array"},
      {"D3", "5", "writer: @ of an array is its first element"},
  };
  for (const auto& k : cases) EXPECT_EQ(shown(wb, c, 0, k.at), k.shows) << k.at << ": " << k.source;

  cellaro::kern::testing::Book own;
  own.wb = wb;
  own.calc = c;
  auto files = testing::unzip(testing::bytes_of(own));
  const std::string& xml = files["xl/worksheets/sheet1.xml"];
  for (const char* text : {"<f>SUM(_xlfn.ANCHORARRAY(A1))</f>", "<f>_xlfn.SINGLE(A1:A4)*10</f>",
                           "_xlfn.ANCHORARRAY(A1)*2</f>", "<f>_xlfn.SINGLE({5,6})</f>"})
    EXPECT_TRUE(testing::contains(xml, text)) << text << "\n" << xml;
}

// LAMBDA's optional parameters (_xlop.) bind as parameters that may be left out, and the
// formula is written back as it was read. Expected values: the writer's (f(1) = 1, f(1,2) = 3).
TEST(XlsxOneValue, OptionalLambdaParameters) {
  LangScope en(Lang::En);
  const std::vector<std::pair<std::string, const char*>> formulas = {
      {"_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.a,_xlop.b,IF(_xlfn.ISOMITTED(_xlpm.b),_xlpm.a,_xlpm.a+_xlpm.b)),_xlpm.f(1)+_xlpm.f(1,2))", "4"},
      {"_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.a,_xlop.b,IF(_xlfn.ISOMITTED(_xlop.b),_xlpm.a,_xlpm.a+_xlop.b)),_xlpm.f(1)+_xlpm.f(1,2))", "4"},
      {"_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlop.a,_xlop.b,N(_xlpm.a)+N(_xlpm.b)),_xlpm.f()+_xlpm.f(5))", "5"},
  };
  std::string rows;
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    rows += row(r, fml("A" + std::to_string(r), formulas[i].first));
  }
  XlsxBook b;
  b.sheets = {"<sheetData>" + rows + "</sheetData>"};
  Workbook wb = b.read();
  Calc c = recalc(wb);
  cellaro::kern::testing::Book own;
  own.wb = wb;
  own.calc = c;
  auto files = testing::unzip(testing::bytes_of(own));
  const std::string& xml = files["xl/worksheets/sheet1.xml"];
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    const std::string at = "A" + std::to_string(i + 1);
    EXPECT_EQ(shown(wb, c, 0, at.c_str()), formulas[i].second) << formulas[i].first;
    EXPECT_TRUE(testing::contains(xml, ">" + formulas[i].first + "</f>")) << formulas[i].first << "\n" << xml;
  }
}

// A name of one sheet (localSheetId) stays that sheet's, and is written back so. Expected
// values: the writer's (NC_2 is 2 on Sheet1, the workbook's 777 on Sheet2).
TEST(XlsxOneValue, NamesOfOneSheet) {
  LangScope en(Lang::En);
  XlsxBook b;
  b.sheets = {"<sheetData>" + row(1, num("A1", "2") + fml("B1", "NC_2")) + "</sheetData>",
              "<sheetData>" + row(1, num("A1", "777") + fml("B1", "NC_2") + fml("C1", "Own")) + "</sheetData>"};
  b.workbook_body =
      "<definedNames>"
      "<definedName name=\"NC_2\" localSheetId=\"0\">Sheet1!$A$1</definedName>"
      "<definedName name=\"NC_2\">Sheet2!$A$1</definedName>"
      "<definedName name=\"Own\" localSheetId=\"1\">Sheet2!$A$1+1</definedName>"
      "<definedName name=\"own\" localSheetId=\"1\">1</definedName>"
      "<definedName name=\"Lost\" localSheetId=\"7\">1</definedName>"
      "<definedName name=\"Bad\" localSheetId=\"x\">1</definedName>"
      "</definedNames>";
  Workbook wb = b.read();
  ASSERT_EQ(wb.names.size(), 1u);
  ASSERT_EQ(wb.sheets[0].names.size(), 1u);
  ASSERT_EQ(wb.sheets[1].names.size(), 1u);
  EXPECT_EQ(wb.sheets[1].names[0].first, "Own");
  EXPECT_EQ(wb.unkept, std::vector<Unkept>{Unkept::Names}) << "a second Own, and sheets that do not exist";
  Calc c = recalc(wb);
  EXPECT_EQ(shown(wb, c, 0, "B1"), "2");
  EXPECT_EQ(shown(wb, c, 1, "B1"), "777");
  EXPECT_EQ(shown(wb, c, 1, "C1"), "778");

  cellaro::kern::testing::Book own;
  own.wb = wb;
  own.calc = c;
  auto files = testing::unzip(testing::bytes_of(own));
  const std::string& book = files["xl/workbook.xml"];
  EXPECT_TRUE(testing::contains(book, "<definedName name=\"NC_2\">Sheet2!$A$1</definedName>")) << book;
  EXPECT_TRUE(testing::contains(book, "<definedName name=\"NC_2\" localSheetId=\"0\">Sheet1!$A$1</definedName>")) << book;
  EXPECT_TRUE(testing::contains(book, "<definedName name=\"Own\" localSheetId=\"1\">Sheet2!$A$1+1</definedName>")) << book;
  auto again = xlsx::read(testing::bytes_of(own));
  ASSERT_TRUE(again);
  Calc c2 = recalc(*again);
  EXPECT_EQ(shown(*again, c2, 0, "B1"), "2");
  EXPECT_EQ(shown(*again, c2, 1, "B1"), "777");
}

}  // namespace
}  // namespace cellaro::kern::xlsx
