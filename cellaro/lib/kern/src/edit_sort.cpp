// Sorting the rows of an area by the computed values of one column: the keys are read once
// into a list that a stable sort orders, then the cells move in one clear and one ordered
// series of writes.
#include <algorithm>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "edit_internal.h"
#include "kern/eval.h"
#include "kern/text.h"

namespace kern::edit {
namespace {

// A key prepared for many comparisons: numbers as they are, texts lower-cased once, so
// comparing two keys gives what value::compare gives for their values.
struct Key {
  Value value;
  std::string lowered;  // texts only
};

std::strong_ordering compare_keys(const Key& a, const Key& b) {
  if (a.value.is_text() && b.value.is_text()) {
    int c = a.lowered.compare(b.lowered);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }
  return value::compare(a.value, b.value);
}

}  // namespace

void sort(Workbook& wb, std::size_t sheet, const Area& area, std::uint32_t key_col,
          bool ascending, bool header, const Calc& calc) {
  if (sheet >= wb.sheets.size() || area.r0 > area.r1 || area.c0 > area.c1) return;
  const std::uint64_t first = std::uint64_t{area.r0} + (header ? 1 : 0);
  if (first > area.r1) return;
  const auto f = static_cast<std::uint32_t>(first);
  const std::size_t n = std::size_t{area.r1} - f + 1;

  std::vector<Key> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    Key& k = keys[i];
    k.value = Calc::value(calc, wb, sheet, static_cast<std::uint32_t>(f + i), key_col);
    if (!k.value.is_text()) continue;
    const std::string_view t = k.value.str().view();
    if (text::is_ascii(t)) {
      k.lowered.assign(t);
      for (char& ch : k.lowered)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    } else {
      k.lowered = text::lower(t);
    }
  }
  // Empty keys go last in both directions; the others by the one order of values.
  std::vector<std::uint32_t> order(n);
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
    const Key& a = keys[x];
    const Key& b = keys[y];
    if (a.value.is_empty()) return false;
    if (b.value.is_empty()) return true;
    auto c = compare_keys(a, b);
    return ascending ? c < 0 : c > 0;
  });
  bool moves = false;
  for (std::size_t i = 0; i < n && !moves; ++i) moves = order[i] != i;
  if (!moves) return;

  // The stored cells of the sorted rows in one ordered walk, with where each row starts.
  const Sheet& sh = wb.sheets[sheet];
  struct Stored {
    Pos pos;
    const Cell* cell;  // into the unchanged map
  };
  std::vector<Stored> stored;
  stored.reserve(n);
  std::vector<std::size_t> starts(n + 1, 0);
  for (auto e : sh.cells.range_closed({f, area.c0}, {area.r1, area.c1})) {
    if (e.key.col < area.c0 || e.key.col > area.c1) continue;
    stored.push_back({e.key, &e.value});
    ++starts[e.key.row - f + 1];
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());

  std::vector<Placed> placed;
  placed.reserve(stored.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t dr = static_cast<std::int64_t>(i) - order[i];
    const auto to = static_cast<std::uint32_t>(f + i);
    for (std::size_t k = starts[order[i]]; k < starts[order[i] + 1]; ++k) {
      placed.push_back({{to, stored[k].pos.col}, stored[k].cell, dr});
    }
  }
  replace_block(wb.sheets[sheet], Area{f, area.c0, area.r1, area.c1}, placed);
}

}  // namespace kern::edit
