// Arrays, evaluation values, the text and array limits, and the read path of computed
// values.
#include <string>
#include <utility>

#include "kern/eval.h"

namespace kern {

// ---- Limits -------------------------------------------------------------------------------

namespace eval {

Value text_value(std::string s) {
  // Bytes bound characters from above, so most texts need no count.
  if (s.size() > MAX_TEXT && text::count_chars(s) > MAX_TEXT) return Value::error(CellError::Value);
  return Value::text(std::move(s));
}

bool TextBuild::add(std::string_view piece) {
  if (over_) return false;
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

}  // namespace eval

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

}  // namespace kern
