// MAP, REDUCE, SCAN, BYROW, BYCOL, MAKEARRAY and ISOMITTED, case by case as a user types
// them, in English and in German notation, with function names passed in place of lambdas.
#include <string>

#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

const Case LAMBDAS[] = {
    // MAP broadcasts nothing: positions outside an array read #N/A.
    {"", "=ARRAYTOTEXT(MAP({1;2;3},{10,20},LAMBDA(a,b,a+b)))",
     "11, #N/A, #N/A, #N/A, #N/A, #N/A"},
    {"", "=ARRAYTOTEXT(MAP({1;2;3},{10,20},LAMBDA(a,b,ISNA(a)+2*ISNA(b))))", "0, 1, 2, 3, 2, 3"},
    {"", "=LET(m,MAP({1;2;3},{10,20},LAMBDA(a,b,a+b)),ROWS(m)&COLUMNS(m))", "32"},
    {"A1=1|A2=2|A3=3", "=ARRAYTOTEXT(MAP(A1:A3,LAMBDA(x,{1,2})))", "#CALC!, #CALC!, #CALC!"},
    {"A1=1|A2=2|A3=3", "=ARRAYTOTEXT(MAP(A1:A3,LAMBDA(x,{7})))", "7, 7, 7"},
    {"A1=1|B1=2|C1=3", "=ARRAYTOTEXT(MAP(A1:B2,B1:C2,LAMBDA(x,x)))",
     "#VALUE!, #VALUE!, #VALUE!, #VALUE!"},
    {"A1=4|A2=9|A3=16", "=ARRAYTOTEXT(MAP(A1:A3,SQRT))", "2, 3, 4"},
    {"A1=4|A2=9|A3=16", "=ARRAYTOTEXT(MAP(A1:A3,sqrt))", "2, 3, 4"},
    {"A1=4|A2=9|A3=16", "=ARRAYTOTEXT(MAP(A1:A3,_xlfn.SQRT))", "2, 3, 4"},
    {"A1=4|A2=9|A3=16", "=MAP(A1:A3,NOSUCH)", "#NAME?"},
    {"A1=4|A2=9|A3=16", "=MAP(A1:A3,5)", "#VALUE!"},
    {"A1=4|A2=9|A3=16", "=MAP(A1:A3,#N/A)", "#N/A"},
    {"A1=4", "=MAP(A1,LAMBDA(x,x*2))", "8"},
    {"A1=1|A2=x", "=ARRAYTOTEXT(MAP(A1:A2,ISNUMBER))", "TRUE, FALSE"},
    // A function whose argument count the call does not meet: #VALUE! in each element.
    {"A1=1|A2=2", "=ARRAYTOTEXT(MAP(A1:A2,A1:A2,SQRT))", "#VALUE!, #VALUE!"},
    {"A1=1|A2=2|B1=3|B2=4", "=ARRAYTOTEXT(MAP(A1:A2,B1:B2,SUM))", "4, 6"},
    // Errors inside the arrays go to the lambda.
    {"", "=ARRAYTOTEXT(MAP({1,#DIV/0!},LAMBDA(x,IFERROR(x,0))))", "1, 0"},
    // BYROW and BYCOL.
    {"A1=1|B1=2|A2=3|B2=4|A3=5|B3=6", "=ARRAYTOTEXT(BYROW(A1:B3,LAMBDA(r,SUM(r))))", "3, 7, 11"},
    {"A1=1|B1=2|A2=3|B2=4|A3=5|B3=6", "=ROWS(BYROW(A1:B3,LAMBDA(r,SUM(r))))", "3"},
    {"A1=1|B1=2|A2=3|B2=4|A3=5|B3=6", "=ARRAYTOTEXT(BYCOL(A1:B3,LAMBDA(c,SUM(c))))", "9, 12"},
    {"A1=1|B1=2|A2=3|B2=4|A3=5|B3=6", "=COLUMNS(BYCOL(A1:B3,LAMBDA(c,SUM(c))))", "2"},
    {"A1=1|B1=2|A2=3|B2=4|A3=5|B3=6", "=ARRAYTOTEXT(BYCOL(A1:B3,LAMBDA(c,ROWS(c))))", "3, 3"},
    {"A1=1|B1=2|A2=3|B2=4|A3=5|B3=6", "=ARRAYTOTEXT(BYROW(A1:B3,LAMBDA(r,COLUMNS(r))))", "2, 2, 2"},
    {"A1=1|B1=2|A2=3|B2=4|A3=5|B3=6", "=ARRAYTOTEXT(BYROW(A1:B3,LAMBDA(r,r)))",
     "#CALC!, #CALC!, #CALC!"},
    {"A1=1|B1=2|A2=3|B2=4", "=ARRAYTOTEXT(BYROW(A1:B2,MAX))", "2, 4"},
    {"A1=1|B1=2", "=BYROW(A1:B1,LAMBDA(a,b,SUM(a)))", "3"},
    {"A1=1|B1=2", "=BYROW(A1:B1,3)", "#VALUE!"},
    // REDUCE and SCAN.
    {"", "=REDUCE(0,{1,2;3,4},LAMBDA(a,b,a+b))", "10"},
    {"", "=ARRAYTOTEXT(SCAN(0,{1,2;3,4},LAMBDA(a,b,a+b)),1)", "{1,3;6,10}"},
    {"", "=REDUCE(\"x\",{1,2},LAMBDA(a,b,a&b))", "x12"},
    {"", "=REDUCE(5,A1:A1,LAMBDA(a,b,a+b))", "5"},
    {"", "=ARRAYTOTEXT(REDUCE(0,{1,2},LAMBDA(a,b,{1,2,3})))", "1, 2, 3"},
    {"", "=ARRAYTOTEXT(SCAN(0,{1,2},LAMBDA(a,b,{1,2,3})))", "#CALC!, #CALC!"},
    {"", "=REDUCE(#N/A,{1,2},LAMBDA(a,b,b))", "2"},
    {"", "=REDUCE(1,{1,2},LAMBDA(a,a))", "#VALUE!"},
    {"", "=REDUCE(0,{1,2,3},SUM)", "6"},
    {"", "=REDUCE(0,{1,2,3},NOSUCH)", "#NAME?"},
    {"A1=1|A2=2", "=SUM(REDUCE(A1:A2,{1},LAMBDA(a,b,a)))", "3"},
    // MAKEARRAY.
    {"", "=ARRAYTOTEXT(MAKEARRAY(2,3,LAMBDA(r,c,r*10+c)),1)", "{11,12,13;21,22,23}"},
    {"", "=ARRAYTOTEXT(MAKEARRAY(2.9,3.7,LAMBDA(r,c,r*10+c)),1)", "{11,12,13;21,22,23}"},
    {"", "=MAKEARRAY(0,5,LAMBDA(r,c,1))", "#VALUE!"},
    {"", "=MAKEARRAY(2000,2001,LAMBDA(r,c,1))", "#VALUE!"},
    {"", "=MAKEARRAY(\"x\",2,LAMBDA(r,c,1))", "#VALUE!"},
    {"", "=MAKEARRAY(#NUM!,#N/A,LAMBDA(r,c,1))", "#NUM!"},
    {"", "=MAKEARRAY(2,2,7)", "#VALUE!"},
    {"", "=MAKEARRAY(0,2,#N/A)", "#VALUE!"},
    {"", "=ARRAYTOTEXT(MAKEARRAY(1,3,PRODUCT))", "1, 2, 3"},
    {"", "=ARRAYTOTEXT(MAKEARRAY(2,2,LAMBDA(r,c,{1,2})))", "#CALC!, #CALC!, #CALC!, #CALC!"},
    // ISOMITTED.
    {"", "=LET(f,LAMBDA(a,b,IF(ISOMITTED(b),a,a+b)),f(1))", "1"},
    {"", "=LET(f,LAMBDA(a,b,IF(ISOMITTED(b),a,a+b)),f(1,2))", "3"},
    {"", "=ISOMITTED(A1)", "FALSE"},
    {"", "=ISOMITTED(\"\")", "FALSE"},
    {"", "=LET(f,LAMBDA(a,b,ISOMITTED(b)),f(1,))", "TRUE"},
    // After a call, the caller's own names are back and the lambda's are gone.
    {"", "=LET(f,LAMBDA(y,y*2),a,5,f(1)+a)", "7"},
    {"", "=LET(f,LAMBDA(y,y),f(1)+ISERROR(y))", "2"},
    // A named function passed by name.
    {"", "=LET(f,LAMBDA(x,x+1),ARRAYTOTEXT(MAP({1,2},f)))", "2, 3"},
};

class LambdaCases : public ::testing::TestWithParam<Case> {};
TEST_P(LambdaCases, Case) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, LambdaCases, ::testing::ValuesIn(LAMBDAS));

TEST(LambdaFunctions, MakearrayOfFourMillionCellsIsAllowed) {
  Book m;
  m.set("A1", "=ROWS(MAKEARRAY(2000,2000,LAMBDA(r,c,0)))");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "2000");
}

// German notation: German names of the functions, and of functions passed by name.
TEST(LambdaFunctions, GermanNotationAndGermanFunctionNames) {
  Book m(Lang::De);
  m.set("A1", "1");
  m.set("A2", "2");
  m.set("A3", "3");
  m.set("B1", "=MATRIXZUTEXT(ZUORDNEN(A1:A3;LAMBDA(x;x*2)))");
  m.set("B2", "=MATRIXZUTEXT(ZUORDNEN(A1:A3;WURZEL))");
  m.set("B3", "=REDUCE(0;A1:A3;SUMME)");
  m.set("B4", "=MATRIXZUTEXT(SCAN(0;A1:A3;SUMME))");
  m.set("B5", "=MATRIXZUTEXT(NACHZEILE(A1:A3;MITTELWERT))");
  m.set("B6", "=MATRIXZUTEXT(NACHSPALTE(A1:A3;SUMME))");
  m.set("B7", "=MATRIXZUTEXT(MATRIXERSTELLEN(1;2;PRODUKT))");
  m.set("B8", "=ZUORDNEN(A1:A3;GIBTSNICHT)");
  m.set("B9", "=ISTAUSGELASSEN(A1)");
  m.recalc();
  EXPECT_EQ(m.text("B1"), "2; 4; 6");
  EXPECT_EQ(m.text("B2"), "1; 1,4142135623731; 1,73205080756888");
  EXPECT_EQ(m.text("B3"), "6");
  EXPECT_EQ(m.text("B4"), "1; 3; 6");
  EXPECT_EQ(m.text("B5"), "1; 2; 3");
  EXPECT_EQ(m.text("B6"), "6");
  EXPECT_EQ(m.text("B7"), "1; 2");
  EXPECT_EQ(m.text("B8"), "#NAME?");
  EXPECT_EQ(m.text("B9"), "FALSCH");
}

// A lambda that calls itself through a name without end stops at the nesting limit.
TEST(LambdaFunctions, RecursionStopsAtTheLambdaDepth) {
  Book m;
  m.define("F", "LAMBDA(n,F(n+1))");
  m.define("DOWN", "LAMBDA(n,IF(n=0,0,1+DOWN(n-1)))");
  m.set("A1", "=F(1)");
  m.set("A2", "=DOWN(255)");
  m.set("A3", "=DOWN(256)");
  m.set("A4", "=ARRAYTOTEXT(MAP({1,300},DOWN))");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "#NUM!");
  EXPECT_EQ(m.text("A2"), "255");
  EXPECT_EQ(m.text("A3"), "#NUM!");
  EXPECT_EQ(m.text("A4"), "1, #NUM!");
}

// Whole columns are read as far as the sheet is filled; the lambda depth holds in every
// element, and the array cap holds for what is built from them.
TEST(LambdaFunctions, WholeColumnsStayWithinTheCaps) {
  Book m;
  m.define("DOWN", "LAMBDA(n,IF(n=0,0,1+DOWN(n-1)))");
  for (int r = 1; r <= 5; ++r) m.set("A" + std::to_string(r), std::to_string(r * 100));
  m.set("B1", "=ROWS(MAP(A:A,LAMBDA(x,x)))");
  m.set("B2", "=ARRAYTOTEXT(MAP(A:A,DOWN))");
  m.set("B3", "=REDUCE(0,A:A,LAMBDA(a,b,a+b))");
  m.set("B4", "=ROWS(BYROW(A:C,LAMBDA(r,SUM(r))))");
  m.set("B5", "=ROWS(SCAN(0,A:A,LAMBDA(a,b,a+b)))");
  m.set("B6", "=MAKEARRAY(ROWS(A:A),5,LAMBDA(r,c,1))");
  m.recalc();
  EXPECT_EQ(m.text("B1"), "6");
  EXPECT_EQ(m.text("B2"), "100, 200, #NUM!, #NUM!, #NUM!, 0");
  EXPECT_EQ(m.text("B3"), "1500");
  EXPECT_EQ(m.text("B4"), "6");
  EXPECT_EQ(m.text("B5"), "6");
  EXPECT_EQ(m.text("B6"), "#VALUE!");
}

}  // namespace
}  // namespace cellaro::kern::testing
