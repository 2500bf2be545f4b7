// Kept columns: whole-column aggregates read them, and a later recalculation reuses them
// exactly while the sheet's cells stay the same.
#include <gtest/gtest.h>

#include <string>

#include "sheet_helper.h"

namespace cellaro::kern::testing {
namespace {

constexpr std::uint32_t ROWS = 6000;

// Column A of Sheet1: 1..ROWS with a text and a boolean among them; the formulas in C.
void fill(Book& m) {
  for (std::uint32_t r = 0; r < ROWS; ++r) m.wb.sheets[0].set_input(r, 0, Value::number(r + 1.0));
  m.wb.sheets[0].set_input(10, 0, Value::text(Text("x")));
  m.wb.sheets[0].set_input(11, 0, Value::boolean(true));
  m.add_sheet("Other");
  m.set("C1", "=SUM(A:A)");
  m.set("C2", "=SUM(A:A)+1");
  m.set("C3", "=AVERAGE(A1:A6000)");
  m.set("C4", "=SUM(A20:A5000)");
}

// 1..n without rows 11 and 12 (a text and a boolean).
double sum_to(double n) { return n * (n + 1) / 2 - 11 - 12; }

TEST(KeptColumns, AggregatesReadThemAsTheWalkDoes) {
  Book m;
  fill(m);
  m.recalc();
  EXPECT_EQ(m.value("C1").num(), sum_to(ROWS));
  EXPECT_EQ(m.value("C2").num(), sum_to(ROWS) + 1);
  EXPECT_EQ(m.value("C3").num(), sum_to(ROWS) / (ROWS - 2));
  EXPECT_EQ(m.value("C4").num(), 5000.0 * 5001 / 2 - 19.0 * 20 / 2);
  ASSERT_FALSE(m.calc.kept.empty());

  // An error in the column is the result, wherever it stands; outside the range it is not.
  m.wb.sheets[0].set_input(4000, 0, Value::error(CellError::Div0));
  m.recalc();
  EXPECT_EQ(m.text("C1"), "#DIV/0!");
  EXPECT_EQ(m.text("C3"), "#DIV/0!");
  EXPECT_EQ(m.text("C4"), "#DIV/0!");
  m.set("C4", "=SUM(A4002:A6000)");
  m.recalc();
  EXPECT_EQ(m.value("C4").num(), 6000.0 * 6001 / 2 - 4001.0 * 4002 / 2);
}

// Sums of one column are added up once a pass and handed to the others, which must give
// exactly what adding the numbers one after the other gives: in floating point the order
// counts, so a sum that does not start at the column's run adds it number by number.
TEST(KeptColumns, RepeatedSumsOfOneColumnAddInTheSameOrder) {
  Book m;
  const double xs[] = {1e16, 1.0, -1e16, 0.1, 0.2, 3.0};
  for (std::uint32_t r = 0; r < ROWS; ++r) m.wb.sheets[0].set_input(r, 0, Value::number(xs[r % 6]));
  const char* const formulas[] = {"=SUM(A:A)", "=SUM(A:A)", "=SUM(A:A,5)", "=SUM(5,A:A)",
                                  "=SUM(A1:A6000)", "=SUM(A2:A6000)", "=AVERAGE(A:A)", "=SUM(-1,1,A:A)"};
  for (std::uint32_t i = 0; i < std::size(formulas); ++i) m.set("C" + std::to_string(i + 1), formulas[i]);
  auto add = [&](double s, std::uint32_t from) {
    for (std::uint32_t r = from; r < ROWS; ++r) s += xs[r % 6];
    return s;
  };
  for (int round = 0; round < 2; ++round) {  // the second reuses the kept column
    m.recalc();
    ASSERT_FALSE(m.calc.kept.empty());
    EXPECT_EQ(m.value("C1").num(), add(0, 0));
    EXPECT_EQ(m.value("C2").num(), add(0, 0));
    EXPECT_EQ(m.value("C3").num(), add(0, 0) + 5);
    EXPECT_EQ(m.value("C4").num(), add(5, 0));
    EXPECT_EQ(m.value("C5").num(), add(0, 0));
    EXPECT_EQ(m.value("C6").num(), add(0, 1));
    EXPECT_EQ(m.value("C7").num(), add(0, 0) / ROWS);
    EXPECT_EQ(m.value("C8").num(), add(0, 0));  // -1 + 1 is +0: the run may start it
  }
  EXPECT_NE(add(5, 0), add(0, 0) + 5);  // the table above tells the orders apart
}

TEST(KeptColumns, ALaterRecalculationReusesThemOnlyWhileTheCellsStay) {
  Book m;
  fill(m);
  m.recalc();
  ASSERT_FALSE(m.calc.kept.empty());
  const Ctx::Column* first = m.calc.kept.front()->column.get();

  // An edit on another sheet leaves Sheet1's cells as they were: the column serves again.
  m.set("Other!A1", "5");
  m.recalc();
  ASSERT_FALSE(m.calc.kept.empty());
  EXPECT_EQ(m.calc.kept.front()->column.get(), first);
  EXPECT_EQ(m.value("C1").num(), sum_to(ROWS));

  // An edit of the column itself: read again, the new value counts.
  m.set("A1", "1001");
  m.recalc();
  EXPECT_EQ(m.value("C1").num(), sum_to(ROWS) + 1000);
  EXPECT_EQ(m.value("C2").num(), sum_to(ROWS) + 1001);
  ASSERT_FALSE(m.calc.kept.empty());
  EXPECT_NE(m.calc.kept.front()->column.get(), first);

  // A formula put into the column is computed, not read from the earlier constants.
  m.set("A2", "=C4*0+100");
  m.recalc();
  EXPECT_EQ(m.value("C4").num(), 5000.0 * 5001 / 2 - 19.0 * 20 / 2);
  EXPECT_EQ(m.value("C1").num(), sum_to(ROWS) + 1000 + 98);
}

}  // namespace
}  // namespace cellaro::kern::testing
