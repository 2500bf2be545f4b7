// Arrays, evaluation values, the text and array limits, and the read path of computed
// values.
#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "eval_internal.h"
#include "cellaro/kern/eval.h"

namespace cellaro::kern {

// ---- Limits -------------------------------------------------------------------------------

namespace eval {

Value text_value(std::string s) {
  detail::charge_text(s.size());
  // Bytes bound characters from above, so most texts need no count.
  if (s.size() > MAX_TEXT && text::count_chars(s) > MAX_TEXT) return Value::error(CellError::Value);
  return Value::text(std::move(s));
}

bool TextBuild::add(std::string_view piece) {
  if (over_) return false;
  detail::charge_text(piece.size());
  std::size_t n = piece.size() <= MAX_TEXT - chars_ ? text::count_chars(piece) : MAX_TEXT + 1;
  if (n > MAX_TEXT - chars_) {
    over_ = true;
    out_.clear();
    out_.shrink_to_fit();
    return false;
  }
  out_.append(piece);
  chars_ += n;
  return true;
}

Value TextBuild::result() && {
  if (over_) return Value::error(CellError::Value);
  return Value::text(std::move(out_));
}

namespace {

// The budget of the recalculation running on this thread. The count of held bytes is shared
// with each array's deleter, so that an array that outlives its recalculation frees safely.
using Held = std::shared_ptr<std::atomic<std::size_t>>;
struct Budget {
  Held held;
  std::size_t per_array;
  std::size_t per_recalc;
};
thread_local Budget* running = nullptr;

}  // namespace

bool ArrayBytes::add(const Value& v) noexcept {
  bytes_ += sizeof(Value);
  if (v.is_text()) {
    std::string_view t = v.str().view();
    if (t.data() != last_) text_ += t.size();
    last_ = t.data();
  }
  if (!running) return text_ <= MAX_ARRAY_BYTES;
  return text_ <= running->per_array &&
         running->held->load(std::memory_order_relaxed) + bytes() <= running->per_recalc;
}

RecalcBudget::RecalcBudget(std::size_t per_array, std::size_t per_recalc)
    : own_(new Budget{std::make_shared<std::atomic<std::size_t>>(0), per_array, per_recalc}),
      outer_(running) {
  running = static_cast<Budget*>(own_);
}

RecalcBudget::~RecalcBudget() {
  running = static_cast<Budget*>(outer_);
  delete static_cast<Budget*>(own_);
}

bool RecalcBudget::open() noexcept { return running != nullptr; }

namespace {
thread_local const std::atomic<bool>* cancel_flag = nullptr;
}  // namespace

CancelScope::CancelScope(const std::atomic<bool>& flag) noexcept : outer_(cancel_flag) {
  cancel_flag = &flag;
}

CancelScope::~CancelScope() { cancel_flag = outer_; }

const std::atomic<bool>* CancelScope::current() noexcept { return cancel_flag; }

std::size_t RecalcBudget::held() noexcept {
  return running ? running->held->load(std::memory_order_relaxed) : 0;
}

StepBudget::StepBudget(std::uint64_t steps) noexcept
    : outer_(StepMeter::current), limit_(steps), left_(steps) {
  StepMeter::current = this;
}

StepBudget::~StepBudget() { StepMeter::current = static_cast<StepBudget*>(outer_); }

bool StepBudget::open() noexcept { return StepMeter::current != nullptr; }

std::uint64_t StepBudget::used() noexcept {
  const StepBudget* b = StepMeter::current;
  return b ? b->limit_ - b->left_ : 0;
}

std::optional<std::uint64_t> StepBudget::left() noexcept {
  if (const StepBudget* b = StepMeter::current) return b->left_;
  return std::nullopt;
}

}  // namespace eval

Val Val::from(Array a) {
  eval::detail::charge(a.values.size());
  eval::ArrayBytes count;
  for (const Value& v : a.values)
    if (!count.add(v)) return CellError::Value;
  if (!eval::running) return Val(std::make_shared<const Array>(std::move(a)));
  const std::size_t bytes = count.bytes();
  eval::Held held = eval::running->held;
  held->fetch_add(bytes, std::memory_order_relaxed);
  return Val(ArrayRef(new Array(std::move(a)), [held, bytes](const Array* p) {
    held->fetch_sub(bytes, std::memory_order_relaxed);
    delete p;
  }));
}

// ---- Arrays and values ------------------------------------------------------------------------

const Value Array::NA = Value::error(CellError::NA);

std::vector<Value> Array::col(std::size_t c) const {
  std::vector<Value> out;
  out.reserve(rows);
  for (std::size_t i = 0; i < rows; ++i) out.push_back(get(i, c));
  return out;
}

Array Array::transpose() const {
  Array t;
  t.rows = cols;
  t.cols = rows;
  t.values.reserve(values.size());
  for (std::size_t j = 0; j < cols; ++j)
    for (std::size_t i = 0; i < rows; ++i) t.values.push_back(get(i, j));
  return t;
}

Array Array::from_rows(std::vector<std::vector<Value>> rows_in) {
  Array a;
  a.rows = rows_in.size();
  a.cols = rows_in.empty() ? 0 : rows_in.front().size();
  a.values.reserve(a.rows * a.cols);
  for (auto& r : rows_in)
    for (auto& v : r) a.values.push_back(std::move(v));
  return a;
}

bool Val::single() const noexcept {
  switch (kind()) {
    case Kind::Value:
    case Kind::Lambda: return true;
    case Kind::Array: return array()->rows * array()->cols == 1;
    case Kind::Range: return range().single();
  }
  return true;
}

// ---- Reading results ----------------------------------------------------------------------------

Value Calc::value(const Calc& calc, const Workbook& wb, std::size_t sheet, std::uint32_t row,
                  std::uint32_t col) {
  if (sheet >= wb.sheets.size() || row > addr::LAST_ROW || col > addr::LAST_COL) return Value();
  if (const Value* v = calc.values.get({sheet, row, col})) return *v;
  const Cell* c = wb.sheets[sheet].cell(row, col);
  if (c == nullptr) return Value();
  if (const Value* v = std::get_if<Value>(&c->input)) return *v;
  return Value();
}

}  // namespace cellaro::kern
