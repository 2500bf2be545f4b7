// The function test workbooks of another spreadsheet engine, recomputed for the information,
// text, lambda and array families of the extended table: every formula cell that calls one
// of them is compared with the value the producing program stored. Deliberate differences
// are listed with their reasons in data/more_ironcalc_arrays_exceptions.txt ("file<TAB>sheet!cell<TAB>reason"); a listed cell that
// no longer differs fails the test, so the list stays true.
#include <gtest/gtest.h>

#include "../../src/functions/more_families.h"
#include "ironcalc_check.h"

namespace kern {
namespace {

std::set<std::string, std::less<>> owned() {
  std::set<std::string, std::less<>> out;
  for (const auto& f : functions_more::families())
    if (f.name == "info" || f.name == "text" || f.name == "lambda" || f.name == "arrays")
      for (const functions::Spec& s : f.table()) out.insert(std::string(s.name));
  return out;
}

TEST(MoreIronCalcArrays, StoredValuesAgree) {
  ironcalc::check({owned(), {"INFORMATION", "TEXT", "LOGICAL", "LOOKUP_AND_REFERENCE"}, {"*"},
                   "more_ironcalc_arrays_exceptions.txt", "extended table (info, text, lambda, arrays)"});
}

}  // namespace
}  // namespace kern
