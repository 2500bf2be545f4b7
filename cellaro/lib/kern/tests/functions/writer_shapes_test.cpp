// Formulas of workbooks written by another spreadsheet program, shape by shape: the cases
// that now compute what that program computed, and the cases where the engine keeps its own
// documented rule although the writer differs (each with the writer's value beside it).
// The conditional aggregates hand on an error of the data they add, and an array of
// criteria gives an array of results; their error cases agree with Gnumeric's ssconvert
// too, but for the one marked as the engine's rule.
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
      // error criterion, and is then the result. An error criterion matches every error kind
      // (engine rule), so the first error, B2's, is handed on; writer: #N/A, B4's.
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


// Expected values are the writing program's.
TEST(WriterShapes, ComputedAsTheWriter) {
  Book m;
  m.set("A1", "#DIV/0!");
  m.set("A2", "=NA()");
  m.set("B1", "1");
  m.set("B2", "2");
  m.set("C1", "one");
  m.set("C2", "two");
  const FormulaCase cases[] = {
      // An error to look for is the result; neither the not-found value nor #N/A stands in.
      {"=XLOOKUP(A1,B1:B2,C1:C2)", "#DIV/0!"},
      {"=XLOOKUP(A1,B1:B2,C1:C2,\"none\")", "#DIV/0!"},
      {"=XLOOKUP(1/0,B1:B2,C1:C2,\"none\",0,-1)", "#DIV/0!"},
      {"=ERROR.TYPE(XLOOKUP(A2,B1:B2,C1:C2,\"none\"))", "7"},
      {"=XMATCH(A1,B1:B2)", "#DIV/0!"},
      {"=XLOOKUP(2,B1:B2,C1:C2,\"none\")", "two"},
      {"=XLOOKUP(3,B1:B2,C1:C2,\"none\")", "none"},
      // LOG to base 10 is exact where LOG10 is.
      {"=LOG(1000)=3", "TRUE"},
      {"=LOG(1000,10)=3", "TRUE"},
      {"=LOG(1E-300)=-300", "TRUE"},
      {"=LOG(8)=LOG10(8)", "TRUE"},
      {"=LOG(8,2)", "3"},
      {"=LOG(8,1)", "#DIV/0!"},
  };
  run_cases(m, cases);
}

// The engine's rule, kept where the writing program differs; "writer:" gives its value.
TEST(WriterShapes, EngineRulesKept) {
  Book m;
  m.set("A1", "in the end");
  m.set("D1", "'8");
  m.set("D2", "'12");
  m.set("E1", "3");
  m.set("E3", "-1");
  const FormulaCase cases[] = {
      // A significance of 0 gives 0 (FLOOR(5, 0) is 0); writer: #DIV/0!.
      {"=FLOOR(10,0)", "0"},
      // PRODUCT of an empty range is 1; writer: 0.
      {"=PRODUCT(C1:C3)", "1"},
      // A text in arithmetic is read as a number, which a date text is not; writer: 45302.
      {"=\"2024-01-10\"+1", "#VALUE!"},
      {"=DATEVALUE(\"2024-01-10\")+1", "45302"},
      {"=CEILING.PRECISE(\"2024-01-10\")", "#VALUE!"},
      // Numbers-with-defaults arguments follow the number rule; writer: 0.908788780274132.
      {"=NORM.DIST(42,40,1.5,\"TRUE\")", "#VALUE!"},
      {"=NORM.DIST(42,40,1.5,TRUE)", "0.908788780274132"},
      // A text typed into AND must be a boolean word; writer: TRUE.
      {"=AND(\"\",TRUE)", "#VALUE!"},
      {"=AND(\"TRUE\",TRUE)", "TRUE"},
      // GCD over a range of texts is 0, a text typed directly is read; writer: 4 and 4.
      {"=GCD(D1:D2)", "0"},
      {"=GCD(\"8\",12)", "4"},
      // TEXTBEFORE and TEXTAFTER take no further arguments; writer: " end".
      {"=TEXTAFTER(A1,\"the\",1,0,0)", "#VALUE!"},
      {"=TEXTAFTER(A1,\"the\",1)", " end"},
      // TEXTSPLIT reads one delimiter and no fourth argument; writer: a, b, c and a, b.
      {"=TEXTSPLIT(\"a-b,c\",{\",\",\"-\"})", "a-b,c,", "H1:J1"},
      {"=TEXTSPLIT(\"a,,b\",\",\",,TRUE)", "#VALUE!"},
      // ADDRESS never reads a1; writer: R3C7.
      {"=ADDRESS(3,7,1,FALSE)", "$G$3"},
      // An empty cell as the count or significance takes the default; writer: "", 0, 0, 0.
      {"=LEFT(\"abc\",C9)", "a"},
      {"=CEILING.PRECISE(5.5,C9)", "6"},
      {"=FLOOR.MATH(5.5,C9)", "5"},
      {"=ISO.CEILING(5.5,C9)", "6"},
      // The first integer placeholder writes all integer digits; writer: 12-34-56-78.
      {"=TEXT(12345678,\"00-00-00-00\")", "12345678---"},
      // General shows 10 digits; writer: 0.333333333.
      {"=TEXT(1/3,\"General\")", "0.3333333333"},
      // SORT compares an empty cell as 0 and all errors as equal (stable); writer: blanks
      // last, errors by kind.
      {"=SORT({3;-1;#N/A;#DIV/0!;2})", "-1;2;3;#N/A;#DIV/0!", "H1:H5"},
      {"=SORT(E1:E3)", "-1;;3", "H1:H3"},
      // IPMT and PPMT take any period; writer: #NUM!.
      {"=IPMT(0.1,0.5,3,1000)", "-114.059640711301"},
      // XLOOKUP maps other match modes to the next larger value and reads return arrays of
      // another size; writer: #VALUE! for all three.
      {"=XLOOKUP(2,{1;2},{\"a\";\"b\"},,5)", "b"},
      {"=XLOOKUP(2,{1;2;3},{\"a\";\"b\"})", "b"},
      {"=XLOOKUP(3,{1;2;3},{\"a\";\"b\"})", "#N/A"},
      // TBILLEQ has one formula up to 365 days; the writer switches formula beyond 182.
      {"=TBILLEQ(DATE(2008,3,31),DATE(2008,6,1),0.0914)", "0.094151493565943"},
      {"=TBILLEQ(DATE(2008,3,31),DATE(2009,3,1),0.0914)", "0.101283923480711"},
      // 24:00 is no typed time; writer: 0.
      {"=TIMEVALUE(\"24:00\")", "#VALUE!"},
      // SHEET of a number is #VALUE!; writer: #N/A.
      {"=SHEET(0)", "#VALUE!"},
      // INDIRECT fails with #REF!, as the writer; ROW of that error is #VALUE!, writer #REF!.
      {"=INDIRECT(\"Nope!A1\")", "#REF!"},
      {"=INDIRECT(\"R1C1\",FALSE)", "#REF!"},
      {"=ROW(INDIRECT(\"bad\"))", "#VALUE!"},
      // ACCRINT reads calc_method: 0 accrues from the first interest date, 1 from the issue.
      {"=ACCRINT(DATE(2008,3,1),DATE(2008,8,31),DATE(2008,12,1),0.1,1000,2,0,0)",
       "25.2777777777778"},
      {"=ACCRINT(DATE(2008,3,1),DATE(2008,8,31),DATE(2008,12,1),0.1,1000,2,0,1)",
       "75.2777777777778"},
  };
  run_cases(m, cases);
}

}  // namespace
}  // namespace cellaro::kern::testing
