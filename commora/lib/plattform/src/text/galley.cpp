// Questions to a laid-out galley: which row holds a caret, where a click lands, where the caret
// and the selection are drawn.
#include <algorithm>
#include <cmath>

#include "plattform/text/layout.h"

namespace plattform::text {

size_t Galley::row_of(Cursor c) const {
  if (rows.empty()) return 0;
  uint32_t index = std::min(c.index, char_count);
  auto it = std::upper_bound(rows.begin(), rows.end(), index,
                             [](uint32_t v, const Row& row) { return v < row.start; });
  size_t r = static_cast<size_t>(std::max<ptrdiff_t>(0, it - rows.begin() - 1));
  // An empty last row after a line break holds only the final position.
  while (r > 0 && rows[r].start == rows[r].end && rows[r].start == index && !rows[r - 1].hard_break &&
         rows[r - 1].end == index) {
    --r;
  }
  if (c.at_row_end && r > 0 && rows[r].start == index && rows[r - 1].end == index &&
      !rows[r - 1].hard_break) {
    --r;
  }
  return r;
}

Cursor Galley::hit_test(float x, float y) const {
  if (rows.empty()) return {};
  size_t r = 0;
  while (r + 1 < rows.size() && y >= rows[r].top + rows[r].height) ++r;
  const Row& row = rows[r];
  bool soft_end = !row.hard_break && r + 1 < rows.size();
  uint32_t last = row.hard_break ? row.end - 1 : row.end;
  // With CR LF both characters close the row; the caret stands before the CR.
  if (row.hard_break && last > row.start && !is_cursor_stop(last)) --last;
  auto x_of = [&](uint32_t i) {
    return (soft_end && i == row.end) ? row_end_x[r] : caret_x[std::min(i, char_count)];
  };
  uint32_t best = row.start;
  float best_d = std::abs(x - x_of(row.start));
  for (uint32_t i = row.start + 1; i <= last; ++i) {
    if (!is_cursor_stop(i)) continue;
    float d = std::abs(x - x_of(i));
    if (d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return {best, soft_end && best == row.end};
}

Rect Galley::caret_rect(Cursor c) const {
  if (rows.empty()) return {};
  size_t r = row_of(c);
  const Row& row = rows[r];
  uint32_t index = std::min(c.index, char_count);
  float x = (c.at_row_end && index == row.end) ? row_end_x[r] : caret_x[index];
  return {x, row.top, 0, row.height};
}

std::vector<Rect> Galley::selection_rects(uint32_t from, uint32_t to) const {
  std::vector<Rect> out;
  if (from > to) std::swap(from, to);
  to = std::min(to, char_count);
  if (from >= to) return out;
  for (size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    if (row.end <= from || row.start >= to) continue;
    uint32_t a = std::max(from, row.start);
    uint32_t b = std::min(to, row.end);
    float x0 = caret_x[a];
    float x1;
    if (b == row.end) {
      x1 = row_end_x[r] + (row.hard_break ? newline_width[r] : 0.0f);
    } else {
      x1 = caret_x[b];
    }
    out.push_back({x0, row.top, std::max(0.0f, x1 - x0), row.height});
  }
  return out;
}

Cursor Galley::row_start(Cursor c) const {
  if (rows.empty()) return {};
  return {rows[row_of(c)].start, false};
}

Cursor Galley::row_end(Cursor c) const {
  if (rows.empty()) return {};
  size_t r = row_of(c);
  const Row& row = rows[r];
  if (row.hard_break) {
    uint32_t i = row.end - 1;
    while (i > row.start && !is_cursor_stop(i)) --i;
    return {i, false};
  }
  bool soft = r + 1 < rows.size();
  return {row.end, soft};
}

Cursor Galley::vertical(Cursor c, int delta, float preferred_x) const {
  if (rows.empty()) return {};
  auto r = static_cast<ptrdiff_t>(row_of(c)) + delta;
  r = std::clamp<ptrdiff_t>(r, 0, static_cast<ptrdiff_t>(rows.size()) - 1);
  const Row& row = rows[static_cast<size_t>(r)];
  return hit_test(preferred_x, row.top + row.height / 2);
}

}  // namespace plattform::text
