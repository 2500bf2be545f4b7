// Formula texts between the model and the file.
#include "cellaro/kern/xlsx/exchange.h"

#include <gtest/gtest.h>

#include "../sheet_helper.h"

namespace cellaro::kern::xlsx {
namespace {

Formula parsed(std::string_view text) {
  auto f = Formula::parse(text, Notation::english());
  EXPECT_TRUE(f) << text;
  return f ? *f : Formula{};
}

TEST(XlsxExchange, Writing) {
  struct Case {
    const char* model;
    const char* file;
  } cases[] = {
      {"XLOOKUP(A1,B:B,C:C)", "_xlfn.XLOOKUP(A1,B:B,C:C)"},
      {"SORT(A1:A9)", "_xlfn._xlws.SORT(A1:A9)"},
      {"FILTER(A1:A9,A1:A9>1)", "_xlfn._xlws.FILTER(A1:A9,A1:A9>1)"},
      {"SUM(A1:A9)", "SUM(A1:A9)"},
      {"LET(x,1,x+1)", "_xlfn.LET(_xlpm.x,1,_xlpm.x+1)"},
      {"LAMBDA(a,b,a*b)", "_xlfn.LAMBDA(_xlpm.a,_xlpm.b,_xlpm.a*_xlpm.b)"},
      {"LET(rate,2,rate*Rate)", "_xlfn.LET(_xlpm.rate,2,_xlpm.rate*_xlpm.Rate)"},
      {"IF(A1,#CIRC!,1)", "IF(A1,0,1)"},
      {"SUM(IFS(A1>1,1),{1,2})", "SUM(_xlfn.IFS(A1>1,1),{1,2})"},
  };
  for (const Case& c : cases) EXPECT_EQ(excel(parsed(c.model)), c.file) << c.model;
}

TEST(XlsxExchange, Reading) {
  EXPECT_EQ(from_excel(parsed("_xlfn.LET(_xlpm.x,1,_xlpm.x+1)")).text, "LET(x,1,x+1)");
  EXPECT_EQ(parsed("_xlfn.XLOOKUP(A1,B:B,C:C)").text, "XLOOKUP(A1,B:B,C:C)");
  EXPECT_EQ(parsed("_xlfn._xlws.SORT(A1:A9)").text, "SORT(A1:A9)");
  Formula unknown = from_excel(parsed("_xlfn.NOSUCHFN(1)"));
  EXPECT_EQ(unknown.text, "_xlfn.NOSUCHFN(1)");
  EXPECT_EQ(excel(unknown), "_xlfn.NOSUCHFN(1)");
}

// Calls of LET- and LAMBDA-bound names: stored text, the model's formula, the stored text
// written back, and the value the formula computes (A1 holds 1, A2 2, A3 3; none where the
// engine has no such function yet).
struct BoundCall {
  const char* stored;
  const char* model;
  const char* value;
  bool typed = true;  // typing the model's text gives the same formula
};

const BoundCall kBoundCalls[] = {
    {"_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.x,_xlpm.x+1),_xlpm.f(5))", "LET(f,LAMBDA(x,x+1),f(5))",
     "6"},
    {"_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.n,_xlpm.n+1),_xlpm.f(_xlpm.f(1)))",
     "LET(f,LAMBDA(n,n+1),f(f(1)))", "3"},
    // Nested LETs: the inner helper sees the outer name.
    {"_xlfn.LET(_xlpm.a,10,_xlfn.LET(_xlpm.g,_xlfn.LAMBDA(_xlpm.y,_xlpm.y*_xlpm.a),_xlpm.g(2)))",
     "LET(a,10,LET(g,LAMBDA(y,y*a),g(2)))", "20"},
    // A parameter that is itself called.
    {"_xlfn.LET(_xlpm.ap,_xlfn.LAMBDA(_xlpm.g,_xlpm.g(2)),_xlpm.ap(_xlfn.LAMBDA(_xlpm.v,_xlpm.v*7)))",
     "LET(ap,LAMBDA(g,g(2)),ap(LAMBDA(v,v*7)))", "14"},
    // Helpers passed to and called inside MAP, REDUCE and SCAN.
    {"SUM(_xlfn.LET(_xlpm.sq,_xlfn.LAMBDA(_xlpm.v,_xlpm.v*_xlpm.v),_xlfn.MAP(A1:A3,_xlpm.sq)))",
     "SUM(LET(sq,LAMBDA(v,v*v),MAP(A1:A3,sq)))", nullptr},
    {"_xlfn.LET(_xlpm.sq,_xlfn.LAMBDA(_xlpm.v,_xlpm.v*_xlpm.v),_xlfn.REDUCE(0,A1:A3,"
     "_xlfn.LAMBDA(_xlpm.acc,_xlpm.x,_xlpm.acc+_xlpm.sq(_xlpm.x))))",
     "LET(sq,LAMBDA(v,v*v),REDUCE(0,A1:A3,LAMBDA(acc,x,acc+sq(x))))", nullptr},
    {"MAX(_xlfn.LET(_xlpm.tw,_xlfn.LAMBDA(_xlpm.v,2*_xlpm.v),_xlfn.SCAN(0,A1:A3,"
     "_xlfn.LAMBDA(_xlpm.acc,_xlpm.x,_xlpm.acc+_xlpm.tw(_xlpm.x)))))",
     "MAX(LET(tw,LAMBDA(v,2*v),SCAN(0,A1:A3,LAMBDA(acc,x,acc+tw(x)))))", nullptr},
    // Shadowing: the inner binding is the one called.
    {"_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.x,_xlpm.x+1),"
     "_xlfn.LET(_xlpm.f,_xlfn.LAMBDA(_xlpm.x,_xlpm.x*10),_xlpm.f(2)))",
     "LET(f,LAMBDA(x,x+1),LET(f,LAMBDA(x,x*10),f(2)))", "20"},
    // Bound in one branch, the registered function in the other and before the binding. A
    // typed "sum(" is the function (functions come first); the file's prefix keeps the lambda.
    {"IF(A1=1,_xlfn.LET(_xlpm.sum,_xlfn.LAMBDA(_xlpm.x,_xlpm.x*2),_xlpm.sum(3)),SUM(1,2))",
     "IF(A1=1,LET(sum,LAMBDA(x,x*2),sum(3)),SUM(1,2))", "6", false},
    {"IF(A1=2,_xlfn.LET(_xlpm.sum,_xlfn.LAMBDA(_xlpm.x,_xlpm.x*2),_xlpm.sum(3)),SUM(1,2))",
     "IF(A1=2,LET(sum,LAMBDA(x,x*2),sum(3)),SUM(1,2))", "3", false},
    {"IF(A1=1,_xlfn.LET(_xlpm.sum,_xlfn.LAMBDA(_xlpm.x,_xlpm.x*2),SUM(3)),SUM(1,2))",
     "IF(A1=1,LET(sum,LAMBDA(x,x*2),SUM(3)),SUM(1,2))", "3"},
    {"_xlfn.LET(_xlpm.sum,SUM(4,5),_xlpm.sum+1)", "LET(sum,SUM(4,5),sum+1)", "10"},
};

TEST(XlsxExchange, CallsOfBoundNamesRoundTrip) {
  for (const BoundCall& c : kBoundCalls) {
    SCOPED_TRACE(c.stored);
    Formula model = from_excel(parsed(c.stored));
    EXPECT_EQ(model.text, c.model);
    EXPECT_EQ(excel(model), c.stored);
    // Typed by a user, the same formula prints and stores alike.
    if (c.typed) {
      EXPECT_EQ(parsed(c.model).text, c.model);
      EXPECT_EQ(excel(parsed(c.model)), c.stored);
    }
    if (!c.value) continue;
    cellaro::kern::testing::Book b;
    b.set("A1", "1");
    b.set("A2", "2");
    b.set("A3", "3");
    b.wb.sheets[0].set_input(4, 0, model);
    b.recalc();
    EXPECT_EQ(b.text("A5"), c.value);
  }
}

TEST(XlsxExchange, ParameterPrefixOfCallsIsExactCase) {
  // Only the file's own spelling loses the prefix; a call nobody binds stays unknown.
  EXPECT_EQ(from_excel(parsed("_xlpm.g(1)+_xlpm.x")).text, "g(1)+x");
  EXPECT_EQ(from_excel(parsed("_XLPM.G(1)+_xlpm.x")).text, "_XLPM.G(1)+x");
  // Printed in German the bound name keeps its spelling, functions are translated.
  auto f = Formula::parse("LET(f,LAMBDA(n,n+1),SUM(f(1)))", Notation::english());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->display(Notation::of(Lang::De)), "=LET(f;LAMBDA(n;n+1);SUMME(f(1)))");
}

}  // namespace
}  // namespace cellaro::kern::xlsx
