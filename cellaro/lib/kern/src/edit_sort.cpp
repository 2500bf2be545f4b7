// Sorting the rows of an area by the computed values of one column. Each row's key becomes
// a class and a 64-bit number that order exactly as value::compare orders the values, so
// the sort compares integers only; then the cells move in one ordered rebuild.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "edit_internal.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/text.h"

namespace cellaro::kern::edit {
namespace {

// A row's place in the sort: the class of its key (numbers, texts, booleans, errors, as
// value::compare ranks them), the key within the class, and the row.
struct Item {
  std::uint64_t key;
  std::uint32_t row;  // index into the sorted rows
  std::uint8_t cls;
};

// Numbers in IEEE total order as unsigned integers; -0 and 0 are one key, as they compare
// equal.
std::uint64_t number_key(double x) {
  if (x == 0) x = 0;
  auto bits = std::bit_cast<std::int64_t>(x);
  if (bits < 0) bits ^= std::numeric_limits<std::int64_t>::max();
  return static_cast<std::uint64_t>(bits) ^ (std::uint64_t{1} << 63);
}

std::string lowered(std::string_view t) {
  if (!text::is_ascii(t)) return plattform::to_lower(t);
  std::string s(t);
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

// Items for the non-empty keys; texts get their rank among the distinct lower-cased texts,
// which compare byte-wise as value::compare compares texts. `empties` gets the rows with
// empty keys, in order.
std::vector<Item> items_of(const std::vector<const Value*>& keys,
                           std::vector<std::uint32_t>& empties) {
  std::vector<Item> items;
  items.reserve(keys.size());
  std::vector<std::string> texts;                       // distinct, lower-cased
  std::unordered_map<std::string, std::uint32_t> seen;  // text → index into texts
  std::vector<std::size_t> text_items;                  // items whose key is a text index
  for (std::uint32_t i = 0; i < keys.size(); ++i) {
    if (!keys[i]) {
      empties.push_back(i);
      continue;
    }
    const Value& v = *keys[i];
    switch (v.kind()) {
      case Value::Kind::Empty: empties.push_back(i); break;
      case Value::Kind::Number: items.push_back({number_key(v.num()), i, 0}); break;
      case Value::Kind::Text: {
        auto [it, fresh] = seen.try_emplace(lowered(v.str().view()),
                                            static_cast<std::uint32_t>(texts.size()));
        if (fresh) texts.push_back(it->first);
        text_items.push_back(items.size());
        items.push_back({it->second, i, 1});
        break;
      }
      case Value::Kind::Bool: items.push_back({v.flag() ? 1u : 0u, i, 2}); break;
      case Value::Kind::Error: items.push_back({0, i, 3}); break;
    }
  }
  if (!texts.empty()) {
    std::vector<std::uint32_t> by_text(texts.size());
    std::iota(by_text.begin(), by_text.end(), 0u);
    std::sort(by_text.begin(), by_text.end(),
              [&](std::uint32_t a, std::uint32_t b) { return texts[a] < texts[b]; });
    std::vector<std::uint32_t> rank(texts.size());
    for (std::uint32_t r = 0; r < by_text.size(); ++r) rank[by_text[r]] = r;
    for (std::size_t k : text_items) items[k].key = rank[items[k].key];
  }
  return items;
}

}  // namespace

void sort(Workbook& wb, std::size_t sheet, const Area& area, std::uint32_t key_col,
          bool ascending, bool header, const Calc& calc) {
  if (sheet >= wb.sheets.size() || area.r0 > area.r1 || area.c0 > area.c1) return;
  const std::uint64_t first = std::uint64_t{area.r0} + (header ? 1 : 0);
  if (first > area.r1) return;
  const auto f = static_cast<std::uint32_t>(first);
  const std::size_t n = std::size_t{area.r1} - f + 1;
  const Sheet& sh = wb.sheets[sheet];

  // The stored cells of the sorted rows in one ordered walk, with where each row starts;
  // typed keys come with it, computed ones from the recalculation.
  struct Stored {
    Pos pos;
    const Cell* cell;  // into the unchanged map
  };
  std::vector<Stored> stored;
  stored.reserve(std::min<std::size_t>(sh.cells.size(), n * (std::size_t{area.c1} - area.c0 + 1)));
  std::vector<std::size_t> starts(n + 1, 0);
  std::vector<const Value*> keys(n, nullptr);  // into the map or the recalculation
  for (auto e : sh.cells.range_closed({f, area.c0}, {area.r1, area.c1})) {
    if (e.key.col < area.c0 || e.key.col > area.c1) continue;
    stored.push_back({e.key, &e.value});
    ++starts[e.key.row - f + 1];
    if (e.key.col == key_col) {
      if (const Value* v = std::get_if<Value>(&e.value.input)) keys[e.key.row - f] = v;
    }
  }
  if (key_col < area.c0 || key_col > area.c1) {  // a key column beside the sorted area
    for (std::size_t i = 0; i < n; ++i) {
      const Cell* c = sh.cell(static_cast<std::uint32_t>(f + i), key_col);
      if (c) keys[i] = std::get_if<Value>(&c->input);
    }
  }
  if (!calc.values.empty()) {
    for (std::size_t i = 0; i < n; ++i) {
      if (const Value* v = calc.values.get({sheet, static_cast<std::uint32_t>(f + i), key_col}))
        keys[i] = v;
    }
  }
  std::partial_sum(starts.begin(), starts.end(), starts.begin());

  // Empty keys go last in both directions, in their order; the others by the one order of
  // values, equal keys keeping their order.
  std::vector<std::uint32_t> order;
  order.reserve(n);
  std::vector<std::uint32_t> empties;
  std::vector<Item> items = items_of(keys, empties);
  keys = {};
  std::sort(items.begin(), items.end(), [ascending](const Item& a, const Item& b) {
    if (a.cls != b.cls || a.key != b.key) {
      const bool less = a.cls != b.cls ? a.cls < b.cls : a.key < b.key;
      return ascending ? less : !less;
    }
    return a.row < b.row;
  });
  for (const Item& it : items) order.push_back(it.row);
  order.insert(order.end(), empties.begin(), empties.end());
  bool moves = false;
  for (std::size_t i = 0; i < n && !moves; ++i) moves = order[i] != i;
  if (!moves) return;

  // Where each sorted row's cells go, filled in map order: the stored cells are read in
  // one pass and only the writes jump.
  std::vector<std::uint32_t> target(n);  // sorted row → its new place
  for (std::uint32_t i = 0; i < n; ++i) target[order[i]] = i;
  std::vector<std::size_t> to_start(n + 1, 0);  // new place → its first index in placed
  for (std::size_t i = 0; i < n; ++i)
    to_start[i + 1] = to_start[i] + (starts[order[i] + 1] - starts[order[i]]);
  std::vector<Placed> placed(stored.size());
  std::vector<std::uint32_t> by_source(stored.size());  // stored (map order) → placed
  for (std::size_t k = 0; k < stored.size(); ++k) {
    const std::uint32_t from = stored[k].pos.row - f;
    const std::uint32_t to = target[from];
    const std::size_t at = to_start[to] + (k - starts[from]);
    placed[at] = {{f + to, stored[k].pos.col}, stored[k].cell,
                  static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from)};
    by_source[k] = static_cast<std::uint32_t>(at);
  }
  replace_block(wb.sheets[sheet], Area{f, area.c0, area.r1, area.c1}, placed, &by_source);
}

}  // namespace cellaro::kern::edit
