// The recalculation's cell map against an ordered map: inserts, replacements and erases at
// capacities that are not powers of two, where probe runs wrap past the last slot.
#include <gtest/gtest.h>

#include <map>

#include "cellaro/kern/eval.h"
#include "seeded.h"

namespace cellaro::kern {
namespace {

std::map<CellKey, int> contents(const CellMap<int>& m) {
  std::map<CellKey, int> out;
  m.for_each([&](const CellKey& k, const int& v) { out.emplace(k, v); });
  return out;
}

TEST(EvalCellMap, AgreesWithAnOrderedMapAtAnyCapacity) {
  struct Case {
    std::size_t reserved;  // entries the map is sized for
    std::uint32_t keys;    // distinct keys drawn from
    int steps;
  };
  const Case cases[] = {{0, 40, 2000}, {5, 12, 3000}, {17, 30, 4000}, {100, 150, 20000}, {1000, 700, 30000}};
  for (const Case& c : cases) {
    testing::Gen gen{c.reserved * 7919 + c.keys};
    CellMap<int> map;
    map.reserve(c.reserved);
    std::map<CellKey, int> want;
    for (int step = 0; step < c.steps; ++step) {
      const std::uint32_t k = gen.next(c.keys);
      const CellKey key{k % 3, k * 37 % 1000, k % 50};
      if (gen.next(3) == 0) {
        EXPECT_EQ(map.erase(key), want.erase(key) == 1) << "reserved " << c.reserved << " step " << step;
      } else {
        map.set(key, step);
        want[key] = step;
      }
      const int* got = map.get(key);
      const auto hit = want.find(key);
      ASSERT_EQ(got != nullptr, hit != want.end()) << "reserved " << c.reserved << " step " << step;
      if (got) {
        EXPECT_EQ(*got, hit->second);
      }
    }
    EXPECT_EQ(map.size(), want.size()) << "reserved " << c.reserved;
    EXPECT_EQ(contents(map), want) << "reserved " << c.reserved;
    for (const auto& [key, v] : want) {
      const int* got = map.get(key);
      ASSERT_NE(got, nullptr) << "reserved " << c.reserved;
      EXPECT_EQ(*got, v);
    }
  }
}

}  // namespace
}  // namespace cellaro::kern
