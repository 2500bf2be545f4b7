// What the lookup, array, text and reference families share: the equality of exact
// matching, whole-text patterns, counts read from numbers, characters of UTF-8 texts, and
// flat lists of values read from arrays or ranges.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/utf8.h"
#include "strip_index.h"  // beside this header: tests include it by path
#include "cellaro/kern/eval.h"

namespace cellaro::kern::functions {

// ---- Numbers that select positions or counts -------------------------------------------

// Truncated toward zero; beyond the signed 64-bit range saturated; NaN is 0.
std::int64_t whole(double x) noexcept;

// ---- Matching ------------------------------------------------------------------------------

// Exact matching: value::compare equality, but a number, a text and a boolean never equal
// one another; any two errors are equal.
bool same(const Value& a, const Value& b);
// A row's key under that equality, for rows without empty elements: equal keys exactly when
// the rows are equal. Empty elements equal values of three kinds (0, the empty text, FALSE),
// so rows holding them have no key and are compared one by one.
std::optional<std::string> row_key(std::span<const Value> row);

// The whole text matches the pattern: "*" any run, "?" one character, "~" makes the next
// character literal (a "~" at the end stands for itself). Both already lower-cased.
bool glob(std::u32string_view pattern, std::u32string_view text);
// Whether a text holds a wildcard character ("*", "?" or "~").
bool has_wildcard(std::string_view s) noexcept;

// ---- Flat lists of values ---------------------------------------------------------------

// A list of values read from an array (a row, a column or all elements) or from one row
// or column of a range, read on demand. Long range columns are read once per sheet state
// and kept: their typed values are shared, formula and empty cells are read again each time.
class Vec {
 public:
  Vec() = default;
  // Elements [first, first + count × step) of an array, step apart.
  Vec(ArrayRef a, std::size_t first, std::size_t step, std::size_t count);
  // A strip of a range (one column downwards, or one row across), `count` cells from r, c.
  Vec(Ctx& ctx, std::size_t sheet, std::uint32_t r, std::uint32_t c, bool down,
      std::size_t count);

  std::size_t size() const noexcept { return n_; }
  // The reference stays valid until the next call.
  const Value& operator[](std::size_t i);
  // The first (with `reverse` the last) position that exact matching without wildcards
  // finds for a target that is not empty, answered from an index of the strip that the
  // pass builds on its second search there. False when there is no index: scan instead.
  bool indexed(const Value& target, bool reverse, std::optional<std::size_t>& found);

  struct Strip;  // a long range strip as read, see seek.cpp

 private:
  ArrayRef array_;
  std::size_t first_ = 0, step_ = 1, n_ = 0;
  Ctx* ctx_ = nullptr;
  std::size_t sheet_ = 0;
  std::uint32_t r_ = 0, c_ = 0;
  bool down_ = true;
  std::shared_ptr<const Strip> strip_;
  Value scratch_;
};

// An evaluated argument read as a grid: an array as it is, a range (clipped to the
// sheet's filled extent like Ctx::to_array) without copying its cells.
class Grid {
 public:
  Grid(Ctx& ctx, const Val& v);
  std::size_t rows() const noexcept { return rows_; }
  std::size_t cols() const noexcept { return cols_; }
  Value at(std::size_t r, std::size_t c) const;  // #N/A outside
  Vec row(std::size_t r) const;
  Vec col(std::size_t c) const;
  Vec all() const;  // every element in row order
  // Row r (or column c) as a 1 × cols (rows × 1) array.
  Array row_array(std::size_t r) const;
  Array col_array(std::size_t c) const;
  bool is_range() const noexcept { return array_ == nullptr; }

 private:
  Ctx* ctx_;
  ArrayRef array_;  // null for a range
  std::size_t sheet_ = 0;
  Area area_{};
  std::size_t rows_ = 0, cols_ = 0;
};

// ---- Searches -------------------------------------------------------------------------------

// The last element of the target's kind that is not greater than it, before the first
// greater one; a linear scan.
std::optional<std::size_t> find_sorted(Vec& values, const Value& target);

// mode 0: exact; 1: exact or else the next smaller; -1: exact or else the next larger.
// Exact matches in long range strips come from an index (see Vec::indexed).
std::optional<std::size_t> find(Vec& values, const Value& target, int mode, bool wildcards,
                                 bool reverse);

}  // namespace cellaro::kern::functions
