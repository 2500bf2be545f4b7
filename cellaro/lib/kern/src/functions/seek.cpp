// Matching, patterns, counts, characters and flat lists of values for the lookup, array,
// text and reference families.
#include "functions/seek.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <string>
#include <utility>
#include "plattform/utf8.h"
#include "plattform/chars.h"

namespace cellaro::kern::functions {

std::int64_t whole(double x) noexcept {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

// ---- Matching ------------------------------------------------------------------------------

bool same(const Value& a, const Value& b) {
  if (a.is_number() && b.is_number()) return a.num() == b.num();
  if (a.is_error() || b.is_error()) return a.is_error() && b.is_error();
  if (!a.is_empty() && !b.is_empty() && a.kind() != b.kind()) return false;
  return value::compare(a, b) == 0;
}

std::optional<std::string> row_key(std::span<const Value> row) {
  std::string k;
  for (const Value& v : row) {
    switch (v.kind()) {
      case Value::Kind::Empty: return std::nullopt;
      case Value::Kind::Number: {
        double x = v.num() == 0 ? 0.0 : v.num();
        char b[sizeof x];
        std::memcpy(b, &x, sizeof x);
        k += 'n';
        k.append(b, sizeof b);
        break;
      }
      case Value::Kind::Text: {
        std::string low = plattform::to_lower(v.str().view());
        k += 't';
        k += std::to_string(low.size());
        k += ':';
        k += low;
        break;
      }
      case Value::Kind::Bool: k += v.flag() ? "T" : "F"; break;
      case Value::Kind::Error: k += 'e'; break;
    }
  }
  return k;
}

bool has_wildcard(std::string_view s) noexcept {
  return s.find_first_of("*?~") != std::string_view::npos;
}

bool glob(std::u32string_view p, std::u32string_view t) {
  // Iterative matching with one backtrack point for the last "*": linear in practice,
  // never exponential.
  std::size_t pi = 0, ti = 0;
  std::size_t star = std::u32string_view::npos, mark = 0;
  auto literal_at = [&](std::size_t i, char32_t& ch) -> std::size_t {
    // Returns the pattern length of the element at i and its literal character.
    if (p[i] == U'~' && i + 1 < p.size()) {
      ch = p[i + 1];
      return 2;
    }
    ch = p[i];
    return 1;
  };
  while (ti < t.size()) {
    if (pi < p.size() && p[pi] == U'*') {
      star = pi++;
      mark = ti;
      continue;
    }
    if (pi < p.size()) {
      if (p[pi] == U'?') {
        ++pi;
        ++ti;
        continue;
      }
      char32_t ch = 0;
      std::size_t len = literal_at(pi, ch);
      if (ch == t[ti]) {
        pi += len;
        ++ti;
        continue;
      }
    }
    if (star == std::u32string_view::npos) return false;
    pi = star + 1;
    ti = ++mark;
  }
  while (pi < p.size() && p[pi] == U'*') ++pi;
  return pi == p.size();
}

// ---- Flat lists -------------------------------------------------------------------------------

// One long strip of a range as typed: typed values kept, every other position read live.
struct Vec::Strip {
  pmap::Map<Pos, Cell> cells;  // the sheet state it was read from (kept alive: identity)
  const Workbook* wb = nullptr;
  std::size_t sheet = 0;
  std::uint32_t r = 0, c = 0;
  bool down = true;
  std::size_t count = 0;
  std::vector<Value> values;
  std::vector<bool> live;  // formula or empty: read through the context
};

namespace {

constexpr std::size_t STRIP_MIN = 256;   // shorter strips are read directly
constexpr std::size_t STRIP_KEEP = 32;   // strips kept per thread

std::shared_ptr<const Vec::Strip> strip_for(const Workbook& wb, std::size_t sheet,
                                            std::uint32_t r, std::uint32_t c, bool down,
                                            std::size_t count);

}  // namespace

Vec::Vec(ArrayRef a, std::size_t first, std::size_t step, std::size_t count)
    : array_(std::move(a)), first_(first), step_(step), n_(count) {}

Vec::Vec(Ctx& ctx, std::size_t sheet, std::uint32_t r, std::uint32_t c, bool down,
         std::size_t count)
    : n_(count), ctx_(&ctx), sheet_(sheet), r_(r), c_(c), down_(down) {
  if (count > STRIP_MIN && sheet < ctx.workbook().sheets.size())
    strip_ = strip_for(ctx.workbook(), sheet, r, c, down, count);
}

const Value& Vec::operator[](std::size_t i) {
  if (ctx_ == nullptr) return array_->values[first_ + i * step_];
  if (strip_ && !strip_->live[i]) return strip_->values[i];
  auto k = static_cast<std::uint32_t>(i);
  scratch_ = down_ ? ctx_->cell(sheet_, r_ + k, c_) : ctx_->cell(sheet_, r_, c_ + k);
  return scratch_;
}

namespace {

// Per thread: the recalculation thread lives for one recalculation, so the strips go with
// it. An entry is valid exactly while its sheet still has the same cell map (the persistent
// map changes its root on every change once a copy is held).
thread_local std::deque<std::shared_ptr<const Vec::Strip>> STRIPS;

std::shared_ptr<const Vec::Strip> strip_for(const Workbook& wb, std::size_t sheet,
                                            std::uint32_t r, std::uint32_t c, bool down,
                                            std::size_t count) {
  const auto& cells = wb.sheets[sheet].cells;
  for (const auto& s : STRIPS)
    if (s->wb == &wb && s->sheet == sheet && s->r == r && s->c == c && s->down == down &&
        s->count == count && s->cells.same_root(cells))
      return s;
  auto s = std::make_shared<Vec::Strip>();
  s->cells = cells;
  s->wb = &wb;
  s->sheet = sheet;
  s->r = r;
  s->c = c;
  s->down = down;
  s->count = count;
  s->values.resize(count);
  s->live.assign(count, true);
  // Walk the stored cells of the strip instead of probing every position.
  Pos from{r, c};
  Pos to = down ? Pos{static_cast<std::uint32_t>(r + count - 1), c}
                : Pos{r, static_cast<std::uint32_t>(c + count - 1)};
  for (auto it = cells.lower_bound(from); it != cells.end() && !(to < it.key()); ++it) {
    Pos p = it.key();
    if (down ? p.col != c : p.row != r) continue;
    const auto* v = std::get_if<Value>(&(*it).value.input);
    if (v == nullptr || v->is_empty()) continue;
    std::size_t i = down ? p.row - r : p.col - c;
    s->values[i] = *v;
    s->live[i] = false;
  }
  if (STRIPS.size() >= STRIP_KEEP) STRIPS.pop_front();
  STRIPS.push_back(s);
  return s;
}

}  // namespace

// ---- Exact matching through an index ----------------------------------------------------------

namespace {

// The first and last position of the constants that exact matching finds for a target.
struct SeekHit {
  std::uint32_t first = strips::NONE;
  std::uint32_t last = strips::NONE;
  void take(strips::Positions ps) noexcept {
    if (ps.empty()) return;
    if (first == strips::NONE || ps.front() < first) first = ps.front();
    if (last == strips::NONE || ps.back() > last) last = ps.back();
  }
};

// The indexed constant that matches the target, before any live position is read.
SeekHit constant_hit(const strips::Index& ix, const Value& t) {
  SeekHit h;
  switch (t.kind()) {
    case Value::Kind::Number: h.take(ix.number(t.num())); break;
    case Value::Kind::Text: h.take(ix.text(strips::fold(t.str().view()))); break;
    case Value::Kind::Bool: h.take(ix.boolean(t.flag())); break;
    case Value::Kind::Error: h.take(ix.errors()); break;
    case Value::Kind::Empty: break;
  }
  // An empty position equals 0, "" and FALSE.
  if (ix.empties() > 0 && value::compare(Value(), t) == 0) {
    const std::uint32_t bounds[] = {ix.first_empty(), ix.last_empty()};
    h.take(bounds);
  }
  return h;
}

}  // namespace

bool Vec::indexed(const Value& target, bool reverse, std::optional<std::size_t>& found) {
  if (ctx_ == nullptr || target.is_empty()) return false;
  const strips::Index* index = strips::find(*ctx_, strips::Key{sheet_, r_, c_, down_, n_});
  if (index == nullptr) return false;
  const strips::Index& ix = *index;
  const SeekHit h = constant_hit(ix, target);
  found.reset();
  // Live positions before the indexed answer are read in the scan's order.
  auto read = [&](std::uint32_t i) {
    return down_ ? ctx_->cell(sheet_, r_ + i, c_) : ctx_->cell(sheet_, r_, c_ + i);
  };
  if (!reverse) {
    for (std::uint32_t i : ix.live()) {
      if (h.first != strips::NONE && i > h.first) break;
      if (same(read(i), target)) {
        found = i;
        return true;
      }
    }
    if (h.first != strips::NONE) found = h.first;
  } else {
    for (auto it = ix.live().rbegin(); it != ix.live().rend(); ++it) {
      if (h.last != strips::NONE && *it < h.last) break;
      if (same(read(*it), target)) {
        found = *it;
        return true;
      }
    }
    if (h.last != strips::NONE) found = h.last;
  }
  return true;
}

Grid::Grid(Ctx& ctx, const Val& v) : ctx_(&ctx) {
  if (v.is_range() && v.range().sheet < ctx.workbook().sheets.size()) {
    sheet_ = v.range().sheet;
    area_ = ctx.clip(sheet_, v.range().area);
    rows_ = std::size_t{area_.r1} - area_.r0 + 1;
    cols_ = std::size_t{area_.c1} - area_.c0 + 1;
    if (eval::fits(rows_, cols_)) return;
  }
  array_ = ctx.to_array(v);
  rows_ = array_->rows;
  cols_ = array_->cols;
}

Value Grid::at(std::size_t r, std::size_t c) const {
  if (r >= rows_ || c >= cols_) return Array::NA;
  if (array_) return array_->get(r, c);
  return ctx_->cell(sheet_, area_.r0 + static_cast<std::uint32_t>(r),
                    area_.c0 + static_cast<std::uint32_t>(c));
}

Vec Grid::row(std::size_t r) const {
  if (array_) return Vec(array_, r * cols_, 1, r < rows_ ? cols_ : 0);
  return Vec(*ctx_, sheet_, area_.r0 + static_cast<std::uint32_t>(r), area_.c0, false,
             r < rows_ ? cols_ : 0);
}

Vec Grid::col(std::size_t c) const {
  if (array_) return Vec(array_, c, cols_, c < cols_ ? rows_ : 0);
  return Vec(*ctx_, sheet_, area_.r0, area_.c0 + static_cast<std::uint32_t>(c), true,
             c < cols_ ? rows_ : 0);
}

Vec Grid::all() const {
  if (array_) return Vec(array_, 0, 1, array_->values.size());
  if (cols_ == 1) return col(0);
  if (rows_ == 1) return row(0);
  return Vec(ctx_->to_array(Val(Region{sheet_, area_})), 0, 1, rows_ * cols_);
}

Array Grid::row_array(std::size_t r) const {
  Array a;
  a.rows = 1;
  a.cols = cols_;
  a.values.reserve(cols_);
  for (std::size_t j = 0; j < cols_; ++j) a.values.push_back(at(r, j));
  return a;
}

Array Grid::col_array(std::size_t c) const {
  Array a;
  a.rows = rows_;
  a.cols = 1;
  a.values.reserve(rows_);
  for (std::size_t i = 0; i < rows_; ++i) a.values.push_back(at(i, c));
  return a;
}

// ---- Searches -------------------------------------------------------------------------------

std::optional<std::size_t> find_sorted(Vec& values, const Value& target) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Value& v = values[i];
    if (v.kind() != target.kind()) continue;
    if (value::compare(v, target) > 0) break;
    found = i;
  }
  return found;
}

std::optional<std::size_t> find(Vec& values, const Value& target, int mode, bool wildcards,
                                 bool reverse) {
  std::optional<std::u32string> pattern;
  if (wildcards && target.is_text() && has_wildcard(target.str().view()))
    pattern = plattform::decode_utf8(plattform::to_lower(target.str().view()));
  if (!pattern) {
    std::optional<std::size_t> hit;
    if (values.indexed(target, reverse, hit) && (hit || mode == 0)) return hit;
  }
  std::size_t n = values.size();
  std::optional<std::size_t> best;
  Value best_value;
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t i = reverse ? n - 1 - k : k;
    const Value& v = values[i];
    bool exact = pattern ? v.is_text() && glob(*pattern, plattform::decode_utf8(plattform::to_lower(v.str().view())))
                         : same(v, target);
    if (exact) return i;
    if (mode == 0 || v.kind() != target.kind()) continue;
    auto order = value::compare(v, target);
    bool candidate = mode == 1 ? order < 0 : order > 0;
    if (!candidate) continue;
    if (!best || (mode == 1 ? value::compare(v, best_value) > 0
                            : value::compare(v, best_value) < 0)) {
      best = i;
      best_value = v;
    }
  }
  return best;
}

}  // namespace cellaro::kern::functions
