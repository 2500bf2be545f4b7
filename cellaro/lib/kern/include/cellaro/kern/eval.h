// The evaluator: what evaluating an expression gives (Val, Array, Lambda), the context of
// one recalculation pass (Ctx) with its coercions, and the recalculation result (Calc).
#pragma once

#include <algorithm>
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <pmap/map.h>
#include <tl/expected.hpp>

#include "plattform/result.h"

#include "cellaro/kern/addr.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/value.h"

namespace cellaro::kern {

// ---- Limits every formula obeys -------------------------------------------------------

namespace eval {
// The largest array a formula may build (broadcasting, ranges turned into arrays, array
// functions); beyond it the result is #VALUE!, so no formula can exhaust memory.
inline constexpr std::size_t MAX_ELEMENTS = 4'000'000;
// The longest text a formula may build, in characters (Unicode scalar values).
inline constexpr std::size_t MAX_TEXT = 32'767;

// The most text one array may hold, in bytes, and the most memory all arrays of one
// recalculation may hold together (elements and texts); beyond either the formula gives
// #VALUE!. The element cap times the text cap is far more than any machine has.
inline constexpr std::size_t MAX_ARRAY_BYTES = std::size_t{128} << 20;
inline constexpr std::size_t MAX_RECALC_BYTES = std::size_t{1} << 30;

// Counts an array's bytes while it is built, so that building stops at the budget rather
// than after it. A text shared by neighbouring elements (a broadcast) counts once.
class ArrayBytes {
 public:
  // False once the array's texts are over MAX_ARRAY_BYTES or, with the arrays the running
  // recalculation holds, the array is over MAX_RECALC_BYTES.
  bool add(const Value& v) noexcept;
  std::size_t bytes() const noexcept { return bytes_ + text_; }

 private:
  std::size_t bytes_ = 0;  // the elements
  std::size_t text_ = 0;   // their texts
  const char* last_ = nullptr;
};

// Charges the arrays that the calling thread makes to one recalculation's budget while it
// lives. eval::recalc opens one unless its caller has opened a tighter one.
class RecalcBudget {
 public:
  explicit RecalcBudget(std::size_t per_array = MAX_ARRAY_BYTES,
                        std::size_t per_recalc = MAX_RECALC_BYTES);
  ~RecalcBudget();
  RecalcBudget(const RecalcBudget&) = delete;
  RecalcBudget& operator=(const RecalcBudget&) = delete;
  // Whether the calling thread runs under a budget.
  static bool open() noexcept;
  // The bytes of the arrays of the running recalculation that are still held (0 without one).
  static std::size_t held() noexcept;

 private:
  void* own_;
  void* outer_;
};

// The work one recalculation may do, in steps: a function call costs FUNCTION_STEPS, a
// lambda call LAMBDA_STEPS and two more for each binding it brings along, and every array
// element that a formula builds or walks costs one. Weighed so that a step takes about the
// same time whatever it is (some 15 ns): the largest MAKEARRAY or MAP with a few calls per
// element spends a fifth of the budget, while a formula that would compute for hours (a
// lambda that calls itself twice, a REDUCE that grows an array) ends within seconds, the
// cells not finished showing #CALC! and the result saying why.
inline constexpr std::uint64_t MAX_STEPS = 1'000'000'000;
inline constexpr std::uint64_t FUNCTION_STEPS = 8;
inline constexpr std::uint64_t LAMBDA_STEPS = 16;
// Text a formula builds is paid for by its bytes, a step for every TEXT_BYTES_PER_STEP: a
// text function over a million rows of long texts copies gigabytes while making few calls.
inline constexpr std::uint64_t TEXT_BYTES_PER_STEP = 4;

// Gives the recalculations that the calling thread runs while it lives one budget of steps
// (recalc_on_thread's thread gets what it has left, and so does the document's
// recalculation job). eval::recalc opens one unless its caller has opened one already.
class StepBudget {
 public:
  explicit StepBudget(std::uint64_t steps = MAX_STEPS) noexcept;
  ~StepBudget();
  StepBudget(const StepBudget&) = delete;
  StepBudget& operator=(const StepBudget&) = delete;
  static bool open() noexcept;
  // The steps spent under the budget in force on this thread (0 without one), and those it
  // has left (none without one): what a recalculation on another thread is handed.
  static std::uint64_t used() noexcept;
  static std::optional<std::uint64_t> left() noexcept;

 private:
  void* outer_;
  std::uint64_t limit_;
  std::uint64_t left_;
  friend struct StepMeter;
};

// Lets another thread stop the recalculations that this thread starts while the scope
// lives (eval::recalc here, or recalc_on_thread on its own thread): soon after `flag`
// becomes true they give up, and the previous results stay.
class CancelScope {
 public:
  explicit CancelScope(const std::atomic<bool>& flag) noexcept;
  ~CancelScope();
  CancelScope(const CancelScope&) = delete;
  CancelScope& operator=(const CancelScope&) = delete;
  // The flag in force on this thread, or none.
  static const std::atomic<bool>* current() noexcept;

 private:
  const std::atomic<bool>* outer_;
};

// Whether an array of rows × cols stays within MAX_ELEMENTS (no wrap-around).
constexpr bool fits(std::size_t rows, std::size_t cols) noexcept {
  return rows == 0 || cols <= MAX_ELEMENTS / rows;
}
// The text as a value, or #VALUE! when it is longer than MAX_TEXT characters.
Value text_value(std::string s);

// Builds a text piece by piece under MAX_TEXT; once over, further pieces are dropped and
// the result is #VALUE!. For CONCAT, TEXTJOIN, REPT and the like.
class TextBuild {
 public:
  // False once the text is too long (the caller may stop early).
  bool add(std::string_view piece);
  bool too_long() const noexcept { return over_; }
  std::size_t chars() const noexcept { return chars_; }
  Value result() &&;

 private:
  std::string out_;
  std::size_t chars_ = 0;
  bool over_ = false;
};
}  // namespace eval

// ---- Keys -------------------------------------------------------------------------------

// One cell of the workbook: sheet index, row and column, counted from 0.
struct CellKey {
  std::size_t sheet = 0;
  std::uint32_t row = 0;
  std::uint32_t col = 0;
  friend constexpr auto operator<=>(const CellKey&, const CellKey&) = default;
  // As for Pos: the spill and area maps compare keys at every step.
  friend constexpr bool operator<(const CellKey& a, const CellKey& b) {
    if (a.sheet != b.sheet) return a.sheet < b.sheet;
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  }
};

// An open-addressing hash map keyed by cell (linear probing, backward-shift erase). The
// maps of one recalculation hold a million entries; node-based maps cost too much there.
template <class V>
class CellMap {
 public:
  CellMap() = default;

  std::size_t size() const noexcept { return size_; }
  bool empty() const noexcept { return size_ == 0; }
  // Sized for n entries at a load of two thirds, not rounded up to a power of two: for a
  // million formulas that is up to half the slots fewer.
  void reserve(std::size_t n) {
    const std::size_t want = std::max<std::size_t>(16, n + n / 2 + 1);
    if (want > slots_.size()) rehash(want);
  }
  const V* get(const CellKey& k) const noexcept {
    if (slots_.empty()) return nullptr;
    std::uint64_t p = pack(k);
    for (std::size_t i = home(p);; i = next(i)) {
      const Slot& s = slots_[i];
      if (s.key == FREE) return nullptr;
      if (s.key == p) return &s.value;
    }
  }
  V* get(const CellKey& k) noexcept {
    return const_cast<V*>(static_cast<const CellMap&>(*this).get(k));
  }
  bool contains(const CellKey& k) const noexcept { return get(k) != nullptr; }
  // Inserts or replaces; returns the stored value.
  V& set(const CellKey& k, V v) {
    if ((size_ + 1) * 4 > slots_.size() * 3) rehash(slots_.empty() ? 16 : slots_.size() * 2);
    std::uint64_t p = pack(k);
    for (std::size_t i = home(p);; i = next(i)) {
      Slot& s = slots_[i];
      if (s.key == p) {
        s.value = std::move(v);
        return s.value;
      }
      if (s.key == FREE) {
        s.key = p;
        s.value = std::move(v);
        ++size_;
        return s.value;
      }
    }
  }
  bool erase(const CellKey& k) {
    if (slots_.empty()) return false;
    std::uint64_t p = pack(k);
    std::size_t i = home(p);
    for (;; i = next(i)) {
      if (slots_[i].key == FREE) return false;
      if (slots_[i].key == p) break;
    }
    // Backward shift: move later members of the probe run into the hole.
    for (std::size_t j = next(i);; j = next(j)) {
      Slot& s = slots_[j];
      if (s.key == FREE) break;
      std::size_t h = home(s.key);
      bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
      if (stays) continue;
      slots_[i] = std::move(s);
      i = j;
    }
    slots_[i].key = FREE;
    slots_[i].value = V();
    --size_;
    return true;
  }
  void clear() {
    slots_.clear();
    size_ = 0;
  }
  // fn(CellKey, const V&) for every entry, in no particular order.
  template <class F>
  void for_each(F&& fn) const {
    for (const Slot& s : slots_)
      if (s.key != FREE) fn(unpack(s.key), s.value);
  }

 private:
  static constexpr std::uint64_t FREE = ~std::uint64_t{0};
  struct Slot {
    std::uint64_t key = FREE;
    V value{};
  };
  // 20 bits of row, 14 of column, the rest for the sheet index.
  static constexpr std::uint64_t pack(const CellKey& k) noexcept {
    return (std::uint64_t{k.sheet} << 34) | (std::uint64_t{k.row} << 14) | k.col;
  }
  static constexpr CellKey unpack(std::uint64_t p) noexcept {
    return {static_cast<std::size_t>(p >> 34), static_cast<std::uint32_t>((p >> 14) & 0xFFFFF),
            static_cast<std::uint32_t>(p & 0x3FFF)};
  }
  std::size_t next(std::size_t i) const noexcept { return i + 1 == slots_.size() ? 0 : i + 1; }
  std::size_t home(std::uint64_t p) const noexcept {
    // The finaliser of splitmix64: every input bit reaches the bits used here.
    p ^= p >> 30;
    p *= 0xBF58476D1CE4E5B9ull;
    p ^= p >> 27;
    p *= 0x94D049BB133111EBull;
    p ^= p >> 31;
    // The high 32 bits mapped onto any number of slots (under 2^32) by multiply and shift.
    return static_cast<std::size_t>(((p >> 32) * slots_.size()) >> 32);
  }
  void rehash(std::size_t n) {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(n);
    size_ = 0;
    for (Slot& s : old)
      if (s.key != FREE) set(unpack(s.key), std::move(s.value));
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

// ---- Values of evaluation -----------------------------------------------------------------

// An immutable grid of values, row by row, shared by reference count.
struct Array {
  std::vector<Value> values;  // rows × cols elements
  std::size_t rows = 0;
  std::size_t cols = 0;

  static const Value NA;  // what every position outside the grid reads

  const Value& get(std::size_t r, std::size_t c) const noexcept {
    return r < rows && c < cols ? values[r * cols + c] : NA;
  }
  std::span<const Value> row(std::size_t r) const noexcept {
    return std::span<const Value>(values).subspan(r * cols, cols);
  }
  // Column c top to bottom; #N/A for every row when c is beyond the grid.
  std::vector<Value> col(std::size_t c) const;
  // Rows and columns exchanged.
  Array transpose() const;
  std::size_t size() const noexcept { return values.size(); }

  // All rows must have the length of the first. Kept public.
  static Array from_rows(std::vector<std::vector<Value>> rows);
};
using ArrayRef = std::shared_ptr<const Array>;

// A rectangle of cells on one sheet, not read yet; corners normalised.
struct Region {
  std::size_t sheet = 0;
  Area area{};
  bool single() const noexcept { return area.r0 == area.r1 && area.c0 == area.c1; }
};

struct Lambda;
using LambdaRef = std::shared_ptr<const Lambda>;

// What evaluating an expression gives: one value, a shared array, a range or a lambda.
class Val {
 public:
  enum class Kind : std::uint8_t { Value, Array, Range, Lambda };

  Val() = default;  // the empty value
  Val(cellaro::kern::Value v) : v_(std::move(v)) {}  // NOLINT: implicit by design
  Val(CellError e) : v_(cellaro::kern::Value::error(e)) {}  // NOLINT
  Val(CellError::Kind k) : v_(cellaro::kern::Value::error(k)) {}  // NOLINT
  Val(ArrayRef a) : v_(std::move(a)) {}  // NOLINT
  Val(Region r) : v_(r) {}  // NOLINT
  Val(LambdaRef l) : v_(std::move(l)) {}  // NOLINT
  // The array as a value, or #VALUE! when it is over the array or recalculation budget.
  static Val from(Array a);
  static Val number(double x) { return Val(cellaro::kern::Value::number(x)); }

  Kind kind() const noexcept { return static_cast<Kind>(v_.index()); }
  bool is_value() const noexcept { return v_.index() == 0; }
  bool is_array() const noexcept { return v_.index() == 1; }
  bool is_range() const noexcept { return v_.index() == 2; }
  bool is_lambda() const noexcept { return v_.index() == 3; }

  const cellaro::kern::Value& value() const noexcept { return *std::get_if<0>(&v_); }
  const ArrayRef& array() const noexcept { return *std::get_if<1>(&v_); }
  const Region& range() const noexcept { return *std::get_if<2>(&v_); }
  const LambdaRef& lambda() const noexcept { return *std::get_if<3>(&v_); }

  // One value, a lambda, a one-cell range or a one-element array; everything else
  // (larger ranges, arrays of any other size) is plural and goes element by element.
  bool single() const noexcept;

 private:
  std::variant<cellaro::kern::Value, ArrayRef, Region, LambdaRef> v_;
};

// A LAMBDA value: parameters, the bindings captured where it was made, and its body.
struct Lambda {
  std::vector<Text> params;
  std::vector<std::pair<Text, Val>> env;
  Expr body;
};

// The clock of one recalculation: the date-time serial of NOW and TODAY, and the seed of
// the random numbers.
struct Clock {
  double now = 0;
  std::uint64_t seed = 0;
};

// ---- Recalculation result -----------------------------------------------------------------

using SpillMap = pmap::Map<CellKey, Pos>;  // covered cell → its anchor, anchor not a key

struct KeptColumn;
using KeptColumns = std::vector<std::shared_ptr<const KeptColumn>>;

struct Calc {
  std::vector<CellKey> circular;  // cells found on circular references, in order found
  CellMap<Value> values;          // every formula cell and every spilled element
  CellMap<Area> areas;            // anchor → area of a placed array of more than one cell
  SpillMap spills;                // ordered by (sheet, row, column)
  // The columns the recalculation kept (see Ctx::column), for the next one to reuse where
  // a sheet's cells did not change.
  KeptColumns kept;
  // Formula cells that work on arrays where one value stands (SUM(A1:A3*2), say) or whose
  // array did not spill: the file writer marks them as dynamic-array formulas, so that
  // other programs compute them the same.
  CellMap<bool> arrayed;
  // Set when the recalculation ran out of steps (see eval::StepBudget): the formula cells it
  // did not finish hold #CALC!, and this is the message for the user.
  std::optional<plattform::Error> stopped;

  // What a cell shows: its computed value, else its typed value, else empty.
  static Value value(const Calc& calc, const Workbook& wb, std::size_t sheet,
                     std::uint32_t row, std::uint32_t col);
  Value value(const Workbook& wb, std::size_t sheet, std::uint32_t row,
              std::uint32_t col) const {
    return value(*this, wb, sheet, row, col);
  }
  Calc clone() const { return *this; }
};

// ---- Callables passed down without allocation ----------------------------------------------

template <class Sig>
class FnRef;
template <class R, class... A>
class FnRef<R(A...)> {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FnRef>>>
  FnRef(F&& f) noexcept  // NOLINT: implicit by design
      : obj_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, A... a) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<A>(a)...);
        }) {}
  R operator()(A... a) const { return call_(obj_, std::forward<A>(a)...); }

 private:
  void* obj_;
  R (*call_)(void*, A...);
};

// What a kernel of Ctx::lift may return: a value, an error, or either.
inline Value to_value(Value v) noexcept { return v; }
inline Value to_value(CellError e) noexcept { return Value::error(e); }
inline Value to_value(const tl::expected<Value, CellError>& r) {
  return r ? *r : Value::error(r.error());
}
inline Value to_value(const tl::expected<double, CellError>& r) {
  return r ? Value::number(*r) : Value::error(r.error());
}

// ---- The evaluation context ---------------------------------------------------------------

// One pass of one recalculation, used by one thread. Every worksheet function gets it with
// its unevaluated argument expressions.
class Ctx {
 public:
  Ctx(const Workbook& wb, const SpillMap& spills, Clock clock);
  Ctx(const Ctx&) = delete;
  Ctx& operator=(const Ctx&) = delete;

  const Workbook& workbook() const noexcept { return wb_; }
  const SpillMap& spills() const noexcept { return spills_; }

  // -- Expressions --
  Val eval(const Expr& e);
  Val name(std::string_view text);
  std::optional<std::size_t> sheet_named(std::string_view name) const;
  Val call_lambda(const Lambda& l, std::vector<Val> args);
  Val call_lambda(const Lambda& l, std::span<Val> args);  // moves from args
  Value cell(std::size_t s, std::uint32_t row, std::uint32_t col);
  Area clip(std::size_t s, Area area);
  // fn(row, column, stored entry or null) for every cell of the area that sheet s stores or
  // a spilled array covers, in row-major order, until fn returns false. Costs in proportion
  // to the rows and the stored cells of the area, not to its size.
  using FilledFn = FnRef<bool(std::uint32_t, std::uint32_t, const Cell*)>;
  void each_filled(std::size_t s, Area area, FilledFn fn);
  // What cell() reads at a position whose stored entry (null for none) is already at hand.
  Value cell_at(std::size_t s, std::uint32_t row, std::uint32_t col, const Cell* stored);
  // The non-empty constants of column c of sheet s in row order: what a walk of the whole
  // column reads, when it holds no formula and no spilled cell. A column read in full a
  // second time in a pass is kept so, densely, for the rest of the pass: the formulas that
  // read it again scan an array instead of the sheet. Null while it is not kept. A kept
  // column also serves later recalculations while its sheet's cells stay the same.
  struct Column {
    std::vector<std::uint32_t> rows;
    std::vector<Value> values;
    // The numbers alone, with their rows, and the rows of the errors: what the plain
    // aggregates read.
    std::vector<double> numbers;
    std::vector<std::uint32_t> number_rows;
    std::vector<std::uint32_t> error_rows;
    bool blanks = false;  // the sheet stores formatted empty cells in the column
  };
  const Column* column(std::size_t s, std::uint32_t c);
  // Columns an earlier recalculation kept, offered for reuse; and what this pass keeps.
  void reuse(const KeptColumns& earlier) { earlier_ = &earlier; }
  KeptColumns kept_columns() const;
  // The constant that cell() reads from a stored entry, when it reads one: not a formula,
  // not empty (an empty entry may lie under a spilled array).
  static const Value* constant(const Cell* stored) noexcept {
    if (stored == nullptr) return nullptr;
    const Value* v = std::get_if<Value>(&stored->input);
    return v != nullptr && !v->is_empty() ? v : nullptr;
  }

  // -- Coercions --
  Value scalar(const Val& v);
  Value value(const Expr& e) { return scalar(eval(e)); }
  tl::expected<double, CellError> num(const Expr& e);
  tl::expected<bool, CellError> boolean(const Expr& e);
  tl::expected<Text, CellError> text(const Expr& e);
  ArrayRef to_array(const Val& v);
  ArrayRef area_array(std::size_t s, Area area);
  ArrayRef shaped(const Val& v, std::size_t rows, std::size_t cols);
  // visitor(value, from_range) → an error stops the walk and is the result.
  using Visitor = FnRef<std::optional<CellError>(const Value&, bool)>;
  std::optional<CellError> visit_val(const Val& v, Visitor visitor);
  tl::expected<std::vector<double>, CellError> numbers(std::span<const Expr> args);
  tl::expected<std::vector<double>, CellError> numbers_a(std::span<const Expr> args);
  // The numbers that numbers() (numbers_a() with a_rule) collects, handed over one at a time
  // in the same order instead of gathered; the first error ends the walk and is the result.
  using NumberSink = FnRef<void(double)>;
  std::optional<CellError> each_number(std::span<const Expr> args, bool a_rule, NumberSink sink);
  // The same numbers handed over in runs (a kept column's numbers at once), same order.
  using NumbersSink = FnRef<void(std::span<const double>)>;
  std::optional<CellError> each_numbers(std::span<const Expr> args, bool a_rule, NumbersSink sink);
  // x1 + x2 + … added one after the other from +0, as a plain sum does it; a run of a kept
  // column's numbers is added up once a pass, so that many sums of one column cost one.
  double plain_sum(std::span<const double> xs);

  // -- Element-wise application --
  // kernel(std::span<const Value>) returns a Value, an Error or an expected of either.
  template <class K>
  Val lift(std::span<const Expr> args, K&& kernel) {
    return lift_evaluated(eval_all(args), Kernel([&](std::span<const Value> xs) -> Value {
                            return to_value(kernel(xs));
                          }));
  }
  using Kernel = FnRef<Value(std::span<const Value>)>;
  std::vector<Val> eval_all(std::span<const Expr> args);
  Val lift_evaluated(std::vector<Val> vals, Kernel kernel);
  // An operator applied element by element under the repeat rule.
  Val map2(const ArrayRef& a, const ArrayRef& b, BinOp op);

  // -- Recalculation --
  Val formula(std::size_t s, std::uint32_t row, std::uint32_t col, const Expr& e);
  std::vector<CellKey> take_circular() { return std::move(circular_); }
  CellMap<bool> take_arrayed() { return std::move(arrayed_); }
  void expect_formulas(std::size_t n) { memo_.reserve(n); }
  // The finished results, handed over when the pass is done: single values by cell (the
  // map the recalculation's result keeps), and apart from them the arrays.
  CellMap<Value> take_values() { return std::move(memo_); }
  CellMap<ArrayRef> take_arrays() { return std::move(memo_arrays_); }

  // What a function family keeps for the rest of this pass (an index built on first use),
  // dropped with the pass: the workbook does not change within it.
  struct PassMemo {
    virtual ~PassMemo() = default;
  };
  std::unique_ptr<PassMemo>& pass_memo() noexcept { return pass_memo_; }

  // -- State that functions read or work --
  double now = 0;               // NOW and TODAY
  std::uint64_t random = 1;     // xorshift state, never 0
  double draw();                // one step of the generator: a fraction in [0, 1)
  std::vector<std::pair<Text, Val>> bindings;  // LET and lambda parameters, newest last
  std::size_t sheet = 0;        // the formula being evaluated
  std::uint32_t row = 0;
  std::uint32_t col = 0;

  static constexpr unsigned MAX_DEPTH = 64;          // nested formula evaluations
  static constexpr unsigned MAX_LAMBDA_DEPTH = 256;  // nested lambda calls
  static constexpr unsigned MAX_NAME_DEPTH = 256;    // defined names evaluated inside each other
  // Whether a chain of names was cut at MAX_NAME_DEPTH in this pass.
  bool names_too_deep() const noexcept { return names_too_deep_; }

 private:
  Val evaluate(const CellKey& key, const Expr& e);
  Val call(const Expr::Call& c);
  Val unary(const Expr& operand, bool percent);
  // A range where one value stands: in a formula of one value (Expr::ONE_VALUE) the cell of
  // the formula's row or column; otherwise the range, the formula noted as working on arrays.
  Val where_one_stands(Val v);
  Val one_of(const Val& v);
  Val spill_of(const Expr::Call& c);
  // Why an array of the formula at key will not spill (#CALC!, #SPILL!), if it will not.
  std::optional<CellError> unplaced(const CellKey& key, const Array& a);
  Val binary(const Expr::Binary& b);
  std::optional<std::size_t> ref_sheet(const std::optional<Text>& name) const;
  Area extent(std::size_t s);
  std::uint32_t last_row(std::size_t s) const;

  const Workbook& wb_;
  const SpillMap& spills_;
  // Finished results, and apart from them the few cells being evaluated or waiting for a
  // deferred one: the large map then holds no flag beside each value. A finished result is
  // a single value or an array; the few arrays live apart, so that a slot of the large map
  // takes 24 bytes instead of 40.
  CellMap<Value> memo_;
  CellMap<ArrayRef> memo_arrays_;
  CellMap<bool> in_progress_;
  std::optional<CellKey> deferred_;
  unsigned depth_ = 0;
  unsigned lambda_depth_ = 0;
  // The callers' bindings while a lambda runs, one per depth, kept for their capacity: a
  // lambda applied to every cell of a large array then allocates nothing per call.
  std::vector<std::vector<std::pair<Text, Val>>> frames_;
  std::vector<CellKey> circular_;
  std::vector<std::string> names_in_progress_;
  std::unordered_map<std::string, std::size_t> lowered_names_;  // lower-cased name → first defined, built on first use
  bool names_lowered_ = false;
  std::vector<std::vector<std::string>> local_lowered_;  // per sheet: its own names, lower-cased
  bool names_too_deep_ = false;
  // While a defined name's formula is evaluated: the sheet whose names it sees (NO_SHEET
  // for a workbook name's); otherwise the formula's sheet.
  static constexpr std::size_t NO_SHEET = ~std::size_t{0};
  std::optional<std::size_t> names_of_;
  bool one_value_ = false;      // inside a formula of one value
  unsigned array_args_ = 0;     // inside arguments that take arrays (SUMPRODUCT's, say)
  CellMap<bool> arrayed_;
  CellMap<bool> spill_blocked_;  // per anchor of an array read as a cell in this pass
  std::unordered_map<std::string, std::size_t> sheet_index_;  // lower-cased name → sheet
  std::vector<std::optional<Area>> extents_;  // per sheet: (last row, last column)
  struct ColumnState {
    std::size_t sheet = 0;
    std::uint32_t col = 0;
    unsigned reads = 0;
    bool refused = false;  // holds what cannot be kept, or too much
    std::shared_ptr<const Column> kept;
  };
  std::vector<ColumnState> columns_;  // the whole columns read in this pass
  std::size_t kept_values_ = 0;
  struct KeptSum {
    const double* at;
    std::size_t size;
    double sum;
  };
  std::vector<KeptSum> kept_sums_;  // plain sums of kept columns' runs in this pass
  std::unique_ptr<PassMemo> pass_memo_;
  const KeptColumns* earlier_ = nullptr;
  bool walk_only_ = false;  // visit_val walks the sheet (the caller asked for a kept column)
};

// A column kept by a recalculation, with the sheet state it was read from (held, so that
// the same root means the same cells).
struct KeptColumn {
  pmap::Map<Pos, Cell> cells;
  std::size_t sheet = 0;
  std::uint32_t col = 0;
  std::shared_ptr<const Ctx::Column> column;
};

// ---- Operations -----------------------------------------------------------------------------

namespace eval {

// One binary operator on two single values; the left error wins, then the right one.
Value binary(BinOp op, const Value& x, const Value& y);

// Every formula cell of the workbook computed, arrays placed as spills. Never fails and
// never changes the workbook; runs on the calling thread.
Calc recalc(const Workbook& wb, const Calc& previous, Clock clock);

// The same on a thread with a 512 MiB stack, joined at once, in the calling thread's
// engine language, cancel flag and step budget. When the thread cannot start or ends in a
// fault, the recalculation runs again on the calling thread; when that fails too, the
// message says so and the caller keeps its previous result.
plattform::Result<Calc> recalc_on_thread(const Workbook& wb, const Calc& previous,
                                                 Clock clock);

inline constexpr std::size_t THREAD_STACK = std::size_t{512} << 20;

}  // namespace eval
}  // namespace cellaro::kern
