// The conditional aggregates hand on an error of the data they add, and an array of criteria
// gives an array of results. Expected values are what the writing spreadsheet program
// computes; the error cases agree with Gnumeric's ssconvert as well.
#include <gtest/gtest.h>

#include <string>

#include "../sheet_helper.h"
#include "fn_cases.h"

namespace cellaro::kern::testing {
namespace {

// A1:A4 1, -1, 2, 2; B1:B4 10, #DIV/0! (a formula), 30, the typed error #N/A; C1:C4 a, b, a, b.
void small_book(Book& m) {
  const char* cells[][2] = {{"A1", "1"},  {"A2", "-1"},   {"A3", "2"},  {"A4", "2"},
                            {"B1", "10"}, {"B2", "=1/0"}, {"B3", "30"}, {"B4", "#N/A"},
                            {"C1", "a"},  {"C2", "b"},    {"C3", "a"},  {"C4", "b"}};
  for (auto& c : cells) m.set(c[0], c[1]);
}

TEST(CriteriaDataErrors, AnErrorAtAMatchingPositionIsTheResult) {
  Book m;
  small_book(m);
  const FormulaCase cases[] = {
      // The error's row does not match: the sum of the others.
      {"=SUMIF(A1:A3,\">0\",B1:B3)", "40"},
      {"=SUMIFS(B1:B3,A1:A3,\">0\")", "40"},
      {"=AVERAGEIF(A1:A3,\">0\",B1:B3)", "20"},
      {"=AVERAGEIFS(B1:B3,C1:C3,\"a\")", "20"},
      {"=MAXIFS(B1:B3,C1:C3,\"a\")", "30"},
      {"=MINIFS(B1:B3,C1:C3,\"a\")", "10"},
      // It matches: the error, whatever the function, before #DIV/0! of no numbers.
      {"=SUMIF(A1:A3,\"<0\",B1:B3)", "#DIV/0!"},
      {"=SUMIFS(B1:B3,A1:A3,\"<0\")", "#DIV/0!"},
      {"=AVERAGEIF(A1:A3,\"<0\",B1:B3)", "#DIV/0!"},
      {"=AVERAGEIFS(B1:B4,C1:C4,\"b\")", "#DIV/0!"},
      {"=MAXIFS(B1:B4,C1:C4,\"b\")", "#DIV/0!"},
      {"=MINIFS(B1:B4,C1:C4,\"b\")", "#DIV/0!"},
      {"=SUMIF(A1:A4,2,B1:B4)", "#N/A"},
      {"=SUMIFS(B1:B4,A1:A4,2,C1:C4,\"b\")", "#N/A"},
      // The first error in the order of the cells wins.
      {"=SUMIF(C1:C4,\"b\",B1:B4)", "#DIV/0!"},
      // Errors in a criteria range only fail to match.
      {"=SUMIF(B1:B4,\">0\",A1:A4)", "3"},
      {"=COUNTIF(B1:B4,\">0\")", "2"},
      // Without a value range the criteria range is added: an error there matches only an
      // error criterion, and is then the result.
      {"=SUMIF(B1:B4,\"#N/A\")", "#DIV/0!"},
      // An array shorter than the criteria range is not repeated: its #N/A beyond the end
      // is no value of the data and is passed over, as before.
      {"=SUMIF(A1:A3,\">0\",{10})", "10"},
  };
  run_cases(m, cases);
}

// Columns long enough for the fast readings: the strip index, the row-by-row reading of
// plain columns and the walk over the stored cells each hand the error on.
TEST(CriteriaDataErrors, LongColumnsHandTheErrorOn) {
  Book m;
  for (int r = 1; r <= 2000; ++r) {
    const std::string row = std::to_string(r);
    m.set("A" + row, r % 2 ? "k" : "z");
    m.set("B" + row, std::to_string(r));
  }
  m.set("B1501", "#N/A");   // a typed error in a "k" row
  m.set("B1000", "#REF!");  // in a "z" row
  m.set("E1", "k");
  m.set("E2", "z");
  const FormulaCase cases[] = {
      {"=SUMIF(A1:A2000,\"k\",B1:B2000)", "#N/A"},
      {"=SUMIF(A:A,\"k\",B:B)", "#N/A"},
      {"=SUMIFS(B:B,A:A,E1)", "#N/A"},
      {"=SUMIFS(B:B,A:A,\"<>z\")", "#N/A"},
      {"=AVERAGEIFS(B:B,A:A,\"z\")", "#REF!"},
      // The error's row fails the second criterion.
      {"=MAXIFS(B:B,A:A,\"k\",B:B,\">0\")", "1999"},
      {"=COUNTIFS(A:A,\"k\")", "1000"},
  };
  run_cases(m, cases);
  // A formula's error in a long range is read through the walk of the stored cells.
  m.set("B1501", "=1/0");
  m.set("B1000", "1000");
  m.recalc();
  const FormulaCase after[] = {
      {"=SUMIF(A:A,\"k\",B:B)", "#DIV/0!"},
      {"=SUMIF(A1:A2000,\"z\",B1:B2000)", "1001000"},
      // "<>" matches an error as any other value.
      {"=SUMIFS(B1:B2000,A1:A2000,\"k\",B1:B2000,\"<>0\")", "#DIV/0!"},
  };
  run_cases(m, after);
}

TEST(CriteriaArrays, AnArrayOfCriteriaGivesAnArrayOfResults) {
  Book m;
  small_book(m);
  m.set("B2", "20");
  m.set("B4", "40");
  const FormulaCase cases[] = {
      {"=SUMIF(A1:A4,{1,2},B1:B4)", "10,70", "H1:I1"},
      {"=SUMIF(A1:A4,{1;-1;5},B1:B4)", "10;20;0", "H1:H3"},
      {"=SUMPRODUCT(SUMIF(C1:C4,{\"a\",\"b\"},B1:B4))", "100"},
      {"=SUM(COUNTIF(C1:C4,{\"a\",\"b\",\"c\"}))", "4"},
      {"=COUNTIF(A1:A4,{\">0\",\"<0\"})", "3,1", "H1:I1"},
      {"=COUNTIFS(A1:A4,{1,2},C1:C4,\"b\")", "0,1", "H1:I1"},
      {"=SUMIFS(B1:B4,C1:C4,{\"a\";\"b\"},A1:A4,\">0\")", "40;40", "H1:H2"},
      {"=AVERAGEIF(C1:C4,{\"a\",\"x\"},B1:B4)", "20,#DIV/0!", "H1:I1"},
      {"=AVERAGEIFS(B1:B4,C1:C4,{\"a\",\"b\"})", "20,30", "H1:I1"},
      {"=MAXIFS(B1:B4,C1:C4,{\"a\",\"b\"})", "30,40", "H1:I1"},
      {"=MINIFS(B1:B4,C1:C4,{\"a\",\"b\"})", "10,20", "H1:I1"},
      // Two arrays of criteria pair up as element-wise arguments do.
      {"=SUMIFS(B1:B4,C1:C4,{\"a\",\"b\"},A1:A4,{1,2})", "10,40", "H1:I1"},
      // A criterion computed by a function keeps its one value.
      {"=SUMIF(C1:C4,LOWER(\"A\"),B1:B4)", "40"},
      {"=SUMIF(A1:A4,\">\"&MIN(A1:A4),B1:B4)", "80"},
  };
  run_cases(m, cases);
}

}  // namespace
}  // namespace cellaro::kern::testing
