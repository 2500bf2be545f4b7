// How one insertion or deletion of rows or columns moves indices, spans and anchors
// along its axis; the workbook's shift applies these rules to every part of a sheet.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "kern/addr.h"

namespace kern::edit {

// `by` > 0 inserts `by` lines before `first`; `by` < 0 deletes -`by` lines from `first`.
// Counts beyond the axis length act like the axis length.
class Shift {
 public:
  Shift(bool rows, std::uint32_t first, std::int64_t by) noexcept;

  bool rows() const noexcept { return rows_; }
  std::uint32_t first() const noexcept { return first_; }
  std::int64_t by() const noexcept { return by_; }      // clamped to the axis length
  std::int64_t limit() const noexcept { return limit_; }  // lines on the axis

  // Index rule: where index p goes; none when it is deleted or pushed past the end.
  std::optional<std::uint32_t> index(std::uint32_t p) const noexcept;
  // Anchor rule: the index rule, with `first` where it would drop p.
  std::uint32_t anchor(std::uint32_t p) const noexcept;
  // Span rule: the new first and last index; none when the whole span was deleted.
  // Insertions clamp to the last index instead of dropping.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> span(std::uint32_t s,
                                                              std::uint32_t e) const noexcept;
  // The span rule on the area's extent along the axis; the other axis stays.
  std::optional<Area> area(const Area& a) const noexcept;
  // The index rule on the coordinate along the axis.
  std::optional<Pos> pos(Pos p) const noexcept;

 private:
  bool rows_;
  std::uint32_t first_;
  std::int64_t by_;
  std::int64_t limit_;
};

}  // namespace kern::edit
