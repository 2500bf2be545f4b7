// A table whose filter is turned on: the table stays a table in the file, with the filter in
// its own part, so that references by column name keep working in other programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cellaro/kern/xlsx/read.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"
#include "write_pkg.h"

namespace cellaro::kern::xlsx {
namespace {

using testing::contains;
using testsupport::have;
using testsupport::run;
using testsupport::slurp;
using testsupport::spit;
using testsupport::TempDir;

// Expenses at A1:B5 (Item, Sum) with its filter hiding "fun", and D1 summing its column.
void expenses(cellaro::kern::testing::Book& b, bool totals) {
  b.set("A1", "Item");
  b.set("B1", "Sum");
  b.set("A2", "rent");
  b.set("B2", "10");
  b.set("A3", "food");
  b.set("B3", "20");
  b.set("A4", "fun");
  b.set("B4", "30.5");
  b.set("A5", "books");
  b.set("B5", "4");
  b.set("D1", "=SUM(Expenses[Sum])");
  Sheet& sh = b.wb.sheets[0];
  const std::uint32_t last = totals ? 5 : 4;
  if (totals) {
    b.set("A6", "Total");
    b.set("B6", "=SUBTOTAL(109,B2:B5)");
  }
  Table t;
  t.name = Text("Expenses");
  t.area = {0, 0, last, 1};
  t.footer_rows = totals ? 1 : 0;
  sh.tables.push_back(t);
  sh.filter = Filter{{{0, {Text("fun")}}}, t.area};
}

TEST(XlsxTableFilter, TheTableCarriesItsFilterAndComesBackWithIt) {
  for (const bool totals : {false, true}) {
    SCOPED_TRACE(totals);
    cellaro::kern::testing::Book b;
    expenses(b, totals);
    auto u = testing::written(b);
    const std::string& table = u["xl/tables/table1.xml"];
    ASSERT_FALSE(table.empty()) << "the filtered table was not written";
    EXPECT_TRUE(contains(table, "name=\"Expenses\""));
    EXPECT_TRUE(contains(table, std::string("ref=\"A1:B") + (totals ? "6" : "5") + "\""));
    // The filter covers the data, never the totals row.
    EXPECT_TRUE(contains(table, "<autoFilter ref=\"A1:B5\"><filterColumn colId=\"0\"><filters>"
                                "<filter val=\"rent\"/><filter val=\"food\"/><filter val=\"books\"/>"
                                "</filters></filterColumn></autoFilter><tableColumns "))
        << table;
    const std::string& sheet = u["xl/worksheets/sheet1.xml"];
    EXPECT_FALSE(contains(sheet, "<autoFilter")) << sheet;
    EXPECT_TRUE(contains(sheet, "<row r=\"4\" hidden=\"1\">"));

    auto back = read(testing::bytes_of(b));
    ASSERT_TRUE(back.has_value()) << back.error().message;
    const Sheet& sh = back->sheets[0];
    ASSERT_EQ(sh.tables.size(), 1u);
    EXPECT_EQ(sh.tables[0].name, "Expenses");
    ASSERT_TRUE(sh.filter.has_value());
    EXPECT_EQ(sh.filter->area, (Area{0, 0, 4, 1}));
    ASSERT_EQ(sh.filter->criteria.size(), 1u);
    EXPECT_EQ(sh.filter->criteria[0].first, 0u);
    EXPECT_EQ(sh.filter->criteria[0].second, std::vector<Text>{Text("fun")});
  }
}

// A filter that does not start at the table's header row is no filter of the table: the
// table is left out of the file as before and the sheet keeps the filter.
TEST(XlsxTableFilter, AFilterOverPartOfATableStaysTheSheets) {
  cellaro::kern::testing::Book b;
  expenses(b, false);
  b.wb.sheets[0].filter->area = {1, 0, 4, 1};
  auto u = testing::written(b);
  EXPECT_FALSE(u.has("xl/tables/table1.xml"));
  EXPECT_TRUE(contains(u["xl/worksheets/sheet1.xml"], "<autoFilter ref=\"A2:B5\">"));
}

// openpyxl sees the table with its filter; LibreOffice computes the sum by column name from
// a file that stores no results.
TEST(XlsxTableFilter, OtherProgramsFindTheFilteredTable) {
  const bool py = run("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0;
  TESTSUPPORT_NEEDS(py) << "openpyxl missing (apt-get install python3-openpyxl)";
  TESTSUPPORT_NEEDS(have("soffice")) << "soffice missing (apt-get install libreoffice-calc-nogui)";
  cellaro::kern::testing::Book b;
  expenses(b, false);
  auto bytes = write(b.wb, Calc{});
  ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
  TempDir tmp;
  spit(tmp.path / "book.xlsx", *bytes);
  spit(tmp.path / "tables.py", R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
out = open(sys.argv[2], 'w', encoding='utf-8')
out.write('sheet filter=%s\n' % ws.auto_filter.ref)
for t in ws.tables.values():
    f = t.autoFilter
    out.write('%s %s filter=%s\n' % (t.displayName, t.ref, f.ref if f is not None else None))
    if f is not None:
        for c in f.filterColumn:
            out.write('  column %d shows %s\n' % (c.colId, ','.join(x for x in c.filters.filter)))
)");
  std::string cmd = "/usr/bin/python3 '" + (tmp.path / "tables.py").string() + "' '" +
                    (tmp.path / "book.xlsx").string() + "' '" + (tmp.path / "tables.txt").string() +
                    "' >'" + (tmp.path / "py.log").string() + "' 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "py.log");
  EXPECT_EQ(slurp(tmp.path / "tables.txt"),
            "sheet filter=None\nExpenses A1:B5 filter=A1:B5\n  column 0 shows rent,food,books\n");

  cmd = "cd '" + tmp.path.string() + "' && HOME='" + tmp.path.string() +
        "' timeout 180 soffice --headless --norestore --convert-to "
        "'csv:Text - txt - csv (StarCalc):44,34,76,1' book.xlsx >soffice.log 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "soffice.log");
  const std::string csv = slurp(tmp.path / "book.csv");
  EXPECT_TRUE(contains(csv, "\"Item\",\"Sum\",,64.5\n")) << csv;
}

// A sheet's own filter also carries the hidden filter name that other spreadsheets need to keep
// it; a table's filter needs none, and the name never comes back as one of the user's names.
TEST(XlsxTableFilter, ASheetFilterKeepsItsFilterInOtherPrograms) {
  TESTSUPPORT_NEEDS(have("soffice")) << "soffice missing (apt-get install libreoffice-calc-nogui)";
  cellaro::kern::testing::Book b;
  expenses(b, false);
  const std::size_t income = b.add_sheet("Income");
  for (const auto& [at, typed] : std::vector<std::pair<const char*, const char*>>{
           {"Income!A1", "Source"}, {"Income!B1", "Sum"}, {"Income!A2", "pay"}, {"Income!B2", "3200"},
           {"Income!A3", "job"}, {"Income!B3", "450"}, {"Income!A4", "interest"}, {"Income!B4", "12.3"}})
    b.set(at, typed);
  b.wb.sheets[income].filter = Filter{{}, {0, 0, 3, 1}};
  b.wb.sheets[income].name = Text("Ein Nahmen");
  auto u = testing::written(b);
  const std::string& wb = u["xl/workbook.xml"];
  EXPECT_TRUE(contains(wb, "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"1\" hidden=\"1\">"
                           "&apos;Ein Nahmen&apos;!$A$1:$B$4</definedName>") ||
              contains(wb, "<definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"1\" hidden=\"1\">"
                           "'Ein Nahmen'!$A$1:$B$4</definedName>"))
      << wb;
  EXPECT_FALSE(contains(wb, "localSheetId=\"0\"")) << wb;

  auto back = read(testing::bytes_of(b));
  ASSERT_TRUE(back.has_value()) << back.error().message;
  EXPECT_TRUE(back->names.empty());
  EXPECT_TRUE(back->sheets[income].names.empty());
  ASSERT_TRUE(back->sheets[income].filter.has_value());
  EXPECT_EQ(back->sheets[income].filter->area, (Area{0, 0, 3, 1}));

  auto bytes = write(b.wb, Calc{});
  ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
  TempDir tmp;
  std::filesystem::create_directories(tmp.path / "out");
  spit(tmp.path / "book.xlsx", *bytes);
  const std::string cmd = "cd '" + tmp.path.string() + "' && HOME='" + tmp.path.string() +
                          "' timeout 180 soffice --headless --norestore --convert-to xlsx --outdir out "
                          "book.xlsx >soffice.log 2>&1";
  ASSERT_EQ(run(cmd), 0) << slurp(tmp.path / "soffice.log");
  auto again = read(slurp(tmp.path / "out" / "book.xlsx"));
  ASSERT_TRUE(again.has_value()) << again.error().message;
  ASSERT_EQ(again->sheets.size(), 2u);
  ASSERT_TRUE(again->sheets[income].filter.has_value()) << "the other program dropped the sheet's filter";
  EXPECT_EQ(again->sheets[income].filter->area, (Area{0, 0, 3, 1}));
  ASSERT_EQ(again->sheets[0].tables.size(), 1u);
}

}  // namespace
}  // namespace cellaro::kern::xlsx
