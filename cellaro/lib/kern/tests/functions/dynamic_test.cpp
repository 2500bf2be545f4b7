// Dynamic array functions: shapes, stable order, grouping, filtering, stacking.
#include "fn_cases.h"

namespace cellaro::kern::testing {
namespace {

TEST(Dynamic, SequenceAndTranspose) {
  Book m;
  const FormulaCase cases[] = {
      {"=SEQUENCE(2,3)", "1,2,3;4,5,6", "H1:J2"},
      {"=SEQUENCE(3,1,10,-2.5)", "10;7.5;5", "H1:H3"},
      {"=SEQUENCE(2,,5)", "5;6", "H1:H2"},
      {"=SEQUENCE(0)", "#CALC!"},
      {"=SEQUENCE(-1)", "#VALUE!"},
      {"=SEQUENCE(1/0)", "#VALUE!"},
      {"=SEQUENCE(2000,2001)", "#VALUE!"},
      {"=SEQUENCE(1E+300,1E+300)", "#VALUE!"},
      {"=ROWS(SEQUENCE(2000,2000))", "2000"},
      {"=TRANSPOSE({1,2,3;4,5,6})", "1,4;2,5;3,6", "H1:I3"},
      {"=TRANSPOSE(5)", "5"},
  };
  run_cases(m, cases);
}

TEST(Dynamic, SortAndSortby) {
  Book m;
  const char* col[] = {"3", "b", "1", "A", "TRUE"};
  for (int i = 0; i < 5; ++i) m.set("A" + std::to_string(i + 1), col[i]);
  m.set("B1", "2");
  m.set("C1", "x");
  m.set("B2", "1");
  m.set("C2", "y");
  m.set("B3", "2");
  m.set("C3", "z");
  m.set("D1", "1");
  m.set("D2", "2");
  m.set("D3", "1");
  m.set("E1", "9");
  m.set("E2", "8");
  m.set("E3", "7");
  const FormulaCase cases[] = {
      {"=SORT(A1:A5)", "1;3;A;b;TRUE", "H1:H5"},
      {"=SORT(A1:A5,1,-1)", "TRUE;b;A;3;1", "H1:H5"},
      {"=SORT(B1:C3)", "1,y;2,x;2,z", "H1:I3"},
      {"=SORT(B1:C3,1,-1)", "2,x;2,z;1,y", "H1:I3"},
      {"=SORT(B1:C3,2,-1)", "2,z;1,y;2,x", "H1:I3"},
      {"=SORT(B1:C3,3)", "#VALUE!"},
      {"=SORT(B1:C3,0)", "#VALUE!"},
      {"=SORT(B1:C3,1/0)", "1,y;2,x;2,z", "H1:I3"},
      {"=SORT(B1:C3,1,1/0)", "1,y;2,x;2,z", "H1:I3"},
      {"=SORT({3,1,2;\"c\",\"a\",\"b\"},1,1,TRUE)", "1,2,3;a,b,c", "H1:J2"},
      {"=SORT({3,1,2;\"c\",\"a\",\"b\"},2,-1,TRUE)", "3,2,1;c,b,a", "H1:J2"},
      {"=SORTBY(B1:C3,D1:D3,-1,E1:E3)", "1,y;2,z;2,x", "H1:I3"},
      {"=SORTBY(B1:C3,E1:E3)", "2,z;1,y;2,x", "H1:I3"},
      {"=SORTBY(B1:C3,{3,1,2})", "1,y;2,z;2,x", "H1:I3"},
      {"=SORTBY(B1:C3,D1:D2)", "#VALUE!"},
  };
  run_cases(m, cases);
}

TEST(Dynamic, Unique) {
  Book m;
  m.set("A1", "a");
  m.set("A2", "A");
  m.set("A3", "1");
  m.set("A4", "'1");
  m.set("A5", "=\"\"");
  m.set("B2", "0");
  m.set("B3", "=\"\"");
  const FormulaCase cases[] = {
      {"=UNIQUE(A1:A5)", "a;1;1;", "H1:H4"},
      {"=UNIQUE(A1:A5,FALSE,TRUE)", "1;1;", "H1:H3"},
      {"=UNIQUE({1;1},FALSE,TRUE)", "#CALC!"},
      {"=UNIQUE({1,1,2})", "1,1,2", "H1:J1"},
      {"=UNIQUE({1,1,2},TRUE)", "1,2", "H1:I1"},
      {"=UNIQUE({1,2;1,2;1,3})", "1,2;1,3", "H1:I2"},
      // An empty cell equals 0 and the empty text, which do not equal each other.
      {"=ROWS(UNIQUE(B1:B3))", "1"},
      {"=ROWS(UNIQUE(B2:B4))", "2"},
      {"=UNIQUE({#N/A;#DIV/0!;1})", "#N/A;1", "H1:H2"},
  };
  run_cases(m, cases);
}

TEST(Dynamic, Filter) {
  Book m;
  for (int r = 1; r <= 3; ++r)
    for (char c : {'A', 'B', 'C'})
      m.set(std::string(1, c) + std::to_string(r), std::string(1, c) + std::to_string(r));
  const FormulaCase cases[] = {
      {"=FILTER(A1:B3,{TRUE;0;TRUE})", "A1,B1;A3,B3", "H1:I2"},
      {"=FILTER(A1:B3,{TRUE;0;\"wahr\"})", "A1,B1;A3,B3", "H1:I2"},
      {"=FILTER(A1:B3,{TRUE;#N/A;\"x\"})", "A1,B1", "H1:I1"},
      {"=FILTER(A1:B3,{FALSE;0;0})", "#CALC!"},
      {"=FILTER(A1:B3,{FALSE;0;0},\"none\")", "none"},
      {"=FILTER(A1:B3,{FALSE;0;0},)", ""},
      {"=FILTER(A1:B3,{FALSE;0;0},1/0)", "#DIV/0!"},
      {"=FILTER(A1:B3,{1;1})", "#VALUE!"},
      {"=FILTER(A1:C2,{1,0,1})", "A1,C1;A2,C2", "H1:I2"},
  };
  run_cases(m, cases);
}

TEST(Dynamic, StackTakeDrop) {
  Book m;
  for (int r = 1; r <= 3; ++r)
    for (char c : {'A', 'B', 'C'})
      m.set(std::string(1, c) + std::to_string(r), std::string(1, c) + std::to_string(r));
  const FormulaCase cases[] = {
      {"=VSTACK({1,2},{3})", "1,2;3,#N/A", "H1:I2"},
      {"=HSTACK({1;2},3)", "1,3;2,#N/A", "H1:I2"},
      {"=VSTACK(1,2,3)", "1;2;3", "H1:H3"},
      {"=TAKE({1;2;3},-2)", "2;3", "H1:H2"},
      {"=DROP({1;2;3},1)", "2;3", "H1:H2"},
      {"=TAKE({1;2;3},5)", "1;2;3", "H1:H3"},
      {"=DROP({1;2;3},3)", "#CALC!"},
      {"=TAKE({1;2;3},0)", "#CALC!"},
      {"=TAKE(A1:C3,,-1)", "C1;C2;C3", "H1:H3"},
      {"=DROP(A1:C3,-1,-1)", "A1,B1;A2,B2", "H1:I2"},
      {"=TAKE({1;2;3},1/0)", "#CALC!"},
      {"=DROP({1;2;3},1/0)", "1;2;3", "H1:H3"},
      {"=TAKE({1;2;3},-1E+300)", "1;2;3", "H1:H3"},
  };
  run_cases(m, cases);
}

}  // namespace
}  // namespace cellaro::kern::testing
