// Defined names that reach a table by its column headers (SUM(tblExpenses[Amount])): read,
// evaluated, written back and read again, by us and by other programs.
#include <gtest/gtest.h>

#include <string>

#include "book.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/write.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"
#include "write_pkg.h"

namespace cellaro::kern::xlsx {
namespace {

using testsupport::have;
using testsupport::run;
using testsupport::slurp;
using testsupport::spit;
using testsupport::TempDir;

// tblExpenses at A1:B4 (Item, Amount; 10, 20, 30.5), a name for its sum and one for the
// column itself; D1:D3 read them without stored results.
std::string expenses_file() {
  testing::XlsxBook b;
  auto text = [](const char* at, const char* s) {
    return std::string("<c r=\"") + at + "\" t=\"inlineStr\"><is><t>" + s + "</t></is></c>";
  };
  auto num = [](const char* at, const char* v) { return std::string("<c r=\"") + at + "\"><v>" + v + "</v></c>"; };
  auto formula = [](const char* at, const char* f) { return std::string("<c r=\"") + at + "\"><f>" + f + "</f></c>"; };
  b.sheets = {"<sheetData>"
              "<row r=\"1\">" + text("A1", "Item") + text("B1", "Amount") + formula("D1", "Total") + "</row>"
              "<row r=\"2\">" + text("A2", "rent") + num("B2", "10") + formula("D2", "SUM(Amounts)") + "</row>"
              "<row r=\"3\">" + text("A3", "food") + num("B3", "20") + formula("D3", "MAX(tblExpenses[Amount])") + "</row>"
              "<row r=\"4\">" + text("A4", "fun") + num("B4", "30.5") + "</row>"
              "</sheetData><tableParts count=\"1\"><tablePart r:id=\"rT\"/></tableParts>"};
  b.parts["xl/worksheets/_rels/sheet1.xml.rels"] =
      std::string("<Relationships><Relationship Id=\"rT\" Type=\"") + testing::kRel +
      "table\" Target=\"../tables/table1.xml\"/></Relationships>";
  b.parts["xl/tables/table1.xml"] =
      "<table id=\"1\" name=\"Table1\" displayName=\"tblExpenses\" ref=\"A1:B4\"><tableColumns count=\"2\">"
      "<tableColumn id=\"1\" name=\"Item\"/><tableColumn id=\"2\" name=\"Amount\"/></tableColumns></table>";
  b.workbook_body =
      "<definedNames>"
      "<definedName name=\"Total\">SUM(tblExpenses[Amount])</definedName>"
      "<definedName name=\"Amounts\">tblExpenses[Amount]</definedName>"
      "</definedNames>";
  return b.bytes();
}

std::string shown(const Workbook& wb, const Calc& calc, std::uint32_t row, std::uint32_t col) {
  return Calc::value(calc, wb, 0, row, col).as_text().str();
}

void expect_expenses(const Workbook& wb) {
  ASSERT_EQ(wb.names.size(), 2u);
  EXPECT_EQ(wb.names[0].first, "Total");
  EXPECT_EQ(wb.names[0].second.text, "SUM(tblExpenses[Amount])");
  EXPECT_EQ(wb.names[1].first, "Amounts");
  EXPECT_EQ(wb.names[1].second.text, "tblExpenses[Amount]");
  EXPECT_TRUE(wb.unkept.empty());
  Calc calc = eval::recalc(wb, Calc{}, Clock{45000, 1});
  EXPECT_EQ(shown(wb, calc, 0, 3), "60.5");
  EXPECT_EQ(shown(wb, calc, 1, 3), "60.5");
  EXPECT_EQ(shown(wb, calc, 2, 3), "30.5");
}

TEST(XlsxTableNames, ReadEvaluatedWrittenAndReadAgain) {
  LangScope en(Lang::En);
  auto wb = read(expenses_file());
  ASSERT_TRUE(wb.has_value()) << wb.error().message;
  expect_expenses(*wb);

  Calc calc = eval::recalc(*wb, Calc{}, Clock{45000, 1});
  auto bytes = write(*wb, calc);
  ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
  auto u = testing::unzip(*bytes);
  EXPECT_TRUE(testing::contains(u["xl/workbook.xml"],
                                "<definedNames><definedName name=\"Total\">SUM(tblExpenses[Amount])</definedName>"
                                "<definedName name=\"Amounts\">tblExpenses[Amount]</definedName></definedNames>"))
      << u["xl/workbook.xml"];
  EXPECT_TRUE(testing::contains(u["xl/worksheets/sheet1.xml"], "<f>MAX(tblExpenses[Amount])</f><v>30.5</v>"));

  auto back = read(*bytes);
  ASSERT_TRUE(back.has_value()) << back.error().message;
  expect_expenses(*back);
}

// The saved names in openpyxl, and LibreOffice computing the cells that use them from a
// file that stores no results.
TEST(XlsxTableNames, OtherProgramsFindTheSavedNames) {
  const bool py = run("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0;
  TESTSUPPORT_NEEDS(py) << "openpyxl missing (apt-get install python3-openpyxl)";
  TESTSUPPORT_NEEDS(have("soffice")) << "soffice missing (apt-get install libreoffice-calc-nogui)";
  LangScope en(Lang::En);
  auto wb = read(expenses_file());
  ASSERT_TRUE(wb.has_value()) << wb.error().message;
  auto bytes = write(*wb, Calc{});
  ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
  ASSERT_FALSE(testing::contains(testing::unzip(*bytes)["xl/worksheets/sheet1.xml"], "60.5"));
  TempDir tmp;
  spit(tmp.path / "book.xlsx", *bytes);

  spit(tmp.path / "names.py", R"(
import sys, openpyxl
dn = openpyxl.load_workbook(sys.argv[1]).defined_names
items = list(dn.definedName) if hasattr(dn, 'definedName') else list(dn.values())
out = open(sys.argv[2], 'w', encoding='utf-8')
for d in items:
    out.write('%s=%s\n' % (d.name, d.attr_text))
)");
  std::string cmd = "/usr/bin/python3 '" + (tmp.path / "names.py").string() + "' '" +
                    (tmp.path / "book.xlsx").string() + "' '" + (tmp.path / "names.txt").string() +
                    "' >'" + (tmp.path / "py.log").string() + "' 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "py.log");
  EXPECT_EQ(slurp(tmp.path / "names.txt"), "Total=SUM(tblExpenses[Amount])\nAmounts=tblExpenses[Amount]\n");

  cmd = "cd '" + tmp.path.string() + "' && HOME='" + tmp.path.string() +
        "' timeout 180 soffice --headless --norestore --convert-to "
        "'csv:Text - txt - csv (StarCalc):44,34,76,1' book.xlsx >soffice.log 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "soffice.log");
  std::string csv = slurp(tmp.path / "book.csv");
  EXPECT_TRUE(testing::contains(csv, "\"Item\",\"Amount\",,60.5\n")) << csv;
  EXPECT_TRUE(testing::contains(csv, "\"rent\",10,,60.5\n")) << csv;
  EXPECT_TRUE(testing::contains(csv, "\"food\",20,,30.5\n")) << csv;
}

}  // namespace
}  // namespace cellaro::kern::xlsx
