// pmap::Map against std::map and std::vector on a sheet-sized map: bulk build, copy, one
// change on a copy, iteration and lookups.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pmap/map.h"

namespace {

using Key = std::uint64_t;  // row << 32 | column, as the cell map packs it
using PMap = pmap::Map<Key, std::uint64_t>;
using SMap = std::map<Key, std::uint64_t>;

// A cell-like value: a number, an optional shared text and a style index.
struct Cell {
  double number = 0;
  std::shared_ptr<const std::string> text;
  std::uint32_t style = 0;
};

Key key_at(std::size_t i) { return (static_cast<Key>(i / 20) << 32) | (i % 20); }  // 20 columns

const std::vector<std::pair<Key, std::uint64_t>>& sorted_input(std::size_t n) {
  static std::map<std::size_t, std::vector<std::pair<Key, std::uint64_t>>> cache;
  auto& v = cache[n];
  if (v.empty())
    for (std::size_t i = 0; i < n; ++i) v.emplace_back(key_at(i), i);
  return v;
}

const PMap& pmap_of(std::size_t n) {
  static std::map<std::size_t, PMap> cache;
  auto [it, fresh] = cache.try_emplace(n);
  if (fresh) it->second = PMap::from_sorted(sorted_input(n));
  return it->second;
}

const SMap& smap_of(std::size_t n) {
  static std::map<std::size_t, SMap> cache;
  auto [it, fresh] = cache.try_emplace(n);
  if (fresh) it->second = SMap(sorted_input(n).begin(), sorted_input(n).end());
  return it->second;
}

void BM_BuildSorted_Pmap(benchmark::State& state) {
  const auto& in = sorted_input(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    PMap::Builder b;
    for (const auto& [k, v] : in) b.push(k, v);
    PMap m = std::move(b).finish();
    benchmark::DoNotOptimize(m);
    state.PauseTiming();
    m.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSorted_Pmap)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_BuildSorted_StdMap(benchmark::State& state) {
  const auto& in = sorted_input(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    SMap m;
    for (const auto& [k, v] : in) m.emplace_hint(m.end(), k, v);
    benchmark::DoNotOptimize(m);
    state.PauseTiming();
    m.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSorted_StdMap)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_BuildSorted_PmapCells(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  std::vector<std::pair<Key, Cell>> in;
  auto text = std::make_shared<const std::string>("Umsatz");
  for (std::size_t i = 0; i < n; ++i) in.push_back({key_at(i), Cell{double(i), i % 10 ? nullptr : text, 0}});
  for (auto _ : state) {
    auto m = pmap::Map<Key, Cell>::from_sorted(in);
    benchmark::DoNotOptimize(m);
    state.PauseTiming();
    m.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildSorted_PmapCells)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_Copy_Pmap(benchmark::State& state) {
  const PMap& m = pmap_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    PMap copy = m;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Copy_Pmap)->Arg(1'000)->Arg(100'000)->Arg(1'000'000);

void BM_Copy_StdMap(benchmark::State& state) {
  const SMap& m = smap_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    SMap copy = m;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_Copy_StdMap)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Copy, then change one entry of the copy: the undo-snapshot pattern. Reports how many nodes
// the change created.
void BM_CopyChangeOne_Pmap(benchmark::State& state) {
  const PMap& m = pmap_of(static_cast<std::size_t>(state.range(0)));
  std::mt19937_64 rng(1);
  for (auto _ : state) {
    PMap copy = m;
    copy.set(key_at(rng() % m.size()), 42);
    benchmark::DoNotOptimize(copy);
  }
  PMap copy = m;
  copy.set(key_at(m.size() / 3), 42);
  std::set<const void*> old_nodes;
  m.visit_nodes([&](const void* n, unsigned) { return old_nodes.insert(n).second; });
  double created = 0;
  copy.visit_nodes([&](const void* n, unsigned) {
    if (old_nodes.count(n)) return false;
    ++created;
    return true;
  });
  state.counters["nodes_created"] = created;
  state.counters["depth"] = m.depth() + 1;
}
BENCHMARK(BM_CopyChangeOne_Pmap)->Arg(1'000)->Arg(1'000'000);

void BM_CopyChangeOne_StdMap(benchmark::State& state) {
  const SMap& m = smap_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    SMap copy = m;
    copy[key_at(m.size() / 3)] = 42;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyChangeOne_StdMap)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Changes on a map nobody shares happen in place.
void BM_ChangeUnshared_Pmap(benchmark::State& state) {
  PMap m = PMap::from_sorted(sorted_input(static_cast<std::size_t>(state.range(0))));
  std::mt19937_64 rng(1);
  for (auto _ : state) m.set(key_at(rng() % m.size()), 42);
}
BENCHMARK(BM_ChangeUnshared_Pmap)->Arg(1'000'000);

void BM_ChangeUnshared_StdMap(benchmark::State& state) {
  SMap m = smap_of(static_cast<std::size_t>(state.range(0)));
  std::mt19937_64 rng(1);
  for (auto _ : state) m.insert_or_assign(key_at(rng() % m.size()), 42);
}
BENCHMARK(BM_ChangeUnshared_StdMap)->Arg(1'000'000);

void BM_Iterate_Pmap(benchmark::State& state) {
  const PMap& m = pmap_of(static_cast<std::size_t>(state.range(0)));
  PMap copy = m;
  copy.set(key_at(12345), 7);
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (auto [k, v] : copy) sum += k ^ v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * copy.size()));
}
BENCHMARK(BM_Iterate_Pmap)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ForEach_Pmap(benchmark::State& state) {
  const PMap& m = pmap_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::uint64_t sum = 0;
    m.for_each([&](Key k, std::uint64_t v) { sum += k ^ v; });
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * m.size()));
}
BENCHMARK(BM_ForEach_Pmap)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_Iterate_StdMap(benchmark::State& state) {
  const SMap& m = smap_of(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const auto& [k, v] : m) sum += k ^ v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * m.size()));
}
BENCHMARK(BM_Iterate_StdMap)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_Iterate_Vector(benchmark::State& state) {
  const auto& v = sorted_input(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (const auto& [k, x] : v) sum += k ^ x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * v.size()));
}
BENCHMARK(BM_Iterate_Vector)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_RangeScan_Pmap(benchmark::State& state) {
  const PMap& m = pmap_of(1'000'000);
  std::mt19937_64 rng(3);
  for (auto _ : state) {
    Key lo = key_at(rng() % 990'000);
    std::uint64_t sum = 0;
    for (auto [k, v] : m.range(lo, lo + (Key{50} << 32))) sum += v;  // 50 rows
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RangeScan_Pmap);

void BM_Get_Pmap(benchmark::State& state) {
  const PMap& m = pmap_of(1'000'000);
  std::mt19937_64 rng(2);
  for (auto _ : state) benchmark::DoNotOptimize(m.get(key_at(rng() % 1'000'000)));
}
BENCHMARK(BM_Get_Pmap);

void BM_Get_StdMap(benchmark::State& state) {
  const SMap& m = smap_of(1'000'000);
  std::mt19937_64 rng(2);
  for (auto _ : state) benchmark::DoNotOptimize(m.find(key_at(rng() % 1'000'000)));
}
BENCHMARK(BM_Get_StdMap);

void BM_Rank_Pmap(benchmark::State& state) {
  const PMap& m = pmap_of(1'000'000);
  std::mt19937_64 rng(2);
  for (auto _ : state) benchmark::DoNotOptimize(m.rank(key_at(rng() % 1'000'000)));
}
BENCHMARK(BM_Rank_Pmap);

}  // namespace

BENCHMARK_MAIN();
