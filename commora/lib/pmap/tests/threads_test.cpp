// Copies read on other threads while the owning thread keeps changing its own map; copies
// made on one thread and dropped on another. Meant for ThreadSanitizer as well.
#include <atomic>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

using pmap_test::PMap;
using pmap_test::Val;

struct Snapshot {
  PMap map;
  std::uint64_t sum = 0;  // of key * 3 + value, computed by the writer
};

std::uint64_t sum_of(const PMap& m) {
  std::uint64_t s = 0;
  for (auto [k, v] : m) s += k * 3 + *v.box;
  return s;
}

// What a reader does with a snapshot: walk it, look keys up, check its shape.
bool read_fully(const Snapshot& s) {
  if (sum_of(s.map) != s.sum) return false;
  std::size_t i = 0;
  for (auto [k, v] : s.map) {
    const Val* got = s.map.get(k);
    if (!got || got->box != v.box) return false;
    if (i % 64 == 0 && s.map.rank(k) != i) return false;
    ++i;
  }
  return i == s.map.size() && s.map.check();
}

void change(PMap& m, std::mt19937_64& rng, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint64_t k = rng() % 20000;
    switch (rng() % 3) {
      case 0: m.set(k, Val::of(rng() % 100)); break;
      case 1: m.erase(k); break;
      default: m.update(k, [](Val& v) { v = Val::of(*v.box + 1); });
    }
  }
}

TEST(Threads, ReadersOfCopiesWhileOwnerChanges) {
  std::mt19937_64 rng(1);
  PMap m;
  for (std::uint64_t i = 0; i < 20000; i += 2) m.set(i, Val::of(i % 100));
  std::vector<Snapshot> snaps;
  for (int t = 0; t < 4; ++t) {
    snaps.push_back({m, sum_of(m)});
    change(m, rng, 200);  // later snapshots share less with earlier ones
  }
  std::atomic<bool> stop{false};
  std::atomic<int> faults{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&, t] {
      int rounds = 0;
      while (!stop.load() || rounds < 3) {
        if (!read_fully(snaps[t])) faults.fetch_add(1);
        ++rounds;
      }
    });
  }
  for (int i = 0; i < 60; ++i) change(m, rng, 500);
  stop.store(true);
  for (auto& r : readers) r.join();
  EXPECT_EQ(faults.load(), 0);
  EXPECT_TRUE(m.check());
  for (const Snapshot& s : snaps) EXPECT_TRUE(read_fully(s));
}

// The owner publishes copies; readers take them, read them and drop them, so the last owner
// of a node may be either thread and the owner's nodes turn unshared at any moment.
TEST(Threads, CopiesPassedAndDroppedAcrossThreads) {
  std::mutex mu;
  std::optional<Snapshot> latest;
  std::atomic<bool> stop{false};
  std::atomic<int> faults{0};
  std::atomic<int> reads{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        std::optional<Snapshot> mine;
        {
          std::lock_guard lock(mu);
          mine = latest;
        }
        if (!mine) continue;
        if (!read_fully(*mine)) faults.fetch_add(1);
        reads.fetch_add(1);
      }
    });
  }
  std::mt19937_64 rng(2);
  PMap m;
  for (int round = 0; round < 150; ++round) {
    change(m, rng, 100);
    Snapshot s{m, sum_of(m)};
    {
      std::lock_guard lock(mu);
      latest = std::move(s);
    }
    if (round % 10 == 0) {
      // Let readers catch up now and then so that copies really overlap with changes.
      while (reads.load() < round / 10) std::this_thread::yield();
    }
  }
  stop.store(true);
  for (auto& r : readers) r.join();
  EXPECT_EQ(faults.load(), 0);
  EXPECT_GT(reads.load(), 0);
  EXPECT_TRUE(m.check());
}

// The reader's only signal that it is done is a relaxed flag, so nothing but the reference
// counts orders its reads before the owner's in-place writes to the nodes it let go of.
TEST(Threads, OwnerWritesInPlaceOnlyAfterTheReaderLetsGo) {
  PMap m;
  for (std::uint64_t i = 0; i < 5000; ++i) m.set(i, Val::of(i % 100));
  std::mutex mu;
  PMap slot;
  std::atomic<int> phase{0};
  std::atomic<int> faults{0};
  constexpr int kRounds = 40;
  std::thread reader([&] {
    for (int round = 0; round < kRounds; ++round) {
      while (phase.load(std::memory_order_relaxed) != 2 * round + 1) std::this_thread::yield();
      PMap mine;
      {
        std::lock_guard lock(mu);
        mine = std::exchange(slot, PMap{});
      }
      std::uint64_t sum = 0;
      for (auto [k, v] : mine) sum += k + *v.box;
      if (sum == 0) faults.fetch_add(1);
      mine.clear();
      phase.store(2 * round + 2, std::memory_order_relaxed);
    }
  });
  std::mt19937_64 rng(3);
  for (int round = 0; round < kRounds; ++round) {
    {
      std::lock_guard lock(mu);
      slot = m;
    }
    phase.store(2 * round + 1, std::memory_order_relaxed);
    while (phase.load(std::memory_order_relaxed) != 2 * round + 2) std::this_thread::yield();
    // Every node is unshared again: these changes happen in place.
    for (int i = 0; i < 300; ++i) m.set(rng() % 5000, Val::of(rng() % 100));
  }
  reader.join();
  EXPECT_EQ(faults.load(), 0);
  EXPECT_TRUE(m.check());
}

}  // namespace
