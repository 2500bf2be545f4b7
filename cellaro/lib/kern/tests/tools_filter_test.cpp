// Auto filter, filter values, removing duplicate rows and text to columns, all over what
// the cells show.
#include <gtest/gtest.h>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/tools.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using testing::Book;

// Same positions, inputs and styles.
bool same_cells(const pmap::Map<Pos, Cell>& a, const pmap::Map<Pos, Cell>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    auto x = *i;
    auto y = *j;
    if (x.key != y.key || !(x.value.input == y.value.input) || !(x.value.style == y.value.style)) return false;
  }
  return true;
}

Area area(std::string_view a1) { return *Area::parse(a1); }

std::vector<std::uint32_t> hidden(const Sheet& s) {
  std::vector<std::uint32_t> out;
  s.hidden_rows.for_each([&](std::uint32_t r) { out.push_back(r); });
  return out;
}

TEST(ToolsFilter, ApplyFilter) {
  Book m;
  const char* col_a[] = {"Name", "x", "", "y", "x", "z"};
  for (int i = 0; i < 6; ++i) m.set("A" + std::to_string(i + 1), col_a[i]);
  m.set("B2", "1");
  m.set("B5", "2");
  m.recalc();
  Sheet& s = m.wb.sheets[0];
  s.hidden_rows.insert(0);   // outside the data rows: kept
  s.hidden_rows.insert(3);   // by hand inside: shown again
  s.hidden_rows.insert(20);  // outside: kept
  s.filter = Filter{{{0, {Text("x"), Text("")}}, {1, {}}}, area("A1:B6")};
  tools::apply_filter(m.wb, m.calc, 0);
  EXPECT_EQ(hidden(s), (std::vector<std::uint32_t>{0, 1, 2, 4, 20}));

  // Criteria in another column; the first that hides is enough.
  s.filter->criteria = {{1, {Text("2")}}, {0, {Text("z")}}};
  tools::apply_filter(m.wb, m.calc, 0);
  EXPECT_EQ(hidden(s), (std::vector<std::uint32_t>{0, 4, 5, 20}));

  s.filter->criteria.clear();
  tools::apply_filter(m.wb, m.calc, 0);
  EXPECT_EQ(hidden(s), (std::vector<std::uint32_t>{0, 20}));

  s.filter.reset();
  s.hidden_rows.insert(2);
  tools::apply_filter(m.wb, m.calc, 0);
  EXPECT_EQ(hidden(s), (std::vector<std::uint32_t>{0, 2, 20})) << "no filter: nothing changes";
}

TEST(ToolsFilter, FilterValues) {
  struct Case {
    std::vector<const char*> data;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{"apple", "Apple", "apple"}, {"apple", "Apple"}},
      {{"b", "a", "b"}, {"a", "b"}},
      {{"b", "", "10", "9"}, {"", "10", "9", "b"}},
  };
  for (const Case& c : cases) {
    Book m;
    m.set("C1", "head");
    for (std::size_t i = 0; i < c.data.size(); ++i) m.set("C" + std::to_string(i + 2), c.data[i]);
    m.recalc();
    EXPECT_TRUE(tools::filter_values(m.wb, m.calc, 0, 2).empty()) << "no filter yet";
    m.wb.sheets[0].filter = Filter{{}, Area{0, 2, static_cast<std::uint32_t>(c.data.size()), 2}};
    EXPECT_EQ(tools::filter_values(m.wb, m.calc, 0, 2), c.want);
  }
}

TEST(ToolsFilter, RemoveDuplicates) {
  Book m;
  const char* rows[][2] = {{"1", "x"}, {"2", "y"}, {"1", "x"}, {"3", "z"}};
  for (int i = 0; i < 4; ++i) {
    m.set("A" + std::to_string(i + 1), rows[i][0]);
    m.set("B" + std::to_string(i + 1), rows[i][1]);
  }
  m.set("C3", "outside");
  m.recalc();
  EXPECT_EQ(tools::remove_duplicates(m.wb, m.calc, 0, area("A1:B4"), false), 1u);
  m.recalc();
  EXPECT_EQ(m.texts("A1:C4"), "1,x,;2,y,;3,z,outside;,,");
  EXPECT_EQ(tools::remove_duplicates(m.wb, m.calc, 0, area("A1:B4"), false), 0u);
  EXPECT_EQ(tools::remove_duplicates(m.wb, m.calc, 0, area("A1:B1"), true), 0u);
}

TEST(ToolsFilter, DuplicatesCompareShownTextsIgnoringCase) {
  Book m;
  m.set("A1", "head");
  m.set("A2", "1");
  m.set("A3", "1.0");
  m.set("A4", "1");
  m.wb.sheets[0].set_style(3, 0, Style{.format = Text("0%")});
  m.set("A5", "ABC");
  m.set("A6", "abc");
  m.set("A7", "5");
  m.set("B7", "=B9");
  m.recalc();
  EXPECT_EQ(tools::remove_duplicates(m.wb, m.calc, 0, area("A1:A7"), true), 2u);
  m.recalc();
  EXPECT_EQ(m.texts("A1:A7"), "head;1;1;ABC;5;;");
  // Only the area's columns move: B7 stays.
  EXPECT_EQ(tools::typed(m.wb, 0, 6, 1), "=B9");

  // A formula in a kept row moves up with it.
  Book f;
  f.set("A1", "a");
  f.set("A2", "a");
  f.set("A3", "a");
  f.set("A4", "b");
  f.set("B4", "=B6");
  f.recalc();
  EXPECT_EQ(tools::remove_duplicates(f.wb, f.calc, 0, area("A1:B4"), false), 2u);
  EXPECT_EQ(tools::typed(f.wb, 0, 1, 1), "=B4") << "=B6 moved up by two rows";
}

TEST(ToolsFilter, TextToColumns) {
  struct Case {
    Lang lang;
    const char* text;
    char32_t sep;
    const char* want;  // A1:E1 afterwards
  };
  const Case cases[] = {
      {Lang::En, "a;b;;c", U';', "a,b,,c,old"},
      {Lang::De, "1,5;x", U';', "1,5,x,,,old"},
      {Lang::En, " abc | =1+1 |=SUM( ", U'|', "abc,2,=SUM(,,old"},
      {Lang::En, "a→b", U'→', "a,b,,,old"},
      {Lang::En, "no separator", U';', "no separator,,,,old"},
  };
  for (const Case& c : cases) {
    Book m(c.lang);
    m.set("A1", std::string("'") + c.text);
    m.set("E1", "old");
    m.set("A2", "=\"p;q\"");
    m.set("A3", "5");
    ASSERT_TRUE(tools::text_to_columns(m.wb, 0, area("A1:B3"), c.sep, 2024));
    m.recalc();
    EXPECT_EQ(m.texts("A1:E1"), c.want) << c.text;
    EXPECT_EQ(m.texts("A2:B3"), "p;q,;5,") << "formulas and numbers are not split";
  }
  Book de(Lang::De);
  de.set("A1", "'1,5;x");
  ASSERT_TRUE(tools::text_to_columns(de.wb, 0, area("A1"), U';', 2024));
  EXPECT_EQ(de.wb.sheets[0].input(0, 0), Input(Value::number(1.5)));
}

TEST(ToolsFilter, TextToColumnsPastLastColumnIsRefused) {
  Book m;
  const std::uint32_t col = addr::LAST_COL - 1;
  m.wb.sheets[0].set_input(0, col, Value::text("a;b;c"));
  m.wb.sheets[0].set_input(1, col, Value::text("d;e"));
  const Workbook before = m.wb;
  auto r = tools::text_to_columns(m.wb, 0, Area{0, col, 1, col}, U';', 2024);
  ASSERT_FALSE(r.has_value());
  EXPECT_FALSE(r.error().message.empty());
  EXPECT_TRUE(same_cells(m.wb.sheets[0].cells, before.sheets[0].cells));
  ASSERT_TRUE(tools::text_to_columns(m.wb, 0, Area{1, col, 1, col}, U';', 2024));
  EXPECT_EQ(m.wb.sheets[0].input(1, addr::LAST_COL), Input(Value::text("e")));
}

}  // namespace
}  // namespace cellaro::kern
