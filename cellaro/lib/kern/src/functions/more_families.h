// The extended function table is joined from family tables, one source file each; more()
// puts their records into table order. A family not written yet returns an empty table.
#pragma once

#include <span>
#include <string_view>

#include "kern/functions.h"

namespace kern::functions_more {

using functions::Spec;

std::span<const Spec> more_math();           // more_math.cpp: hyperbolic, trigonometry, counting
std::span<const Spec> more_stats();          // more_stats.cpp: descriptive and paired statistics
std::span<const Spec> more_database();       // more_database.cpp: database functions, AGGREGATE
std::span<const Spec> more_distributions();  // more_distributions.cpp: distributions, tests
std::span<const Spec> more_matrix();         // more_matrix.cpp: matrices, regression, trend
std::span<const Spec> more_engineering();    // more_engineering.cpp: bases, bits, units, complex
std::span<const Spec> more_dates();          // more_dates.cpp: day counts and working days
std::span<const Spec> more_finance();        // more_finance.cpp: depreciation, interest, securities
std::span<const Spec> more_info();           // more_info.cpp: information functions
std::span<const Spec> more_text();           // more_text.cpp: text extras, regular expressions
std::span<const Spec> more_lambda();         // more_lambda.cpp: lambda functions
std::span<const Spec> more_arrays();         // more_arrays.cpp: array shaping, array text, GROUPBY

// Parts of the families above kept in files of their own.
std::span<const Spec> regex_table();    // more_regex.cpp: REGEXEXTRACT, REGEXREPLACE (text)
std::span<const Spec> groupby_table();  // more_groupby.cpp: GROUPBY, PIVOTBY (arrays)

// A family by name, for the registry's tests.
struct Family {
  std::string_view name;
  std::span<const Spec> (*table)();
};
std::span<const Family> families();

}  // namespace kern::functions_more
