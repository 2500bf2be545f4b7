// Defined names as a formula finds them: a sheet's own names before the workbook's, a
// table's bare name for its data rows, and chains of names that nest too deep for the stack,
// cut off with a reason on any thread.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

void define_on(testing::Book& m, std::size_t sheet, std::string_view name, std::string_view formula) {
  auto f = Formula::parse(formula, Notation::english());
  ASSERT_TRUE(f.has_value()) << formula;
  m.wb.sheets[sheet].names.emplace_back(Text(name), *f);
}

struct ScopeCase {
  const char* at;
  const char* formula;
  const char* shows;
  const char* why;
};

// Sheet1 and Sheet2 have a name NC_2 of their own; the workbook has NC_2 and Rate. Expected
// values: what the writing program computes for the same names (a sheet's own name hides the
// workbook's on that sheet only).
TEST(EvalNameScope, SheetNamesBeforeWorkbookNames) {
  testing::Book m;
  m.add_sheet("Sheet2");
  m.add_sheet("Sheet3");
  m.set("Sheet1!A1", "2");
  m.set("Sheet2!A1", "5");
  m.set("Sheet3!A1", "777");
  define_on(m, 0, "NC_2", "Sheet1!$A$1");
  define_on(m, 1, "nc_2", "Sheet2!$A$1*10");
  define_on(m, 1, "Only2", "42");
  m.define("NC_2", "Sheet3!$A$1");
  m.define("Rate", "0.5");
  // A sheet's name that uses another name sees its sheet's names first; a workbook name's
  // formula sees the workbook's names alone, from whichever sheet it is used.
  define_on(m, 0, "Twice", "NC_2*2");
  define_on(m, 0, "UsesRate", "Rate*NC_2*20");
  m.define("Vianame", "NC_2+1");
  const std::vector<ScopeCase> cases = {
      {"Sheet1!B1", "=NC_2", "2", "Sheet1's own name"},
      {"Sheet2!B1", "=NC_2", "50", "Sheet2's own name, letter case aside"},
      {"Sheet3!B1", "=NC_2", "777", "no own name: the workbook's"},
      {"Sheet2!B2", "=Only2", "42", "own name"},
      {"Sheet1!B2", "=Only2", "#NAME?", "another sheet's name is not seen"},
      {"Sheet3!B2", "=Only2", "#NAME?", "another sheet's name is not seen"},
      {"Sheet1!B3", "=Rate*NC_2", "1", "workbook and own name together"},
      {"Sheet1!B4", "=Twice", "4", "own name using own name"},
      {"Sheet2!B4", "=Twice", "#NAME?", "Sheet1's name"},
      {"Sheet1!B5", "=Vianame", "778", "a workbook name's formula sees the workbook's NC_2 (LibreOffice: the same)"},
      {"Sheet3!B5", "=Vianame", "778", "a workbook name's formula sees the workbook's NC_2"},
      {"Sheet1!B6", "=UsesRate", "20", "own name using a workbook name: Rate*NC_2*20 with Sheet1's NC_2"},
  };
  for (const auto& c : cases) m.set(c.at, c.formula);
  m.recalc();
  for (const auto& c : cases) EXPECT_EQ(m.text(c.at), c.shows) << c.at << " " << c.formula << ": " << c.why;
}

// Renaming or removing a sheet reaches the names of every sheet, and a sheet's names go
// with it.
TEST(EvalNameScope, SheetEditsReachSheetNames) {
  testing::Book m;
  m.add_sheet("Data");
  m.set("Data!A1", "9");
  define_on(m, 0, "Pick", "Data!$A$1");
  define_on(m, 1, "Mine", "1");
  m.set("A1", "=Pick");
  ASSERT_TRUE(m.wb.rename_sheet(1, "Zahlen"));
  EXPECT_EQ(m.wb.sheets[0].names[0].second.text.str(), "Zahlen!$A$1");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "9");
  // Two rows inserted above row 1 of the data sheet move what the name points at.
  ASSERT_TRUE(m.wb.shift(1, true, 0, 2));
  EXPECT_EQ(m.wb.sheets[0].names[0].second.text.str(), "Zahlen!$A$3");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "9");
  std::size_t copy = m.wb.duplicate_sheet(1);
  ASSERT_LT(copy, m.wb.sheets.size());
  EXPECT_EQ(m.wb.sheets[copy].names.size(), 1u) << "a copied sheet keeps its own names";
  ASSERT_TRUE(m.wb.remove_sheet(1));
  EXPECT_EQ(m.wb.sheets[0].names[0].second.text.str(), "#REF!");
}

// A1:B4 is the table Spend: a header row and three data rows. The bare name is the data body,
// as the file format and the other programs read it.
TEST(EvalNameScope, TableNameAloneIsItsDataRows) {
  testing::Book m;
  m.set("A1", "Item");
  m.set("B1", "Amount");
  m.set("A2", "rent");
  m.set("B2", "10");
  m.set("A3", "food");
  m.set("B3", "20");
  m.set("A4", "fun");
  m.set("B4", "30");
  m.wb.sheets[0].tables.push_back(Table{Text("Spend"), {0, 0, 3, 1}});
  m.define("Shadow", "1");
  struct Case {
    const char* formula;
    const char* shows;
  };
  const std::vector<Case> cases = {
      {"=SUM(Spend)", "60"},
      {"=ROWS(Spend)", "3"},
      {"=COLUMNS(Spend)", "2"},
      {"=COUNTA(spend)", "6"},
      {"=INDEX(Spend,2,1)", "food"},
      {"=ROWS(Spend)=ROWS(Spend[#Data])", "TRUE"},
      {"=SUM(Spendx)", "#NAME?"},
      {"=LET(Spend,5,Spend*2)", "10"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) m.set("D" + std::to_string(i + 1), cases[i].formula);
  m.recalc();
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(m.text("D" + std::to_string(i + 1)), cases[i].shows) << cases[i].formula;
}

std::string nth(int k) { return "Link_" + std::to_string(k); }

// n names, Link_1 = 1 and Link_k = Link_(k-1)+1; closed to a cycle Link_1 = Link_n+1 when asked.
void chain(testing::Book& m, int n, bool cycle) {
  m.define(nth(1), cycle ? nth(n) + "+1" : "1");
  for (int k = 2; k <= n; ++k) m.define(nth(k), nth(k - 1) + "+1");
}

// Runs fn on a thread with the given stack, joined at once.
void on_stack(std::size_t stack, const std::function<void()>& fn) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, stack), 0);
  pthread_t t;
  auto body = [](void* p) -> void* {
    (*static_cast<const std::function<void()>*>(p))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&t, &attr, body, const_cast<std::function<void()>*>(&fn)), 0);
  pthread_attr_destroy(&attr);
  pthread_join(t, nullptr);
}

struct ChainCase {
  int names;
  bool cycle;
  const char* shows;
  bool reason;
};

// Long chains and cycles of names on the main thread and on a thread with a small stack:
// within the depth each name computes; beyond it the cell shows #CALC! and the
// recalculation says why; a short cycle stays the cycle error.
TEST(EvalNameScope, DeepChainsOfNamesEndWithAReason) {
  const std::vector<ChainCase> cases = {
      {200, false, "200", false},
      {static_cast<int>(Ctx::MAX_NAME_DEPTH), false, "256", false},
      {12'000, false, "#CALC!", true},
      {12'000, true, "#CALC!", true},
      {3, true, "#CIRC!", false},
  };
  for (std::size_t stack : {std::size_t{0}, std::size_t{1} << 20}) {
    for (const auto& c : cases) {
      std::string shows, stopped;
      auto run = [&] {
        testing::Book m;
        chain(m, c.names, c.cycle);
        m.set("A1", "=" + nth(c.names));
        m.set("A2", "=A1");
        m.recalc();
        shows = m.text("A1") + "|" + m.text("A2");
        stopped = m.calc.stopped ? m.calc.stopped->message : "";
      };
      if (stack == 0) run();
      else on_stack(stack, run);
      SCOPED_TRACE(std::to_string(c.names) + (c.cycle ? " in a cycle" : " in a chain") + ", stack " +
                   std::to_string(stack));
      EXPECT_EQ(shows, std::string(c.shows) + "|" + c.shows);
      if (c.reason) EXPECT_EQ(stopped, "Defined names refer to each other more than 256 levels deep; the cells that use them show #CALC!.");
      else EXPECT_EQ(stopped, "");
    }
  }
}

}  // namespace
}  // namespace cellaro::kern
