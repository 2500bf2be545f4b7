// Expression evaluation within one recalculation pass: references, names, operators,
// array constants, calls and lambdas, and the coercions every function reads through.
// GCC 12 at -O3 takes the bounded path of the map iterator's seek for an overflow.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "eval_internal.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/functions.h"
#include "cellaro/kern/text.h"

namespace cellaro::kern {

namespace {

// Full lower case, without the ICU round trip for plain ASCII.
std::string lowered(std::string_view s) {
  if (!text::is_ascii(s)) return plattform::to_lower(s);
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// The element of one operand at a result position under the repeat rule: an extent of 1
// repeats, a position beyond any other extent reads #N/A.
const Value& pick(const Array& a, std::size_t i, std::size_t j) noexcept {
  return a.get(a.rows == 1 ? 0 : i, a.cols == 1 ? 0 : j);
}

ArrayRef one(Value v) {
  Array a;
  a.rows = a.cols = 1;
  a.values.push_back(std::move(v));
  return std::make_shared<const Array>(std::move(a));
}

// Ranges of one column over at least this many rows read a kept column (Ctx::column).
constexpr std::uint32_t KEEP_FROM_ROWS = 4096;

std::uint64_t cells_of(const Area& a) noexcept {
  return (std::uint64_t{a.r1} - a.r0 + 1) * (std::uint64_t{a.c1} - a.c0 + 1);
}

// Functions whose arguments take arrays, also in a formula of one value: what their
// arguments compute works element by element there as well (MATCH's do not: its criteria
// over ranges need an array formula, or INDEX(…,0) around them). Sorted.
constexpr std::string_view TAKE_ARRAYS[] = {
    "AGGREGATE", "BYCOL", "BYROW", "CHISQ.TEST", "CHITEST", "CHOOSECOLS", "CHOOSEROWS", "CORREL",
    "COVAR", "COVARIANCE.P", "COVARIANCE.S", "DROP", "EXPAND", "F.TEST", "FILTER", "FORECAST",
    "FORECAST.LINEAR", "FREQUENCY", "FTEST", "GROWTH", "HSTACK", "INDEX", "INTERCEPT", "IRR",
    "LINEST", "LOGEST", "LOOKUP", "MAKEARRAY", "MAP", "MDETERM", "MINVERSE", "MIRR", "MMULT",
    "PEARSON", "PROB", "REDUCE", "RSQ", "SCAN", "SLOPE", "SORT", "SORTBY", "STEYX", "SUMPRODUCT",
    "SUMX2MY2", "SUMX2PY2", "SUMXMY2", "T.TEST", "TAKE", "TOCOL", "TOROW", "TRANSPOSE", "TREND",
    "TTEST", "UNIQUE", "VSTACK", "WRAPCOLS", "WRAPROWS", "XLOOKUP", "XMATCH"};

bool takes_arrays(std::string_view name) {
  return std::binary_search(std::begin(TAKE_ARRAYS), std::end(TAKE_ARRAYS), name);
}

// The file format's spill reference A1# and its @ operator, as its formulas spell them.
constexpr std::string_view SPILL_OF = "_xlfn.ANCHORARRAY";
constexpr std::string_view SINGLE = "_xlfn.SINGLE";

}  // namespace

// ---- Context ------------------------------------------------------------------------------

Ctx::Ctx(const Workbook& wb, const SpillMap& spills, Clock clock)
    : now(clock.now), random(clock.seed | 1), wb_(wb), spills_(spills) {
  sheet_index_.reserve(wb.sheets.size());
  for (std::size_t i = 0; i < wb.sheets.size(); ++i)
    sheet_index_[lowered(wb.sheets[i].name.view())] = i;  // a later sheet replaces an earlier one
  extents_.resize(wb.sheets.size());
}

double Ctx::draw() {
  std::uint64_t s = random;
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  random = s;
  return static_cast<double>(s >> 11) * 0x1.0p-53;
}

std::optional<std::size_t> Ctx::sheet_named(std::string_view name) const {
  auto it = sheet_index_.find(lowered(name));
  if (it == sheet_index_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::size_t> Ctx::ref_sheet(const std::optional<Text>& name) const {
  if (!name) return sheet;
  return sheet_named(name->view());
}

// ---- Expressions ------------------------------------------------------------------------------

Val Ctx::eval(const Expr& e0) {
  const Expr* e = &e0;
  while (const auto* p = e->as<Expr::Paren>()) e = &*p->inner;

  if (const auto* r = e->as<Expr::Ref>()) {
    auto s = ref_sheet(r->ref.sheet);
    if (!s) return CellError::Ref;
    return Region{*s, Area{r->ref.row, r->ref.col, r->ref.row, r->ref.col}};
  }
  if (const auto* n = e->as<Expr::Number>()) return Value::number(n->value);
  if (const auto* b = e->as<Expr::Binary>()) return binary(*b);
  if (const auto* c = e->as<Expr::Call>()) return call(*c);
  if (const auto* r = e->as<Expr::Range>()) {
    auto s = ref_sheet(r->from.sheet ? r->from.sheet : r->to.sheet);
    if (!s) return CellError::Ref;
    return Region{*s, Area{std::min(r->from.row, r->to.row), std::min(r->from.col, r->to.col),
                           std::max(r->from.row, r->to.row), std::max(r->from.col, r->to.col)}};
  }
  if (const auto* t = e->as<Expr::Text>()) return Value::text(t->text);
  if (const auto* b = e->as<Expr::Bool>()) return Value::boolean(b->value);
  if (const auto* x = e->as<Expr::Error>()) return Value::error(x->error);
  if (const auto* n = e->as<Expr::Name>()) return name(n->name.view());
  if (const auto* n = e->as<Expr::Neg>()) return unary(*n->operand, false);
  if (const auto* p = e->as<Expr::Percent>()) return unary(*p->operand, true);
  if (const auto* a = e->as<Expr::ArrayLit>()) {
    Array arr;
    arr.rows = a->rows.size();
    arr.cols = a->rows.empty() ? 0 : a->rows.front().size();
    arr.values.reserve(arr.rows * arr.cols);
    for (const auto& row_exprs : a->rows)
      for (const Expr& x : row_exprs) arr.values.push_back(scalar(eval(x)));
    return Val::from(std::move(arr));
  }
  return Val();  // the omitted argument
}

Val Ctx::call(const Expr::Call& c) {
  eval::detail::charge(eval::FUNCTION_STEPS);
  if (c.name.view() == Expr::INVOKE) {
    if (c.args.empty()) return CellError::Value;
    Val f = eval(c.args[0]);
    if (!f.is_lambda()) return f.is_value() && f.value().is_error() ? f : Val(CellError::Value);
    LambdaRef l = f.lambda();
    return call_lambda(*l, eval_all(std::span<const Expr>(c.args).subspan(1)));
  }
  if (const functions::Spec* spec = functions::get(c.name.view())) {
    if (c.args.empty() || !takes_arrays(spec->name)) return functions::call(*spec, *this, c.args);
    ++array_args_;
    Val v = functions::call(*spec, *this, c.args);
    --array_args_;
    return v;
  }
  if (c.name.view() == Expr::ONE_VALUE) {
    if (c.args.size() != 1) return CellError::Value;
    const bool outer = one_value_;
    one_value_ = true;
    Val v = eval(c.args[0]);
    one_value_ = outer;
    return one_of(v);
  }
  if (cellaro::kern::text::ascii_iequal(c.name.view(), SINGLE)) {
    if (c.args.size() != 1) return CellError::Value;
    return one_of(eval(c.args[0]));
  }
  if (cellaro::kern::text::ascii_iequal(c.name.view(), SPILL_OF)) return spill_of(c);
  Val f = name(c.name.view());
  if (!f.is_lambda()) return CellError::Name;
  LambdaRef l = f.lambda();
  return call_lambda(*l, eval_all(c.args));
}

Val Ctx::unary(const Expr& operand, bool percent) {
  auto apply = [percent](const Value& v) -> Value {
    auto n = v.as_number();
    if (!n) return Value::error(n.error());
    return Value::number(percent ? *n / 100 : -*n);
  };
  Val x = where_one_stands(eval(operand));
  if (x.single()) return apply(scalar(x));
  ArrayRef a = to_array(x);
  Array out;
  out.rows = a->rows;
  out.cols = a->cols;
  out.values.reserve(a->values.size());
  for (const Value& v : a->values) out.values.push_back(apply(v));
  return Val::from(std::move(out));
}

Val Ctx::binary(const Expr::Binary& b) {
  Val l = where_one_stands(eval(*b.left));
  Val r = where_one_stands(eval(*b.right));
  if (l.single() && r.single()) return eval::binary(b.op, scalar(l), scalar(r));
  return map2(to_array(l), to_array(r), b.op);
}

Val Ctx::map2(const ArrayRef& a, const ArrayRef& b, BinOp op) {
  std::size_t rows = std::max(a->rows, b->rows), cols = std::max(a->cols, b->cols);
  if (!eval::fits(rows, cols)) return CellError::Value;
  Array out;
  out.rows = rows;
  out.cols = cols;
  out.values.reserve(rows * cols);
  eval::ArrayBytes bytes;
  for (std::size_t i = 0; i < rows; ++i)
    for (std::size_t j = 0; j < cols; ++j) {
      if (j == 0) eval::detail::poll_cancel();
      out.values.push_back(eval::binary(op, pick(*a, i, j), pick(*b, i, j)));
      if (!bytes.add(out.values.back())) return CellError::Value;
    }
  return Val::from(std::move(out));
}

Val Ctx::name(std::string_view text) {
  for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
    if (cellaro::kern::text::ascii_iequal(it->first.view(), text)) return it->second;
  if (formula::optional_param(text)) {
    const std::string_view bare = text.substr(formula::OPTIONAL_PARAM.size());
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
      if (cellaro::kern::text::ascii_iequal(it->first.view(), bare)) return it->second;
  }

  // No defined name holds a bracket: this is a table's name and what it picks.
  if (text.find('[') != std::string_view::npos) return eval::detail::table_ref(*this, text);

  // The sheet's own names first, then the workbook's: the sheet of the formula, or of the
  // name whose formula this is; a workbook name's formula sees the workbook's alone.
  const std::vector<DefinedName>* found_in = nullptr;
  std::size_t found = 0;
  std::string low = lowered(text);
  const std::size_t own = names_of_ ? *names_of_ : sheet;
  if (own < wb_.sheets.size() && !wb_.sheets[own].names.empty()) {
    if (local_lowered_.size() != wb_.sheets.size()) local_lowered_.resize(wb_.sheets.size());
    auto& lows = local_lowered_[own];
    const auto& local = wb_.sheets[own].names;
    if (lows.size() != local.size()) {
      lows.clear();
      for (const auto& n : local) lows.push_back(lowered(n.first.view()));
    }
    for (std::size_t i = 0; i < lows.size() && !found_in; ++i)
      if (lows[i] == low) {
        found_in = &local;
        found = i;
      }
  }
  if (!found_in && !wb_.names.empty()) {
    // By hash: a workbook of many names would otherwise scan them all at every use.
    if (!names_lowered_) {
      lowered_names_.reserve(wb_.names.size());
      for (std::size_t i = 0; i < wb_.names.size(); ++i)
        lowered_names_.emplace(lowered(wb_.names[i].first.view()), i);  // the first of a name counts
      names_lowered_ = true;
    }
    if (auto hit = lowered_names_.find(low); hit != lowered_names_.end()) {
      found_in = &wb_.names;
      found = hit->second;
    }
  }
  if (!found_in) {
    // A table's bare name stands for its data rows.
    if (eval::detail::has_table(wb_, text)) return eval::detail::table_ref(*this, std::string(text) + "[]");
    return CellError::Name;
  }
  if (std::find(names_in_progress_.begin(), names_in_progress_.end(), low) != names_in_progress_.end())
    return CellError::Circ;
  // Names that refer to names nest on the stack: a chain deeper than any real workbook's
  // ends in #CALC!, and the recalculation says why.
  if (names_in_progress_.size() >= MAX_NAME_DEPTH) {
    names_too_deep_ = true;
    return CellError::Calc;
  }
  const auto& expr = (*found_in)[found].second.expr;
  if (!expr) return CellError::Name;
  names_in_progress_.push_back(std::move(low));
  const std::optional<std::size_t> outer = names_of_;
  names_of_ = found_in == &wb_.names ? std::optional<std::size_t>(NO_SHEET) : std::optional<std::size_t>(own);
  Val v = eval(*expr);
  names_of_ = outer;
  names_in_progress_.pop_back();
  return v;
}

Val Ctx::call_lambda(const Lambda& l, std::vector<Val> args) {
  return call_lambda(l, std::span<Val>(args));
}

Val Ctx::call_lambda(const Lambda& l, std::span<Val> args) {
  eval::detail::charge(eval::LAMBDA_STEPS + 2 * l.env.size());
  if (args.size() > l.params.size()) return CellError::Value;
  if (lambda_depth_ >= MAX_LAMBDA_DEPTH) return CellError::Num;
  if (frames_.size() <= lambda_depth_) frames_.resize(lambda_depth_ + 1);
  // The lambda's bindings are built in this depth's kept vector, which then holds the
  // caller's until the call returns. Indexed, not referenced: a deeper call may grow frames_.
  const unsigned depth = lambda_depth_;
  frames_[depth].assign(l.env.begin(), l.env.end());
  for (std::size_t i = 0; i < l.params.size(); ++i)
    frames_[depth].emplace_back(l.params[i], i < args.size() ? std::move(args[i]) : Val());
  bindings.swap(frames_[depth]);
  ++lambda_depth_;
  Val v = eval(l.body);
  --lambda_depth_;
  bindings.swap(frames_[depth]);
  frames_[depth].clear();
  return v;
}

// ---- One value where the file format's older formulas have one -------------------------------

namespace {

// The cell of a range in the formula's row (a column of cells) or column (a row of cells);
// #VALUE! when the formula lies beside neither. The sheet of the range does not matter.
Val intersect(const Region& g, std::uint32_t row, std::uint32_t col) {
  const Area& a = g.area;
  if (g.single()) return g;
  if (a.c0 == a.c1 && a.r0 <= row && row <= a.r1) return Region{g.sheet, Area{row, a.c0, row, a.c0}};
  if (a.r0 == a.r1 && a.c0 <= col && col <= a.c1) return Region{g.sheet, Area{a.r0, col, a.r0, col}};
  return CellError::Value;
}

}  // namespace

Val Ctx::where_one_stands(Val v) {
  if (!v.is_range() || v.range().single() || array_args_ > 0) return v;
  if (one_value_) return intersect(v.range(), row, col);
  arrayed_.set({sheet, row, col}, true);
  return v;
}

Val Ctx::one_of(const Val& v) {
  if (v.is_range()) return intersect(v.range(), row, col);
  if (v.is_array()) return v.array()->get(0, 0);
  return v;
}

Val Ctx::spill_of(const Expr::Call& c) {
  if (c.args.size() != 1) return CellError::Value;
  Val at = eval(c.args[0]);
  if (!at.is_range()) return at.is_value() && at.value().is_error() ? at : Val(CellError::Ref);
  const Region g = at.range();
  const std::size_t s = g.sheet;
  if (s >= wb_.sheets.size()) return CellError::Ref;
  const Cell* cl = wb_.sheets[s].cell(g.area.r0, g.area.c0);
  const Formula* f = cl ? std::get_if<Formula>(&cl->input) : nullptr;
  if (f == nullptr || !f->expr) return CellError::Ref;
  Val v = formula(s, g.area.r0, g.area.c0, *f->expr);
  if (!v.is_array()) {
    if (v.is_value() && v.value().is_error()) return v;
    return Region{s, Area{g.area.r0, g.area.c0, g.area.r0, g.area.c0}};
  }
  const Array& a = *v.array();
  if (auto err = unplaced(CellKey{s, g.area.r0, g.area.c0}, a)) return *err;
  return Region{s, Area{g.area.r0, g.area.c0, static_cast<std::uint32_t>(g.area.r0 + a.rows - 1),
                        static_cast<std::uint32_t>(g.area.c0 + a.cols - 1)}};
}

std::optional<CellError> Ctx::unplaced(const CellKey& key, const Array& a) {
  if (a.rows == 0) return CellError(CellError::Calc);
  if (a.cols == 0 || key.row + a.rows > addr::ROWS || key.col + a.cols > addr::COLS)
    return CellError(CellError::Spill);
  if (const bool* known = spill_blocked_.get(key)) {
    if (*known) return CellError(CellError::Spill);
    return std::nullopt;
  }
  // What placing the array will find: a stored value or formula in its way, or a cell that
  // another array covered in the spill map in force.
  const auto& cells = wb_.sheets[key.sheet].cells;
  const std::uint32_t r1 = static_cast<std::uint32_t>(key.row + a.rows - 1);
  const std::uint32_t c1 = static_cast<std::uint32_t>(key.col + a.cols - 1);
  bool blocked = false;
  for (std::uint32_t i = key.row; i <= r1 && !blocked; ++i) {
    for (auto it = cells.lower_bound({i, key.col}); it != cells.end(); ++it) {
      const Pos p = it.key();
      if (p.row != i || p.col > c1) break;
      if (p.row == key.row && p.col == key.col) continue;
      const Value* cv = std::get_if<Value>(&(*it).value.input);
      if (cv == nullptr || !cv->is_empty()) {
        blocked = true;
        break;
      }
    }
    if (blocked || spills_.empty()) continue;
    for (auto sp = spills_.lower_bound({key.sheet, i, key.col}); sp != spills_.end(); ++sp) {
      const CellKey& k = sp.key();
      if (k.sheet != key.sheet || k.row != i || k.col > c1) break;
      const Pos anchor = (*sp).value;
      if (anchor.row != key.row || anchor.col != key.col) {
        blocked = true;
        break;
      }
    }
  }
  spill_blocked_.set(key, blocked);
  if (blocked) return CellError(CellError::Spill);
  return std::nullopt;
}

// ---- Cells ---------------------------------------------------------------------------------

Value Ctx::cell(std::size_t s, std::uint32_t r, std::uint32_t c) {
  if (s >= wb_.sheets.size()) return Value::error(CellError::Ref);
  if (r > addr::LAST_ROW || c > addr::LAST_COL) return Value();
  return cell_at(s, r, c, wb_.sheets[s].cell(r, c));
}

Value Ctx::cell_at(std::size_t s, std::uint32_t r, std::uint32_t c, const Cell* cl) {
  if (cl != nullptr) {
    if (const auto* f = std::get_if<Formula>(&cl->input)) {
      if (!f->expr) return Value();
      Val v = formula(s, r, c, *f->expr);
      if (v.is_array()) {
        // A cell gives what it shows: an array that cannot spill gives its error.
        if (auto err = unplaced(CellKey{s, r, c}, *v.array())) return Value::error(*err);
        return v.array()->get(0, 0);
      }
      return scalar(v);
    }
    const Value& v = std::get<Value>(cl->input);
    if (!v.is_empty()) return v;
  }
  if (spills_.empty()) return Value();
  const Pos* anchor = spills_.get({s, r, c});
  if (anchor == nullptr) return Value();
  const Sheet& sh = wb_.sheets[s];
  const Cell* ac = sh.cell(anchor->row, anchor->col);
  const Formula* f = ac ? std::get_if<Formula>(&ac->input) : nullptr;
  if (f == nullptr || !f->expr) return Value();
  Val v = formula(s, anchor->row, anchor->col, *f->expr);
  if (!v.is_array()) return Value();
  return v.array()->get(r - anchor->row, c - anchor->col);
}

void Ctx::each_filled(std::size_t s, Area a, FilledFn fn) {
  if (s >= wb_.sheets.size()) return;
  const auto& cells = wb_.sheets[s].cells;
  // One ordered walk over the stored cells from the area's corner. The map runs row by
  // row, so the columns left and right of the area are skipped with short jumps forward
  // rather than visited or sought from the root.
  auto cit = cells.lower_bound({a.r0, a.c0});
  const auto cend = cells.end();
  auto settle_cells = [&]() -> bool {
    while (cit != cend) {
      const Pos& p = cit.key();
      if (p.row > a.r1) return false;
      if (p.col < a.c0) {
        cit.skip_to({p.row, a.c0});
      } else if (p.col > a.c1) {
        if (p.row == a.r1) return false;
        cit.skip_to({p.row + 1, a.c0});
      } else {
        return true;
      }
    }
    return false;
  };
  bool in_cells = settle_cells();
  if (spills_.empty()) {
    for (; in_cells; ++cit, in_cells = settle_cells()) {
      auto e = *cit;
      if (!fn(e.key.row, e.key.col, &e.value)) return;
    }
    return;
  }
  // The spilled cells inside, merged in; a stored entry under a spilled cell comes once.
  auto sit = spills_.lower_bound({s, a.r0, a.c0});
  const auto send = spills_.end();
  auto settle_spills = [&]() -> bool {
    while (sit != send) {
      const CellKey& k = sit.key();
      if (k.sheet != s || k.row > a.r1) return false;
      if (k.col < a.c0) {
        sit.skip_to({s, k.row, a.c0});
      } else if (k.col > a.c1) {
        if (k.row == a.r1) return false;
        sit.skip_to({s, k.row + 1, a.c0});
      } else {
        return true;
      }
    }
    return false;
  };
  bool in_spills = settle_spills();
  while (in_cells || in_spills) {
    Pos sp{};
    if (in_spills) sp = Pos{sit.key().row, sit.key().col};
    if (in_cells && (!in_spills || cit.key() <= sp)) {
      auto e = *cit;
      if (in_spills && e.key == sp) {
        ++sit;
        in_spills = settle_spills();
      }
      if (!fn(e.key.row, e.key.col, &e.value)) return;
      ++cit;
      in_cells = settle_cells();
    } else {
      if (!fn(sp.row, sp.col, nullptr)) return;
      ++sit;
      in_spills = settle_spills();
    }
  }
}

Area Ctx::extent(std::size_t s) {
  if (extents_[s]) return *extents_[s];
  Area ext{};
  if (auto used = wb_.sheets[s].used()) {
    ext.r1 = used->r1;
    ext.c1 = used->c1;
  }
  for (auto it = spills_.lower_bound({s, 0, 0}); it != spills_.end() && it.key().sheet == s;
       ++it) {
    ext.r1 = std::max(ext.r1, it.key().row);
    ext.c1 = std::max(ext.c1, it.key().col);
  }
  extents_[s] = ext;
  return ext;
}

const Ctx::Column* Ctx::column(std::size_t s, std::uint32_t c) {
  constexpr std::size_t MAX_KEPT = 8'000'000;  // values over all kept columns of a pass
  auto it = std::find_if(columns_.begin(), columns_.end(),
                         [&](const ColumnState& k) { return k.sheet == s && k.col == c; });
  if (it == columns_.end()) {
    columns_.emplace_back();
    columns_.back().sheet = s;
    columns_.back().col = c;
    it = columns_.end() - 1;
  }
  if (it->kept) return it->kept.get();
  if (it->refused || s >= wb_.sheets.size()) return nullptr;
  const auto& cells = wb_.sheets[s].cells;
  // An earlier recalculation's column of the same cells serves at once, when no spilled
  // array here covers a position of it or may lie over its formatted empty cells.
  if (earlier_ != nullptr && it->reads == 0) {
    for (const auto& k : *earlier_) {
      if (k->sheet != s || k->col != c || !k->cells.same_root(cells)) continue;
      bool covered = false;
      if (!spills_.empty()) {
        for (auto sp = spills_.lower_bound({s, 0, 0}); sp != spills_.end() && sp.key().sheet == s; ++sp)
          if (k->column->blanks || sp.key().col == c) {
            covered = true;
            break;
          }
      }
      if (covered) break;
      kept_values_ += k->column->values.size();
      it->kept = k->column;
      return it->kept.get();
    }
  }
  if (++it->reads < 2 || kept_values_ >= MAX_KEPT) return nullptr;
  auto kept = std::make_shared<Column>();
  // At most one value a row; untouched room costs no memory.
  const std::size_t room = std::min<std::size_t>(cells.size(), last_row(s) + std::size_t{1});
  kept->rows.reserve(room);
  kept->values.reserve(room);
  bool keepable = true;
  // Equal texts share one copy, so that reading them again touches a few bytes rather than
  // a scattered allocation per cell; new texts stop being collected past a few thousand.
  constexpr std::size_t MAX_DISTINCT = 4096;
  std::unordered_map<std::string_view, std::size_t> texts;  // text → its first copy
  each_filled(s, Area{0, c, addr::LAST_ROW, c}, [&](std::uint32_t r, std::uint32_t, const Cell* cl) {
    const Value* v = constant(cl);
    if (v == nullptr) {
      // A formatted empty cell reads empty, unless an array may spill over it.
      keepable = cl != nullptr && std::holds_alternative<Value>(cl->input) && spills_.empty();
      kept->blanks = true;
      return keepable;
    }
    if (kept_values_ + kept->values.size() >= MAX_KEPT) return keepable = false;
    kept->rows.push_back(r);
    if (v->is_number()) {
      kept->numbers.push_back(v->num());
      kept->number_rows.push_back(r);
    } else if (v->is_error()) {
      kept->error_rows.push_back(r);
    } else if (v->is_text()) {
      std::string_view t = v->str().view();
      if (auto found = texts.find(t); found != texts.end()) {
        kept->values.push_back(kept->values[found->second]);
        return true;
      }
      if (texts.size() < MAX_DISTINCT) texts.emplace(t, kept->values.size());
    }
    kept->values.push_back(*v);
    return true;
  });
  if (!keepable) {
    it->refused = true;
    return nullptr;
  }
  if (kept->values.capacity() > 2 * kept->values.size()) {  // a sparse column
    kept->rows.shrink_to_fit();
    kept->values.shrink_to_fit();
  }
  kept->numbers.shrink_to_fit();
  kept->number_rows.shrink_to_fit();
  kept_values_ += kept->values.size();
  it->kept = std::move(kept);
  return it->kept.get();
}

KeptColumns Ctx::kept_columns() const {
  KeptColumns out;
  for (const ColumnState& k : columns_)
    if (k.kept && k.sheet < wb_.sheets.size())
      out.push_back(std::make_shared<const KeptColumn>(
          KeptColumn{wb_.sheets[k.sheet].cells, k.sheet, k.col, k.kept}));
  return out;
}

// The last row of extent(s), from the last keys alone.
std::uint32_t Ctx::last_row(std::size_t s) const {
  std::uint32_t r = 0;
  if (const Pos* p = wb_.sheets[s].cells.last_key()) r = p->row;
  auto it = spills_.lower_bound({s + 1, 0, 0});
  if (it != spills_.begin()) {
    --it;
    if (it.key().sheet == s) r = std::max(r, it.key().row);
  }
  return r;
}

Area Ctx::clip(std::size_t s, Area a) {
  if (cells_of(a) <= 4096) return a;
  // A single column needs only the last row, not the visit of every cell that the last
  // column takes.
  if (a.c0 == a.c1) {
    a.r1 = std::min(a.r1, std::max(a.r0, last_row(s)));
    return a;
  }
  Area ext = extent(s);
  a.r1 = std::min(a.r1, std::max(a.r0, ext.r1));
  a.c1 = std::min(a.c1, std::max(a.c0, ext.c1));
  return a;
}

// ---- Coercions ------------------------------------------------------------------------------

Value Ctx::scalar(const Val& v) {
  switch (v.kind()) {
    case Val::Kind::Value: return v.value();
    case Val::Kind::Array: {
      const Array& a = *v.array();
      return a.rows == 0 || a.cols == 0 ? Array::NA : a.values.front();
    }
    case Val::Kind::Range: {
      const Region& g = v.range();
      const Area& a = g.area;
      if (g.single()) return cell(g.sheet, a.r0, a.c0);
      if (g.sheet == sheet) {
        if (a.c0 == a.c1 && a.r0 <= row && row <= a.r1) return cell(g.sheet, row, a.c0);
        if (a.r0 == a.r1 && a.c0 <= col && col <= a.c1) return cell(g.sheet, a.r0, col);
      }
      return Value::error(CellError::Value);
    }
    case Val::Kind::Lambda: return Value::error(CellError::Calc);
  }
  return Value();
}

tl::expected<double, CellError> Ctx::num(const Expr& e) { return value(e).as_number(); }

tl::expected<bool, CellError> Ctx::boolean(const Expr& e) { return value(e).as_bool(); }

tl::expected<Text, CellError> Ctx::text(const Expr& e) {
  Value v = value(e);
  if (v.is_error()) return tl::unexpected(v.err());
  return v.as_text();
}

ArrayRef Ctx::to_array(const Val& v) {
  if (v.is_array()) return v.array();
  if (v.is_range()) return area_array(v.range().sheet, v.range().area);
  return one(scalar(v));
}

ArrayRef Ctx::area_array(std::size_t s, Area area) {
  if (s >= wb_.sheets.size()) return one(Value::error(CellError::Ref));
  Area a = clip(s, area);
  std::size_t rows = std::size_t{a.r1} - a.r0 + 1, cols = std::size_t{a.c1} - a.c0 + 1;
  if (!eval::fits(rows, cols)) return one(Value::error(CellError::Value));
  eval::detail::charge(rows * cols);
  Array out;
  out.rows = rows;
  out.cols = cols;
  if (rows * cols <= 256) {
    out.values.reserve(rows * cols);
    for (std::uint32_t r = a.r0; r <= a.r1; ++r)
      for (std::uint32_t c = a.c0; c <= a.c1; ++c) out.values.push_back(cell(s, r, c));
  } else {
    // Empty but for the stored and spilled cells, read in the same order.
    out.values.resize(rows * cols);
    each_filled(s, a, [&](std::uint32_t r, std::uint32_t c, const Cell* cl) {
      Value& slot = out.values[(std::size_t{r} - a.r0) * cols + (c - a.c0)];
      if (const Value* x = constant(cl)) slot = *x;
      else slot = cell_at(s, r, c, cl);
      return true;
    });
  }
  return std::make_shared<const Array>(std::move(out));
}

ArrayRef Ctx::shaped(const Val& v, std::size_t rows, std::size_t cols) {
  // Shapes come from arrays that already obey the limit; this only guards the contract.
  if (!eval::fits(rows, cols)) return one(Value::error(CellError::Value));
  eval::detail::charge(rows * cols);
  Array out;
  out.rows = rows;
  out.cols = cols;
  out.values.reserve(rows * cols);
  if (v.is_range()) {
    const Region& g = v.range();
    for (std::size_t i = 0; i < rows; ++i)
      for (std::size_t j = 0; j < cols; ++j) {
        std::size_t r = g.area.r0 + i, c = g.area.c0 + j;
        out.values.push_back(r > addr::LAST_ROW || c > addr::LAST_COL
                                 ? Value()
                                 : cell(g.sheet, static_cast<std::uint32_t>(r),
                                        static_cast<std::uint32_t>(c)));
      }
  } else {
    ArrayRef a = to_array(v);
    for (std::size_t i = 0; i < rows; ++i)
      for (std::size_t j = 0; j < cols; ++j) out.values.push_back(a->get(i, j));
  }
  return std::make_shared<const Array>(std::move(out));
}

std::optional<CellError> Ctx::visit_val(const Val& v, Visitor visitor) {
  switch (v.kind()) {
    case Val::Kind::Value: return visitor(v.value(), false);
    case Val::Kind::Lambda: return CellError(CellError::Calc);
    case Val::Kind::Array: {
      ArrayRef a = v.array();  // keeps it alive while cells are evaluated
      eval::detail::charge(a->values.size());
      for (const Value& x : a->values)
        if (auto e = visitor(x, true)) return e;
      return std::nullopt;
    }
    case Val::Kind::Range: break;
  }
  const Region g = v.range();
  const Area& a = g.area;
  if (g.sheet >= wb_.sheets.size()) return CellError(CellError::Ref);
  auto visit_cell = [&](std::uint32_t r, std::uint32_t c) -> std::optional<CellError> {
    Value x = cell(g.sheet, r, c);
    if (x.is_empty()) return std::nullopt;
    return visitor(x, true);
  };
  // Small areas cell by cell; but a row of more than a few cells (a row sum) is one short
  // walk, as its stored cells lie side by side in the map.
  if (cells_of(a) <= 256 && (a.r0 != a.r1 || a.c1 - a.c0 < 3)) {
    for (std::uint32_t r = a.r0; r <= a.r1; ++r)
      for (std::uint32_t c = a.c0; c <= a.c1; ++c)
        if (auto e = visit_cell(r, c)) return e;
    return std::nullopt;
  }
  // Most of a column read again: its kept constants.
  if (a.c0 == a.c1 && a.r1 - a.r0 >= KEEP_FROM_ROWS && !std::exchange(walk_only_, false)) {
    if (const Column* kept = column(g.sheet, a.c0)) {
      auto i = static_cast<std::size_t>(
          std::lower_bound(kept->rows.begin(), kept->rows.end(), a.r0) - kept->rows.begin());
      for (; i < kept->rows.size() && kept->rows[i] <= a.r1; ++i)
        if (auto e = visitor(kept->values[i], true)) return e;
      return std::nullopt;
    }
  }
  // Large areas: only the stored cells and the spilled cells inside, in reading order.
  std::optional<CellError> stop;
  each_filled(g.sheet, a, [&](std::uint32_t r, std::uint32_t c, const Cell* cl) {
    if (const Value* stored = constant(cl)) {
      stop = visitor(*stored, true);
    } else {
      Value x = cell_at(g.sheet, r, c, cl);
      if (!x.is_empty()) stop = visitor(x, true);
    }
    return !stop;
  });
  return stop;
}

std::optional<CellError> Ctx::each_number(std::span<const Expr> args, bool a_rule, NumberSink sink) {
  return each_numbers(args, a_rule, [&](std::span<const double> xs) {
    for (double x : xs) sink(x);
  });
}

std::optional<CellError> Ctx::each_numbers(std::span<const Expr> args, bool a_rule, NumbersSink run) {
  auto sink = [&](double x) { run(std::span<const double>(&x, 1)); };
  auto rule = [&](const Value& v, bool from_range) -> std::optional<CellError> {
    switch (v.kind()) {
      case Value::Kind::Empty: break;
      case Value::Kind::Number: sink(v.num()); break;
      case Value::Kind::Text:
        if (from_range) {
          if (a_rule) sink(0);
        } else {
          auto n = v.as_number();
          if (!n) return n.error();
          sink(*n);
        }
        break;
      case Value::Kind::Bool:
        if (!from_range || a_rule) sink(v.flag() ? 1 : 0);
        break;
      case Value::Kind::Error: return v.err();
    }
    return std::nullopt;
  };
  for (const Expr& e : args) {
    Val v = eval(e);
    // Most of a kept column: its numbers at once, up to its first error. Texts and
    // booleans of a range count for nothing here.
    if (!a_rule && v.is_range() && v.range().sheet < wb_.sheets.size()) {
      const Region& g = v.range();
      const Area& a = g.area;
      if (a.c0 == a.c1 && a.r1 - a.r0 >= KEEP_FROM_ROWS) {
        if (const Column* kept = column(g.sheet, a.c0)) {
          const auto& nr = kept->number_rows;
          auto from = std::lower_bound(nr.begin(), nr.end(), a.r0);
          auto to = std::upper_bound(from, nr.end(), a.r1);
          std::optional<CellError> err;
          const auto& er = kept->error_rows;
          if (auto first = std::lower_bound(er.begin(), er.end(), a.r0); first != er.end() && *first <= a.r1) {
            to = std::lower_bound(from, to, *first);
            const auto i = std::lower_bound(kept->rows.begin(), kept->rows.end(), *first) - kept->rows.begin();
            err = kept->values[static_cast<std::size_t>(i)].err();
          }
          if (from != to)
            run(std::span<const double>(kept->numbers).subspan(static_cast<std::size_t>(from - nr.begin()),
                                                                 static_cast<std::size_t>(to - from)));
          if (err) return err;
          continue;
        }
        walk_only_ = true;  // column() has counted this read already
      }
    }
    if (auto err = visit_val(v, rule)) return err;
  }
  return std::nullopt;
}

double Ctx::plain_sum(std::span<const double> xs) {
  auto add = [](std::span<const double> run) {
    double s = 0;
    for (double x : run) s += x;
    return s;
  };
  // Only runs inside a kept column's numbers: they stay where they are for the whole pass,
  // while a run handed over from elsewhere may be a temporary at a reused address.
  constexpr std::size_t MAX_SUMS = 256;
  const bool kept = std::any_of(columns_.begin(), columns_.end(), [&](const ColumnState& k) {
    return k.kept && !k.kept->numbers.empty() && xs.data() >= k.kept->numbers.data() &&
           xs.data() + xs.size() <= k.kept->numbers.data() + k.kept->numbers.size();
  });
  if (!kept) return add(xs);
  for (const KeptSum& k : kept_sums_)
    if (k.at == xs.data() && k.size == xs.size()) return k.sum;
  const double s = add(xs);
  if (kept_sums_.size() < MAX_SUMS) kept_sums_.push_back({xs.data(), xs.size(), s});
  return s;
}

tl::expected<std::vector<double>, CellError> Ctx::numbers(std::span<const Expr> args) {
  std::vector<double> out;
  if (auto err = each_number(args, false, [&](double x) { out.push_back(x); }))
    return tl::unexpected(*err);
  return out;
}

tl::expected<std::vector<double>, CellError> Ctx::numbers_a(std::span<const Expr> args) {
  std::vector<double> out;
  if (auto err = each_number(args, true, [&](double x) { out.push_back(x); }))
    return tl::unexpected(*err);
  return out;
}

// ---- Element-wise application ----------------------------------------------------------------

std::vector<Val> Ctx::eval_all(std::span<const Expr> args) {
  std::vector<Val> vals;
  vals.reserve(args.size());
  for (const Expr& e : args) vals.push_back(eval(e));
  return vals;
}

Val Ctx::lift_evaluated(std::vector<Val> vals, Kernel kernel) {
  for (Val& v : vals) v = where_one_stands(std::move(v));
  bool all_single = std::all_of(vals.begin(), vals.end(), [](const Val& v) { return v.single(); });
  std::vector<Value> scratch;
  scratch.reserve(vals.size());
  if (all_single) {
    for (const Val& v : vals) scratch.push_back(scalar(v));
    return kernel(scratch);
  }
  std::vector<ArrayRef> arrays;
  arrays.reserve(vals.size());
  std::size_t rows = 0, cols = 0;
  for (const Val& v : vals) {
    arrays.push_back(to_array(v));
    rows = std::max(rows, arrays.back()->rows);
    cols = std::max(cols, arrays.back()->cols);
  }
  vals.clear();
  if (!eval::fits(rows, cols)) return CellError::Value;
  Array out;
  out.rows = rows;
  out.cols = cols;
  out.values.reserve(rows * cols);
  eval::ArrayBytes bytes;
  for (std::size_t i = 0; i < rows; ++i)
    for (std::size_t j = 0; j < cols; ++j) {
      scratch.clear();
      eval::detail::poll_cancel();
      for (const ArrayRef& a : arrays) scratch.push_back(pick(*a, i, j));
      out.values.push_back(kernel(scratch));
      if (const Value& made = out.values.back(); made.is_text()) {
        // An argument handed through costs nothing; a text the kernel built is paid by its bytes.
        const bool passed = std::any_of(scratch.begin(), scratch.end(), [&](const Value& x) {
          return x.is_text() && x.str().shares(made.str());
        });
        if (!passed) eval::detail::charge_text(made.str().size());
      }
      if (!bytes.add(out.values.back())) return CellError::Value;
    }
  return Val::from(std::move(out));
}

// ---- Operators on single values ----------------------------------------------------------------

namespace eval {

Value binary(BinOp op, const Value& x, const Value& y) {
  if (x.is_error()) return x;
  if (y.is_error()) return y;
  switch (op) {
    case BinOp::Concat: {
      Text a = x.as_text(), b = y.as_text();
      std::string s;
      s.reserve(a.size() + b.size());
      s.append(a.view()).append(b.view());
      return text_value(std::move(s));
    }
    case BinOp::Eq:
    case BinOp::Ne: {
      bool eq;
      if (!x.is_empty() && !y.is_empty() && x.kind() != y.kind()) eq = false;
      else eq = value::compare(x, y) == 0;
      return Value::boolean(op == BinOp::Eq ? eq : !eq);
    }
    case BinOp::Lt: return Value::boolean(value::compare(x, y) < 0);
    case BinOp::Le: return Value::boolean(value::compare(x, y) <= 0);
    case BinOp::Gt: return Value::boolean(value::compare(x, y) > 0);
    case BinOp::Ge: return Value::boolean(value::compare(x, y) >= 0);
    default: break;
  }
  auto a = x.as_number();
  if (!a) return Value::error(a.error());
  auto b = y.as_number();
  if (!b) return Value::error(b.error());
  double r = 0;
  switch (op) {
    case BinOp::Add: r = *a + *b; break;
    case BinOp::Sub: r = *a - *b; break;
    case BinOp::Mul: r = *a * *b; break;
    case BinOp::Div:
      if (*b == 0) return Value::error(CellError::Div0);
      r = *a / *b;
      break;
    case BinOp::Pow:
      if (*a == 0 && *b == 0) return Value::error(CellError::Num);
      if (*a == 0 && *b < 0) return Value::error(CellError::Div0);
      r = std::pow(*a, *b);
      break;
    default: break;
  }
  if (!std::isfinite(r)) return Value::error(CellError::Num);
  return Value::number(r);
}

}  // namespace eval
}  // namespace cellaro::kern
