// pmap::Set: the set face of the map.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pmap/set.h"

namespace {

using RowSet = pmap::Set<std::uint32_t>;

std::vector<std::uint32_t> items(const auto& range) {
  std::vector<std::uint32_t> out;
  for (std::uint32_t k : range) out.push_back(k);
  return out;
}

TEST(Set, InsertEraseAndOrder) {
  RowSet s{9, 3, 5, 3};
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(items(s), (std::vector<std::uint32_t>{3, 5, 9}));
  EXPECT_FALSE(s.insert(5));
  EXPECT_TRUE(s.insert(4));
  EXPECT_TRUE(s.erase(3));
  EXPECT_FALSE(s.erase(3));
  EXPECT_EQ(items(s), (std::vector<std::uint32_t>{4, 5, 9}));
  EXPECT_EQ(*s.first_key(), 4u);
  EXPECT_EQ(*s.last_key(), 9u);
  EXPECT_TRUE(s.check());
}

TEST(Set, CopiesShareAndStayApart) {
  std::vector<std::uint32_t> rows;
  for (std::uint32_t i = 0; i < 10000; ++i) rows.push_back(i * 2);
  RowSet hidden = RowSet::from_sorted(rows);
  RowSet snapshot = hidden;
  EXPECT_TRUE(same_root(hidden, snapshot));
  hidden.erase(10);
  hidden.insert(11);
  EXPECT_TRUE(snapshot.contains(10));
  EXPECT_FALSE(snapshot.contains(11));
  EXPECT_EQ(snapshot.size(), 10000u);
  EXPECT_NE(hidden, snapshot);
  EXPECT_TRUE(hidden.check());
  EXPECT_TRUE(snapshot.check());
}

TEST(Set, RanksAndRanges) {
  RowSet s = RowSet::from_sorted(std::vector<std::uint32_t>{1, 4, 6, 7, 20});
  // Hidden rows below row 7: what an offset computation needs.
  EXPECT_EQ(s.rank(7), 3u);
  EXPECT_EQ(s.rank(0), 0u);
  EXPECT_EQ(s.rank(100), 5u);
  EXPECT_EQ(items(s.range(4, 7)), (std::vector<std::uint32_t>{4, 6}));
  EXPECT_EQ(items(s.range_closed(4, 7)), (std::vector<std::uint32_t>{4, 6, 7}));
  EXPECT_EQ(items(s.from(8)), (std::vector<std::uint32_t>{20}));
  EXPECT_EQ(*s.nth(3), 7u);
  EXPECT_EQ(*s.lower_bound(5), 6u);
  EXPECT_EQ(*s.upper_bound(6), 7u);
  EXPECT_TRUE(s.find(5) == s.end());
  EXPECT_EQ(*s.find(6), 6u);
  auto last = s.end();
  EXPECT_EQ(*--last, 20u);
  std::uint32_t sum = 0;
  s.for_each([&](std::uint32_t k) { sum += k; });
  EXPECT_EQ(sum, 38u);
}

TEST(Set, BuilderIgnoresRepeats) {
  RowSet::Builder b;
  for (std::uint32_t k : {1u, 1u, 2u, 9u, 9u, 3u}) b.push(k);
  RowSet s = std::move(b).finish();
  EXPECT_EQ(items(s), (std::vector<std::uint32_t>{1, 2, 3, 9}));
  EXPECT_TRUE(s.check());
}

}  // namespace
