// Logical functions, LET and LAMBDA: lazy branches, element-wise conditions, lexical scope.
#include "fn_cases.h"

namespace cellaro::kern::testing {
namespace {

TEST(Logical, ConditionalsTakeOnlyTheirBranch) {
  Book m;
  m.set("A1", "FALSE");
  m.set("B1", "1");
  m.set("B2", "2");
  m.set("B3", "3");
  m.set("C1", "1");
  m.set("C2", "-1");
  m.set("C3", "0");
  m.set("D2", "=1/0");
  const FormulaCase cases[] = {
      {"=IF(A1,1/0,2)", "2"},
      {"=IF(\"wahr\",1,2)", "1"},
      {"=IF(\"ja\",1,2)", "#VALUE!"},
      {"=IF(1/0,1,2)", "#DIV/0!"},
      {"=IF(TRUE)", "0"},
      {"=IF(TRUE,,2)", "0"},
      {"=IF(FALSE,1)", "FALSE"},
      {"=IF(FALSE,1,)", "0"},
      {"=IF(C1:C3>0,\"p\",\"n\")", "p;n;n", "H1:H3"},
      {"=IF({TRUE,FALSE})", "TRUE,FALSE", "H1:I1"},
      {"=IF(TRUE,B1:B3,0)", "1;2;3", "H1:H3"},
      {"=SUM(IF(TRUE,B1:B3,0))", "6"},
      {"=IF(LAMBDA(x,x),1,2)", "#CALC!"},
      {"=IFS(FALSE,1,TRUE,2)", "2"},
      {"=IFS(FALSE,1)", "#N/A"},
      {"=IFS(FALSE,1,TRUE)", ""},
      {"=IFS(TRUE,1,1/0,2)", "1"},
      {"=IFS(\"x\",1,TRUE,2)", "#VALUE!"},
      {"=SWITCH(2,1,\"a\",2,\"b\")", "b"},
      {"=SWITCH(3,1,\"a\",2,\"b\",\"z\")", "z"},
      {"=SWITCH(3,1,\"a\",2,\"b\")", "#N/A"},
      {"=SWITCH(\"A\",\"a\",1)", "1"},
      {"=SWITCH(1,\"1\",\"x\",TRUE,\"y\",\"z\")", "z"},
      {"=SWITCH(E1,0,\"zero\")", "zero"},
      {"=SWITCH(1/0,1,2)", "#DIV/0!"},
      {"=SWITCH(1,1/0,\"e\",1,\"one\")", "one"},
      {"=SWITCH(1,1,\"one\",1/0)", "one"},
      {"=IFERROR(1/0,5)", "5"},
      {"=IFNA(1/0,5)", "#DIV/0!"},
      {"=IFNA(NA(),5)", "5"},
      {"=IFERROR({1,#DIV/0!},0)", "1,0", "H1:I1"},
      {"=IFERROR(D1:D2,0)", ";#DIV/0!", "H1:H2"},
      {"=IFERROR(LAMBDA(x,x),7)", "7"},
      {"=IFNA(LAMBDA(x,x),7)", "#CALC!"},
      {"=IFERROR(B1,1/0)", "1"},
  };
  run_cases(m, cases);
}

TEST(Logical, AndOrXorCountValues) {
  Book m;
  m.set("A4", "x");
  m.set("B1", "TRUE");
  m.set("B2", "x");
  m.set("C1", "#N/A");
  const FormulaCase cases[] = {
      {"=AND(A1:A3)", "#VALUE!"},
      {"=AND(TRUE,\"x\")", "#VALUE!"},
      {"=AND(TRUE,A4)", "TRUE"},
      {"=AND(B1:B2)", "TRUE"},
      {"=AND(TRUE,\"falsch\")", "FALSE"},
      {"=OR(0,0,1)", "TRUE"},
      {"=OR(0,{0,0})", "FALSE"},
      {"=OR(TRUE,C1)", "#N/A"},
      {"=XOR(TRUE,TRUE,TRUE)", "TRUE"},
      {"=XOR(1,1)", "FALSE"},
      {"=AND(LAMBDA(x,x))", "#CALC!"},
      {"=NOT(A1)", "TRUE"},
      {"=NOT(0)", "TRUE"},
      {"=NOT(\"wahr\")", "FALSE"},
      {"=NOT(\"x\")", "#VALUE!"},
      {"=NOT({1,0})", "FALSE,TRUE", "H1:I1"},
      {"=TRUE()", "TRUE"},
      {"=FALSE()", "FALSE"},
  };
  run_cases(m, cases);
}

TEST(Logical, LetAndLambdaBindLexically) {
  Book m;
  m.set("B1", "5");
  m.set("B2", "7");
  const FormulaCase cases[] = {
      {"=LET(x,2,y,x*3,x+y)", "8"},
      {"=LET(x,1,LET(x,2,x)+x)", "3"},
      {"=LET(x,1,y)", "#NAME?"},
      {"=LET(x,1,y,2)", "#VALUE!"},
      {"=LET(A1,1,A1)", "#VALUE!"},
      {"=LET(x,1,x,x+1,x)", "2"},
      {"=LET(r,B1:B2,SUM(r))", "12"},
      {"=LET(r,B1:B2,ROWS(r))", "2"},
      {"=LET(e,1/0,1)", "1"},
      {"=LET(f,LAMBDA(n,n*2),f(4))", "8"},
      {"=LET(k,10,f,LAMBDA(n,n+k),f(1))", "11"},
      {"=LET(f,LAMBDA(n,n+k),k,10,f(1))", "#NAME?"},
      {"=LET(k,1,f,LAMBDA(n,n+k),LET(k,100,f(1)))", "2"},
      {"=LET(f,LAMBDA(a,b,a),f(1,2,3))", "#VALUE!"},
      {"=LET(f,LAMBDA(a,b,b),f(1))", ""},
      {"=LET(f,LAMBDA(a,a,a),f(1,2))", "2"},
      {"=LET(f,LAMBDA(42),f())", "42"},
      {"=LET(SUM,LAMBDA(x,x*100),SUM(2))", "2"},
      {"=LAMBDA(x,x)", "#CALC!"},
      {"=LAMBDA(1,x)", "#VALUE!"},
  };
  run_cases(m, cases);
}

// A lambda bound by a defined name that calls itself runs out of nesting: #NUM!.
TEST(Logical, RecursionThroughNameStops) {
  Book m;
  m.define("loop", "LAMBDA(n,loop(n+1))");
  m.define("fact", "LAMBDA(n,IF(n<=1,1,n*fact(n-1)))");
  m.set("A1", "=loop(1)");
  m.set("A2", "=fact(10)");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "#NUM!");
  EXPECT_EQ(m.text("A2"), "3628800");
}

}  // namespace
}  // namespace cellaro::kern::testing
