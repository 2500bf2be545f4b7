// The function test workbooks of another spreadsheet engine, recomputed for the families of
// the extended table built here (math, statistics, database, distributions, matrices): every
// formula cell that calls one of them is compared with the value the producing program
// stored. Deliberate differences are listed with their reasons in
// data/more_ironcalc_exceptions.txt ("file<TAB>sheet!cell<TAB>reason"); a listed cell that
// no longer differs fails the test, so the list stays true.
#include <gtest/gtest.h>

#include "../../src/functions/more_families.h"
#include "ironcalc_check.h"

namespace kern {
namespace {

std::set<std::string, std::less<>> owned() {
  std::set<std::string, std::less<>> out;
  for (const auto& f : functions_more::families())
    if (f.name == "math" || f.name == "stats" || f.name == "database" || f.name == "distributions" || f.name == "matrix")
      for (const functions::Spec& s : f.table()) out.insert(std::string(s.name));
  return out;
}

TEST(MoreIronCalc, StoredValuesAgree) {
  ironcalc::check({owned(), {"MATH_AND_TRIGONOMETRY", "STATISTICAL", "DATABASE"}, {"*"},
                   "more_ironcalc_exceptions.txt", "extended table"});
}

}  // namespace
}  // namespace kern
