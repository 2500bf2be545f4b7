// The index, span and anchor rules of one row or column insertion or deletion.
#include "cellaro/kern/edit.h"

#include <algorithm>
#include <limits>

namespace cellaro::kern::edit {

Shift::Shift(bool rows, std::uint32_t first, std::int64_t by) noexcept
    : rows_(rows), first_(first), limit_(rows ? addr::ROWS : addr::COLS) {
  // Moving by more than the axis length changes nothing more; clamping keeps the sums
  // below far from overflow (by may be the most negative 64-bit number).
  by_ = std::clamp<std::int64_t>(by, -limit_, limit_);
}

std::optional<std::uint32_t> Shift::index(std::uint32_t p) const noexcept {
  if (p < first_) return p;
  std::int64_t q = p;
  if (by_ >= 0) {
    if (q + by_ < limit_) return static_cast<std::uint32_t>(q + by_);
    return std::nullopt;
  }
  std::int64_t n = -by_;
  if (q < std::int64_t{first_} + n) return std::nullopt;
  return static_cast<std::uint32_t>(q - n);
}

std::uint32_t Shift::anchor(std::uint32_t p) const noexcept { return index(p).value_or(first_); }

std::optional<std::pair<std::uint32_t, std::uint32_t>> Shift::span(std::uint32_t s,
                                                                   std::uint32_t e) const noexcept {
  const std::int64_t f = first_;
  std::int64_t s2 = s, e2 = e;
  if (by_ >= 0) {
    if (s >= first_) s2 = std::min(limit_ - 1, s2 + by_);
    if (e >= first_) e2 = std::min(limit_ - 1, e2 + by_);
  } else {
    const std::int64_t n = -by_;
    if (s2 >= f) s2 = s2 < f + n ? f : s2 - n;
    if (e2 >= f) e2 = e2 < f + n ? f - 1 : e2 - n;
  }
  if (e2 < s2) return std::nullopt;
  return std::pair{static_cast<std::uint32_t>(s2), static_cast<std::uint32_t>(e2)};
}

std::optional<Area> Shift::area(const Area& a) const noexcept {
  Area r = a;
  if (rows_) {
    auto sp = span(a.r0, a.r1);
    if (!sp) return std::nullopt;
    r.r0 = sp->first;
    r.r1 = sp->second;
  } else {
    auto sp = span(a.c0, a.c1);
    if (!sp) return std::nullopt;
    r.c0 = sp->first;
    r.c1 = sp->second;
  }
  return r;
}

std::optional<Pos> Shift::pos(Pos p) const noexcept {
  auto i = index(rows_ ? p.row : p.col);
  if (!i) return std::nullopt;
  (rows_ ? p.row : p.col) = *i;
  return p;
}

}  // namespace cellaro::kern::edit
