// Group fitting for the ribbon.
#include "ribbon/fit.h"

#include <algorithm>

namespace ribbon {

float item_width(float label_w, float pad) { return std::max(label_w + 2 * pad, ITEM_MIN_W) + ITEM_GAP; }

GroupSize group_size(std::span<const float> label_widths, float title_w, float pad) {
  std::size_t first = (label_widths.size() + 1) / 2;
  float row1 = 0, row2 = 0;
  for (std::size_t i = 0; i < label_widths.size(); ++i) (i < first ? row1 : row2) += item_width(label_widths[i], pad);
  return {std::max({row1, row2, title_w + 2 * pad}), title_w + 2 * pad + ITEM_GAP};
}

std::size_t fit(std::span<const GroupSize> groups, float body_w) {
  std::size_t n = groups.size();
  if (n == 0) return 0;
  float gaps = GROUP_GAP * static_cast<float>(n - 1);
  for (std::size_t k = n; k >= 1; --k) {
    float total = gaps;
    for (std::size_t i = 0; i < n; ++i) total += i < k ? groups[i].expanded : groups[i].collapsed;
    if (total <= body_w - 8) return k;
  }
  return 0;
}

}  // namespace ribbon
