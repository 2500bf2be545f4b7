// Where the message list's rows and date headings lie in its scroll area, and that layout kept
// from frame to frame, so that a frame's work follows the rows in view rather than the rows held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "plattform/lang.h"

namespace postiva::ui::list {

using plattform::Lang;

// The date groups seen at one moment: their boundaries found once, so that a long list is
// sorted into its headings by comparisons alone. Gives the same as text::group.
struct Groups {
  Lang lang = Lang::De;
  model::Time today = 0, yesterday = 0, week = 0, last_week = 0, month = 0;
  static Groups at(Lang l, model::Time now);
  // 0 for a pinned row, else 1 (today) to 6 (older).
  int index(const model::Thread& row) const;
  // "Angeheftet" for a pinned row, else its date group.
  std::string_view of(const model::Thread& row) const;
  bool operator==(const Groups&) const = default;
};

// Where the rows and their headings lie in the scrolled list: a row is 80 points high, a
// heading band before it 30.
inline constexpr float ROW_HEIGHT = 80, HEADING_HEIGHT = 30;
struct Layout {
  std::vector<std::size_t> headed;  // the rows with a heading before them, ascending
  std::size_t rows = 0;
  // Only while sorted newest first are there headings.
  static Layout of(std::span<const model::Thread> rows, const Groups& groups, backend::Sort sort);
  bool has_heading(std::size_t row) const;
  // The top of the row's heading, or of the row when it has none.
  float block_top(std::size_t row) const;
  float row_top(std::size_t row) const;
  float height() const { return block_top(rows); }
  // The first row whose block reaches below `y`; `rows` when none does.
  std::size_t first_below(float y) const;
};

// The layout of an earlier frame with what it was built from: the state's change count of the
// rows, where they lie and how many, the order and the date groups. Asked each frame, it is
// built again only when one of them differs.
struct KeptLayout {
  bool built = false;
  std::uint64_t changes = 0;
  const model::Thread* data = nullptr;
  std::size_t count = 0;
  backend::Sort sort = backend::Sort::Newest;
  Groups groups{};
  Layout layout{};
  std::uint64_t builds = 0;  // how often it was built
  std::size_t placed = 0;    // the rows the latest frame placed and painted
  // The date groups of the clock's day, and the start of the day after it.
  Groups today{};
  model::Time tomorrow = 0;

  // The date groups at `now`: worked out again only when the day or the language changed,
  // not every frame, as the clock moves.
  const Groups& groups_at(Lang l, model::Time now);

  const Layout& of(std::span<const model::Thread> rows, std::uint64_t changes, const Groups& groups,
                   backend::Sort sort);
};

}  // namespace postiva::ui::list
