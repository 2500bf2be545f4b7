// Goal seek: the secant method over trial recalculations of throw-away workbook copies,
// each run on the evaluator's large-stack thread.
#include <cmath>

#include "cellaro/kern/input.h"
#include "cellaro/kern/tools.h"

namespace cellaro::kern::tools {
namespace {

constexpr int MAX_STEPS = 100;
constexpr double CLOSE = 1e-9;
constexpr double CLOSE_ENOUGH = 1e-6;

// A computed value read as a number the way the dialog expects it.
std::optional<double> as_goal_number(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Number: return v.num();
    case Value::Kind::Empty: return 0.0;
    case Value::Kind::Bool: return v.flag() ? 1.0 : 0.0;
    case Value::Kind::Text:
      if (auto n = input::number(v.str().view())) return n->value;
      return std::nullopt;
    case Value::Kind::Error: break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> goal_seek(const Workbook& wb, std::size_t sheet, Pos formula,
                                double target, Pos changing, Clock clock) {
  if (sheet >= wb.sheets.size()) return std::nullopt;
  const Calc none;
  auto deviation = [&](double x) -> std::optional<double> {
    Workbook trial = wb;
    trial.sheets[sheet].set_input(changing.row, changing.col, Value::number(x));
    auto calc = eval::recalc_on_thread(trial, none, clock);
    if (!calc) return std::nullopt;
    auto y = as_goal_number(Calc::value(*calc, trial, sheet, formula.row, formula.col));
    if (!y) return std::nullopt;
    return *y - target;
  };

  double x0 = 0;
  const Input& start = wb.sheets[sheet].input(changing.row, changing.col);
  if (const Value* v = std::get_if<Value>(&start); v && v->is_number()) x0 = v->num();
  auto f0 = deviation(x0);
  if (!f0) return std::nullopt;
  double x1 = x0 == 0 ? 1 : 1.1 * x0;
  auto f1 = deviation(x1);
  if (!f1) return std::nullopt;

  for (int i = 0; i < MAX_STEPS; ++i) {
    if (std::abs(*f1) < CLOSE) return x1;
    if (*f1 - *f0 == 0) return std::nullopt;
    const double x2 = x1 - (x1 - x0) * *f1 / (*f1 - *f0);
    auto f2 = deviation(x2);
    if (!f2) return std::nullopt;
    x0 = x1;
    f0 = f1;
    x1 = x2;
    f1 = f2;
  }
  if (std::abs(*f1) < CLOSE_ENOUGH) return x1;
  return std::nullopt;
}

}  // namespace cellaro::kern::tools
