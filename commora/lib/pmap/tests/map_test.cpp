// pmap::Map behaviour: sharing between copies, path copying, bounds, rank, builders.
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using pmap_test::PMap;
using pmap_test::Val;
using IntMap = pmap::Map<std::uint64_t, int>;

IntMap make(std::uint64_t n, std::uint64_t step = 1) {
  IntMap::Builder b;
  for (std::uint64_t i = 0; i < n; ++i) b.push(i * step, static_cast<int>(i));
  return std::move(b).finish();
}

std::vector<std::uint64_t> keys_of(const auto& range) {
  std::vector<std::uint64_t> out;
  for (auto e : range) out.push_back(e.key);
  return out;
}

// Nodes of b that a does not share, with the depth-first walk stopping at shared ones.
std::size_t unshared_nodes(const IntMap& a, const IntMap& b) {
  std::set<const void*> in_a;
  a.visit_nodes([&](const void* n, unsigned) { return in_a.insert(n).second; });
  std::size_t fresh = 0;
  b.visit_nodes([&](const void* n, unsigned) {
    if (in_a.count(n)) return false;
    ++fresh;
    return true;
  });
  return fresh;
}

TEST(Map, CopyIsIndependentAndShares) {
  IntMap a = make(5000);
  IntMap b = a;
  EXPECT_TRUE(same_root(a, b));
  b.set(10, -1);
  b.erase(20);
  b.set(100000, 7);
  EXPECT_FALSE(same_root(a, b));
  EXPECT_EQ(*a.get(10), 10);
  EXPECT_TRUE(a.contains(20));
  EXPECT_FALSE(a.contains(100000));
  EXPECT_EQ(a.size(), 5000u);
  EXPECT_EQ(*b.get(10), -1);
  EXPECT_FALSE(b.contains(20));
  EXPECT_EQ(b.size(), 5000u);
  EXPECT_TRUE(a.check());
  EXPECT_TRUE(b.check());
}

TEST(Map, MissesLeaveTheRootShared) {
  IntMap a = make(3000, 2);
  IntMap b = a;
  EXPECT_FALSE(b.erase(3));
  EXPECT_FALSE(b.update(5, [](int& v) { v = 0; }));
  EXPECT_TRUE(same_root(a, b));
  EXPECT_EQ(unshared_nodes(a, b), 0u);
}

// A change on a shared map copies one node per level and shares everything else.
TEST(Map, OneChangeCopiesOnlyItsPath) {
  IntMap a = make(200000);
  ASSERT_GE(a.depth(), 3u);
  const std::size_t path = a.depth() + 1u;
  struct Case {
    const char* name;
    void (*change)(IntMap&);
    std::size_t max_extra;  // splits and merges may add a node or two per level
  };
  const Case cases[] = {
      {"replace", [](IntMap& m) { m.set(123456, -5); }, 0},
      {"update", [](IntMap& m) { m.update(99, [](int& v) { v = 3; }); }, 0},
      {"insert", [](IntMap& m) { m.set(1000000, 1); }, 4},
      {"erase", [](IntMap& m) { m.erase(777); }, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IntMap b = a;
    c.change(b);
    std::size_t fresh = unshared_nodes(a, b);
    EXPECT_GE(fresh, path);
    EXPECT_LE(fresh, path + c.max_extra);
    EXPECT_TRUE(b.check());
  }
  EXPECT_EQ(a.size(), 200000u);
  EXPECT_EQ(*a.get(123456), 123456);
}

// An unshared map changes in place: the second change on a fresh copy allocates nothing new
// beyond what the first one already copied.
TEST(Map, UnsharedPathIsChangedInPlace) {
  IntMap a = make(100000);
  IntMap b = a;
  b.set(500, 1);
  std::set<const void*> after_first;
  b.visit_nodes([&](const void* n, unsigned) { return after_first.insert(n).second; });
  b.set(501, 2);
  std::set<const void*> after_second;
  b.visit_nodes([&](const void* n, unsigned) { return after_second.insert(n).second; });
  EXPECT_EQ(after_first, after_second);
  EXPECT_EQ(*a.get(501), 501);
}

TEST(Map, BoundsRankAndNth) {
  IntMap m = make(1000, 10);  // keys 0, 10, ..., 9990
  struct Case {
    std::uint64_t key;
    std::size_t rank;
    long lower;  // key found by lower_bound, -1 for end
    long upper;
  };
  const Case cases[] = {{0, 0, 0, 10},         {5, 1, 10, 10},        {10, 1, 10, 20},
                        {9990, 999, 9990, -1}, {9991, 1000, -1, -1},  {~0ull, 1000, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(m.rank(c.key), c.rank);
    auto lb = m.lower_bound(c.key);
    auto ub = m.upper_bound(c.key);
    EXPECT_EQ(lb == m.end() ? -1L : static_cast<long>(lb->key), c.lower);
    EXPECT_EQ(ub == m.end() ? -1L : static_cast<long>(ub->key), c.upper);
  }
  for (std::size_t i : {0u, 1u, 31u, 32u, 500u, 999u}) EXPECT_EQ(m.nth(i)->key, i * 10);
  EXPECT_TRUE(m.nth(1000) == m.end());
}

TEST(Map, RangeScans) {
  IntMap m = make(200, 5);  // 0, 5, ..., 995
  EXPECT_EQ(keys_of(m.range(10, 25)), (std::vector<std::uint64_t>{10, 15, 20}));
  EXPECT_EQ(keys_of(m.range_closed(10, 25)), (std::vector<std::uint64_t>{10, 15, 20, 25}));
  EXPECT_EQ(keys_of(m.range(11, 14)), std::vector<std::uint64_t>{});
  EXPECT_TRUE(m.range(30, 10).empty());
  EXPECT_TRUE(m.range_closed(30, 10).empty());
  EXPECT_EQ(keys_of(m.from(985)), (std::vector<std::uint64_t>{985, 990, 995}));
  EXPECT_TRUE(m.from(996).empty());
  // A scan crossing many leaves.
  EXPECT_EQ(keys_of(m.range(0, 1000)).size(), 200u);
}

// skip_to lands where lower_bound does, for jumps within a leaf, across leaves and
// subtrees, onto the last key and past it; the iterator walks on correctly afterwards.
TEST(Map, SkipToAgreesWithLowerBound) {
  for (std::uint64_t n : {1u, 5u, 32u, 33u, 1000u, 40000u}) {
    IntMap m = make(n, 3);  // keys 0, 3, ..., 3(n - 1)
    const std::uint64_t last = 3 * (n - 1);
    for (std::uint64_t start : {std::uint64_t{0}, last / 2, last}) {
      for (std::uint64_t jump : {0u, 1u, 2u, 3u, 40u, 100u, 3000u, 50000u, 200000u}) {
        SCOPED_TRACE(testing::Message() << n << " " << start << " " << jump);
        auto it = m.lower_bound(start);
        it.skip_to(start + jump);
        auto want = m.lower_bound(start + jump);
        ASSERT_TRUE(it == want);
        if (it == m.end()) continue;
        EXPECT_EQ(it->key, want->key);
        ++it;
        ++want;
        EXPECT_TRUE(it == want);
        if (it != m.end()) {
          EXPECT_EQ(it->key, want->key);
        }
      }
    }
    // Repeated skips walk the whole map, in order, like a scan with a stride.
    std::vector<std::uint64_t> got, want;
    for (auto it = m.begin(); it != m.end(); it.skip_to(it->key + 7)) got.push_back(it->key);
    for (auto it = m.begin(); it != m.end(); it = m.lower_bound(it->key + 7)) want.push_back(it->key);
    EXPECT_EQ(got, want);
  }
  IntMap empty;
  auto it = empty.begin();
  it.skip_to(5);
  EXPECT_TRUE(it == empty.end());
}

TEST(Map, IteratesBackwardsFromEnd) {
  IntMap m = make(100);
  auto it = m.end();
  --it;
  EXPECT_EQ(it->key, 99u);
  std::uint64_t expect = 99;
  for (auto j = m.end(); j != m.begin();) {
    --j;
    EXPECT_EQ(j->key, expect--);
  }
  auto k = m.lower_bound(40);
  --k;
  EXPECT_EQ(k->key, 39u);
  ++k;
  ++k;
  EXPECT_EQ(k->key, 41u);
}

TEST(Map, EmptyMap) {
  IntMap m;
  EXPECT_TRUE(m.empty());
  EXPECT_TRUE(m.begin() == m.end());
  EXPECT_EQ(m.get(1), nullptr);
  EXPECT_EQ(m.first_key(), nullptr);
  EXPECT_EQ(m.rank(5), 0u);
  EXPECT_TRUE(m.range(0, 10).empty());
  EXPECT_FALSE(m.erase(1));
  EXPECT_TRUE(m.check());
  m.set(1, 1);
  EXPECT_TRUE(m.erase(1));
  EXPECT_TRUE(m.empty());
  EXPECT_TRUE(m.check());
  EXPECT_EQ(m, IntMap{});
}

TEST(Map, GetOrAndEquality) {
  pmap::Map<std::uint32_t, float> widths{{3, 120.f}, {7, 40.f}};
  EXPECT_EQ(widths.get_or(3, 84.f), 120.f);
  EXPECT_EQ(widths.get_or(4, 84.f), 84.f);
  auto other = pmap::Map<std::uint32_t, float>{{7, 40.f}, {3, 120.f}};
  EXPECT_EQ(widths, other);
  EXPECT_FALSE(same_root(widths, other));
  other.set(7, 41.f);
  EXPECT_NE(widths, other);
}

// Walking a copy while changing the original.
TEST(Map, ChangeWhileWalkingACopy) {
  IntMap m = make(3000);
  std::size_t seen = 0;
  for (auto [k, v] : IntMap(m)) {
    if (k % 2) m.erase(k);
    else m.set(k + 100000, v);
    ++seen;
  }
  EXPECT_EQ(seen, 3000u);
  EXPECT_EQ(m.size(), 3000u);
  EXPECT_TRUE(m.check());
}

TEST(Map, ValuesThatOwnMemory) {
  PMap m;
  for (std::uint64_t i = 0; i < 2000; ++i) m.set(i * 7 % 2003, Val::of(i));
  PMap copy = m;
  for (std::uint64_t i = 0; i < 2000; i += 3) m.erase(i * 7 % 2003);
  m.update(7, [](Val& v) { v.text = "changed"; });
  EXPECT_EQ(copy.size(), 2000u);
  EXPECT_EQ(copy.get(7)->text, Val::of(1).text);
  EXPECT_TRUE(m.check());
  EXPECT_TRUE(copy.check());
  PMap moved = std::move(m);
  EXPECT_TRUE(m.empty());  // NOLINT(bugprone-use-after-move): moved-from maps are empty
  EXPECT_TRUE(moved.check());
}

// Arguments that point into the map itself, into a full unshared leaf that must split.
TEST(Map, ArgumentsFromTheMapItself) {
  PMap::Builder b;
  for (std::uint64_t i = 0; i < 64; ++i) b.push(i * 2, Val::of(i));
  PMap m = std::move(b).finish();
  ASSERT_TRUE(m.set(1, *m.get(62)));  // the first leaf is full: the value moves in the split
  EXPECT_EQ(*m.get(1), Val::of(31));
  EXPECT_TRUE(m.erase(*m.first_key()));
  EXPECT_FALSE(m.contains(0));
  m.set(*m.last_key(), *m.get(2));
  EXPECT_EQ(*m.get(126), Val::of(1));
  EXPECT_TRUE(m.check());
}

TEST(MapBuilder, RepeatedKeysKeepTheLastValue) {
  IntMap::Builder b;
  for (auto [k, v] : {std::pair{1, 10}, {2, 20}, {2, 21}, {3, 30}}) b.push(k, v);
  IntMap m = std::move(b).finish();
  EXPECT_EQ(m, (IntMap{{1, 10}, {2, 21}, {3, 30}}));
}

TEST(MapBuilder, OutOfOrderKeysAreStillStored) {
  IntMap::Builder b;
  std::map<std::uint64_t, int> ref;
  for (std::uint64_t i = 0; i < 100; ++i) b.push(i * 2, 1), ref[i * 2] = 1;
  for (std::uint64_t k : {5ull, 1000ull, 0ull, 77ull, 3ull}) b.push(k, 2), ref[k] = 2;
  IntMap m = std::move(b).finish();
  EXPECT_TRUE(m.check());
  EXPECT_EQ(m, IntMap::from_sorted(ref));
}

TEST(MapBuilder, UnfinishedBuilderFreesItsNodes) {
  IntMap::Builder b;
  for (std::uint64_t i = 0; i < 5000; ++i) b.push(i, 0);
  EXPECT_EQ(b.size(), 5000u);
}  // LeakSanitizer reports anything left behind

TEST(MapBuilder, FromSortedTakesEntries) {
  IntMap a = make(300);
  IntMap b = IntMap::from_sorted(a);  // Entry has key and value
  EXPECT_EQ(a, b);
  EXPECT_FALSE(same_root(a, b));
  EXPECT_TRUE(b.check());
}

}  // namespace
