// Matching, patterns, counts, characters and flat lists of values for the lookup, array,
// text and reference families.
#include "functions/seek.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include "plattform/utf8.h"

namespace kern::functions {

std::int64_t whole(double x) noexcept {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

// ---- Characters ----------------------------------------------------------------------------

namespace chars {

std::u32string decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = text::char_len(s, i);
    char32_t c = b;
    if (n == 2) c = b & 0x1F;
    else if (n == 3) c = b & 0x0F;
    else if (n == 4) c = b & 0x07;
    for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(c);
    i += n;
  }
  return out;
}


std::string encode(std::u32string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : s) plattform::append_utf8(out, c);
  return out;
}

}  // namespace chars

// ---- Matching ------------------------------------------------------------------------------

bool same(const Value& a, const Value& b) {
  if (a.is_number() && b.is_number()) return a.num() == b.num();
  if (a.is_error() || b.is_error()) return a.is_error() && b.is_error();
  if (!a.is_empty() && !b.is_empty() && a.kind() != b.kind()) return false;
  return value::compare(a, b) == 0;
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

thread_local bool detail::scan_only = false;

namespace {

constexpr std::size_t INDEX_MIN = 64;               // shorter strips are scanned
constexpr std::size_t INDEX_MAX_TOTAL = 16'000'000;  // positions indexed over one pass
constexpr std::uint32_t NONE = ~std::uint32_t{0};

// The first and last position of one key.
struct Hit {
  std::uint32_t first = NONE;
  std::uint32_t last = NONE;
  void add(std::uint32_t i) noexcept {
    if (first == NONE) first = i;
    last = i;
  }
};

// The equality of exact matching as a key: numbers by value (0 and -0 alike), texts
// lower-cased as value::compare does, booleans and errors by kind.
std::uint64_t number_key(double x) noexcept { return std::bit_cast<std::uint64_t>(x == 0 ? 0.0 : x); }

std::string text_key(std::string_view s) {
  if (!text::is_ascii(s)) return text::lower(s);
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  return out;
}

// The constants of one strip by key. Formula cells and cells a spilled array covers are
// not in it: they are read in order, as the scan would, up to the indexed answer.
struct StripIndex {
  std::unordered_map<std::uint64_t, Hit> numbers;
  std::unordered_map<std::string, Hit> texts;
  Hit bools[2];
  Hit errors;
  Hit empties;                      // positions that read empty
  std::vector<std::uint32_t> live;  // ascending
};

struct StripKey {
  std::size_t sheet;
  std::uint32_t r, c;
  bool down;
  std::size_t count;
  friend bool operator==(const StripKey&, const StripKey&) = default;
};

struct StripKeyHash {
  std::size_t operator()(const StripKey& k) const noexcept {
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
    std::unique_ptr<StripIndex> index;
  };
  std::unordered_map<StripKey, Entry, StripKeyHash> strips;
  std::size_t indexed = 0;
};

StripIndex build_index(Ctx& ctx, const StripKey& k) {
  StripIndex ix;
  const Sheet& sh = ctx.workbook().sheets[k.sheet];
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
      ix.live.push_back(i);
      taken[i] = true;
    } else if (const Value& v = std::get<Value>(in); !v.is_empty()) {
      taken[i] = true;
      switch (v.kind()) {
        case Value::Kind::Number:
          if (!std::isnan(v.num())) ix.numbers[number_key(v.num())].add(i);
          break;
        case Value::Kind::Text: ix.texts[text_key(v.str().view())].add(i); break;
        case Value::Kind::Bool: ix.bools[v.flag() ? 1 : 0].add(i); break;
        case Value::Kind::Error: ix.errors.add(i); break;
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
      ix.live.push_back(i);
      merged = true;
    }
    if (merged) std::sort(ix.live.begin(), ix.live.end());
  }
  for (std::uint32_t i = 0; i < k.count; ++i)
    if (!taken[i]) {
      ix.empties.first = i;
      break;
    }
  for (std::size_t i = k.count; i-- > 0;)
    if (!taken[i]) {
      ix.empties.last = static_cast<std::uint32_t>(i);
      break;
    }
  return ix;
}

// The indexed constant that matches the target, before any live position is read.
Hit constant_hit(const StripIndex& ix, const Value& t) {
  Hit h;
  switch (t.kind()) {
    case Value::Kind::Number:
      if (auto f = ix.numbers.find(number_key(t.num())); f != ix.numbers.end()) h = f->second;
      break;
    case Value::Kind::Text:
      if (auto f = ix.texts.find(text_key(t.str().view())); f != ix.texts.end()) h = f->second;
      break;
    case Value::Kind::Bool: h = ix.bools[t.flag() ? 1 : 0]; break;
    case Value::Kind::Error: return ix.errors;
    case Value::Kind::Empty: break;
  }
  // An empty position equals 0, "" and FALSE.
  if (ix.empties.first != NONE && value::compare(Value(), t) == 0) {
    if (h.first == NONE || ix.empties.first < h.first) h.first = ix.empties.first;
    if (h.last == NONE || ix.empties.last > h.last) h.last = ix.empties.last;
  }
  return h;
}

}  // namespace

bool Vec::indexed(const Value& target, bool reverse, std::optional<std::size_t>& found) {
  if (ctx_ == nullptr || detail::scan_only || n_ < INDEX_MIN || target.is_empty() ||
      sheet_ >= ctx_->workbook().sheets.size())
    return false;
  auto& memo = ctx_->pass_memo();
  if (!memo) memo = std::make_unique<PassIndexes>();
  auto* pass = dynamic_cast<PassIndexes*>(memo.get());
  if (pass == nullptr) return false;
  const StripKey key{sheet_, r_, c_, down_, n_};
  PassIndexes::Entry& e = pass->strips[key];
  if (!e.index) {
    // One search scans; a second one on the same strip pays for the index.
    if (++e.searches < 2 || pass->indexed + n_ > INDEX_MAX_TOTAL) return false;
    e.index = std::make_unique<StripIndex>(build_index(*ctx_, key));
    pass->indexed += n_;
  }
  const StripIndex& ix = *e.index;
  const Hit h = constant_hit(ix, target);
  found.reset();
  // Live positions before the indexed answer are read in the scan's order.
  auto read = [&](std::uint32_t i) {
    return down_ ? ctx_->cell(sheet_, r_ + i, c_) : ctx_->cell(sheet_, r_, c_ + i);
  };
  if (!reverse) {
    for (std::uint32_t i : ix.live) {
      if (h.first != NONE && i > h.first) break;
      if (same(read(i), target)) {
        found = i;
        return true;
      }
    }
    if (h.first != NONE) found = h.first;
  } else {
    for (auto it = ix.live.rbegin(); it != ix.live.rend(); ++it) {
      if (h.last != NONE && *it < h.last) break;
      if (same(read(*it), target)) {
        found = *it;
        return true;
      }
    }
    if (h.last != NONE) found = h.last;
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
    pattern = chars::decode(text::lower(target.str().view()));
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
    bool exact = pattern ? v.is_text() && glob(*pattern, chars::decode(text::lower(v.str().view())))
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

}  // namespace kern::functions
