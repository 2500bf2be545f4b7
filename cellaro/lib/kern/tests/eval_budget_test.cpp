// Formulas that would build more text than memory holds give #VALUE! instead: each array
// and each recalculation has a byte budget.
#include <gtest/gtest.h>

#include <cstdio>

#include "capped.h"
#include "cellaro/kern/eval.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using cellaro::kern::testing::Book;

// 50,000 texts of 32,767 characters once took 1.6 GB; 4,000,000 of them ran out at 8 GB.
TEST(EvalBudget, ALongTextTimesALongArrayGivesItsError) {
  int rc = testing::capped(std::uint64_t{1} << 30, [] {
    Book b;
    b.set("A1", "=SUM(LEN(REPT(\"x\",SEQUENCE(50000,1,32767,0))))");
    b.set("A2", "=SUM(LEN(REPT(\"x\",SEQUENCE(100,1,32767,0))))");
    const std::uint64_t before = testing::rss_now();
    b.recalc();
    const std::uint64_t peak = testing::rss_peak();
    const std::uint64_t grown = peak > before ? peak - before : 0;
    std::printf("grew by %llu MB\n", static_cast<unsigned long long>(grown >> 20));
    if (b.text("A1") != "#VALUE!") return 2;
    if (b.text("A2") != "3276700") return 3;
    return grown <= (std::uint64_t{480} << 20) ? 0 : 4;
  });
  EXPECT_EQ(rc, 0);
}

TEST(EvalBudget, EachArrayAndTheWholeRecalculationHaveABudget) {
  Book b;
  // Each spilled array holds a million characters: three fit the recalculation, the fourth
  // and fifth do not while the others are held.
  for (const char* at : {"A1", "B1", "C1", "D1", "E1"})
    b.set(at, "=REPT(\"x\",SEQUENCE(100,1,10000,0))");
  // Over one array's budget, built by a function applied element by element and by an
  // operator.
  b.set("G1", "=SUM(LEN(REPT(\"x\",SEQUENCE(200,1,10000,0))))");
  b.set("H1", "=SUM(LEN(REPT(\"x\",10000)&SEQUENCE(200)))");
  b.set("I1", "=SUM(LEN(REPT(\"x\",10000)&SEQUENCE(50)))");
  {
    eval::RecalcBudget tight(std::size_t{1} << 20, std::size_t{7} << 19);  // 1 MB, 3.5 MB
    b.recalc();
  }
  for (const char* at : {"A1", "B1", "C1"}) EXPECT_EQ(b.value(at).str().size(), 10000u) << at;
  for (const char* at : {"D1", "E1", "G1", "H1"}) EXPECT_EQ(b.text(at), "#VALUE!") << at;
  EXPECT_EQ(b.text("I1"), "500091");
  EXPECT_EQ(eval::RecalcBudget::held(), 0u);
  // Without the tight budget the same sheet computes in full, and so does a column of a
  // million texts of a hundred characters.
  b.set("J1", "=ROWS(REPT(\"y\",100)&SEQUENCE(1000000))");
  b.recalc();
  for (const char* at : {"D1", "E1", "G1", "H1"}) EXPECT_NE(b.text(at), "#VALUE!") << at;
  EXPECT_EQ(b.text("J1"), "1000000");
}

}  // namespace
// An array over the size limit is #VALUE!, and the functions that take an array hand that
// error on instead of a one-element array holding it (whose ROWS would be 1).
TEST(EvalBudget, AnArrayOverTheLimitStaysAnErrorThroughArrayFunctions) {
  const char* formulas[] = {
      "=ROWS(UNIQUE(RANDARRAY(1048576,16384)))", "=ROWS(SORT(SEQUENCE(1048576,16384)))",
      "=ROWS(SORTBY(SEQUENCE(1048576,16384),1))", "=ROWS(FILTER(SEQUENCE(1048576,16384),TRUE))",
      "=ROWS(TAKE(SEQUENCE(1048576,16384),1))", "=COLUMNS(TRANSPOSE(SEQUENCE(1048576,16384)))",
      "=ROWS(UNIQUE(1/0))",
  };
  for (const char* f : formulas) {
    SCOPED_TRACE(f);
    Book b;
    b.set("A1", f);
    b.recalc();
    EXPECT_TRUE(b.text("A1") == "#VALUE!" || b.text("A1") == "#DIV/0!") << b.text("A1");
  }
}

}  // namespace cellaro::kern
