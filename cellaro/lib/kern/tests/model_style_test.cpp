// Cells refer to their style through the table of distinct styles: equal styles are one
// entry, a change makes or finds another, and a sheet copy still shares its nodes.
#include <gtest/gtest.h>

#include <thread>
#include <unordered_set>
#include <vector>

#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

Style sized(float points) {
  Style st;
  st.size = points;
  st.bold = true;
  return st;
}

TEST(CellStyle, EqualStylesAreOneEntry) {
  Style money;
  money.format = Text("#,##0.00");
  const CellStyle a(money), b{Style(money)};
  EXPECT_TRUE(a == b);
  EXPECT_EQ(&a.get(), &b.get());
  EXPECT_EQ(a->format->view(), "#,##0.00");

  Style other = money;
  other.italic = true;
  EXPECT_FALSE(CellStyle(other) == a);
  EXPECT_TRUE(CellStyle(other) == other);

  // Plain is the default value, however it was made.
  EXPECT_TRUE(CellStyle(Style{}) == CellStyle());
  EXPECT_EQ(&CellStyle().get(), &PLAIN);
}

TEST(CellStyle, ChangeTakesACopyAndLeavesOtherCellsAlone) {
  Cell one{Value::number(1), sized(14)};
  Cell two = one;
  two.style.change([](Style& st) { st.italic = true; });
  EXPECT_FALSE(one.style->italic);
  EXPECT_TRUE(two.style->italic);
  EXPECT_EQ(two.style->size, 14.0f);
  // Changing it back finds the first entry again.
  two.style.change([](Style& st) { st.italic = false; });
  EXPECT_TRUE(two.style == one.style);
}

TEST(CellStyle, ThreadsAddingTheSameStylesGetTheSameEntries) {
  constexpr int STYLES = 300;
  std::vector<std::vector<const Style*>> seen(6);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < STYLES; ++i) seen[t].push_back(&CellStyle(sized(100.0f + i + 0.5f)).get());
    });
  for (auto& th : threads) th.join();
  for (std::size_t t = 1; t < seen.size(); ++t) EXPECT_EQ(seen[t], seen[0]);
  for (int i = 0; i < STYLES; ++i) EXPECT_EQ(*seen[0][i]->size, 100.0f + i + 0.5f);
}

// A plain number cell: the typed value and the style's index, nothing else.
TEST(CellStyle, APlainNumberCellIsSmall) {
  EXPECT_LE(sizeof(CellStyle), 4u);
  EXPECT_LE(sizeof(Cell), sizeof(Input) + 8);
}

// A copy of a million-cell sheet with one cell changed owns only the path to that cell.
TEST(CellStyle, CopyAndChangeOfAMillionCellsOwnsOnlyOnePath) {
  pmap::Map<Pos, Cell>::Builder b;
  for (std::uint32_t r = 0; r < 100'000; ++r)
    for (std::uint32_t c = 0; c < 10; ++c) b.push(Pos{r, c}, Cell{Value::number(r + c), sized(11)});
  Sheet base;
  base.cells = std::move(b).finish();
  Sheet copy = base;
  copy.set_style(54'321, 7, sized(12));
  std::unordered_set<const void*> old;
  base.cells.visit_nodes([&](const void* n, unsigned) { return old.insert(n).second; });
  std::size_t fresh = 0;
  copy.cells.visit_nodes([&](const void* n, unsigned) {
    if (old.contains(n)) return false;
    ++fresh;
    return true;
  });
  EXPECT_LE(fresh, base.cells.depth() + 1u);
  EXPECT_EQ(base.style(54'321, 7).size, 11.0f);
  EXPECT_EQ(copy.style(54'321, 7).size, 12.0f);
}

}  // namespace
}  // namespace cellaro::kern
