// Fill and series: number steps, dates, numbered texts, month and weekday lists in both
// directions, cyclic repetition and formulas moved like copies.
#include <gtest/gtest.h>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/tools.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using testing::Book;

Area area(std::string_view a1) { return *Area::parse(a1); }

TEST(EditFill, Lines) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> cells;  // typed into the source
    const char* source;
    const char* dest;
    const char* shows;  // area whose texts are compared
    const char* want;
  };
  const Case cases[] = {
      {{{"A1", "1"}, {"A2", "3"}}, "A1:A2", "A1:A5", "A3:A5", "5;7;9"},
      {{{"A3", "1"}, {"A4", "3"}}, "A3:A4", "A1:A4", "A1:A2", "-3;-1"},
      {{{"A1", "7"}}, "A1", "A1:A4", "A2:A4", "7;7;7"},
      {{{"A1", "1"}, {"A2", "2"}, {"A3", "10"}}, "A1:A3", "A1:A5", "A4:A5", "14.5;19"},
      {{{"A1", "Mo"}}, "A1", "A1:C1", "B1:C1", "Di,Mi"},
      {{{"A1", "Sonntag"}}, "A1", "A1:A2", "A2", "Montag"},
      {{{"A1", "JANUAR"}}, "A1", "A1:A2", "A2", "Februar"},
      {{{"A1", "April"}}, "A1", "A1:A2", "A2", "Mai"},
      {{{"A1", "September"}}, "A1", "A1:A2", "A2", "Oktober"},
      {{{"A1", "May"}}, "A1", "A1:A2", "A2", "June"},
      {{{"A1", "December"}}, "A1", "A1:A2", "A2", "January"},
      {{{"A1", "MÄRZ"}}, "A1", "A1:A2", "A2", "MÄRZ"},
      {{{"A5", "Mo"}, {"A6", "Di"}}, "A5:A6", "A1:A6", "A1:A4", "Do;Fr;Sa;So"},
      {{{"A1", "Item 9"}}, "A1", "A1:A3", "A2:A3", "Item 10;Item 11"},
      {{{"A1", "A007"}}, "A1", "A1:A2", "A2", "A8"},
      {{{"A3", "Item 1"}}, "A3", "A1:A3", "A1:A2", "Item -1;Item 0"},
      {{{"A1", "Item -1"}}, "A1", "A1:A3", "A2:A3", "Item -2;Item -3"},
      {{{"A1", "Item 1"}, {"A2", "Item 2"}}, "A1:A2", "A1:A5", "A3:A5", "Item 1;Item 2;Item 1"},
      {{{"A1", "'123"}}, "A1", "A1:A2", "A2", "123"},
      {{{"A1", "x99999999999999999999"}}, "A1", "A1:A2", "A2", "x99999999999999999999"},
      {{{"A1", "1"}, {"A3", "3"}}, "A1:A3", "A1:A6", "A4:A6", "1;;3"},
      {{{"C1", "1"}, {"C2", "2"}}, "C1:C2", "A1:C2", "A1:B2", "1,1;2,2"},
      {{{"A1", "1"}}, "A1", "A1", "A1:A2", "1;"},
  };
  for (const Case& c : cases) {
    Book m;
    for (auto [at, typed] : c.cells) m.set(at, typed);
    edit::fill(m.wb, 0, area(c.source), area(c.dest));
    m.recalc();
    EXPECT_EQ(m.texts(c.shows), c.want) << c.source << " into " << c.dest;
  }
}

TEST(EditFill, DateStepsByDaysAndKeepsStyle) {
  Book m(Lang::De);
  ASSERT_TRUE(edit::enter(m.wb, 0, 0, 0, "15.03.2024", 2024));
  m.wb.sheets[0].cells.update({0, 0}, [](Cell& c) { c.style.change([](Style& st) { st.bold = true; }); });
  edit::fill(m.wb, 0, area("A1"), area("A1:A3"));
  m.recalc();
  EXPECT_EQ(tools::shown(m.wb, m.calc, 0, 1, 0), "16.03.2024");
  EXPECT_EQ(tools::shown(m.wb, m.calc, 0, 2, 0), "17.03.2024");
  EXPECT_TRUE(m.wb.sheets[0].style(2, 0).bold);
}

TEST(EditFill, FormulasMove) {
  Book m;
  m.set("A1", "1");
  m.set("A2", "2");
  m.set("A3", "3");
  m.set("B1", "=A1*2");
  m.set("C1", "=$A$1");
  edit::fill(m.wb, 0, area("B1:C1"), area("B1:C3"));
  EXPECT_EQ(tools::typed(m.wb, 0, 1, 1), "=A2*2");
  EXPECT_EQ(tools::typed(m.wb, 0, 2, 1), "=A3*2");
  EXPECT_EQ(tools::typed(m.wb, 0, 2, 2), "=$A$1");

  m.set("B5", "=A5*2");
  edit::fill(m.wb, 0, area("B5"), area("B4:B5"));
  EXPECT_EQ(tools::typed(m.wb, 0, 3, 1), "=A4*2");

  // A formula among the sources: no series, the value repeats and the formula moves.
  m.set("E1", "10");
  m.set("E2", "=E1+1");
  edit::fill(m.wb, 0, area("E1:E2"), area("E1:E5"));
  EXPECT_EQ(tools::typed(m.wb, 0, 2, 4), "10");
  EXPECT_EQ(tools::typed(m.wb, 0, 3, 4), "=E3+1");
  EXPECT_EQ(tools::typed(m.wb, 0, 4, 4), "10");
}

TEST(EditFill, SeriesNext) {
  using S = edit::Series;
  EXPECT_EQ((S{S::Step{9, 2}}.next(1, 3)), Value::number(11));
  EXPECT_EQ((S{S::Step{9, 2}}.next(-1, 3)), Value::number(3)) << "backwards from the first";
  EXPECT_EQ((S{S::List{4, 0}}.next(-1, 1)), Value::text("So"));
  EXPECT_EQ((S{S::List{0, 11}}.next(13, 1)), Value::text("Januar"));
  EXPECT_EQ((S{S::Text{"v", 5}}.next(-7, 1)), Value::text("v-2"));
  EXPECT_FALSE(S::of(std::vector<Cell>{Cell{Value::boolean(true), PLAIN}}).has_value());
  EXPECT_FALSE(S::of(std::vector<Cell>{Cell{Value::number(1), PLAIN}, Cell{Value(), PLAIN}}).has_value());
}

}  // namespace
}  // namespace cellaro::kern
