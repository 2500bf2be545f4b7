// The per-pass index of one long strip of a range (a column downwards or a row across):
// its constants grouped by value, built on the strip's second search in a recalculation
// pass. Exact lookups and equality criteria answer from it instead of scanning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cellaro/kern/eval.h"

namespace cellaro::kern::functions {

namespace detail {
// Set: no index is built or read on this thread, every search scans (what tests compare
// the index with).
extern thread_local bool scan_only;
}  // namespace detail

namespace strips {

// A strip: `count` cells of one sheet from r, c, downwards or across.
struct Key {
  std::size_t sheet = 0;
  std::uint32_t r = 0, c = 0;
  bool down = true;
  std::size_t count = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

// Positions within the strip, counted from 0, ascending.
using Positions = std::span<const std::uint32_t>;

inline constexpr std::uint32_t NONE = ~std::uint32_t{0};

// Texts as both equalities compare them: lower-cased as value::compare does.
std::string fold(std::string_view s);

// What a strip holds, by value. Constants are grouped by key: numbers by value (0 and -0
// alike, NaN in no group), texts lower-cased, booleans, errors of any kind together; texts
// that a number reads from (input::number) also stand under that number. Formula cells and
// positions a spilled array covers are live: their values are read through the pass.
class Index {
 public:
  Positions number(double x) const;
  Positions text(std::string_view folded) const;  // the text already lower-cased
  Positions boolean(bool b) const { return group(b ? 1 : 0); }
  Positions errors() const { return group(2); }
  Positions numeric_text(double x) const;
  const std::vector<std::uint32_t>& live() const noexcept { return live_; }
  // Positions that read empty: not stored, or a stored empty no array spills over.
  std::size_t empties() const noexcept { return empties_; }
  std::uint32_t first_empty() const noexcept { return first_empty_; }
  std::uint32_t last_empty() const noexcept { return last_empty_; }

  static Index build(Ctx& ctx, const Key& k);

 private:
  Positions group(std::uint32_t g) const;

  std::vector<std::uint32_t> positions_;  // the groups one after another
  std::vector<std::uint32_t> starts_;     // group g: [starts_[g], starts_[g + 1])
  std::unordered_map<std::uint64_t, std::uint32_t> numbers_;   // number key → group
  std::unordered_map<std::string, std::uint32_t> texts_;       // folded text → group
  std::unordered_map<std::uint64_t, std::uint32_t> numeric_;   // number key → group of texts
  std::vector<std::uint32_t> live_;
  std::size_t empties_ = 0;
  std::uint32_t first_empty_ = NONE, last_empty_ = NONE;
};

// The pass's index of the strip, or null when the strip is to be scanned: a short strip, the
// strip's first search in this pass, the pass's indexing budget spent, or scan_only set.
// Each call counts as one search of the strip.
const Index* find(Ctx& ctx, const Key& k);

// Whether the strip holds constants only: no formula cell and no position a spilled array
// covers, so that reading it evaluates nothing. Known from its index, else walked once per
// pass; false for a short strip or with scan_only set.
bool constants_only(Ctx& ctx, const Key& k);

// The strips at least this long get an index.
inline constexpr std::size_t MIN_LENGTH = 64;

}  // namespace strips
}  // namespace cellaro::kern::functions
