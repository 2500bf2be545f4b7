// How many of a tab's groups fit side by side; the groups at the right end collapse into
// buttons one by one when the ribbon is too narrow. Pure arithmetic over measured widths.
#pragma once

#include <cstddef>
#include <span>

namespace ribbon {

inline constexpr float ITEM_MIN_W = 24;
inline constexpr float ITEM_GAP = 3;    // between items, both directions
inline constexpr float GROUP_GAP = 13;  // 6 space, the divider, 7 space

// One item: its label width (plus whatever else the button shows) and the button's inner
// margins, with the gap after it.
float item_width(float label_w, float pad);

struct GroupSize {
  float expanded = 0;   // the wider item row or the title
  float collapsed = 0;  // the button that stands for the group
};

// A group from its items' label widths and its title's width: the first ceil(m/2) items form
// the first row, the others the second.
GroupSize group_size(std::span<const float> label_widths, float title_w, float pad);

// The number of groups, counted from the left, that are shown expanded: the largest k for
// which k expanded and n − k collapsed groups with their gaps need at most body_w − 8;
// 0 when not even one fits.
std::size_t fit(std::span<const GroupSize> groups, float body_w);

}  // namespace ribbon
