// Element-wise application of scalar functions and operators over arrays and ranges, array
// constants, shaping, and the limit on array sizes.
#include <gtest/gtest.h>

#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

struct LiftCase {
  const char* formula;
  const char* area;   // where the result is read, from A1
  const char* shows;  // columns joined by ",", rows by ";"
};

void check_lift(const std::vector<LiftCase>& cases) {
  for (const LiftCase& c : cases) {
    testing::Book m;
    m.set("E1", "-1");
    m.set("E2", "x");
    m.set("E3", "3");
    m.set("F1", "5");
    m.set("G2", "#N/A");
    m.set("A1", c.formula);
    m.recalc();
    m.recalc();
    EXPECT_EQ(m.texts(c.area), c.shows) << c.formula;
  }
}

TEST(EvalLift, ShapesAndPairing) {
  check_lift({
      {"=ABS(-2)", "A1:A2", "2;"},
      {"=ABS({-1,2;-3,4})", "A1:B2", "1,2;3,4"},
      {"=ABS(E1:E3)", "A1:A3", "1;#VALUE!;3"},
      {"=ABS(E1)", "A1:A2", "1;"},
      {"=POWER({1;2;3},{2,3})", "A1:B3", "1,1;4,8;9,27"},
      {"=MOD({5;6;7},{2;4})", "A1:A3", "1;2;#N/A"},
      {"=MOD(E1:E3,F2)", "A1:A3", "0;#VALUE!;0"},  // empty second operand: default 1
      {"=MOD({5,6},)", "A1:B1", "0,0"},
      {"=ISBLANK(F1:F3)", "A1:A3", "FALSE;TRUE;TRUE"},
      {"=ISBLANK(G2)", "A1", "FALSE"},
      {"=POWER({2,3;4,5;6,7},{1,1,1;2,2,2})", "A1:C3", "2,3,#N/A;16,25,#N/A;#N/A,#N/A,#N/A"},
      {"=LARGE({5,1,9},{1,2})", "A1:B1", "9,5"},
      {"=LARGE({5,1,9},0)", "A1", "#NUM!"},
      {"=LARGE({5,1,#N/A},{1,2})", "A1:B1", "#N/A,"},
      {"=LARGE(E1:F3,{1;2;3})", "A1:A3", "5;3;-1"},
      {"=IF({TRUE;FALSE},1)", "A1:A2", "1;FALSE"},
      {"=IF({TRUE;FALSE},,2)", "A1:A2", ";2"},
      {"=IF({TRUE;TRUE},1,1/0)", "A1:A2", "1;1"},
      {"=IF({TRUE,FALSE})", "A1:B1", "TRUE,FALSE"},
      {"=IF(E1:E3>0,\"p\",\"n\")", "A1:A3", "n;p;p"},
      {"=NOT({1,0})", "A1:B1", "FALSE,TRUE"},
      {"=ABS(LAMBDA(x,x))", "A1", "#CALC!"},
      {"=POWER(LAMBDA(x,x),{1,2})", "A1:B1", "#CALC!,#CALC!"},
  });
}

TEST(EvalLift, EmptyArraysAndLambdas) {
  testing::Book m;
  m.recalc();
  Ctx ctx(m.wb, m.calc.spills, m.clock);
  int calls = 0;
  auto count = [&](std::span<const Value> xs) {
    ++calls;
    return xs[0];
  };
  Val empty = Val::from(Array{});
  Val r = ctx.lift_evaluated({empty}, count);
  ASSERT_TRUE(r.is_array());
  EXPECT_EQ(r.array()->size(), 0u);
  EXPECT_EQ(calls, 0);
  r = ctx.lift_evaluated({empty, Val::number(1)}, count);
  ASSERT_TRUE(r.is_array());
  EXPECT_EQ(r.array()->rows, 1u);
  EXPECT_EQ(r.array()->get(0, 0).err(), CellError::NA);
  EXPECT_EQ(calls, 1);
  r = ctx.lift_evaluated({Val::number(7)}, count);
  ASSERT_TRUE(r.is_value());
  EXPECT_EQ(r.value().num(), 7);
}

TEST(EvalArrays, OperatorsBroadcast) {
  check_lift({
      {"={1,2;3,4}", "A1:B2", "1,2;3,4"},
      {"={1;2;3}+10", "A1:A3", "11;12;13"},
      {"={1;2;3}*{1,10}", "A1:B3", "1,10;2,20;3,30"},
      {"={1;2}+{1;2;3}", "A1:A3", "2;4;#N/A"},
      {"={1,2,3}+{10;20}", "A1:C2", "11,12,13;21,22,23"},
      {"={1,2}+{1,2,3}", "A1:C1", "2,4,#N/A"},
      {"={5}+{6}", "A1:A2", "11;"},
      {"=-E1:E3", "A1:A3", "1;#VALUE!;-3"},
      {"=E1:E3%", "A1:A3", "-0.01;#VALUE!;0.03"},
      {"={1,A1}", "A1:B1", "1,#CIRC!"},
      {"=TRANSPOSE({1,2,3;4,5,6})", "A1:B3", "1,4;2,5;3,6"},
  });
}

TEST(EvalArrays, ColumnsTransposeAndShapes) {
  Array a = Array::from_rows({{Value::number(1), Value::number(2)},
                              {Value::number(3), Value::number(4)},
                              {Value::number(5), Value::number(6)}});
  auto col2 = a.col(2);
  ASSERT_EQ(col2.size(), 3u);
  for (const Value& v : col2) EXPECT_EQ(v.err(), CellError::NA);
  Array t = a.transpose();
  EXPECT_EQ(t.rows, 2u);
  EXPECT_EQ(t.get(1, 2).num(), 6);
  EXPECT_EQ(a.get(3, 0).err(), CellError::NA);

  testing::Book m;
  m.set("A1", "1");
  m.set("B1", "2");
  m.set("A2", "3");
  m.set("B2", "4");
  m.set("A3", "5");
  m.recalc();
  Ctx ctx(m.wb, m.calc.spills, m.clock);
  auto texts = [](const ArrayRef& x) {
    std::string s;
    for (const Value& v : x->values) s += v.as_text().str() + " ";
    return s;
  };
  EXPECT_EQ(texts(ctx.area_array(0, *Area::parse("A1:B2"))), "1 2 3 4 ");
  EXPECT_EQ(texts(ctx.shaped(Region{0, *Area::parse("A1:A2")}, 3, 2)), "1 2 3 4 5  ");
  EXPECT_EQ(texts(ctx.shaped(Region{0, *Area::parse("B1:B2")}, 3, 1)), "2 4  ");
  Val two = Val::from(Array::from_rows({{Value::number(1)}, {Value::number(2)}}));
  EXPECT_EQ(texts(ctx.shaped(two, 3, 1)), "1 2 #N/A ");
  Val five = Val::from(Array::from_rows({{Value::number(5)}}));
  EXPECT_EQ(texts(ctx.shaped(five, 2, 2)), "5 #N/A #N/A #N/A ");
}

TEST(EvalLimits, ArraysAndTextsCannotExhaustMemory) {
  EXPECT_TRUE(eval::fits(2000, 2000));
  EXPECT_FALSE(eval::fits(2000, 2001));
  EXPECT_FALSE(eval::fits(SIZE_MAX / 2, 3));
  check_lift({
      {"=SEQUENCE(2000,2001)", "A1", "#VALUE!"},
      {"=SEQUENCE(1E20,1E20)", "A1", "#VALUE!"},
      // 2000 × 2001 elements through broadcasting and through lifting
      {"=SEQUENCE(2000,1)*SEQUENCE(1,2001)", "A1", "#VALUE!"},
      {"=POWER(SEQUENCE(2000,1),SEQUENCE(1,2001))", "A1", "#VALUE!"},
      {"=SEQUENCE(0)", "A1", "#CALC!"},
      {"=SEQUENCE(-1)", "A1", "#VALUE!"},
  });
  testing::Book m;
  m.set("B1", "'" + std::string(20000, 'a'));
  m.set("A1", "=CONCAT(B1,B1)");
  m.set("A2", "=CONCAT(B1,\"b\")");
  m.set("A3", "=CONCAT(B1:B3,1/0)");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "#VALUE!");
  EXPECT_EQ(m.value("A2").str().size(), 20001u);
  EXPECT_EQ(m.text("A3"), "#DIV/0!");

  eval::TextBuild b;
  EXPECT_TRUE(b.add(std::string(32767, 'x')));
  EXPECT_FALSE(b.add("y"));
  EXPECT_EQ(std::move(b).result().err(), CellError::Value);
}

}  // namespace
}  // namespace cellaro::kern
