// Goal seek: the secant search over recalculated copies, its starting points and the
// cases that give no result.
#include <gtest/gtest.h>

#include <cmath>

#include "cellaro/kern/tools.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using testing::Book;

// Same positions, inputs and styles.
bool same_goal_cells(const pmap::Map<Pos, Cell>& a, const pmap::Map<Pos, Cell>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    auto x = *i;
    auto y = *j;
    if (x.key != y.key || !(x.value.input == y.value.input) || !(x.value.style == y.value.style)) return false;
  }
  return true;
}

TEST(ToolsGoalSeek, Finds) {
  struct Case {
    const char* a1;  // the changing cell, "" for none
    const char* b1;  // the formula
    double target;
    double want;
  };
  const Case cases[] = {
      {"5", "=A1*2", 20, 10},
      {"", "=A1*2", 20, 10},
      {"=7", "=A1*3+1", 10, 3},
      {"x", "=A1^2", 16, 4},
      {"2", "=TEXT(A1*5,\"0.000\")", 35, 7},
      {"1", "=A1^3-2*A1", 4, 2},
  };
  for (const Case& c : cases) {
    Book m;
    m.set("A1", c.a1);
    m.set("B1", c.b1);
    const Workbook before = m.wb;
    auto x = tools::goal_seek(m.wb, 0, {0, 1}, c.target, {0, 0}, m.clock);
    ASSERT_TRUE(x.has_value()) << c.b1;
    EXPECT_NEAR(*x, c.want, 1e-6) << c.b1;
    EXPECT_TRUE(same_goal_cells(m.wb.sheets[0].cells, before.sheets[0].cells)) << "the workbook stays";
  }
}

TEST(ToolsGoalSeek, NoResult) {
  const char* formulas[] = {
      "=5",              // does not depend on the changing cell
      "=\"abc\"&A1",    // a text that is no number
      "=1/(A1-A1)",      // an error
      "=A1^2+1",         // never reaches 0
  };
  for (const char* f : formulas) {
    Book m;
    m.set("A1", "3");
    m.set("B1", f);
    EXPECT_FALSE(tools::goal_seek(m.wb, 0, {0, 1}, 0, {0, 0}, m.clock).has_value()) << f;
  }
}

TEST(ToolsGoalSeek, OtherSheetAndChain) {
  Book m;
  m.add_sheet("Data");
  m.set("Data!A1", "=Sheet1!A1+1");
  m.set("B1", "=Data!A1*10");
  auto x = tools::goal_seek(m.wb, 0, {0, 1}, 55, {0, 0}, m.clock);
  ASSERT_TRUE(x.has_value());
  EXPECT_NEAR(*x, 4.5, 1e-9);
}

}  // namespace
}  // namespace cellaro::kern
