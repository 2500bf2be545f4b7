// Formulas between the model and the file: the file adds "_xlfn." before functions that
// came later, "_xlfn._xlws." before SORT and FILTER, and "_xlpm." before LET and LAMBDA
// parameters.
#pragma once

#include <string>
#include <vector>

#include "cellaro/kern/formula.h"

namespace cellaro::kern::xlsx {

// A formula parsed from a file with its parameter prefixes removed.
Formula from_excel(const Formula& f);
// A cell formula stored without the dynamic-array mark: one value, computed as the file's
// writer computed it (Expr::ONE_VALUE). Formulas of references, constants and operators
// alone compute the same either way and stay as they are.
Expr one_value(Expr e);
// The text to store in a file, without "=".
std::string excel(const Formula& f);
// The tree conversion of excel() with the formula's parameter names.
Expr excel_expr(const Expr& e, const std::vector<Text>& params);
// The LET and LAMBDA parameter names anywhere in a tree.
std::vector<Text> param_names(const Expr& e);

}  // namespace cellaro::kern::xlsx
