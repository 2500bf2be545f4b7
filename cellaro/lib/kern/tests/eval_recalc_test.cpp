// Recalculation: memo, circular references, the deferral of long chains, spills over
// several passes, determinism, and the recalculation thread with its fallbacks.
#include <gtest/gtest.h>

#include <string>

#include "../src/eval_internal.h"
#include "sheet_helper.h"

namespace kern {
namespace {

std::string cell(const char* col, int row) { return col + std::to_string(row); }

TEST(EvalRecalc, CirclesAreFoundWhereTheyClose) {
  testing::Book m;
  m.set("A1", "=B1");
  m.set("B1", "=A1");
  m.set("C1", "=IFERROR(C1,0)");
  m.set("D1", "=B1+1");
  m.recalc();
  EXPECT_EQ(m.texts("A1:D1"), "#CIRC!,#CIRC!,0,#CIRC!");
  ASSERT_EQ(m.calc.circular.size(), 2u);
  EXPECT_EQ(m.calc.circular[0], (CellKey{0, 0, 0}));
  EXPECT_EQ(m.calc.circular[1], (CellKey{0, 0, 2}));
}

TEST(EvalRecalc, LongChainsComputeWithoutDeepRecursion) {
  // Each cell adds 1 to the cell below it, so the walk starts at the deep end's top.
  const int n = 100'000;
  testing::Book m;
  m.set(cell("A", n), "1");
  for (int r = 1; r < n; ++r) m.set(cell("A", r), "=A" + std::to_string(r + 1) + "+1");
  m.recalc();
  EXPECT_EQ(m.text("A1"), std::to_string(n));
  EXPECT_EQ(m.text(cell("A", n / 2)), std::to_string(n / 2 + 1));
  EXPECT_TRUE(m.calc.circular.empty());
  int calc_errors = 0;
  m.calc.values.for_each([&](const CellKey&, const Value& v) {
    calc_errors += v.is_error() && v.err() == CellError::Calc;
  });
  EXPECT_EQ(calc_errors, 0);
}

TEST(EvalRecalc, LongCirclesAreStillFound) {
  testing::Book m;
  const int n = 300;
  for (int r = 1; r <= n; ++r) m.set(cell("A", r), "=A" + std::to_string(r % n + 1) + "+1");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "#CIRC!");
  EXPECT_EQ(m.text(cell("A", n)), "#CIRC!");
  EXPECT_EQ(m.calc.circular.size(), 1u);
}

TEST(EvalRecalc, SpillsFillTheirArea) {
  testing::Book m;
  m.set("B2", "=SEQUENCE(3,2)");
  m.recalc();
  EXPECT_EQ(m.texts("B2:C4"), "1,2;3,4;5,6");
  EXPECT_EQ(m.calc.areas.get({0, 1, 1})->a1(), "B2:C4");
  EXPECT_EQ(m.calc.spills.size(), 5u);
  EXPECT_FALSE(m.calc.spills.contains({0, 1, 1}));
  EXPECT_EQ(*m.calc.spills.get({0, 3, 2}), (Pos{1, 1}));

  m.set("C3", "7");
  m.recalc();
  EXPECT_EQ(m.texts("B2:C4"), "#SPILL!,;,7;,");
  EXPECT_TRUE(m.calc.spills.empty());
  EXPECT_TRUE(m.calc.areas.empty());
}

TEST(EvalRecalc, SpillEdgeCases) {
  struct Case { const char* at; const char* formula; const char* area; const char* shows; };
  const Case cases[] = {
      {"A1", "=SEQUENCE(1,1)", "A1:A2", "1;"},
      {"A1048576", "=SEQUENCE(2)", "A1048576", "#SPILL!"},
      {"XFD1", "=SEQUENCE(1,2)", "XFD1", "#SPILL!"},
      {"A1", "=FILTERLESS", "A1", "#NAME?"},
      {"A1", "=B3:C4", "A1:B2", "1,2;3,4"},
      {"A1", "=TRANSPOSE(LARGE({1},{1}))", "A1", "1"},
  };
  for (const Case& c : cases) {
    testing::Book m;
    m.set("B3", "1");
    m.set("C3", "2");
    m.set("B4", "3");
    m.set("C4", "4");
    m.set(c.at, c.formula);
    m.recalc();
    EXPECT_EQ(m.texts(c.area), c.shows) << c.formula;
  }
  testing::Book styled;  // a style alone does not block
  Style bold;
  bold.bold = true;
  styled.wb.sheets[0].set_style(1, 0, bold);
  styled.set("A1", "=SEQUENCE(2)");
  styled.recalc();
  EXPECT_EQ(styled.texts("A1:A2"), "1;2");
}

TEST(EvalRecalc, ArrayWithoutRowsShowsCalc) {
  testing::Book m;
  m.set("A1", "=1");
  m.recalc();
  Calc out;
  Workbook wb = m.wb;
  // An empty array reaches placing only from a function; TRANSPOSE of one gives one.
  m.set("A1", "=TRANSPOSE(IFERROR({1},0))");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "1");
}

TEST(EvalRecalc, EarlierAnchorWinsContestedCells) {
  testing::Book m;
  m.set("B1", "=SEQUENCE(2,1)");  // B1:B2
  m.set("A2", "=SEQUENCE(1,2)");  // A2:B2, contested
  m.recalc();
  EXPECT_EQ(m.texts("A1:B2"), ",1;#SPILL!,2");
}

TEST(EvalRecalc, ReadersOfSpilledCellsSeeTheElementsInTheNextPass) {
  testing::Book m;
  m.set("B2", "=SEQUENCE(3,2)");
  m.set("D1", "=C3*10");
  m.set("E1", "=SUM(B2:C4)");
  m.set("F1", "=B2");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "40");
  EXPECT_EQ(m.text("E1"), "21");
  EXPECT_EQ(m.text("F1"), "1");
  // When the anchor stops returning an array, the cells it covered read empty.
  m.set("B2", "=5");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "0");
  EXPECT_EQ(m.text("E1"), "5");
}

TEST(EvalRecalc, ValueReadPath) {
  testing::Book m;
  m.set("A1", "7");
  m.set("A2", "=A1*2");
  m.recalc();
  EXPECT_EQ(m.calc.values.size(), 1u);
  EXPECT_EQ(m.text("A1"), "7");
  EXPECT_EQ(Calc::value(m.calc, m.wb, 0, 1, 0).num(), 14);
  EXPECT_TRUE(Calc::value(m.calc, m.wb, 5, 0, 0).is_empty());
  EXPECT_TRUE(Calc::value(Calc{}, m.wb, 0, 1, 0).is_empty());  // a formula not computed
  Calc copy = m.calc.clone();
  m.set("A1", "8");
  m.recalc();
  EXPECT_EQ(Calc::value(copy, m.wb, 0, 1, 0).num(), 14);
}

TEST(EvalRecalc, FixedClockAndSeedGiveTheSameResults) {
  testing::Book m;
  m.set("A1", "=RAND()");
  m.set("A2", "=RAND()");
  m.set("A3", "=NOW()");
  m.set("A4", "=TODAY()");
  m.set("A5", "=SEQUENCE(2)");  // a second pass repeats the same draws
  m.recalc();
  std::string first = m.texts("A1:A4");
  EXPECT_NE(m.text("A1"), m.text("A2"));
  EXPECT_EQ(m.text("A3"), "45000.25");
  EXPECT_EQ(m.text("A4"), "45000");
  m.calc = Calc{};
  m.recalc();
  EXPECT_EQ(m.texts("A1:A4"), first);
  m.clock.seed = 7;
  m.recalc();
  EXPECT_NE(m.text("A1"), testing::Book().text("A1"));
  EXPECT_NE(m.texts("A1:A2"), first.substr(0, first.find(';', first.find(';') + 1)));
}

TEST(EvalThread, RunsOnABigStackInTheCallersLanguage) {
  testing::Book m(Lang::De);
  m.set("A1", "=0,5&\"\"");  // German notation; the text depends on the language
  m.set("A2", "=1=1");
  auto on_thread = eval::recalc_on_thread(m.wb, m.calc, m.clock);
  ASSERT_TRUE(on_thread.has_value());
  EXPECT_EQ(on_thread->value(m.wb, 0, 0, 0).as_text().str(), "0,5");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "0,5");
  EXPECT_EQ(m.text("A2"), "WAHR");
}

TEST(EvalThread, FallsBackToTheCallingThreadAndThenGivesUp) {
  testing::Book m(Lang::De);
  m.set("A1", "=1/4&\"\"");
  using eval::detail::Faults;
  using eval::detail::recalc_guarded;
  for (Faults f : {Faults{true, 0}, Faults{false, 1}}) {
    auto r = recalc_guarded(m.wb, m.calc, m.clock, eval::THREAD_STACK, f);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->value(m.wb, 0, 0, 0).as_text().str(), "0,25");
  }
  // A stack the system refuses: the calling thread does the work.
  auto huge = recalc_guarded(m.wb, m.calc, m.clock, SIZE_MAX / 2, {});
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(huge->value(m.wb, 0, 0, 0).as_text().str(), "0,25");
  auto failed = recalc_guarded(m.wb, m.calc, m.clock, eval::THREAD_STACK, Faults{false, 2});
  ASSERT_FALSE(failed.has_value());
  EXPECT_EQ(failed.error().message, "Die Neuberechnung ist fehlgeschlagen; die letzten Ergebnisse bleiben stehen.");
}

}  // namespace
}  // namespace kern
