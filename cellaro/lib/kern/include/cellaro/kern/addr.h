// Cell positions and rectangular areas, their A1 texts and their JSON forms. Neither
// type carries a sheet: callers keep the sheet beside them.
#pragma once

#include <compare>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>
#include <tl/expected.hpp>

#include "plattform/result.h"

namespace cellaro::kern {

namespace addr {
inline constexpr std::uint32_t ROWS = 1'048'576;  // rows per sheet
inline constexpr std::uint32_t COLS = 16'384;     // columns per sheet, A to XFD
inline constexpr std::uint32_t LAST_ROW = ROWS - 1;
inline constexpr std::uint32_t LAST_COL = COLS - 1;
}  // namespace addr

// One cell, counted from 0. Ordered by row, then column: sorting gives reading order.
struct Pos {
  std::uint32_t row = 0;
  std::uint32_t col = 0;

  friend constexpr auto operator<=>(const Pos&, const Pos&) = default;
  // The ordered cell maps compare keys at every step of every walk: two plain comparisons,
  // not an ordering object built and tested.
  friend constexpr bool operator<(const Pos& a, const Pos& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  }
  std::string a1() const;  // B3 for row 2, column 1
};

// A rectangle of cells, bounds inclusive. Whole columns: r0 = 0 and r1 = the last row;
// whole rows: c0 = 0 and c1 = the last column (an area that is both counts as columns).
struct Area {
  std::uint32_t r0 = 0;
  std::uint32_t c0 = 0;
  std::uint32_t r1 = 0;
  std::uint32_t c1 = 0;

  friend constexpr bool operator==(const Area&, const Area&) = default;

  static constexpr Area cell(Pos p) noexcept { return {p.row, p.col, p.row, p.col}; }
  constexpr bool whole_cols() const noexcept { return r0 == 0 && r1 == addr::LAST_ROW; }
  constexpr bool whole_rows() const noexcept { return c0 == 0 && c1 == addr::LAST_COL; }

  std::string a1() const;  // A1:C4, A:C, 2:5 or D7; no "$", no sheet
  // A cell, a range, whole columns or whole rows, trimmed; always normalised.
  static std::optional<Area> parse(std::string_view text);

  // Every position once, row by row, lazily; nothing for r0 > r1 or c0 > c1.
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Pos;
    using difference_type = std::ptrdiff_t;
    using pointer = const Pos*;
    using reference = Pos;

    Iter() = default;
    Pos operator*() const noexcept { return {row_, col_}; }
    Iter& operator++() noexcept {
      if (col_ < c1_) {
        ++col_;
      } else {
        col_ = c0_;
        if (row_ == r1_) done_ = true; else ++row_;
      }
      return *this;
    }
    Iter operator++(int) noexcept { Iter t = *this; ++*this; return t; }
    friend bool operator==(const Iter& a, const Iter& b) noexcept {
      if (a.done_ || b.done_) return a.done_ == b.done_;
      return a.row_ == b.row_ && a.col_ == b.col_;
    }

   private:
    friend struct Area;
    Iter(const Area& a, bool done) noexcept
        : row_(a.r0), col_(a.c0), c0_(a.c0), c1_(a.c1), r1_(a.r1), done_(done) {}
    std::uint32_t row_ = 0, col_ = 0, c0_ = 0, c1_ = 0, r1_ = 0;
    bool done_ = true;
  };
  struct Range {
    Iter b, e;
    Iter begin() const noexcept { return b; }
    Iter end() const noexcept { return e; }
  };
  Range iter() const noexcept {
    bool none = r0 > r1 || c0 > c1;
    return {Iter(*this, none), Iter()};
  }
};

namespace addr {

// Column letters of a 0-based index in bijective base 26: 0 A, 26 AA, 16383 XFD.
std::string col_name(std::uint32_t col);
// One to three ASCII letters of either case, not beyond XFD.
std::optional<std::uint32_t> parse_col(std::string_view text);

struct Ref {
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  bool col_abs = false;  // "$" before the letters
  bool row_abs = false;  // "$" before the digits
  friend constexpr bool operator==(const Ref&, const Ref&) = default;
};
// One A1 cell reference such as A1, $A$1 or xfd1048576; no white space allowed.
std::optional<Ref> parse_ref(std::string_view text);

// JSON forms of the workbook's layout part. Writers give {"row":..,"col":..} and
// {"r0":..,"c0":..,"r1":..,"c1":..} without white space. Readers accept the object with
// keys in any order (unknown keys skipped) or an array of the numbers in field order; a
// missing or repeated key, a wrong array length or a number that is no unsigned 32-bit
// integer is an error, each of its own kind. Readers neither normalise nor check sheet limits.
std::string to_json(Pos p);
std::string to_json(const Area& a);
// Readers of a value already parsed by a strict reader (repeated keys are refused there).
tl::expected<Pos, plattform::Error> pos_from_value(const nlohmann::json& j);
tl::expected<Area, plattform::Error> area_from_value(const nlohmann::json& j);

}  // namespace addr
}  // namespace cellaro::kern
