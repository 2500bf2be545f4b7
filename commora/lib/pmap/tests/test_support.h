// Shared helpers for the pmap tests: a value type that owns heap memory and comparisons
// against std::map.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "pmap/map.h"

namespace pmap_test {

// Owns a heap string and a shared box so that lifetime faults show under the sanitizers.
struct Val {
  std::string text;
  std::shared_ptr<const std::uint64_t> box;

  static Val of(std::uint64_t x) {
    return {"value number " + std::to_string(x) + " with padding", std::make_shared<const std::uint64_t>(x)};
  }
  bool operator==(const Val& o) const { return text == o.text && *box == *o.box; }
};

using PMap = pmap::Map<std::uint64_t, Val>;
using SMap = std::map<std::uint64_t, Val>;

// Every way of reading the map agrees with the reference.
inline void expect_same(const PMap& m, const SMap& ref) {
  ASSERT_EQ(m.size(), ref.size());
  ASSERT_EQ(m.empty(), ref.empty());
  ASSERT_TRUE(m.check());
  auto r = ref.begin();
  for (auto [k, v] : m) {
    ASSERT_NE(r, ref.end());
    ASSERT_EQ(k, r->first);
    ASSERT_EQ(v, r->second);
    ++r;
  }
  ASSERT_EQ(r, ref.end());
  auto rr = ref.rbegin();
  for (auto it = m.end(); it != m.begin();) {
    --it;
    ASSERT_EQ(it->key, rr->first);
    ++rr;
  }
  std::size_t n = 0;
  auto f = ref.begin();
  bool same = true;
  m.for_each([&](std::uint64_t k, const Val& v) {
    same = same && k == f->first && v == f->second;
    ++f;
    ++n;
  });
  ASSERT_TRUE(same);
  ASSERT_EQ(n, ref.size());
  if (ref.empty()) {
    ASSERT_EQ(m.first_key(), nullptr);
    ASSERT_EQ(m.last_key(), nullptr);
  } else {
    ASSERT_EQ(*m.first_key(), ref.begin()->first);
    ASSERT_EQ(*m.last_key(), ref.rbegin()->first);
  }
}

}  // namespace pmap_test
