// References to a table by its name and its columns' headers (tblExpenses[Amount]), in cell
// formulas and in defined names: which rows and columns each form reaches, and that the
// reference follows the table when it grows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

// A1:D5 is the table tblExpenses: a header row, three data rows and a totals row.
void expenses(testing::Book& m) {
  m.set("A1", "Item");
  m.set("B1", "Amount");
  m.set("C1", "Tax rate");
  m.set("D1", "Net [€] #1");
  const char* rows[][4] = {{"rent", "10", "0.1", "1"}, {"food", "20", "0.2", "2"}, {"fun", "30.5", "0.3", "3"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      m.set(std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 2), rows[r][c]);
  m.set("A5", "Total");
  m.set("B5", "=SUBTOTAL(109,tblExpenses[Amount])");
  Table t{Text("tblExpenses"), {0, 0, 4, 3}};
  t.footer_rows = 1;
  m.wb.sheets[0].tables.push_back(t);
}

struct TableCase {
  const char* at;
  const char* formula;
  const char* shows;
};

TEST(EvalTables, ColumnsRowsAndSpecialItems) {
  const std::vector<TableCase> cases = {
      {"F1", "=SUM(tblExpenses[Amount])", "60.5"},
      {"F1", "=SUM(TBLEXPENSES[amount])", "60.5"},
      {"F1", "=SUM(tblExpenses[[Amount]])", "60.5"},
      {"F1", "=SUM(tblExpenses[Tax rate])", "0.6"},
      {"F1", "=SUM(tblExpenses[[Amount]:[Tax rate]])", "61.1"},
      {"F1", "=SUM(tblExpenses[Net '[€'] '#1])", "6"},
      {"F1", "=ROWS(tblExpenses[#All])&\"x\"&COLUMNS(tblExpenses[#All])", "5x4"},
      {"F1", "=ROWS(tblExpenses[])&\"x\"&COLUMNS(tblExpenses[])", "3x4"},
      {"F1", "=ROWS(tblExpenses[#Data])", "3"},
      {"F1", "=tblExpenses[[#Headers],[Amount]]", "Amount"},
      {"F1", "=tblExpenses[[#Totals],[Amount]]", "60.5"},
      {"F1", "=ROWS(tblExpenses[[#Headers],[#Data],[Amount]])", "4"},
      {"F1", "=SUM(tblExpenses[[#Data], [#Totals], [Amount]])", "121"},
      {"F1", "=INDEX(tblExpenses[Item],2)", "food"},
      {"C3", "=tblExpenses[[#This Row],[Amount]]*2", "40"},
      {"F4", "=tblExpenses[@Amount]", "30.5"},
      {"F4", "=tblExpenses[@[Tax rate]]", "0.3"},
      {"F1", "=tblExpenses[@Amount]", "#VALUE!"},
      {"F1", "=tblExpenses[Nope]", "#REF!"},
      {"F1", "=ROWS(tblExpenses[[#Headers],[#Totals]])", "#REF!"},
      {"F1", "=tblExpenses[[Amount],[Item]]", "#REF!"},
      {"F1", "=noTable[Amount]", "#REF!"},
  };
  for (const TableCase& c : cases) {
    testing::Book m;
    expenses(m);
    m.set(c.at, c.formula);
    m.recalc();
    EXPECT_EQ(m.text(c.at), c.shows) << c.formula;
  }
}

TEST(EvalTables, DefinedNamesReachTablesAndFollowThem) {
  testing::Book m;
  expenses(m);
  m.define("Total", "=SUM(tblExpenses[Amount])");
  m.define("Amounts", "=tblExpenses[Amount]");
  m.set("F1", "=Total");
  m.set("F2", "=MAX(Amounts)&\"/\"&ROWS(Amounts)");
  m.set("F3", "=tblExpenses[[#Totals],[Amount]]");
  m.recalc();
  EXPECT_EQ(m.text("F1"), "60.5");
  EXPECT_EQ(m.text("F2"), "30.5/3");
  EXPECT_EQ(m.text("F3"), "60.5");
  // A row more inside the table: the names reach it without being rewritten.
  Table& t = m.wb.sheets[0].tables[0];
  t.area.r1 = 5;
  m.set("B5", "100");
  m.set("B6", "=SUBTOTAL(109,tblExpenses[Amount])");
  m.recalc();
  EXPECT_EQ(m.text("F1"), "160.5");
  EXPECT_EQ(m.text("F2"), "100/4");
  EXPECT_EQ(m.text("F3"), "160.5");
}

// A read file may claim more header or totals rows than the table has.
TEST(EvalTables, RowCountsBeyondTheTableReachNothing) {
  testing::Book m;
  expenses(m);
  Table& t = m.wb.sheets[0].tables[0];
  t.header_rows = 4000000000u;
  t.footer_rows = 4000000000u;
  m.set("F1", "=ROWS(tblExpenses[#Data])");
  m.set("F2", "=tblExpenses[@Amount]");
  m.set("F3", "=ROWS(tblExpenses[#Headers])&\"/\"&ROWS(tblExpenses[#Totals])&\"/\"&ROWS(tblExpenses[#All])");
  m.set("F4", "=SUM(tblExpenses[Amount])");
  m.recalc();
  EXPECT_EQ(m.text("F1"), "#REF!");
  EXPECT_EQ(m.text("F2"), "#VALUE!");
  EXPECT_EQ(m.text("F3"), "5/5/5");
  EXPECT_EQ(m.text("F4"), "#REF!");
}

TEST(EvalTables, ReferencesKeepTheirText) {
  for (const char* text : {"SUM(tblExpenses[Amount])", "tblExpenses[[#This Row],[Net '[€'] '#1]]*2",
                           "COUNT(tblExpenses[[#Data],[#Totals],[Amount]:[Tax rate]])", "tblExpenses[]"}) {
    auto f = Formula::parse(text, Notation::english());
    ASSERT_TRUE(f.has_value()) << text;
    EXPECT_EQ(f->text.view(), text);
  }
  for (const char* bad : {"tblExpenses[Amount", "tblExpenses[[Amount]", "SUM(tblExpenses[Amount)"})
    EXPECT_FALSE(Formula::parse(bad, Notation::english()).has_value()) << bad;
}

}  // namespace
}  // namespace cellaro::kern
