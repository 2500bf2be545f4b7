// A recalculation has a budget of steps: formulas that would compute for hours end with
// #CALC! in the cells not finished and a message saying why, while ordinary formulas, the
// largest allowed arrays included, stay far below it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using cellaro::kern::testing::Book;

// Tight, so that the table runs in moments under the sanitizers; the default budget is
// 500 times larger and the same formulas reach it the same way.
constexpr std::uint64_t TIGHT = 2'000'000;

struct Bomb {
  const char* what;
  std::vector<std::pair<const char*, const char*>> cells;  // A1 is the bomb
  std::vector<std::pair<const char*, const char*>> names{};
};

const std::vector<Bomb>& bombs() {
  static const std::vector<Bomb> table = {
      {"a defined LAMBDA calling itself twice, 2^61 calls",
       {{"A1", "=F(60)"}},
       {{"F", "LAMBDA(n,IF(n<=0,1,F(n-1)+F(n-1)))"}}},
      {"a LET lambda handed itself, 2^61 calls",
       {{"A1", "=LET(f,LAMBDA(g,n,IF(n<=0,1,g(g,n-1)+g(g,n-1))),f(f,60))"}}},
      {"MAP over four million elements, each building an array",
       {{"A1", "=SUM(MAP(SEQUENCE(2000,2000),LAMBDA(x,SUM(SEQUENCE(1000)))))"}}},
      // Few calls, much work in each: what they walk and build is paid for.
      {"MAP whose lambda walks a large bound array",
       {{"A1", "=LET(big,SEQUENCE(1000000),SUM(MAP(SEQUENCE(100),LAMBDA(x,SUM(big)))))"}}},
      {"REDUCE growing its array by one row a step",
       {{"A1", "=ROWS(REDUCE(0,SEQUENCE(3000),LAMBDA(a,x,VSTACK(a,x))))"}}},
      {"SCAN whose every step sorts a large array",
       {{"A1", "=SUM(SCAN(0,SEQUENCE(100),LAMBDA(a,x,ROWS(SORT(SEQUENCE(100000))))))"}}},
      {"SORT(UNIQUE()) of a large range whose rows hold empty cells",
       {{"A1", "=ROWS(SORT(UNIQUE(C1:D200000)))"}, {"C1", "=SEQUENCE(200000)"}, {"E1", "1"}}},
      {"SORT(UNIQUE(SEQUENCE())) of a million, ten times over",
       {{"A1", "=SUM(MAP(SEQUENCE(10),LAMBDA(x,ROWS(SORT(UNIQUE(SEQUENCE(1000,1000)))))))"}}},
      {"MAKEARRAY of the largest size with an array per element",
       {{"A1", "=SUM(MAKEARRAY(2000,2000,LAMBDA(r,c,SUM(SEQUENCE(r)))))"}}},
      // Few calls and small arrays, gigabytes of text copied: the bytes built are paid for.
      {"TEXTJOIN over a million texts of 32,767 characters joined to a number",
       {{"A1", "=LEN(TEXTJOIN(\",\",TRUE,REPT(\"x\",32767)&SEQUENCE(1000000)))"}}},
      {"LEFT of one long text shared by a million rows, each cut copied",
       {{"A1", "=LEN(TEXTJOIN(\",\",TRUE,LEFT(IF(SEQUENCE(1000000),REPT(\"y\",32767)),32766)))"}}},
      {"IFERROR does not catch it",
       {{"A1", "=IFERROR(LET(f,LAMBDA(g,n,IF(n<=0,1,g(g,n-1)+g(g,n-1))),f(f,60)),0)"}}},
  };
  return table;
}

TEST(EvalSteps, EveryBombEndsWithCalcErrorAndAMessage) {
  for (const Bomb& bomb : bombs()) {
    SCOPED_TRACE(bomb.what);
    Book b;
    for (const auto& [name, formula] : bomb.names) b.define(name, formula);
    for (const auto& [at, typed] : bomb.cells) b.set(at, typed);
    b.set("Z1", "=SUM(1,2)");  // evaluated after the bomb: not finished either
    std::uint64_t used = 0;
    {
      eval::StepBudget budget(TIGHT);
      b.recalc();
      used = eval::StepBudget::used();
    }
    EXPECT_EQ(b.text("A1"), "#CALC!");
    EXPECT_EQ(b.text("Z1"), "#CALC!");
    EXPECT_EQ(used, TIGHT);
    ASSERT_TRUE(b.calc.stopped.has_value());
    EXPECT_EQ(b.calc.stopped->kind, plattform::ErrorKind::TooLarge);
    EXPECT_EQ(b.calc.stopped->message,
              "The formulas need more work than one recalculation may do; the cells not finished "
              "show #CALC!.");
  }
}

// A size above the limit is refused before anything is called: #VALUE!, not the budget.
TEST(EvalSteps, MakearrayBeyondTheSizeLimitIsRefusedAtOnce) {
  Book b;
  b.set("A1", "=ROWS(MAKEARRAY(1000000,1000000,LAMBDA(r,c,r*c)))");
  eval::StepBudget budget(TIGHT);
  b.recalc();
  EXPECT_EQ(b.text("A1"), "#VALUE!");
  EXPECT_FALSE(b.calc.stopped);
  EXPECT_LT(eval::StepBudget::used(), 1000u);
}

// What was finished before the budget ran out keeps its value; the message follows the
// engine language.
TEST(EvalSteps, FinishedCellsKeepTheirValuesAndTheMessageIsInTheLanguage) {
  Book b(Lang::De);
  b.set("A1", "=SUMME(1;2)");
  b.set("A2", "=LET(f;LAMBDA(g;n;WENN(n<=0;1;g(g;n-1)+g(g;n-1)));f(f;60))");
  b.set("A3", "=A1*2");
  {
    eval::StepBudget budget(TIGHT);
    b.recalc();
  }
  EXPECT_EQ(b.value("A1"), Value::number(3));
  EXPECT_EQ(b.value("A2"), Value::error(CellError::Calc));
  EXPECT_EQ(b.value("A3"), Value::error(CellError::Calc));
  ASSERT_TRUE(b.calc.stopped);
  const std::string& m = b.calc.stopped->message;
  EXPECT_EQ(m.rfind("Die Formeln brauchen mehr Rechenarbeit", 0), 0u) << m;
  EXPECT_NE(m.find(CellError(CellError::Calc).german()), std::string::npos) << m;
  // The next recalculation without the bomb has the whole budget again.
  b.set("A2", "=1");
  b.recalc();
  EXPECT_FALSE(b.calc.stopped);
  EXPECT_EQ(b.value("A3"), Value::number(6));
}

// Ordinary work, a deep but narrow recursion included, is far from the default budget and
// gets its right values: a quarter of the largest allowed MAKEARRAY with a call per element
// and more spend less than a twentieth of it.
TEST(EvalSteps, OrdinaryFormulasStayFarBelowTheBudget) {
  Book b;
  b.define("FACT", "LAMBDA(n,IF(n<=1,1,n*FACT(n-1)))");
  const std::pair<const char*, const char*> cells[] = {
      {"A1", "=SUM(MAKEARRAY(1000,1000,LAMBDA(r,c,ABS(r*c))))"},
      {"A2", "=SUM(MAP(SEQUENCE(250000),LAMBDA(x,ABS(x*2))))"},
      {"A3", "=ROWS(SORT(UNIQUE(SEQUENCE(1000,1000))))"},
      {"A4", "=REDUCE(0,SEQUENCE(100000),LAMBDA(a,x,a+x))"},
      {"A5", "=FACT(150)>1E+262"},
      {"A6", "=SUM(SEQUENCE(1000,1000))"},
  };
  for (const auto& [at, typed] : cells) b.set(at, typed);
  std::uint64_t used = 0;
  {
    eval::StepBudget budget;
    b.recalc();
    used = eval::StepBudget::used();
  }
  EXPECT_FALSE(b.calc.stopped);
  EXPECT_EQ(b.text("A1"), "250500250000");
  EXPECT_EQ(b.text("A2"), "62500250000");
  EXPECT_EQ(b.text("A3"), "1000");
  EXPECT_EQ(b.text("A4"), "5000050000");
  EXPECT_EQ(b.text("A5"), "TRUE");
  EXPECT_EQ(b.text("A6"), "500000500000");
  EXPECT_LT(used, eval::MAX_STEPS / 20) << used;
}

}  // namespace
}  // namespace cellaro::kern
