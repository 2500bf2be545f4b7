// Expression evaluation: operators and their type rules, references, sheets, defined
// names, LET and lambdas, and the limits on texts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

struct Case {
  const char* formula;
  const char* shows;
};

// Each formula goes into A1 of a sheet where B1 is empty, B2 holds TRUE, B3 the text "4",
// C1:C3 hold 1, 2, 3.
void check(const std::vector<Case>& cases, Lang lang = Lang::En) {
  testing::Book m(lang);
  m.set("B2", "TRUE");
  m.set("B3", "'4");
  m.set("C1", "1");
  m.set("C2", "2");
  m.set("C3", "3");
  for (const Case& c : cases) {
    m.set("A1", c.formula);
    m.recalc();
    EXPECT_EQ(m.text("A1"), c.shows) << c.formula;
  }
}

TEST(EvalOperators, TypeRules) {
  check({
      {"=1=TRUE", "FALSE"},
      {"=1=\"1\"", "FALSE"},
      {"=\"abc\"=\"ABC\"", "TRUE"},
      {"=B1=0", "TRUE"},
      {"=B1=\"\"", "TRUE"},
      {"=B1=FALSE", "TRUE"},
      {"=B1<>0", "FALSE"},
      {"=1<\"a\"", "TRUE"},
      {"=\"z\"<TRUE", "TRUE"},
      {"=\"3\"+4", "7"},
      {"=\"x\"+4", "#VALUE!"},
      {"=TRUE+TRUE", "2"},
      {"=B3*2", "8"},
      {"=#N/A+#DIV/0!", "#N/A"},
      {"=1/0", "#DIV/0!"},
      {"=0^0", "#NUM!"},
      {"=0^-1", "#DIV/0!"},
      {"=1E300*1E300", "#NUM!"},
      {"=2^10", "1024"},
      {"=-B1", "0"},
      {"=50%", "0.5"},
      {"=(((C1)))+C2", "3"},
      {"=1&TRUE&\"x\"", "1TRUEx"},
      {"=#REF!=1", "#REF!"},
  });
}

TEST(EvalOperators, NegatingAnEmptyCellGivesNegativeZero) {
  testing::Book m;
  m.set("A1", "=-B1");
  m.recalc();
  ASSERT_TRUE(m.value("A1").is_number());
  EXPECT_TRUE(std::signbit(m.value("A1").num()));
}

TEST(EvalOperators, ConcatenationStopsAt32767Characters) {
  testing::Book m;
  m.set("B1", "'" + std::string(32766, 'x'));
  m.set("B2", "'" + std::string(16000, 'y'));
  m.set("A1", "=B1&\"z\"");
  m.set("A2", "=B1&\"zz\"");
  m.set("A4", "=B2&B2&B2");  // the second join passes the limit
  m.set("A5", "=B1&\"ä\"");  // characters, not bytes
  m.recalc();
  EXPECT_EQ(m.value("A1").str().size(), 32767u);
  EXPECT_EQ(m.text("A2"), "#VALUE!");
  EXPECT_EQ(m.text("A4"), "#VALUE!");
  EXPECT_TRUE(m.value("A5").is_text());
}

TEST(EvalOperators, GermanLanguageChangesTextsNotResults) {
  check({{"=1,5*2", "3"}, {"=1=1", "WAHR"}, {"=0,5&\"\"", "0,5"}, {"=SUMME(C1:C3)", "6"}},
        Lang::De);
}

TEST(EvalReferences, RangesSheetsAndIntersection) {
  testing::Book m;
  m.add_sheet("Daten");
  for (int r = 1; r <= 10; ++r) m.set("A" + std::to_string(r), std::to_string(r * 10));
  m.set("Daten!A1", "7");
  m.set("C12", "=SUM(A1:A10)");
  m.set("D1", "=daten!A1");      // sheet names ignore case
  m.set("D2", "=Nirgends!A1");   // unknown sheet
  m.set("D3", "=SUM(B5:A1)");    // corners in any order
  m.set("E1", "=IF(TRUE,A1:A3)");  // a branch that is a range stays one and spills
  m.recalc();
  EXPECT_EQ(m.text("C12"), "550");
  EXPECT_EQ(m.text("D1"), "7");
  EXPECT_EQ(m.text("D2"), "#REF!");
  EXPECT_EQ(m.text("D3"), "150");
  EXPECT_EQ(m.texts("E1:E3"), "10;20;30");
}

TEST(EvalReferences, ImplicitIntersection) {
  testing::Book m;
  m.add_sheet("Other");
  for (int r = 1; r <= 10; ++r) m.set("A" + std::to_string(r), std::to_string(r));
  m.set("A1", "x");
  m.set("B1", "5");
  m.set("C1", "6");
  m.recalc();
  Ctx ctx(m.wb, m.calc.spills, m.clock);
  ctx.sheet = 0;
  ctx.row = 4;
  ctx.col = 1;
  EXPECT_EQ(ctx.scalar(Region{0, Area{0, 0, 9, 0}}).num(), 5);  // A5
  ctx.row = 11;
  EXPECT_EQ(ctx.scalar(Region{0, Area{0, 0, 9, 0}}).err(), CellError::Value);
  EXPECT_EQ(ctx.scalar(Region{0, Area{0, 0, 0, 2}}).num(), 5);  // B1 from column B
  ctx.sheet = 1;
  ctx.row = 4;
  EXPECT_EQ(ctx.scalar(Region{0, Area{0, 0, 9, 0}}).err(), CellError::Value);
}

TEST(EvalCoercions, NumbersBooleansTextsAndArrays) {
  testing::Book m;
  m.set("A2", "TRUE");
  m.set("A3", "abc");
  m.set("A4", "'12");
  m.recalc();
  Ctx ctx(m.wb, m.calc.spills, m.clock);
  auto expr = [](const char* f) { return *Formula::parse(f, Notation::english())->expr; };
  EXPECT_EQ(*ctx.num(expr("A1")), 0);
  EXPECT_EQ(*ctx.num(expr("A2")), 1);
  EXPECT_EQ(ctx.num(expr("A3")).error(), CellError::Value);
  EXPECT_EQ(*ctx.num(expr("A4")), 12);
  EXPECT_EQ(*ctx.boolean(expr("\"wahr\"")), true);
  EXPECT_EQ(ctx.boolean(expr("\"ja\"")).error(), CellError::Value);
  EXPECT_EQ(ctx.text(expr("1/0")).error(), CellError::Div0);
  EXPECT_EQ(ctx.text(expr("A2"))->view(), "TRUE");
  {
    LangScope de(Lang::De);
    EXPECT_EQ(ctx.text(expr("A2"))->view(), "WAHR");
  }
  EXPECT_EQ(ctx.to_array(Value::number(5))->size(), 1u);
  ArrayRef a = ctx.to_array(ctx.eval(expr("A1:B2")));
  EXPECT_EQ(a->rows, 2u);
  EXPECT_EQ(a->cols, 2u);
  EXPECT_TRUE(a->get(0, 0).is_empty());
  EXPECT_TRUE(a->get(1, 0).is_bool());
  Val lam = ctx.eval(expr("LAMBDA(x,x)"));
  EXPECT_EQ(ctx.to_array(lam)->get(0, 0).err(), CellError::Calc);
  Val empty = Val::from(Array{});
  EXPECT_EQ(ctx.scalar(empty).err(), CellError::NA);
  EXPECT_TRUE(Val(Value()).single());
  EXPECT_FALSE(empty.single());
}

TEST(EvalCoercions, NumberCollections) {
  testing::Book m;
  m.set("A1", "'4");
  m.set("A2", "TRUE");
  m.set("A3", "x");
  m.set("A4", "2");
  m.set("B1", "=SUM(\"3\",A1)");
  m.set("B2", "=SUM(A2)");
  m.set("B3", "=SUM(TRUE)");
  m.set("B4", "=SUM({1,\"2\"})");
  m.set("B5", "=SUM(\"x\")");
  m.set("B6", "=SUM(A1:A4,1/0)");
  m.recalc();
  EXPECT_EQ(m.texts("B1:B6"), "3;0;1;1;#VALUE!;#DIV/0!");
  Ctx ctx(m.wb, m.calc.spills, m.clock);
  auto args = *Formula::parse("SUM(A1:A4,\"5\")", Notation::english())->expr;
  const auto& call = *args.as<Expr::Call>();
  EXPECT_EQ(*ctx.numbers(call.args), (std::vector<double>{2, 5}));
  EXPECT_EQ(*ctx.numbers_a(call.args), (std::vector<double>{0, 1, 0, 2, 5}));
}

TEST(EvalCoercions, LargeRangesAreWalkedSparsely) {
  testing::Book m;
  m.set("A7", "1");
  m.set("C250", "2");
  m.set("B100", "=SEQUENCE(2,2)");  // spills into B100:C101
  m.set("Z1", "=SUM(A1:C300)");
  m.set("Z2", "=SUM(A:C)");
  m.recalc();
  m.recalc();
  EXPECT_EQ(m.text("Z1"), "13");
  EXPECT_EQ(m.text("Z2"), "13");
  Ctx ctx(m.wb, m.calc.spills, m.clock);
  std::vector<std::string> seen;
  ctx.visit_val(Region{0, Area{0, 0, 299, 2}}, [&](const Value& v, bool from_range) {
    EXPECT_TRUE(from_range);
    seen.push_back(v.as_text().str());
    return std::optional<CellError>();
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1", "2", "3", "4", "2"}));
}

TEST(EvalReferences, ClipToTheUsedExtent) {
  testing::Book m;
  m.set("A10", "1");
  m.recalc();
  Ctx ctx(m.wb, m.calc.spills, m.clock);
  EXPECT_EQ(ctx.clip(0, *Area::parse("A:A")), *Area::parse("A1:A10"));
  EXPECT_EQ(ctx.clip(0, *Area::parse("C5:C1048576")), *Area::parse("C5:C10"));
  EXPECT_EQ(ctx.clip(0, *Area::parse("A1:D1024")), *Area::parse("A1:D1024"));  // 4,096 cells
  EXPECT_EQ(ctx.to_array(ctx.eval(*Formula::parse("A:A", Notation::english())->expr))->rows, 10u);
  testing::Book empty;
  Ctx e(empty.wb, empty.calc.spills, empty.clock);
  EXPECT_EQ(e.clip(0, *Area::parse("A1:A1048576")), *Area::parse("A1"));
}

TEST(EvalNames, DefinedNamesBindingsAndLambdas) {
  testing::Book m;
  m.set("B1", "10");
  m.define("Rate", "Sheet1!$B$1*2");
  m.define("Self", "Self+1");
  m.define("Twice", "LAMBDA(x,x*2)");
  m.define("Deep", "LAMBDA(n,Deep(n+1))");
  m.define("Block", "Sheet1!$B$1:$B$3");
  const std::vector<Case> cases = {
      {"=rate+1", "21"},
      {"=Self", "#CIRC!"},
      {"=Unknown", "#NAME?"},
      {"=Twice(4)", "8"},
      {"=Twice(1,2)", "#VALUE!"},
      {"=Deep(1)", "#NUM!"},
      {"=Block(1)", "#NAME?"},
      {"=SUM(Block)", "10"},
      {"=LET(x,2,y,x*3,x+y)", "8"},
      {"=LET(x,1,LET(x,2,x)+x)", "3"},
      {"=LET(x,1,y)", "#NAME?"},
      {"=LET(x,1,y,2)", "#VALUE!"},
      {"=LET(A1,1,A1)", "#VALUE!"},
      {"=LET(f,LAMBDA(n,n*2),f(4))", "8"},
      {"=LET(k,10,f,LAMBDA(n,n+k),f(1))", "11"},
      {"=LET(f,LAMBDA(n,n+k),k,10,f(1))", "#NAME?"},
      {"=LET(f,LAMBDA(a,b,a),f(1,2,3))", "#VALUE!"},
      {"=LET(f,LAMBDA(a,b,IF(b=\"\",\"none\",b)),f(1))", "none"},
      {"=LET(SUM,LAMBDA(x,99),SUM(2))", "2"},
      {"=LAMBDA(x,x)", "#CALC!"},
      {"=LET(r,B1:B3,SUM(r))", "10"},
      // A LAMBDA called where it is written.
      {"=LAMBDA(a,b,a*b)(3,4)", "12"},
      {"=LAMBDA(x,x+B1)(1)", "11"},
      {"=LAMBDA(x,LAMBDA(y,x+y))(1)(2)", "3"},
      {"=LAMBDA(a,b,a)(1,2,3)", "#VALUE!"},
      {"=SUM(1)(2)", "#VALUE!"},
      {"=Twice(2)(3)", "#VALUE!"},
  };
  for (const Case& c : cases) {
    m.set("A1", c.formula);
    m.recalc();
    EXPECT_EQ(m.text("A1"), c.shows) << c.formula;
  }
}

}  // namespace
}  // namespace cellaro::kern
