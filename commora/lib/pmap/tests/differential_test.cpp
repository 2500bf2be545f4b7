// Randomised comparison of pmap::Map with std::map: changes, queries, bulk builds and many
// kept copies that must stay as they were.
#include <algorithm>
#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

using pmap_test::expect_same;
using pmap_test::PMap;
using pmap_test::SMap;
using pmap_test::Val;

struct Mix {
  const char* name;
  std::uint64_t key_range;  // small ranges hit existing keys, large ones grow the map
  int ops;
  int set_pct, erase_pct, update_pct;  // the rest are queries
  std::uint32_t seed;
};

// The reference's keys again, in a tree that knows each key's rank: counting along the
// std::map from its start made the rank checks most of this test's time.
using Ranks = __gnu_pbds::tree<std::uint64_t, __gnu_pbds::null_type, std::less<std::uint64_t>,
                               __gnu_pbds::rb_tree_tag,
                               __gnu_pbds::tree_order_statistics_node_update>;

void expect_queries(const PMap& m, const SMap& ref, const Ranks& ranks, std::uint64_t a,
                    std::uint64_t b) {
  auto lb = m.lower_bound(a);
  auto rlb = ref.lower_bound(a);
  ASSERT_EQ(lb == m.end(), rlb == ref.end());
  if (rlb != ref.end()) {
    ASSERT_EQ(lb->key, rlb->first);
  }
  auto ub = m.upper_bound(a);
  auto rub = ref.upper_bound(a);
  ASSERT_EQ(ub == m.end(), rub == ref.end());
  if (rub != ref.end()) {
    ASSERT_EQ(ub->key, rub->first);
  }

  const std::size_t rank = ranks.order_of_key(a);
  auto at_rank = ranks.find_by_order(rank);
  ASSERT_EQ(at_rank == ranks.end(), rlb == ref.end());
  if (rlb != ref.end()) {
    ASSERT_EQ(*at_rank, rlb->first);
  }
  ASSERT_EQ(m.rank(a), rank);
  auto nth = m.nth(rank);
  ASSERT_TRUE(nth == lb);

  const Val* got = m.get(a);
  auto rf = ref.find(a);
  ASSERT_EQ(got != nullptr, rf != ref.end());
  if (got) {
    ASSERT_EQ(*got, rf->second);
  }
  ASSERT_TRUE((m.find(a) == m.end()) == (rf == ref.end()));

  // Half-open and closed scans between a and b.
  std::vector<std::uint64_t> want, have;
  for (auto it = ref.lower_bound(a); it != ref.end() && it->first < b; ++it) want.push_back(it->first);
  for (auto [k, v] : m.range(a, b)) have.push_back(k);
  ASSERT_EQ(have, want);
  want.clear();
  have.clear();
  for (auto it = ref.lower_bound(a); it != ref.end() && it->first <= b; ++it) want.push_back(it->first);
  for (auto e : m.range_closed(a, b)) have.push_back(e.key);
  ASSERT_EQ(have, want);
}

class Differential : public ::testing::TestWithParam<Mix> {};

TEST_P(Differential, MatchesStdMapAndKeepsOldCopies) {
  const Mix mix = GetParam();
  std::mt19937_64 rng(mix.seed);
  auto key = [&] { return rng() % mix.key_range; };
  PMap m;
  SMap ref;
  Ranks ranks;
  std::vector<std::pair<PMap, SMap>> kept;
  for (int op = 0; op < mix.ops; ++op) {
    int dice = static_cast<int>(rng() % 100);
    std::uint64_t k = key();
    if (dice < mix.set_pct) {
      Val v = Val::of(rng() % 1000);
      bool added = m.set(k, v);
      ASSERT_EQ(added, ref.insert_or_assign(k, v).second);
      ranks.insert(k);
    } else if ((dice -= mix.set_pct) < mix.erase_pct) {
      ASSERT_EQ(m.erase(k), ref.erase(k) == 1);
      ranks.erase(k);
    } else if ((dice -= mix.erase_pct) < mix.update_pct) {
      bool present = ref.count(k) == 1;
      ASSERT_EQ(m.update(k, [](Val& v) { v = Val::of(*v.box + 1); }), present);
      if (present) ref[k] = Val::of(*ref[k].box + 1);
    } else {
      std::uint64_t b = k + rng() % (mix.key_range / 64 + 8);
      ASSERT_NO_FATAL_FAILURE(expect_queries(m, ref, ranks, k, b));
    }
    ASSERT_EQ(m.size(), ref.size());
    ASSERT_EQ(ranks.size(), ref.size());
    if (op % (mix.ops / 40) == 0) kept.emplace_back(m, ref);
    if (op % 1009 == 0) {
      ASSERT_TRUE(m.check()) << "op " << op;
    }
  }
  ASSERT_NO_FATAL_FAILURE(expect_same(m, ref));
  for (const auto& [copy, copy_ref] : kept) ASSERT_NO_FATAL_FAILURE(expect_same(copy, copy_ref));
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, Differential,
    ::testing::Values(Mix{"dense", 300, 30000, 40, 35, 10, 1},
                      Mix{"dense_erase_heavy", 2000, 30000, 35, 45, 5, 2},
                      Mix{"growing", 1u << 30, 40000, 70, 10, 5, 3},
                      Mix{"balanced", 20000, 60000, 45, 40, 5, 4},
                      Mix{"queries", 5000, 20000, 30, 10, 5, 5},
                      Mix{"tiny", 40, 20000, 40, 40, 10, 6}),
    [](const auto& mix_info) { return std::string(mix_info.param.name); });

// Enough entries for a tree four levels deep, filled in and emptied in random order.
TEST(DifferentialDeep, GrowsAndEmptiesInRandomOrder) {
  std::mt19937_64 rng(7);
  std::vector<std::uint64_t> keys(60000);
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = i * 3;
  std::shuffle(keys.begin(), keys.end(), rng);
  pmap::Map<std::uint64_t, std::uint64_t> m;
  std::map<std::uint64_t, std::uint64_t> ref;
  std::vector<std::pair<pmap::Map<std::uint64_t, std::uint64_t>, std::size_t>> kept;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    m.set(keys[i], keys[i] + 1);
    ref[keys[i]] = keys[i] + 1;
    if (i % 5000 == 0) kept.emplace_back(m, i + 1);
  }
  EXPECT_GE(m.depth(), 2u);
  ASSERT_TRUE(m.check());
  ASSERT_TRUE(std::equal(m.begin(), m.end(), ref.begin(), ref.end(),
                         [](auto a, const auto& b) { return a.key == b.first && a.value == b.second; }));
  std::shuffle(keys.begin(), keys.end(), rng);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(m.erase(keys[i]));
    if (i % 4999 == 0) {
      ASSERT_TRUE(m.check()) << i;
    }
  }
  EXPECT_TRUE(m.empty());
  EXPECT_EQ(m.depth(), 0u);
  for (const auto& [copy, n] : kept) {
    EXPECT_TRUE(copy.check());
    EXPECT_EQ(copy.size(), n);
  }
}

// Bulk builds at the sizes where leaves and inner levels fill up, then ordinary changes.
TEST(DifferentialBulk, BuildsEverySizeSoundly) {
  const std::size_t sizes[] = {0,   1,   2,    15,   16,   17,   31,    32,    33,    47,
                               63,  64,  65,   500,  512,  513,  527,   1023,  1024,  1025,
                               1040, 1056, 16383, 16384, 16385, 16400, 32767, 32768, 32769, 50000};
  std::mt19937_64 rng(11);
  for (std::size_t n : sizes) {
    SCOPED_TRACE(n);
    SMap ref;
    for (std::size_t i = 0; i < n; ++i) ref.emplace(i * 2 + 1, Val::of(i));
    PMap m = PMap::from_sorted(ref);
    ASSERT_NO_FATAL_FAILURE(expect_same(m, ref));
    PMap before = m;
    for (int i = 0; i < 300; ++i) {
      std::uint64_t k = rng() % (2 * n + 10);
      if (rng() % 2) {
        m.set(k, Val::of(k));
        ref.insert_or_assign(k, Val::of(k));
      } else {
        m.erase(k);
        ref.erase(k);
      }
    }
    ASSERT_NO_FATAL_FAILURE(expect_same(m, ref));
    EXPECT_EQ(before.size(), n);
    EXPECT_TRUE(before.check());
  }
}

}  // namespace
