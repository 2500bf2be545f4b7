// Sorting the rows of an area by computed key values: header rows, empty keys last,
// stability, keys outside the area and formulas that move with their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/tools.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using testing::Book;

Area sort_area(std::string_view a1) { return *Area::parse(a1); }

TEST(EditSort, Orders) {
  struct Case {
    std::vector<const char*> keys;  // typed into A1 downwards, B holds the row number
    bool ascending;
    bool header;
    const char* want;  // A:B afterwards
  };
  const Case cases[] = {
      {{"key", "3", "b", "1"}, true, true, "key,1;1,4;3,2;b,3"},
      {{"2", "", "1"}, true, false, "1,3;2,1;,2"},
      {{"2", "", "1"}, false, false, "2,1;1,3;,2"},
      {{"ABC", "abc", "x"}, true, false, "ABC,1;abc,2;x,3"},
      {{"ABC", "abc", "x"}, false, false, "x,3;ABC,1;abc,2"},
      {{"TRUE", "x", "#N/A", "-1"}, true, false, "-1,4;x,2;TRUE,1;#N/A,3"},
      {{"h"}, true, true, "h,1"},
  };
  for (const Case& c : cases) {
    Book m;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      const std::string row = std::to_string(i + 1);
      m.set("A" + row, c.keys[i]);
      m.set("B" + row, row);
    }
    m.recalc();
    const std::string last = std::to_string(c.keys.size());
    edit::sort(m.wb, 0, sort_area("A1:B" + last), 0, c.ascending, c.header, m.calc);
    m.recalc();
    EXPECT_EQ(m.texts("A1:B" + last), c.want);
  }
}

TEST(EditSort, ComputedKeysFormulasAndOutsideColumns) {
  Book m;
  m.set("A1", "=B1*1");
  m.set("A2", "=B2*1");
  m.set("A3", "=$B$3");
  m.set("B1", "30");
  m.set("B2", "10");
  m.set("B3", "20");
  m.set("D1", "=A2");
  m.set("E1", "kept");
  m.recalc();
  // Sort only column A by the values of column B (outside the area).
  edit::sort(m.wb, 0, sort_area("A1:A3"), 1, true, false, m.calc);
  // Rows in key order 2, 3, 1; each formula moves with its row.
  EXPECT_EQ(tools::typed(m.wb, 0, 0, 0), "=B1*1");
  EXPECT_EQ(tools::typed(m.wb, 0, 2, 0), "=B3*1");
  m.recalc();
  EXPECT_EQ(m.texts("B1:B3"), "30;10;20") << "the key column does not move";
  EXPECT_EQ(m.texts("E1"), "kept");
  EXPECT_EQ(tools::typed(m.wb, 0, 1, 0), "=$B$3");
  EXPECT_EQ(tools::typed(m.wb, 0, 0, 3), "=A2") << "references from elsewhere stay";
}

TEST(EditSort, FormulaMovesWithItsRow) {
  Book m;
  for (int r = 1; r <= 5; ++r) {
    m.set("B" + std::to_string(r), std::to_string(r));
    m.set("A" + std::to_string(r), std::to_string(10 - r));
  }
  m.set("C5", "=B5*2");
  m.set("C4", "=$B$5");
  m.recalc();
  edit::sort(m.wb, 0, sort_area("A2:C5"), 0, true, false, m.calc);
  m.recalc();
  // Keys 8, 7, 6, 5 in rows 2..5 become 5, 6, 7, 8: row 5 moves to row 2.
  EXPECT_EQ(tools::typed(m.wb, 0, 1, 2), "=B2*2");
  EXPECT_EQ(tools::typed(m.wb, 0, 2, 2), "=$B$5");
  EXPECT_EQ(m.texts("A1:B5"), "9,1;5,5;6,4;7,3;8,2");
}

// Many rows of mixed keys, typed and computed, against a plain stable sort by
// value::compare: the sort's integer keys must give exactly the order of values.
TEST(EditSort, MixedKeysOrderAsValuesCompare) {
  const std::vector<Value> pool = {
      Value::number(0.0), Value::number(-0.0), Value::number(-1), Value::number(1e308),
      Value::number(-1e308), Value::number(5e-324), Value::number(2.5), Value::number(2.5),
      Value::text(""), Value::text("abc"), Value::text("ABC"), Value::text("abd"),
      Value::text("ab"), Value::text("Äpfel"), Value::text("äpfel"), Value::text("Zebra"),
      Value::text("zebra "), Value::text("\xc3\x9f"), Value::boolean(true), Value::boolean(false),
      Value::error(CellError::NA), Value::error(CellError::Div0), Value()};
  std::mt19937 rng(7);
  for (bool ascending : {true, false}) {
    Book m;
    const std::uint32_t n = 400;
    for (std::uint32_t r = 0; r < n; ++r) {
      const Value& v = pool[rng() % pool.size()];
      // Every fifth key is computed: a formula over a typed constant in column D.
      if (r % 5 == 0) {
        m.wb.sheets[0].put(r, 3, Cell{v, PLAIN});
        m.set("A" + std::to_string(r + 1), "=D" + std::to_string(r + 1));
      } else {
        m.wb.sheets[0].put(r, 0, Cell{v, PLAIN});
      }
      m.wb.sheets[0].put(r, 1, Cell{Value::number(r), PLAIN});
    }
    m.recalc();
    std::vector<Value> keys;
    for (std::uint32_t r = 0; r < n; ++r) keys.push_back(m.calc.value(m.wb, 0, r, 0));
    std::vector<std::uint32_t> want(n);
    std::iota(want.begin(), want.end(), 0u);
    std::stable_sort(want.begin(), want.end(), [&](std::uint32_t x, std::uint32_t y) {
      if (keys[x].is_empty()) return false;
      if (keys[y].is_empty()) return true;
      const auto c = value::compare(keys[x], keys[y]);
      return ascending ? c < 0 : c > 0;
    });
    edit::sort(m.wb, 0, Area{0, 0, n - 1, 1}, 0, ascending, false, m.calc);
    for (std::uint32_t r = 0; r < n; ++r) {
      const Cell* c = m.wb.sheets[0].cell(r, 1);
      ASSERT_NE(c, nullptr);
      ASSERT_EQ(std::get<Value>(c->input).num(), want[r]) << "row " << r << " ascending " << ascending;
    }
  }
}

}  // namespace
}  // namespace cellaro::kern
