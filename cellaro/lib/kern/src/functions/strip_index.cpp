// The per-pass index of long range strips that exact lookups and equality criteria share:
// constants grouped by value in one array, built on the second search of a strip.
#include "functions/strip_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>

#include "cellaro/kern/input.h"
#include "cellaro/kern/text.h"

namespace cellaro::kern::functions {

thread_local bool detail::scan_only = false;

namespace strips {

namespace {

constexpr std::size_t MAX_TOTAL = 16'000'000;  // positions indexed over one pass

// Groups 0 and 1 hold FALSE and TRUE, group 2 the errors; numbers and texts follow.
constexpr std::uint32_t FIRST_FREE = 3;

std::uint64_t strip_number_key(double x) noexcept {
  return std::bit_cast<std::uint64_t>(x == 0 ? 0.0 : x);
}

bool has_digit_in(std::string_view s) noexcept {
  return std::any_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

struct KeyHash {
  std::size_t operator()(const Key& k) const noexcept {
    std::uint64_t h = k.sheet * 0x9E3779B97F4A7C15ull;
    h = (h ^ k.r) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (std::uint64_t{k.c} << 1 | k.down)) * 0x94D049BB133111EBull;
    h = (h ^ k.count) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h ^ (h >> 31));
  }
};

// The indexes of one pass, and how often each strip was searched before it got one.
struct PassIndexes : Ctx::PassMemo {
  struct Entry {
    unsigned searches = 0;
    std::unique_ptr<Index> index;
    std::optional<bool> constants_only;  // walked without an index
  };
  std::unordered_map<Key, Entry, KeyHash> strips;
  std::size_t indexed = 0;
};

}  // namespace

std::string fold(std::string_view s) {
  if (!text::is_ascii(s)) return plattform::to_lower(s);
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  return out;
}

Positions Index::group(std::uint32_t g) const {
  if (g + 1 >= starts_.size()) return {};
  return Positions(positions_).subspan(starts_[g], starts_[g + 1] - starts_[g]);
}

Positions Index::number(double x) const {
  if (std::isnan(x)) return {};
  auto f = numbers_.find(strip_number_key(x));
  return f == numbers_.end() ? Positions{} : group(f->second);
}

Positions Index::text(std::string_view folded) const {
  auto f = texts_.find(std::string(folded));
  return f == texts_.end() ? Positions{} : group(f->second);
}

Positions Index::numeric_text(double x) const {
  if (std::isnan(x)) return {};
  auto f = numeric_.find(strip_number_key(x));
  return f == numeric_.end() ? Positions{} : group(f->second);
}

Index Index::build(Ctx& ctx, const Key& k) {
  Index ix;
  const Sheet& sh = ctx.workbook().sheets[k.sheet];
  // (group, position) of every constant, in position order; grouped at the end.
  std::vector<std::uint32_t> ids, at;
  std::uint32_t groups = FIRST_FREE;
  // Each distinct text as stored: its group and the group of the number it reads as.
  // The views point into the sheet's cells, which the pass keeps unchanged.
  struct Seen {
    std::uint32_t text;
    std::uint32_t number;
  };
  std::unordered_map<std::string_view, Seen> seen;
  auto add = [&](std::uint32_t g, std::uint32_t i) {
    ids.push_back(g);
    at.push_back(i);
  };
  auto number_group = [&](std::unordered_map<std::uint64_t, std::uint32_t>& map, double x) {
    return map.try_emplace(strip_number_key(x), groups).first->second;
  };
  std::vector<bool> taken(k.count, false);  // reads something other than empty, or live
  const Pos from{k.r, k.c};
  const Pos to = k.down ? Pos{static_cast<std::uint32_t>(k.r + k.count - 1), k.c}
                        : Pos{k.r, static_cast<std::uint32_t>(k.c + k.count - 1)};
  for (auto it = sh.cells.lower_bound(from); it != sh.cells.end() && !(to < it.key());) {
    const Pos p = it.key();
    if (k.down && p.col != k.c) {
      it.skip_to(p.col < k.c ? Pos{p.row, k.c} : Pos{p.row + 1, k.c});
      continue;
    }
    const auto i = static_cast<std::uint32_t>(k.down ? p.row - k.r : p.col - k.c);
    const Input& in = (*it).value.input;
    if (std::holds_alternative<Formula>(in)) {
      ix.live_.push_back(i);
      taken[i] = true;
    } else if (const Value& v = std::get<Value>(in); !v.is_empty()) {
      taken[i] = true;
      switch (v.kind()) {
        case Value::Kind::Number:
          if (!std::isnan(v.num())) {
            const std::uint32_t g = number_group(ix.numbers_, v.num());
            if (g == groups) ++groups;
            add(g, i);
          }
          break;
        case Value::Kind::Text: {
          const std::string_view s = v.str().view();
          auto [f, fresh] = seen.try_emplace(s, Seen{NONE, NONE});
          if (fresh) {
            f->second.text = ix.texts_.try_emplace(fold(s), groups).first->second;
            if (f->second.text == groups) ++groups;
            if (has_digit_in(s))
              if (auto n = input::number(s)) {
                f->second.number = number_group(ix.numeric_, n->value);
                if (f->second.number == groups) ++groups;
              }
          }
          add(f->second.text, i);
          if (f->second.number != NONE) add(f->second.number, i);
          break;
        }
        case Value::Kind::Bool: add(v.flag() ? 1 : 0, i); break;
        case Value::Kind::Error: add(2, i); break;
        case Value::Kind::Empty: break;
      }
    }
    ++it;
  }
  // Positions a spilled array covers read its elements unless a constant stands there.
  const SpillMap& spills = ctx.spills();
  if (!spills.empty()) {
    bool merged = false;
    for (auto it = spills.lower_bound({k.sheet, k.r, k.c}); it != spills.end(); ++it) {
      const CellKey& q = it.key();
      if (q.sheet != k.sheet || q.row > to.row) break;
      if (q.col < from.col || q.col > to.col) continue;
      const auto i = static_cast<std::uint32_t>(k.down ? q.row - k.r : q.col - k.c);
      if (taken[i]) continue;
      taken[i] = true;
      ix.live_.push_back(i);
      merged = true;
    }
    if (merged) std::sort(ix.live_.begin(), ix.live_.end());
  }
  for (std::uint32_t i = 0; i < k.count; ++i) {
    if (taken[i]) continue;
    if (ix.first_empty_ == NONE) ix.first_empty_ = i;
    ix.last_empty_ = i;
    ++ix.empties_;
  }
  // Counting sort by group keeps the positions of each group ascending.
  ix.starts_.assign(std::size_t{groups} + 1, 0);
  for (std::uint32_t g : ids) ++ix.starts_[g + 1];
  for (std::size_t g = 1; g < ix.starts_.size(); ++g) ix.starts_[g] += ix.starts_[g - 1];
  ix.positions_.resize(ids.size());
  std::vector<std::uint32_t> next(ix.starts_.begin(), ix.starts_.end() - 1);
  for (std::size_t n = 0; n < ids.size(); ++n) ix.positions_[next[ids[n]]++] = at[n];
  return ix;
}

namespace {

PassIndexes* pass_of(Ctx& ctx) {
  auto& memo = ctx.pass_memo();
  if (!memo) memo = std::make_unique<PassIndexes>();
  return dynamic_cast<PassIndexes*>(memo.get());
}

}  // namespace

const Index* find(Ctx& ctx, const Key& k) {
  if (detail::scan_only || k.count < MIN_LENGTH || k.sheet >= ctx.workbook().sheets.size())
    return nullptr;
  PassIndexes* pass = pass_of(ctx);
  if (pass == nullptr) return nullptr;
  PassIndexes::Entry& e = pass->strips[k];
  if (!e.index) {
    // One search scans; a second one on the same strip pays for the index.
    if (++e.searches < 2 || pass->indexed + k.count > MAX_TOTAL) return nullptr;
    e.index = std::make_unique<Index>(Index::build(ctx, k));
    pass->indexed += k.count;
  }
  return e.index.get();
}

bool constants_only(Ctx& ctx, const Key& k) {
  if (detail::scan_only || k.count < MIN_LENGTH || k.sheet >= ctx.workbook().sheets.size())
    return false;
  PassIndexes* pass = pass_of(ctx);
  if (pass == nullptr) return false;
  PassIndexes::Entry& e = pass->strips[k];
  if (e.index) return e.index->live().empty();
  if (e.constants_only) return *e.constants_only;
  const Pos from{k.r, k.c};
  const Pos to = k.down ? Pos{static_cast<std::uint32_t>(k.r + k.count - 1), k.c}
                        : Pos{k.r, static_cast<std::uint32_t>(k.c + k.count - 1)};
  bool plain = true;
  // Any spilled array on the strip's rows and columns counts, whether it reaches a
  // position of the strip or not: a cheap answer on the safe side.
  const SpillMap& spills = ctx.spills();
  if (auto it = spills.lower_bound({k.sheet, from.row, 0});
      it != spills.end() && it.key().sheet == k.sheet && it.key().row <= to.row)
    plain = false;
  const auto& cells = ctx.workbook().sheets[k.sheet].cells;
  for (auto it = cells.lower_bound(from); plain && it != cells.end() && !(to < it.key());) {
    const Pos p = it.key();
    if (k.down && p.col != k.c) {
      it.skip_to(p.col < k.c ? Pos{p.row, k.c} : Pos{p.row + 1, k.c});
      continue;
    }
    if (std::holds_alternative<Formula>((*it).value.input)) plain = false;
    ++it;
  }
  e.constants_only = plain;
  return plain;
}

}  // namespace strips
}  // namespace cellaro::kern::functions
