// Shown and typed texts, find in either, and replace that enters the result as typed input.
#include <gtest/gtest.h>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/tools.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using testing::Book;

std::vector<std::string> where(const std::vector<tools::Hit>& hits, const Workbook& wb) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(wb.sheets[h.sheet].name.str() + "!" + h.pos.a1());
  return out;
}

TEST(ToolsFind, ShownAndTyped) {
  Book m(Lang::De);
  m.set("A1", "=1/4");
  m.set("A2", "1234,5");
  m.set("A3", "WAHR");
  m.set("A4", "'0012");
  m.wb.sheets[0].set_style(0, 0, Style{.format = Text("0%")});
  m.recalc();
  EXPECT_EQ(tools::shown(m.wb, m.calc, 0, 0, 0), "25%");
  EXPECT_EQ(tools::typed(m.wb, 0, 0, 0), "=1/4");
  EXPECT_EQ(tools::typed(m.wb, 0, 1, 0), "1234,5");
  EXPECT_EQ(tools::typed(m.wb, 0, 2, 0), "WAHR");
  EXPECT_EQ(tools::typed(m.wb, 0, 3, 0), "0012");
  EXPECT_EQ(tools::typed(m.wb, 0, 9, 9), "");
  m.set("B1", "=SUMME(A1:A2;0,5)");
  EXPECT_EQ(tools::typed(m.wb, 0, 0, 1), "=SUMME(A1:A2;0,5)");
}

TEST(ToolsFind, FindAll) {
  Book m;
  const std::size_t two = m.add_sheet("Two");
  m.set("A1", "0.1");
  m.wb.sheets[0].set_style(0, 0, Style{.format = Text("0%")});
  m.set("B2", "abc");
  m.set("C1", "ABCD");
  m.set("Two!A1", "=\"abc\"");
  m.recalc();
  (void)two;
  struct Case {
    const char* search;
    bool match_case, whole, typed;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"%", false, false, false, {"Sheet1!A1"}},
      {"%", false, false, true, {}},
      {"0.1", false, false, true, {"Sheet1!A1"}},
      {"ABC", false, true, false, {"Sheet1!B2", "Two!A1"}},
      {"ABC", false, false, false, {"Sheet1!C1", "Sheet1!B2", "Two!A1"}},
      {"ABC", true, false, false, {"Sheet1!C1"}},
      {"abc", false, true, true, {"Sheet1!B2"}},
      {"", false, false, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(where(tools::find_all(m.wb, m.calc, c.search, c.match_case, c.whole, c.typed), m.wb), c.want)
        << c.search;
  }
  EXPECT_TRUE(tools::find_all(Workbook::new_(), Calc{}, "x", false, false, false).empty());
}

TEST(ToolsFind, Replace) {
  struct Case {
    const char* typed;  // into A1
    const char* find;
    const char* with;
    bool match_case;
    std::size_t count;
    const char* after;  // typed text afterwards
  };
  const Case cases[] = {
      {"=B1*2", "B1", "C1", true, 1, "=C1*2"},
      {"1234", "1", "2", true, 1, "2234"},
      {"'1234", "1", "2", true, 1, "2234"},
      {"aBc", "b", "X", false, 1, "aXc"},
      {"aBc", "b", "X", true, 0, "aBc"},
      {"=SUM(1)", ")", "", true, 0, "=SUM(1)"},
      {"ab", "", "-", true, 1, "-a-b-"},
      // İ lower-cases to i and a combining dot: half a character never matches.
      {"İSTANBUL İzmir", "i", "ı", false, 1, "İSTANBUL İzmır"},
      {"STRASSE und Straße", "straße", "Weg", false, 1, "STRASSE und Weg"},
      {"ÄPFEL äpfel", "äpfel", "Birnen", false, 1, "Birnen Birnen"},
      {"xÅy", "å", "a", false, 1, "xay"},
  };
  for (const Case& c : cases) {
    Book m;
    m.set("A1", c.typed);
    m.set("B1", "3");
    m.set("C1", "4");
    m.recalc();
    const std::vector<tools::Hit> hits{{0, {0, 0}}};
    EXPECT_EQ(tools::replace(m.wb, hits, c.find, c.with, c.match_case, 2024), c.count) << c.typed;
    EXPECT_EQ(tools::typed(m.wb, 0, 0, 0), c.after) << c.typed;
  }
}

TEST(ToolsFind, ReplacedFormulaIsRecalculatedAndNumbersStayNumbers) {
  Book m;
  m.set("A1", "=B1*2");
  m.set("B1", "3");
  m.set("C1", "4");
  m.set("D1", "'1234");
  m.recalc();
  auto hits = tools::find_all(m.wb, m.calc, "B1", false, false, true);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(tools::replace(m.wb, hits, "B1", "C1", false, 2024), 1u);
  hits = {{0, {0, 3}}};
  EXPECT_EQ(tools::replace(m.wb, hits, "1", "2", true, 2024), 1u);
  m.recalc();
  EXPECT_EQ(m.value("A1"), Value::number(8));
  EXPECT_EQ(m.value("D1"), Value::number(2234));
}

}  // namespace
}  // namespace cellaro::kern
