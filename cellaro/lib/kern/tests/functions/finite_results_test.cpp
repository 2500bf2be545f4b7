// Every function of both tables over edge arguments (overflowing, tiny, negative, zero,
// texts, booleans, errors, ranges, arrays): no cell and no spilled element ever holds an
// infinity or a NaN, which no spreadsheet value is; such a result shows #NUM!.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../sheet_helper.h"
#include "cellaro/kern/function_names.h"
#include "fn_cases.h"

namespace cellaro::kern::testing {
namespace {

const char* const EDGES[] = {
    "0",       "-1",       "1",      "2",        "0.5",         "-2.5",     "1E+308",
    "-1E+308", "1E-308",   "-1E-308", "1E+300",  "-1E+300",     "1E+15",    "170",
    "45000",   "\"x\"",    "TRUE",   "FALSE",    "",            "#DIV/0!",  "A1:A3",
    "{1,2;3,4}", "{1E+308,-1E+308}", "\"1E+308\"", "\"2024-01-10\"", "B1:B3", "-0.5"};

// Functions whose work grows with a huge argument by design (arrays of the asked size, texts
// repeated) are bounded by the recalculation's budget; they stay in the sweep.
TEST(FiniteResults, NoFunctionGivesAnInfinityOrANaN) {
  std::uint64_t state = 155;
  auto pick = [&](std::size_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<std::size_t>((state >> 33) % n);
  };
  std::vector<std::string> names;
  for (const auto& f : functions::core_names()) names.emplace_back(f.name);
  for (const auto& f : functions::more_names()) names.emplace_back(f.name);
  int calls = 0;
  for (const std::string& name : names) {
    const functions::FunctionName* f = functions::find_name(name);
    ASSERT_NE(f, nullptr) << name;
    int lo = f->min_args, hi = std::min<int>(f->max_args, f->min_args + 3);
    Book m;
    m.set("A1", "1E+308");
    m.set("A2", "-1E+308");
    m.set("A3", "1E-308");
    m.set("B1", "x");
    m.set("B2", "0");
    std::vector<std::string> formulas;
    for (int k = 0; k < 28; ++k) {
      int n = lo + static_cast<int>(pick(static_cast<std::size_t>(hi - lo + 1)));
      std::string formula = "=" + name + "(";
      for (int i = 0; i < n; ++i) {
        if (i) formula += ",";
        // The first calls pair the largest numbers with tiny ones, which overflow quotients.
        formula += k < 4 ? (i == 0 ? (k % 2 ? "1E+308" : "-1E+308") : k < 2 ? "1E-300" : "1")
                         : EDGES[pick(std::size(EDGES))];
      }
      formula += ")";
      formulas.push_back(formula);
      // Rows apart, so that a small spilled result keeps its elements.
      m.set("D" + std::to_string(6 * k + 1), formula);
    }
    m.recalc();
    m.calc.values.for_each([&](const CellKey& at, const Value& v) {
      ++calls;
      if (v.is_number()) {
        EXPECT_TRUE(std::isfinite(v.num()))
            << formulas[std::min<std::size_t>(at.row / 6, formulas.size() - 1)] << " at row "
            << at.row + 1 << " column " << at.col + 1;
      }
    });
  }
  EXPECT_GT(calls, 10000);
}

// The cases the sweep found. The rounding tolerance |q| × 4 × 2^-52 once overflowed for the
// largest numbers, so that CEILING.MATH of 1E+308 gave minus infinity; they round to
// themselves (every double that large is whole), as in the writing program.
TEST(FiniteResults, LargestNumbersRoundToThemselves) {
  Book m;
  m.set("A1", "1E+308");
  const FormulaCase cases[] = {
      {"=CEILING.MATH(1E+308,2)", "1E+308"},
      {"=CEILING.MATH(-1E+308)", "-1E+308"},
      {"=FLOOR.MATH(1E+308)", "1E+308"},
      {"=FLOOR.MATH(-1E+308,1,1)", "-1E+308"},
      {"=CEILING(A1,1)", "1E+308"},
      {"=FLOOR(A1,1)", "1E+308"},
      {"=CEILING.PRECISE(-1E+308)", "-1E+308"},
      {"=MROUND(1E+308,2)", "1E+308"},
      {"=ROUND(1E+308,0)", "1E+308"},
      {"=ROUNDDOWN(1E+308,0)", "1E+308"},
      {"=ROUNDUP(-1E+308,0)", "-1E+308"},
      // Texts of the largest numbers keep their 309 digits (with 102 group separators).
      {"=LEN(USDOLLAR(1E+308,0))", "412"},
      {"=LEN(USDOLLAR(-1E+308,0))", "414"},
      // A month count beyond the integer range is #NUM!, not an overflow.
      {"=DATE(2024,-1E+308,1)", "#NUM!"},
      {"=DATE(-1E+308,-1E+308,1)", "#NUM!"},
      // The quotient itself overflows: no number but the error #NUM!, which ERROR.TYPE tells
      // from an infinity that merely shows as "#NUM!".
      {"=ERROR.TYPE(CEILING.MATH(-1E+308,1E-300))", "6"},
      {"=ERROR.TYPE(FLOOR.MATH(1E+308,1E-300,1))", "6"},
      {"=ERROR.TYPE(FLOOR(1E+308,1E-300))", "6"},
      {"=ISERROR(CEILING.MATH({1E+308,-1E+308},1E-300))", "TRUE,TRUE", "H1:I1"},
  };
  run_cases(m, cases);
}

// From 2^50 on the tolerance spans whole units, so it must not move a value that is already
// whole at the place rounded to: the texts of whole numbers got stray cents, and a number too
// large to have digits at a place is shown as it is, not as 0.
TEST(FiniteResults, WholeValuesKeepTheirDigitsWhenRounded) {
  Book m;
  const FormulaCase cases[] = {
      {"=FIXED(123456789012345,2)", "123,456,789,012,345.00"},
      {"=FIXED(1E+15,2)", "1,000,000,000,000,000.00"},
      {"=FIXED(-1E+15,1,TRUE)", "-1000000000000000.0"},
      {"=FIXED(1E+20,2,TRUE)", "100000000000000000000.00"},
      {"=USDOLLAR(123456789012345,2)", "$123,456,789,012,345.00"},
      {"=USDOLLAR(-1E+15)", "($1,000,000,000,000,000.00)"},
      {"=LEFT(USDOLLAR(1E+300,127),6)", "$1,000"},
      {"=LEFT(USDOLLAR(-1E+308,20),7)", "($100,0"},
      {"=USDOLLAR(1234,-400)", "$0"},
      {"=MROUND(1E+17,1)=1E+17", "TRUE"},
      {"=MROUND(2^53+2,2)=2^53+2", "TRUE"},
      {"=MROUND(-(2^53+2),-2)=-(2^53+2)", "TRUE"},
      // Below the tolerance's reach nothing changes.
      {"=FIXED(2.675,2)", "2.68"},
      {"=USDOLLAR(0.125,2)", "$0.13"},
      {"=MROUND(10,3)", "9"},
  };
  run_cases(m, cases);
}

}  // namespace
}  // namespace cellaro::kern::testing
