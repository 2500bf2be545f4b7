// The function test workbooks of another spreadsheet engine, recomputed for the information,
// text, lambda and array families of the extended table: every formula cell that calls one
// of them is compared with the value the producing program stored. Deliberate differences
// are listed with their reasons in data/arrays_ironcalc_exceptions.txt ("file<TAB>sheet!cell<TAB>reason"); a listed cell that
// no longer differs fails the test, so the list stays true.
#include <gtest/gtest.h>

#include "ironcalc_check.h"

namespace cellaro::kern {
namespace {

std::set<std::string, std::less<>> owned_arrays() {
  return ironcalc::beyond_core({"reference", "text", "regex", "lambda", "arrays", "groupby"});
}

TEST(ArraysIronCalc, StoredValuesAgree) {
  ironcalc::check({owned_arrays(), {"INFORMATION", "TEXT", "LOGICAL", "LOOKUP_AND_REFERENCE"}, {"*"},
                   "arrays_ironcalc_exceptions.txt", "extended table (info, text, lambda, arrays)"});
}

}  // namespace
}  // namespace cellaro::kern
