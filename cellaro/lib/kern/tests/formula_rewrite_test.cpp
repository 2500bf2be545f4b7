// Reference rewriting: moved, turned, renamed, resized, qualified, relocated and refs.
#include <gtest/gtest.h>

#include "cellaro/kern/formula.h"

using namespace cellaro::kern;

namespace {

Expr f(std::string_view s) {
  auto r = formula::parse(s, false);
  EXPECT_TRUE(r) << s;
  return r ? std::move(*r) : Expr();
}

struct Case {
  const char* before;
  const char* after;
};

TEST(FormulaRewrite, Moved) {
  const Case by_one[] = {{"A1+$B$2+C$3+$D4", "B2+$B$2+D$3+$D5"}, {"Sheet2!A1", "Sheet2!B2"}};
  for (auto c : by_one) EXPECT_EQ(f(c.before).moved(1, 1).str(), c.after) << c.before;
  EXPECT_EQ(f("A1").moved(-1, 0).str(), "#REF!");
  EXPECT_EQ(f("XFD1").moved(0, 1).str(), "#REF!");
  EXPECT_EQ(f("$A$1").moved(-5, 9).str(), "$A$1");
  EXPECT_EQ(f("SUM(A:B)").moved(5, 1).str(), "SUM(B:C)");
  EXPECT_EQ(f("SUM(A:A)").moved(0, -1).str(), "SUM(#REF!)");
  EXPECT_EQ(f("SUM(2:3)").moved(2, 7).str(), "SUM(4:5)");
  EXPECT_EQ(f("SUM(B2:A1,{A1})").moved(1, 0).str(), "SUM(B3:A2,{A2})");
}

TEST(FormulaRewrite, Turned) {
  Pos src{1, 1}, dst{3, 3};  // B2 to D4
  EXPECT_EQ(f("C2").turned(src, dst).str(), "D5");
  EXPECT_EQ(f("$C$2").turned(src, dst).str(), "$C$2");
  EXPECT_EQ(f("A:A").turned(src, dst).str(), "A:A");
  EXPECT_EQ(f("C2:C3").turned(src, dst).str(), "D5:E5");
  EXPECT_EQ(f("A2").turned(Pos{0, 5}, Pos{0, 0}).str(), "#REF!");
}

TEST(FormulaRewrite, Renamed) {
  EXPECT_EQ(f("Tab!A1+A1").renamed("tab", "Neu").str(), "Neu!A1+A1");
  EXPECT_EQ(f("Tab!A1+A1").renamed("tab", std::nullopt).str(), "#REF!+A1");
  EXPECT_EQ(f("SUM(TAB!A1:B2,Other!A1)").renamed("Tab", "My Tab").str(),
            "SUM('My Tab'!A1:B2,Other!A1)");
  EXPECT_EQ(f("A1").renamed("Sheet1", std::nullopt).str(), "A1");
}

TEST(FormulaRewrite, Qualified) {
  EXPECT_EQ(f("A1+Other!B2+SUM(C1:C2)").qualified("Sheet1").str(),
            "Sheet1!A1+Other!B2+SUM(Sheet1!C1:C2)");
}

TEST(FormulaRewrite, ResizedRowsInserted) {
  const Case cases[] = {
      {"A5", "A7"},
      {"A4", "A4"},
      {"SUM(A1:A10)", "SUM(A1:A12)"},
      {"SUM(A5:A10)", "SUM(A7:A12)"},
      {"SUM(A1:A4)", "SUM(A1:A4)"},
      {"SUM(A:A)", "SUM(A:A)"},
      {"SUM(2:3)", "SUM(2:3)"},
      {"SUM(5:6)", "SUM(7:8)"},
      {"$A$5", "$A$7"},
      {"A1048575", "A1048576"},
      {"SUM(A10:A1)", "SUM(A1:A12)"},   // written backwards: put in order, then grown
      {"SUM(A3:A1)", "SUM(A3:A1)"},     // backwards and untouched: kept as written
      {"SUM(A20:A10)", "SUM(A12:A22)"},
  };
  for (auto c : cases)
    EXPECT_EQ(f(c.before).resized("S", "s", Expr::Axis::Rows, 4, 2).str(), c.after) << c.before;
}

TEST(FormulaRewrite, ResizedRowsDeleted) {
  const Case cases[] = {
      {"A6", "#REF!"},
      {"A8", "A5"},
      {"A4", "A4"},
      {"SUM(A1:A10)", "SUM(A1:A7)"},
      {"SUM(A5:A7)", "SUM(#REF!)"},
      {"SUM(A6:A10)", "SUM(A5:A7)"},
      {"SUM(A2:A6)", "SUM(A2:A4)"},
      {"SUM(A10:A1)", "SUM(A1:A7)"},
      {"SUM(A7:A5)", "SUM(#REF!)"},
  };
  for (auto c : cases)
    EXPECT_EQ(f(c.before).resized("S", "S", Expr::Axis::Rows, 4, -3).str(), c.after) << c.before;
}

TEST(FormulaRewrite, ResizedColumnsAndSheets) {
  EXPECT_EQ(f("SUM(A:B)").resized("S", "S", Expr::Axis::Cols, 1, 1).str(), "SUM(A:C)");
  EXPECT_EQ(f("SUM(1:1)").resized("S", "S", Expr::Axis::Cols, 1, 1).str(), "SUM(1:1)");
  EXPECT_EQ(f("XFC1+XFD1").resized("S", "S", Expr::Axis::Cols, 0, 5).str(), "XFD1+XFD1");
  // Only references into the changed sheet move; the sheet name keeps its spelling.
  EXPECT_EQ(f("A1+sheet2!A9").resized("Sheet1", "Sheet2", Expr::Axis::Rows, 0, 1).str(),
            "A1+sheet2!A10");
  EXPECT_EQ(f("A1+Sheet1!A1").resized("Sheet2", "Sheet2", Expr::Axis::Rows, 0, 1).str(),
            "A2+Sheet1!A1");
}

TEST(FormulaRewrite, Relocated) {
  Area block{0, 0, 1, 1};  // A1:B2
  auto same = [&](const char* s) { return f(s).relocated("Sheet1", "Sheet1", block, 10, 0, "Sheet1").str(); };
  EXPECT_EQ(same("A1"), "A11");
  EXPECT_EQ(same("$B$2"), "$B$12");
  EXPECT_EQ(same("SUM(A1:B2)"), "SUM(A11:B12)");
  EXPECT_EQ(same("SUM(A1:C3)"), "SUM(A1:C3)");
  EXPECT_EQ(same("C3"), "C3");
  EXPECT_EQ(same("Other!A1"), "Other!A1");
  EXPECT_EQ(f("Sheet1!A1").relocated("Sheet3", "Sheet1", block, 0, 0, "Sheet2").str(), "Sheet2!A1");
  EXPECT_EQ(f("Sheet1!A1").relocated("Sheet2", "Sheet1", block, 0, 0, "Sheet2").str(), "A1");
  EXPECT_EQ(f("A1").relocated("Sheet1", "Sheet1", block, 0, 0, "Sheet2").str(), "Sheet2!A1");
  EXPECT_EQ(f("A1").relocated("Sheet1", "Sheet1", block, -1, 0, "Sheet1").str(), "#REF!");
}

TEST(FormulaRewrite, RefsInTextOrder) {
  auto r = f("SUM(A1:B2,C3)+Sheet2!D4+Name").refs();
  std::vector<Expr::RefEntry> want{{std::nullopt, {0, 0}, {1, 1}},
                                   {std::nullopt, {2, 2}, {2, 2}},
                                   {Text("Sheet2"), {3, 3}, {3, 3}}};
  EXPECT_EQ(r, want);
}

TEST(FormulaRewrite, MapLeavesInputAndSharesNames) {
  Expr e = f("Sheet2!A1+Sheet2!B1");
  Expr m = e.moved(1, 0);
  EXPECT_EQ(e.str(), "Sheet2!A1+Sheet2!B1");
  const auto& a = e.as<Expr::Binary>()->left->as<Expr::Ref>()->ref.sheet;
  const auto& b = m.as<Expr::Binary>()->left->as<Expr::Ref>()->ref.sheet;
  EXPECT_TRUE(a->shares(*b));
  // A visitor's replacement stands for the whole node.
  Expr n = e.map([](const Expr& x) -> std::optional<Expr> {
    if (x.is<Expr::Binary>()) return Expr::number(7);
    return std::nullopt;
  });
  EXPECT_EQ(n.str(), "7");
}

}  // namespace
