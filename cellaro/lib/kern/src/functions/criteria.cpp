// Criteria and conditional aggregates: COUNT, COUNTIF, SUMIF and their
// relatives.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "functions/common.h"
#include "functions/crit_internal.h"
#include "functions/strip_index.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/text.h"
#include "plattform/utf8.h"

namespace cellaro::kern::functions {

namespace {

bool ascii_upper(unsigned char c) { return c >= 'A' && c <= 'Z'; }

std::string fold_case(std::string_view s) {
  if (!text::is_ascii(s)) return plattform::to_lower(s);
  std::string out(s);
  for (char& c : out)
    if (ascii_upper(static_cast<unsigned char>(c))) c = static_cast<char>(c + 32);
  return out;
}

// Whether s, lower-cased, equals the already lower-cased t.
bool same_folded(std::string_view s, std::string_view t) {
  if (text::is_ascii(s)) {
    if (s.size() != t.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
      auto c = static_cast<unsigned char>(s[i]);
      if (ascii_upper(c)) c = static_cast<unsigned char>(c + 32);
      if (c != static_cast<unsigned char>(t[i])) return false;
    }
    return true;
  }
  return plattform::to_lower(s) == t;
}

// fold lower-cases a character of the text; the pattern is lower-cased already.
template <class C, class Fold>
bool wildcard_of(std::basic_string_view<C> p, std::basic_string_view<C> s, Fold fold_case) {
  constexpr std::size_t NONE = static_cast<std::size_t>(-1);
  std::size_t pi = 0, si = 0, star = NONE, star_s = 0;
  while (si < s.size()) {
    if (pi < p.size()) {
      C c = p[pi];
      if (c == C('*')) {
        star = ++pi;
        star_s = si;
        continue;
      }
      if (c == C('?')) {
        ++pi;
        ++si;
        continue;
      }
      std::size_t len = 1;
      if (c == C('~') && pi + 1 < p.size()) {
        c = p[pi + 1];
        len = 2;
      }
      if (c == fold_case(s[si])) {
        pi += len;
        ++si;
        continue;
      }
    }
    if (star == NONE) return false;
    pi = star;
    si = ++star_s;
  }
  for (; pi < p.size(); ++pi)
    if (p[pi] != C('*')) return false;
  return true;
}

}  // namespace

bool wildcard(std::u32string_view pattern, std::u32string_view text) {
  return wildcard_of(pattern, text, [](char32_t c) { return c; });
}

Criteria Criteria::make(const Value& v) {
  Criteria c;
  if (!v.is_text()) {
    c.operand = v;
    return c;
  }
  std::string_view s = v.str().view();
  std::size_t used = 0;
  if (s.size() >= 2 && (s.starts_with("<=") || s.starts_with(">=") || s.starts_with("<>"))) {
    c.op = s.substr(0, 2) == "<=" ? "<=" : s.substr(0, 2) == ">=" ? ">=" : "<>";
    used = 2;
  } else if (!s.empty() && (s[0] == '<' || s[0] == '=' || s[0] == '>')) {
    c.op = s[0] == '<' ? "<" : s[0] == '=' ? "=" : ">";
    used = 1;
  }
  std::string_view rest = s.substr(used);
  c.operand = Value::text(std::string(rest));
  if (auto typed = input::parse(rest, 2000)) {
    if (const Value* x = std::get_if<Value>(&typed->input);
        x && (x->is_number() || x->is_bool() || x->is_error()))
      c.operand = *x;
  }
  if (c.operand.is_text()) {
    c.folded_ = fold_case(rest);
    if (rest.find_first_of("*?") != std::string_view::npos) {
      c.pattern = plattform::decode_utf8(c.folded_);
      c.ascii_pattern_ = text::is_ascii(c.folded_);
    }
  }
  return c;
}

bool Criteria::equal(const Value& x) const {
  if (pattern) {
    if (!x.is_text()) return false;
    std::string_view s = x.str().view();
    // ASCII on both sides: matched on the bytes, lower-cased on the way, with no copies.
    if (ascii_pattern_ && text::is_ascii(s))
      return wildcard_of(std::string_view(folded_), s, [](char ch) {
        return ascii_upper(static_cast<unsigned char>(ch)) ? static_cast<char>(ch + 32) : ch;
      });
    return wildcard(*pattern, plattform::decode_utf8(fold_case(s)));
  }
  switch (operand.kind()) {
    case Value::Kind::Number:
      switch (x.kind()) {
        case Value::Kind::Empty: return operand.num() == 0;
        case Value::Kind::Number: return x.num() == operand.num();
        case Value::Kind::Text: {
          auto n = input::number(x.str().view());
          return n && n->value == operand.num();
        }
        default: return false;
      }
    case Value::Kind::Text:
      if (x.is_empty()) return folded_.empty();
      return x.is_text() && same_folded(x.str().view(), folded_);
    case Value::Kind::Bool:
      if (x.is_empty()) return !operand.flag();
      return x.is_bool() && x.flag() == operand.flag();
    case Value::Kind::Empty:
      switch (x.kind()) {
        case Value::Kind::Empty: return true;
        case Value::Kind::Number: return x.num() == 0;
        case Value::Kind::Text: return x.str().empty();
        case Value::Kind::Bool: return !x.flag();
        case Value::Kind::Error: return false;
      }
      return false;
    case Value::Kind::Error: return x.is_error();
  }
  return false;
}

bool Criteria::test(const Value& x) const {
  if (op == "=") return equal(x);
  if (op == "<>") return !equal(x);
  if (operand.is_number()) {
    if (!x.is_number()) return false;
  } else if (operand.is_text()) {
    if (!x.is_text()) return false;
  } else {
    return false;
  }
  auto o = value::compare(x, operand);
  if (op == "<") return o < 0;
  if (op == ">") return o > 0;
  if (op == "<=") return o <= 0;
  return o >= 0;
}

namespace {

// A range or array read in a given shape from its top-left corner, one position at a time,
// so that positions already ruled out are never read.
class Shaped {
 public:
  Shaped(Ctx& ctx, Val v) : ctx_(ctx), v_(std::move(v)) {
    if (!v_.is_range()) a_ = ctx_.to_array(v_);
  }
  explicit Shaped(Ctx& ctx, ArrayRef a) : ctx_(ctx), a_(std::move(a)) {}

  // Whether (i, j) lies in the data: an array is not repeated, so its #N/A beyond its end
  // is no value of the data.
  bool inside(std::size_t i, std::size_t j) const { return !a_ || (i < a_->rows && j < a_->cols); }

  Value at(std::size_t i, std::size_t j) {
    if (a_) return a_->get(i, j);
    const Region& g = v_.range();
    std::size_t r = g.area.r0 + i, c = g.area.c0 + j;
    if (r > addr::LAST_ROW || c > addr::LAST_COL) return Value();
    return ctx_.cell(g.sheet, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
  }

 private:
  Ctx& ctx_;
  Val v_;
  ArrayRef a_;
};

void refine(Mask& m, Shaped& range, const Criteria& c) {
  for (std::size_t i = 0; i < m.rows; ++i)
    for (std::size_t j = 0; j < m.cols; ++j) {
      char& hit = m.hits[i * m.cols + j];
      if (hit && !c.test(range.at(i, j))) hit = 0;
    }
}

// Masks of more positions than this read a range through the walk of its stored cells:
// every empty position tests alike, so only the filled ones are looked at one by one.
constexpr std::size_t WALK_ABOVE = 256;
// Criteria ranges of this many rows read columns kept for the pass (Ctx::column).
constexpr std::size_t KEEP_FROM_ROWS = 4096;

// The range when its cells can be walked: a range on an existing sheet.
const Region* walkable(const Ctx& ctx, const Val& v) {
  if (!v.is_range() || v.range().sheet >= ctx.workbook().sheets.size()) return nullptr;
  return &v.range();
}

// The rectangle of a range read in the mask's shape from its top-left cell, within the
// sheet (positions past the sheet's edge read empty, as a gap of the walk does).
Area in_shape(const Region& g, const Mask& m) {
  const auto last = [](std::uint64_t from, std::size_t n, std::uint32_t limit) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(from + n - 1, limit));
  };
  return {g.area.r0, g.area.c0, last(g.area.r0, m.rows, addr::LAST_ROW),
          last(g.area.c0, m.cols, addr::LAST_COL)};
}

// refine() over a range: the filled cells at positions still true are tested, and the
// empty positions between them take the answer of the empty value.
void refine_walk(Ctx& ctx, Mask& m, const Region& g, const Criteria& c) {
  if (m.hits.empty()) return;
  const Area a = in_shape(g, m);
  const bool empty_passes = c.test(Value());
  std::size_t next = 0;  // the first position not yet settled
  auto gap_to = [&](std::size_t end) {
    if (!empty_passes) std::fill(m.hits.begin() + static_cast<std::ptrdiff_t>(next),
                                 m.hits.begin() + static_cast<std::ptrdiff_t>(end), 0);
    next = end;
  };
  ctx.each_filled(g.sheet, a, [&](std::uint32_t r, std::uint32_t col, const Cell* cl) {
    const std::size_t i = std::size_t{r - a.r0} * m.cols + (col - a.c0);
    gap_to(i);
    next = i + 1;
    char& hit = m.hits[i];
    if (hit) {
      const Value* v = Ctx::constant(cl);
      if (!(v ? c.test(*v) : c.test(ctx.cell_at(g.sheet, r, col, cl)))) hit = 0;
    }
    return true;
  });
  gap_to(m.hits.size());
}

// Whether an expression reads nothing (no cell, name or call), so that when it is
// evaluated changes nothing.
bool reads_nothing(const Expr& e) {
  if (const auto* p = e.as<Expr::Paren>()) return reads_nothing(*p->inner);
  if (const auto* n = e.as<Expr::Neg>()) return reads_nothing(*n->operand);
  if (const auto* p = e.as<Expr::Percent>()) return reads_nothing(*p->operand);
  return e.is<Expr::Number>() || e.is<Expr::Text>() || e.is<Expr::Bool>() ||
         e.is<Expr::Error>() || e.is<Expr::Missing>();
}

// A reference written out (A1, A:A, Sheet2!B2:B9): evaluating it reads nothing.
bool plain_reference(const Expr& e) {
  if (const auto* p = e.as<Expr::Paren>()) return plain_reference(*p->inner);
  return e.is<Expr::Ref>() || e.is<Expr::Range>();
}

// Criteria over single columns of the same rows of one sheet, with constant criteria,
// matched in one walk over those columns together instead of one walk per column: the
// count of matching rows and (when asked) the numbers of the value column in them, in row
// order. A cell whose reading could have effects (a formula, a spilled cell) in one of the
// columns gives up: the caller then reads the columns one by one, in argument order.
struct Together {
  std::size_t rows = 0;  // the first range's, clipped
  double count = 0;
  std::vector<double> numbers;
  std::optional<CellError> error;  // the first error at a matching position of the values
};

std::optional<Together> together(Ctx& ctx, Args pairs, const Expr* target, bool numbers) {
  constexpr std::uint32_t MAX_SPAN = 8;  // columns walked over, the unused between included
  for (std::size_t p = 0; p < pairs.size(); p += 2)
    if (!plain_reference(pairs[p]) || !reads_nothing(arg(pairs, p + 1))) return std::nullopt;
  if (target && !plain_reference(*target)) return std::nullopt;

  Val first = ctx.eval(pairs[0]);
  const Region* g0 = walkable(ctx, first);
  if (!g0 || g0->area.c0 != g0->area.c1) return std::nullopt;
  const Area a0 = ctx.clip(g0->sheet, g0->area);
  Together out;
  out.rows = std::size_t{a0.r1} - a0.r0 + 1;
  if (out.rows <= WALK_ABOVE) return std::nullopt;
  // Each later range is read in the first one's shape from its own corner: one column,
  // from the same row when it starts there.
  auto column_of = [&](const Expr& e) -> std::optional<std::uint32_t> {
    Val v = ctx.eval(e);
    const Region* g = walkable(ctx, v);
    if (!g || g->sheet != g0->sheet || g->area.r0 != a0.r0) return std::nullopt;
    return g->area.c0;
  };
  std::vector<std::uint32_t> cols;
  std::vector<Criteria> criteria;
  for (std::size_t p = 0; p < pairs.size(); p += 2) {
    auto c = p == 0 ? std::optional<std::uint32_t>(a0.c0) : column_of(pairs[p]);
    if (!c) return std::nullopt;
    cols.push_back(*c);
    criteria.push_back(Criteria::make(ctx.value(arg(pairs, p + 1))));
  }
  std::optional<std::uint32_t> value_col = target ? column_of(*target) : cols.front();
  if (!value_col) return std::nullopt;
  const std::uint32_t lo = std::min(*std::min_element(cols.begin(), cols.end()), *value_col);
  const std::uint32_t hi = std::max(*std::max_element(cols.begin(), cols.end()), *value_col);
  if (hi - lo >= MAX_SPAN) return std::nullopt;

  std::vector<char> used(hi - lo + 1, 0);
  for (std::uint32_t c : cols) used[c - lo] = 1;
  used[*value_col - lo] = 1;
  std::vector<const Value*> row(hi - lo + 1, nullptr);  // this row's constants; null: empty
  const Value empty;
  std::size_t rows_seen = 0;
  auto settle_row = [&]() {
    bool all = true;
    for (std::size_t k = 0; k < criteria.size() && all; ++k) {
      const Value* v = row[cols[k] - lo];
      all = criteria[k].test(v ? *v : empty);
    }
    if (all) {
      ++out.count;
      if (const Value* v = row[*value_col - lo]; numbers && v && v->is_number())
        out.numbers.push_back(v->num());
      else if (numbers && v && v->is_error() && !out.error)
        out.error = v->err();
    }
    std::fill(row.begin(), row.end(), nullptr);
    ++rows_seen;
  };
  constexpr std::uint32_t NONE = ~std::uint32_t{0};
  // Columns read whole again in this pass are merged row by row from their kept constants.
  struct Cursor {
    const Ctx::Column* col;
    std::size_t i, end;
    std::uint32_t off;
  };
  std::vector<Cursor> kept;
  for (std::uint32_t off = 0; off < used.size() && out.rows >= KEEP_FROM_ROWS; ++off) {
    if (!used[off]) continue;
    const Ctx::Column* col = ctx.column(g0->sheet, lo + off);
    if (!col) continue;
    auto at = [&](std::uint32_t r) {
      return static_cast<std::size_t>(std::lower_bound(col->rows.begin(), col->rows.end(), r) -
                                      col->rows.begin());
    };
    kept.push_back({col, at(a0.r0), at(a0.r1 + 1), off});
  }
  std::uint32_t current = NONE;
  bool given_up = false;
  const bool spills = !ctx.spills().empty();
  if (!kept.empty() && kept.size() == static_cast<std::size_t>(std::count(used.begin(), used.end(), 1))) {
    for (;;) {
      current = NONE;
      for (const Cursor& k : kept)
        if (k.i < k.end) current = std::min(current, k.col->rows[k.i]);
      if (current == NONE) break;
      for (Cursor& k : kept)
        if (k.i < k.end && k.col->rows[k.i] == current) row[k.off] = &k.col->values[k.i++];
      settle_row();
    }
  } else {
    ctx.each_filled(g0->sheet, Area{a0.r0, lo, a0.r1, hi},
                    [&](std::uint32_t r, std::uint32_t c, const Cell* cl) {
                      if (!used[c - lo]) return true;
                      const Value* v = Ctx::constant(cl);
                      if (v == nullptr) {
                        // A formatted empty cell reads empty unless an array spills over it.
                        const Value* stored = cl ? std::get_if<Value>(&cl->input) : nullptr;
                        if (stored == nullptr || spills) {
                          given_up = true;
                          return false;
                        }
                        return true;
                      }
                      if (r != current) {
                        if (current != NONE) settle_row();
                        current = r;
                      }
                      row[c - lo] = v;
                      return true;
                    });
  }
  if (given_up) return std::nullopt;
  if (current != NONE) settle_row();
  // The rows with none of the columns filled: their value column holds no number.
  const bool empty_passes = std::all_of(criteria.begin(), criteria.end(),
                                        [&](const Criteria& c) { return c.test(empty); });
  if (empty_passes) out.count += static_cast<double>(out.rows - rows_seen);
  return out;
}

// ---- Equality criteria answered from the strip index ------------------------------------------

// Reads the cells of one strip at ascending positions with a single forward walk of the
// stored cells; formulas and spilled cells are read through the pass as cell() reads them.
class StripReader {
 public:
  StripReader(Ctx& ctx, std::size_t sheet, std::uint32_t r, std::uint32_t c, bool down)
      : ctx_(ctx), cells_(ctx.workbook().sheets[sheet].cells), sheet_(sheet), r_(r), c_(c),
        down_(down), it_(cells_.end()) {}

  Value at(std::uint32_t i) {
    const Pos p = down_ ? Pos{r_ + i, c_} : Pos{r_, c_ + i};
    if (!started_) {
      it_ = cells_.lower_bound(p);
      started_ = true;
    } else if (it_ != cells_.end() && it_.key() < p) {
      it_.skip_to(p);
    }
    const Cell* stored = it_ != cells_.end() && it_.key() == p ? &(*it_).value : nullptr;
    return ctx_.cell_at(sheet_, p.row, p.col, stored);
  }

 private:
  Ctx& ctx_;
  const pmap::Map<Pos, Cell>& cells_;
  std::size_t sheet_;
  std::uint32_t r_, c_;
  bool down_;
  pmap::Map<Pos, Cell>::iterator it_;
  bool started_ = false;
};

// Whether evaluating the criterion can evaluate no formula: it is made of constants,
// operators and single cells that hold a constant or nothing (with no array spilled over).
bool settled_criterion(Ctx& ctx, const Expr& e) {
  if (const auto* p = e.as<Expr::Paren>()) return settled_criterion(ctx, *p->inner);
  if (const auto* n = e.as<Expr::Neg>()) return settled_criterion(ctx, *n->operand);
  if (const auto* p = e.as<Expr::Percent>()) return settled_criterion(ctx, *p->operand);
  if (const auto* b = e.as<Expr::Binary>())
    return settled_criterion(ctx, *b->left) && settled_criterion(ctx, *b->right);
  if (reads_nothing(e)) return true;
  if (!e.is<Expr::Ref>()) return false;
  const Val v = ctx.eval(e);
  if (!v.is_range()) return true;  // #REF!
  const Region& g = v.range();
  if (g.sheet >= ctx.workbook().sheets.size()) return true;
  const Cell* stored = ctx.workbook().sheets[g.sheet].cell(g.area.r0, g.area.c0);
  if (stored != nullptr && std::holds_alternative<Formula>(stored->input)) return false;
  return Ctx::constant(stored) != nullptr ||
         ctx.spills().get({g.sheet, g.area.r0, g.area.c0}) == nullptr;
}

// The constants that a criterion's equality rule matches, from the index: lists that share
// no position, each ascending.
std::vector<strips::Positions> equal_constants(const strips::Index& ix, const Value& operand) {
  switch (operand.kind()) {
    case Value::Kind::Number:
      // A text that reads as the number matches it too.
      return {ix.number(operand.num()), ix.numeric_text(operand.num())};
    case Value::Kind::Text: return {ix.text(strips::fold(operand.str().view()))};
    case Value::Kind::Bool: return {ix.boolean(operand.flag())};
    case Value::Kind::Empty: return {ix.number(0), ix.text(""), ix.boolean(false)};
    case Value::Kind::Error: return {ix.errors()};
  }
  return {};
}

// One strip of a range read in the shape of the first range: from its corner, `n` cells.
struct Strip {
  std::size_t sheet = 0;
  std::uint32_t r = 0, c = 0;
};

// A range given as a plain reference, as a strip of n cells from its corner within the
// sheet's edge.
std::optional<Strip> strip_of(Ctx& ctx, const Expr& e, bool down, std::size_t n) {
  const Val v = ctx.eval(e);
  const Region* g = walkable(ctx, v);
  if (g == nullptr) return std::nullopt;
  const std::uint64_t last = (down ? g->area.r0 : g->area.c0) + std::uint64_t{n} - 1;
  if (last > (down ? addr::LAST_ROW : addr::LAST_COL)) return std::nullopt;
  return Strip{g->sheet, g->area.r0, g->area.c0};
}

// What the criteria functions take from matching positions.
struct Indexed {
  std::size_t rows = 0, cols = 0;  // the first range's, clipped
  double count = 0;
  std::vector<double> numbers;
  std::optional<CellError> error;  // the first error at a matching position of the values
};

// Whether the equality of a criterion picks few positions: "=" or none, without wildcards,
// not matching empty cells.
bool picks_few(const Criteria& c) {
  return c.op == "=" && !c.pattern && !c.test(Value());
}

// Criteria of which one is an equality that picks few positions ("=" or none, without
// wildcards, not matching empty cells) over a long strip that this pass has searched
// before: that criterion's matching constants come from the strip's index (of several,
// the one matching fewest), and the other criteria and the value range are read at
// those positions only. The criteria
// before it must read constants only, so that testing them later changes nothing; the
// formula and spilled cells of the indexed strip and of the criteria after it are read
// at the positions still matching, in order, as the scan reads them. Counting alone over
// one criterion, every equality and "<>" come from the index. Nothing when the index does
// not serve: the caller scans.
std::optional<Indexed> through_index(Ctx& ctx, Args pairs, const Expr* target, bool numbers) {
  if (functions::detail::scan_only) return std::nullopt;
  for (std::size_t p = 0; p < pairs.size(); p += 2)
    if (!plain_reference(pairs[p]) || !settled_criterion(ctx, arg(pairs, p + 1)))
      return std::nullopt;
  if (target && !plain_reference(*target)) return std::nullopt;

  const Val first = ctx.eval(pairs[0]);
  const Region* g0 = walkable(ctx, first);
  if (!g0) return std::nullopt;
  const Area a0 = ctx.clip(g0->sheet, g0->area);
  Indexed out;
  out.rows = std::size_t{a0.r1} - a0.r0 + 1;
  out.cols = std::size_t{a0.c1} - a0.c0 + 1;
  if (out.rows != 1 && out.cols != 1) return std::nullopt;
  const bool down = out.cols == 1;
  const std::size_t n = down ? out.rows : out.cols;
  if (n <= WALK_ABOVE) return std::nullopt;

  // Every criterion reads constants only: evaluating them all first changes nothing.
  std::vector<Strip> strip{Strip{g0->sheet, a0.r0, a0.c0}};
  std::vector<Criteria> criteria;
  for (std::size_t p = 0; p < pairs.size(); p += 2) {
    if (p > 0) {
      auto s = strip_of(ctx, pairs[p], down, n);
      if (!s) return std::nullopt;
      strip.push_back(*s);
    }
    criteria.push_back(Criteria::make(ctx.value(arg(pairs, p + 1))));
  }
  std::optional<Strip> values;
  if (numbers) {
    values = target ? strip_of(ctx, *target, down, n) : strip.front();
    if (!values) return std::nullopt;
  }
  auto key = [&](std::size_t k) {
    return strips::Key{strip[k].sheet, strip[k].r, strip[k].c, down, n};
  };

  const Criteria& c0 = criteria.front();
  if (!numbers && criteria.size() == 1) {
    if (c0.pattern || (c0.op != "=" && c0.op != "<>")) return std::nullopt;
    const strips::Index* ix = strips::find(ctx, key(0));
    if (ix == nullptr) return std::nullopt;
    const bool empty_equal = (c0.op == "=") == c0.test(Value());
    std::size_t same = 0;
    for (strips::Positions ps : equal_constants(*ix, c0.operand)) same += ps.size();
    const std::size_t constants = n - ix->empties() - ix->live().size();
    const std::size_t hits = c0.op == "=" ? same + (empty_equal ? ix->empties() : 0)
                                          : constants - same + (empty_equal ? 0 : ix->empties());
    out.count = static_cast<double>(hits);
    StripReader cells(ctx, strip[0].sheet, strip[0].r, strip[0].c, down);
    for (std::uint32_t i : ix->live())
      if (c0.test(cells.at(i))) ++out.count;
    return out;
  }

  // The criterion that the index of its strip answers with the fewest constants, of those
  // after criteria that read constants only.
  struct Choice {
    std::size_t k;
    const strips::Index* ix;
    std::size_t size;
  };
  std::vector<Choice> choices;
  for (std::size_t j = 0; j < criteria.size(); ++j) {
    if (!picks_few(criteria[j])) continue;
    const strips::Index* found = strips::find(ctx, key(j));
    if (found == nullptr) continue;
    std::size_t size = 0;
    for (strips::Positions ps : equal_constants(*found, criteria[j].operand)) size += ps.size();
    choices.push_back({j, found, size + found->live().size()});
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const Choice& a, const Choice& b) { return a.size < b.size; });
  std::size_t k = 0;
  const strips::Index* ix = nullptr;
  for (const Choice& choice : choices) {
    bool plain = true;
    for (std::size_t j = 0; j < choice.k && plain; ++j) plain = strips::constants_only(ctx, key(j));
    if (plain) {
      k = choice.k;
      ix = choice.ix;
      break;
    }
  }
  if (ix == nullptr) return std::nullopt;

  std::vector<StripReader> readers;
  readers.reserve(strip.size());
  for (const Strip& s : strip) readers.emplace_back(ctx, s.sheet, s.r, s.c, down);
  auto earlier_pass = [&](std::uint32_t i) {
    for (std::size_t j = 0; j < k; ++j)
      if (!criteria[j].test(readers[j].at(i))) return false;
    return true;
  };
  // The matching positions of that criterion that the ones before it keep, ascending.
  std::vector<std::uint32_t> hits;
  for (strips::Positions ps : equal_constants(*ix, criteria[k].operand)) {
    const auto mid = static_cast<std::ptrdiff_t>(hits.size());
    hits.insert(hits.end(), ps.begin(), ps.end());
    std::inplace_merge(hits.begin(), hits.begin() + mid, hits.end());
  }
  if (k > 0) {
    // Each reader walks forward: test the earlier criteria over live positions and
    // constants together, in position order.
    std::vector<std::uint32_t> kept;
    std::size_t at = 0;
    const auto& live = ix->live();
    std::size_t li = 0;
    while (at < hits.size() || li < live.size()) {
      const bool take_live = li < live.size() && (at == hits.size() || live[li] < hits[at]);
      const std::uint32_t i = take_live ? live[li++] : hits[at++];
      if (!earlier_pass(i)) continue;
      if (!take_live) kept.push_back(i);
      else if (criteria[k].test(readers[k].at(i))) kept.push_back(i);
    }
    hits.swap(kept);
  } else {
    const auto constants_end = static_cast<std::ptrdiff_t>(hits.size());
    for (std::uint32_t i : ix->live())
      if (criteria[k].test(readers[k].at(i))) hits.push_back(i);
    std::inplace_merge(hits.begin(), hits.begin() + constants_end, hits.end());
  }
  // Each later criterion tests the positions still matching, in order.
  for (std::size_t j = k + 1; j < criteria.size(); ++j)
    std::erase_if(hits, [&](std::uint32_t i) { return !criteria[j].test(readers[j].at(i)); });
  out.count = static_cast<double>(hits.size());
  if (numbers) {
    StripReader cells(ctx, values->sheet, values->r, values->c, down);
    for (std::uint32_t i : hits) {
      Value v = cells.at(i);
      if (v.is_number()) {
        out.numbers.push_back(v.num());
      } else if (v.is_error()) {
        out.error = v.err();
        break;
      }
    }
  }
  return out;
}

}  // namespace

Mask matches(Ctx& ctx, std::span<const Expr> pairs) {
  Val v0 = ctx.eval(arg(pairs, 0));
  Mask m;
  // The first range fixes the shape: clipped as its array would be, and walked when large.
  std::optional<Region> first_walk;
  ArrayRef first;
  if (const Region* g = walkable(ctx, v0)) {
    const Area a = ctx.clip(g->sheet, g->area);
    const std::size_t rows = std::size_t{a.r1} - a.r0 + 1, cols = std::size_t{a.c1} - a.c0 + 1;
    if (eval::fits(rows, cols) && rows * cols > WALK_ABOVE) {
      first_walk = Region{g->sheet, a};
      m.rows = rows;
      m.cols = cols;
    }
  }
  if (!first_walk) {
    first = ctx.to_array(v0);
    m.rows = first->rows;
    m.cols = first->cols;
  }
  m.hits.assign(m.rows * m.cols, 1);
  for (std::size_t p = 0; p < pairs.size(); p += 2) {
    if (p == 0 && first_walk) {
      // The first range is read before its criterion, as its array would be: a criterion
      // that reads cells meets the range's formulas already computed, in the same order.
      if (!reads_nothing(arg(pairs, 1)))
        ctx.each_filled(first_walk->sheet, first_walk->area,
                        [&](std::uint32_t r, std::uint32_t col, const Cell* cl) {
                          if (!Ctx::constant(cl)) ctx.cell_at(first_walk->sheet, r, col, cl);
                          return true;
                        });
      refine_walk(ctx, m, *first_walk, Criteria::make(ctx.value(arg(pairs, 1))));
      continue;
    }
    // The first range is read once; every later one in the first one's shape.
    Val v = p == 0 ? Val(first) : ctx.eval(pairs[p]);
    const Region* g = m.hits.size() > WALK_ABOVE ? walkable(ctx, v) : nullptr;
    std::optional<Shaped> range;
    if (!g) range.emplace(ctx, std::move(v));
    Criteria c = Criteria::make(ctx.value(arg(pairs, p + 1)));
    if (g) refine_walk(ctx, m, *g, c);
    else refine(m, *range, c);
  }
  return m;
}

tl::expected<std::vector<double>, CellError> if_numbers(Ctx& ctx, std::span<const Expr> pairs,
                                                        const Expr* target) {
  using Result = tl::expected<std::vector<double>, CellError>;
  if (auto t = through_index(ctx, pairs, target, true))
    return t->error ? Result(tl::unexpected(*t->error)) : Result(std::move(t->numbers));
  if (auto t = together(ctx, pairs, target, true))
    return t->error ? Result(tl::unexpected(*t->error)) : Result(std::move(t->numbers));
  Mask m = matches(ctx, pairs);
  Val t = ctx.eval(target ? *target : arg(pairs, 0));
  std::vector<double> out;
  std::optional<CellError> error;
  // A number is taken, an error ends the collection, anything else is passed over.
  auto take = [&](const Value& v) {
    if (v.is_number()) out.push_back(v.num());
    else if (v.is_error()) error = v.err();
    return !error;
  };
  if (const Region* g = m.hits.size() > WALK_ABOVE ? walkable(ctx, t) : nullptr) {
    // Empty positions hold no number: only the filled cells at matching positions count.
    const Area a = in_shape(*g, m);
    ctx.each_filled(g->sheet, a, [&](std::uint32_t r, std::uint32_t col, const Cell* cl) {
      if (!m.hits[std::size_t{r - a.r0} * m.cols + (col - a.c0)]) return true;
      if (const Value* v = Ctx::constant(cl)) return take(*v);
      return take(ctx.cell_at(g->sheet, r, col, cl));
    });
  } else {
    Shaped values(ctx, std::move(t));
    for (std::size_t i = 0; i < m.rows && !error; ++i)
      for (std::size_t j = 0; j < m.cols && !error; ++j)
        if (m.hits[i * m.cols + j] && values.inside(i, j)) take(values.at(i, j));
  }
  if (error) return tl::unexpected(*error);
  return out;
}

bool counts_as_number(const Value& v, bool from_range) {
  switch (v.kind()) {
    case Value::Kind::Number: return true;
    case Value::Kind::Bool: return !from_range;
    case Value::Kind::Text: return !from_range && input::number(v.str().view()).has_value();
    default: return false;
  }
}

namespace {

// The values of every argument counted by a rule; a walk that stops (a lambda) ends the
// count with what it has.
template <class Rule>
Val count_by(Ctx& ctx, Args args, Rule rule) {
  double n = 0;
  auto visit = [&](const Value& v, bool from_range) -> std::optional<CellError> {
    if (rule(v, from_range)) ++n;
    return std::nullopt;
  };
  for (const Expr& e : args)
    if (ctx.visit_val(ctx.eval(e), visit)) break;
  return Val::number(n);
}

}  // namespace

Val count(Ctx& ctx, std::span<const Expr> args) { return count_by(ctx, args, counts_as_number); }

Val counta(Ctx& ctx, std::span<const Expr> args) {
  return count_by(ctx, args, [](const Value& v, bool) { return !v.is_empty(); });
}

Val countblank(Ctx& ctx, std::span<const Expr> args) {
  Val v = ctx.eval(args[0]);
  double all = 1;
  if (v.is_range()) {
    const Area& a = v.range().area;
    all = (static_cast<double>(a.r1) - a.r0 + 1) * (static_cast<double>(a.c1) - a.c0 + 1);
  } else if (v.is_array()) {
    all = static_cast<double>(v.array()->size());
  }
  double filled = 0;
  ctx.visit_val(v, [&](const Value& x, bool) -> std::optional<CellError> {
    if (!(x.is_text() && x.str().empty())) ++filled;
    return std::nullopt;
  });
  return Val::number(all - filled);
}

namespace {

namespace {

// A large reference is read only up to the sheet's used part; the cells past it are empty
// in every range that stays on the sheet. They still count when the criteria take empty
// cells ("<>x", "", "="), as they do for a reference that covers them all.
double past_used(Ctx& ctx, Args pairs, std::size_t rows, std::size_t cols) {
  std::vector<Region> regions;
  std::vector<Criteria> criteria;
  for (std::size_t p = 0; p < pairs.size(); p += 2) {
    Val v = ctx.eval(pairs[p]);
    if (!v.is_range()) return 0;
    regions.push_back(v.range());
    criteria.push_back(Criteria::make(ctx.value(arg(pairs, p + 1))));
  }
  const Area& full = regions.front().area;
  const std::uint64_t full_rows = std::uint64_t{full.r1} - full.r0 + 1;
  const std::uint64_t full_cols = std::uint64_t{full.c1} - full.c0 + 1;
  if (rows > full_rows || cols > full_cols || (rows == full_rows && cols == full_cols)) return 0;
  const std::uint64_t extra = full_rows * full_cols - std::uint64_t{rows} * cols;

  // Stored cells of any range in the part past the read one, by offset.
  const Workbook& wb = ctx.workbook();
  std::vector<std::pair<std::uint64_t, std::uint64_t>> stored;
  for (const Region& g : regions) {
    if (g.sheet >= wb.sheets.size()) continue;
    const Sheet& sh = wb.sheets[g.sheet];
    auto collect = [&](std::uint64_t i0, std::uint64_t i1, std::uint64_t j0, std::uint64_t j1) {
      if (i0 > i1 || j0 > j1) return;
      const std::uint64_t r0 = g.area.r0 + i0, c0 = g.area.c0 + j0;
      if (r0 > addr::LAST_ROW || c0 > addr::LAST_COL) return;
      const auto r1 = static_cast<std::uint32_t>(std::min<std::uint64_t>(g.area.r0 + i1, addr::LAST_ROW));
      const auto c1 = static_cast<std::uint32_t>(std::min<std::uint64_t>(g.area.c0 + j1, addr::LAST_COL));
      for (auto e : sh.cells.range_closed({static_cast<std::uint32_t>(r0), static_cast<std::uint32_t>(c0)}, {r1, c1})) {
        if (e.key.col < c0 || e.key.col > c1) continue;
        stored.emplace_back(e.key.row - g.area.r0, e.key.col - g.area.c0);
      }
    };
    collect(rows, full_rows - 1, 0, full_cols - 1);  // below the read rows
    if (rows > 0) collect(0, rows - 1, cols, full_cols - 1);  // right of the read columns
  }
  std::sort(stored.begin(), stored.end());
  stored.erase(std::unique(stored.begin(), stored.end()), stored.end());

  double n = 0;
  const bool empty_counts =
      std::all_of(criteria.begin(), criteria.end(), [](const Criteria& c) { return c.test(Value()); });
  if (empty_counts) n += static_cast<double>(extra - stored.size());
  for (auto [i, j] : stored) {
    bool all = true;
    for (std::size_t k = 0; k < regions.size() && all; ++k) {
      const std::uint64_t r = regions[k].area.r0 + i, c = regions[k].area.c0 + j;
      Value v = r > addr::LAST_ROW || c > addr::LAST_COL
                    ? Value()
                    : ctx.cell(regions[k].sheet, static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
      all = criteria[k].test(v);
    }
    if (all) ++n;
  }
  return n;
}

}  // namespace

Val countifs(Ctx& ctx, Args args) {
  if (auto t = through_index(ctx, args, nullptr, false))
    return Val::number(t->count + past_used(ctx, args, t->rows, t->cols));
  if (auto t = together(ctx, args, nullptr, false))
    return Val::number(t->count + past_used(ctx, args, t->rows, 1));
  Mask m = matches(ctx, args);
  double n = 0;
  for (char h : m.hits) n += h;
  n += past_used(ctx, args, m.rows, m.cols);
  return Val::number(n);
}

double crit_total(const std::vector<double>& xs) {
  double s = 0;
  for (double x : xs) s += x;
  return s;
}

using Found = tl::expected<std::vector<double>, CellError>;

Value total_of(const Found& xs) {
  if (!xs) return Value::error(xs.error());
  return guarded(crit_total(*xs));
}
Value average_of(const Found& xs) {
  if (!xs) return Value::error(xs.error());
  if (xs->empty()) return Value::error(CellError::Div0);
  return guarded(crit_total(*xs) / static_cast<double>(xs->size()));
}

Val sumif_one(Ctx& ctx, Args args) {
  const Expr* target = args.size() > 2 ? &args[2] : nullptr;
  return total_of(if_numbers(ctx, args.first(2), target));
}
Val sumifs_one(Ctx& ctx, Args args) { return total_of(if_numbers(ctx, args.subspan(1), &args[0])); }
Val averageif_one(Ctx& ctx, Args args) {
  const Expr* target = args.size() > 2 ? &args[2] : nullptr;
  return average_of(if_numbers(ctx, args.first(2), target));
}
Val averageifs_one(Ctx& ctx, Args args) {
  return average_of(if_numbers(ctx, args.subspan(1), &args[0]));
}
template <bool Largest>
Val extreme_one(Ctx& ctx, Args args) {
  Found xs = if_numbers(ctx, args.subspan(1), &args[0]);
  if (!xs) return xs.error();
  if (xs->empty()) return Val::number(0);
  return Val::number(Largest ? *std::max_element(xs->begin(), xs->end())
                             : *std::min_element(xs->begin(), xs->end()));
}

// Whether a criterion can give several values: it holds an array constant, a call or a
// name. A plain reference keeps its one value as before.
bool may_be_array(const Expr& e) {
  bool found = false;
  (void)e.map([&](const Expr& n) -> std::optional<Expr> {
    if (n.is<Expr::ArrayLit>() || n.is<Expr::Call>() || n.is<Expr::Name>()) found = true;
    return std::nullopt;
  });
  return found;
}

Expr literal(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Number: return Expr::number(v.num());
    case Value::Kind::Text: return Expr(Expr::Text{v.str()});
    case Value::Kind::Bool: return Expr(Expr::Bool{v.flag()});
    case Value::Kind::Error: return Expr::error(v.err());
    case Value::Kind::Empty: break;
  }
  return Expr(Expr::Missing{});
}

// A conditional aggregate whose criteria (at first, first + 2, ...) may be arrays: an array
// of criteria gives an array of results, one per criterion, paired as Ctx::lift pairs
// arguments. A criterion is evaluated once and handed on as its value.
template <Val (*One)(Ctx&, Args), std::size_t First>
Val per_criterion(Ctx& ctx, Args args) {
  std::vector<std::size_t> at;
  std::vector<ArrayRef> arrays;
  std::size_t rows = 1, cols = 1;
  bool plural = false;
  for (std::size_t p = First; p < args.size(); p += 2) {
    if (!may_be_array(args[p])) continue;
    Val v = ctx.eval(args[p]);
    at.push_back(p);
    if (v.is_array() && !v.single()) {
      plural = true;
      rows = std::max(rows, v.array()->rows);
      cols = std::max(cols, v.array()->cols);
      arrays.push_back(v.array());
    } else {
      auto one = std::make_shared<Array>();
      one->values.push_back(ctx.scalar(v));
      one->rows = one->cols = 1;
      arrays.push_back(std::move(one));
    }
  }
  if (at.empty()) return One(ctx, args);
  std::vector<Expr> call(args.begin(), args.end());
  auto place = [&](std::size_t i, std::size_t j) {
    for (std::size_t k = 0; k < at.size(); ++k) {
      const Array& a = *arrays[k];
      call[at[k]] = literal(a.get(a.rows == 1 ? 0 : i, a.cols == 1 ? 0 : j));
    }
  };
  if (!plural) {
    place(0, 0);
    return One(ctx, call);
  }
  if (!eval::fits(rows, cols)) return CellError::Value;
  Array out;
  out.rows = rows;
  out.cols = cols;
  out.values.reserve(rows * cols);
  for (std::size_t i = 0; i < rows; ++i)
    for (std::size_t j = 0; j < cols; ++j) {
      place(i, j);
      out.values.push_back(ctx.scalar(One(ctx, call)));
    }
  return Val::from(std::move(out));
}

Val countifs_any(Ctx& ctx, Args args) { return per_criterion<countifs, 1>(ctx, args); }
Val sumif(Ctx& ctx, Args args) { return per_criterion<sumif_one, 1>(ctx, args); }
Val sumifs(Ctx& ctx, Args args) { return per_criterion<sumifs_one, 2>(ctx, args); }
Val averageif(Ctx& ctx, Args args) { return per_criterion<averageif_one, 1>(ctx, args); }
Val averageifs(Ctx& ctx, Args args) { return per_criterion<averageifs_one, 2>(ctx, args); }
template <bool Largest>
Val extreme_ifs(Ctx& ctx, Args args) { return per_criterion<extreme_one<Largest>, 2>(ctx, args); }

const Spec CRITERIA_TABLE[] = {
    {"COUNT", count, 1, OPEN},
    {"COUNTA", counta, 1, OPEN},
    {"COUNTBLANK", countblank, 1, 1},
    {"COUNTIF", countifs_any, 2, 2},
    {"COUNTIFS", countifs_any, 2, OPEN},
    {"SUMIF", sumif, 2, 3},
    {"SUMIFS", sumifs, 3, OPEN},
    {"AVERAGEIF", averageif, 2, 3},
    {"AVERAGEIFS", averageifs, 3, OPEN},
    {"MAXIFS", extreme_ifs<true>, 3, OPEN},
    {"MINIFS", extreme_ifs<false>, 3, OPEN},
};

}  // namespace

std::span<const Spec> criteria_table() { return CRITERIA_TABLE; }

}  // namespace cellaro::kern::functions
