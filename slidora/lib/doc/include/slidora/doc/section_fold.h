// Sections folded in a window's slide list: the rows the navigator shows for them, and folding
// by the id of a section's first slide (so a fold follows the section when slides move).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "slidora/model/deck.h"

namespace slidora::doc {

struct NavRow {
  enum class Kind : std::uint8_t { Header, Slide };
  Kind kind = Kind::Slide;
  std::size_t index = 0;  // the section's (in `Deck::sections`) or the slide's
  std::size_t count = 0;  // a header: the slides its section covers
  bool folded = false;    // a header: its slides are not shown
  bool operator==(const NavRow&) const = default;
};

// In slide order: before each slide the headers of the sections starting there, then the slide
// unless it lies in a folded section.
std::vector<NavRow> navigator_rows(const slidora::model::Deck& deck, std::span<const std::uint64_t> folded);

bool is_folded(std::span<const std::uint64_t> folded, std::uint64_t first);
// Folds the section opening with slide `first`, or unfolds it (every copy of the id goes).
void toggle_fold(std::vector<std::uint64_t>& folded, std::uint64_t first);

}  // namespace slidora::doc
