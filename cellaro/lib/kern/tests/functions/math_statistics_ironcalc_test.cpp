// The function test workbooks of another spreadsheet engine, recomputed for the families of
// the extended table built here (math, statistics, database, distributions, matrices): every
// formula cell that calls one of them is compared with the value the producing program
// stored. Deliberate differences are listed with their reasons in
// data/math_statistics_ironcalc_exceptions.txt ("file<TAB>sheet!cell<TAB>reason"); a listed cell that
// no longer differs fails the test, so the list stays true.
#include <gtest/gtest.h>

#include "ironcalc_check.h"

namespace cellaro::kern {
namespace {

std::set<std::string, std::less<>> owned_math() {
  return ironcalc::beyond_core({"math", "statistical", "database", "distributions", "matrix"});
}

TEST(MathStatisticsIronCalc, StoredValuesAgree) {
  ironcalc::check({owned_math(), {"MATH_AND_TRIGONOMETRY", "STATISTICAL", "DATABASE"}, {"*"},
                   "math_statistics_ironcalc_exceptions.txt", "extended table"});
}

}  // namespace
}  // namespace cellaro::kern
