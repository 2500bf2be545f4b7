// Lookup and match: linear scans, kind-aware approximate matching, wildcards, directions.
#include "fn_cases.h"

namespace cellaro::kern::testing {
namespace {

TEST(Lookup, VlookupAndHlookup) {
  Book m;
  const char* keys[] = {"1", "3", "x", "7", "4"};
  for (int i = 0; i < 5; ++i) {
    m.set("A" + std::to_string(i + 1), keys[i]);
    m.set("B" + std::to_string(i + 1), "r" + std::to_string(i + 1));
  }
  m.set("D1", "apple");
  m.set("D2", "Banana");
  m.set("D3", "b*");
  m.set("E1", "1");
  m.set("E2", "2");
  m.set("E3", "3");
  const FormulaCase cases[] = {
      {"=VLOOKUP(5,A1:B5,2)", "r2"},
      {"=VLOOKUP(7,A1:B5,2)", "r5"},
      {"=VLOOKUP(0,A1:B5,2)", "#N/A"},
      {"=VLOOKUP(\"x\",A1:B5,2)", "r3"},
      {"=VLOOKUP(4,A1:B5,2,FALSE)", "r5"},
      {"=VLOOKUP(4,A1:B5,2,0)", "r5"},
      {"=VLOOKUP(\"b*\",D1:E3,2,FALSE)", "2"},
      {"=VLOOKUP(\"B*\",D1:E3,2,FALSE)", "2"},
      {"=VLOOKUP(\"b~*\",D1:E3,2,FALSE)", "3"},
      {"=VLOOKUP(\"?pple\",D1:E3,2,FALSE)", "1"},
      {"=VLOOKUP(1,A1:B5,0)", "#VALUE!"},
      {"=VLOOKUP(1,A1:B5,3)", "#REF!"},
      {"=VLOOKUP(1,A1:B5,2.9)", "r1"},
      {"=VLOOKUP(1/0,A1:B5,2)", "#DIV/0!"},
      {"=VLOOKUP(1,A1:B5,1/0)", "#DIV/0!"},
      {"=VLOOKUP(1,A1:B5,2,\"x\")", "#VALUE!"},
      {"=VLOOKUP(1,A:C,3)", ""},
      {"=VLOOKUP(3,{1,\"a\";3,\"b\";5,\"c\"},2)", "b"},
      {"=HLOOKUP(3,{1,3,5;\"a\",\"b\",\"c\"},2)", "b"},
      {"=HLOOKUP(3,{1,3,5;\"a\",\"b\",\"c\"},3)", "#REF!"},
      {"=HLOOKUP(\"x\",{1,3,5;\"a\",\"b\",\"c\"},2,FALSE)", "#N/A"},
  };
  run_cases(m, cases, "H1");
}

TEST(Lookup, LookupAndMatch) {
  Book m;
  m.set("A1", "a");
  m.set("A2", "b");
  m.set("B2", "0");
  m.set("C1", "=\"\"");
  m.set("C2", "0");
  const FormulaCase cases[] = {
      {"=LOOKUP(4,{1,2,3,4,5;10,20,30,40,50})", "40"},
      {"=LOOKUP(4,{1,10;2,20;5,50})", "20"},
      {"=LOOKUP(0,{1;2})", "#N/A"},
      {"=LOOKUP(3,{1;2;3},{\"a\",\"b\",\"c\"})", "c"},
      {"=LOOKUP(3,{1;2;3},{\"a\",\"b\"})", "#N/A"},
      {"=LOOKUP(2.5,{1,2,3})", "2"},
      {"=MATCH(0,{3;0;2},0)", "2"},
      {"=MATCH(2,{1;2;3})", "2"},
      {"=MATCH(2,{3;2;1},-1)", "2"},
      {"=MATCH(2.5,{3;2;1},-5)", "1"},
      {"=MATCH(\"B\",A1:A2,0)", "2"},
      {"=MATCH(\"?\",A1:A2,0)", "1"},
      {"=MATCH(2,{1,2,3})", "2"},
      {"=MATCH(9,{1;2;3},0)", "#N/A"},
      {"=MATCH(1,{1;2;3},1/0)", "#DIV/0!"},
      {"=MATCH(#N/A,{1;#DIV/0!;3},0)", "2"},
      {"=MATCH(\"1\",{1;\"1\"},0)", "2"},
      {"=MATCH(TRUE,{1;TRUE},0)", "2"},
      {"=MATCH(0,B1:B2,0)", "1"},
  };
  run_cases(m, cases, "H1");
}

TEST(Lookup, XlookupAndXmatch) {
  Book m;
  m.set("B1", "");
  m.set("B2", "0");
  m.set("C1", "=\"\"");
  m.set("C2", "0");
  for (int i = 1; i <= 3; ++i) {
    m.set("E" + std::to_string(i), std::to_string(i));
    m.set("F" + std::to_string(i), "f" + std::to_string(i));
    m.set("G" + std::to_string(i), "g" + std::to_string(i));
  }
  const FormulaCase cases[] = {
      {"=XMATCH(4,{1;3;5;7},1)", "3"},
      {"=XMATCH(4,{1;3;5;7},-1)", "2"},
      {"=XMATCH(4,{1;3;5;7},5)", "3"},
      {"=XMATCH(4,{1;3;5;7},-7)", "3"},
      {"=XMATCH(4,{1;3;5;7})", "#N/A"},
      {"=XMATCH(4,{1;3;5;7},1/0)", "#N/A"},
      {"=XMATCH(\"b*\",{\"a\";\"bc\"},2)", "2"},
      {"=XMATCH(\"b*\",{\"a\";\"bc\"},0)", "#N/A"},
      {"=XMATCH(1,{1;2;1},0,-1)", "3"},
      {"=XMATCH(1,{1;2;1},0,-0.5)", "1"},
      {"=XMATCH(1,{1;2;1},0,2)", "1"},
      {"=XMATCH(1,{1;2;1},0,-2)", "3"},
      {"=XMATCH(1,{1;2;1},0,1/0)", "1"},
      {"=XMATCH(0,B1:B2)", "1"},
      {"=XMATCH(0,C1:C2)", "2"},
      {"=XMATCH(3,{1,2;3,4})", "3"},
      {"=XLOOKUP(1,{1;2;1},{\"a\";\"b\";\"c\"},,,-1)", "c"},
      {"=XLOOKUP(1,{1;2;1},{\"a\";\"b\";\"c\"},,,2)", "a"},
      {"=XLOOKUP(4,{5;3;3;1},{\"a\";\"b\";\"c\";\"d\"},,-1)", "b"},
      {"=XLOOKUP(9,E1:E3,F1:F3)", "#N/A"},
      {"=XLOOKUP(9,E1:E3,F1:F3,\"none\")", "none"},
      {"=XLOOKUP(9,E1:E3,F1:F3,E1:E2)", "1;2", "H1:H2"},
      {"=XLOOKUP(2,E1:E3,F1:F3,1/0)", "f2"},
      {"=XLOOKUP(2,E1:E3,E1:G3)", "2,f2,g2", "H1:J1"},
      {"=XLOOKUP(3,E1:E3,F1:G2)", "f2,g2", "H1:I1"},
      {"=XLOOKUP(3,E1:E3,F1:F2)", "#N/A"},
      {"=XLOOKUP(2,{1,2,3},{\"a\",\"b\",\"c\"})", "b"},
      {"=XLOOKUP(2,{1,2,3},{\"a\",\"b\",\"c\";\"d\",\"e\",\"f\"})", "b;e", "H1:H2"},
      {"=XLOOKUP(3,{1,2,3},{\"a\",\"b\";\"d\",\"e\"})", "#N/A;#N/A", "H1:H2"},
      // An error to look for is the result, not a key that finds the error in the data.
      {"=XLOOKUP(#N/A,{1;#DIV/0!},{\"a\";\"b\"})", "#N/A"},
  };
  run_cases(m, cases, "H1");
}

// Many lookups into one long column stay correct when the column changes between
// recalculations (the kept column must not go stale).
TEST(Lookup, LongColumnFollowsEdits) {
  Book m;
  for (int i = 1; i <= 1000; ++i) {
    m.set("A" + std::to_string(i), std::to_string(i * 2));
    m.set("B" + std::to_string(i), "v" + std::to_string(i));
  }
  m.set("A500", "=500*2");  // a formula inside the column is read live
  m.set("D1", "=VLOOKUP(1000,A1:B1000,2,FALSE)");
  m.set("D2", "=MATCH(14,A1:A1000,0)");
  m.set("D3", "=XLOOKUP(1999,A1:A1000,B1:B1000,\"-\",1)");
  m.set("D4", "=VLOOKUP(999,A1:B1000,2)");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "v500");
  EXPECT_EQ(m.text("D2"), "7");
  EXPECT_EQ(m.text("D3"), "v1000");
  EXPECT_EQ(m.text("D4"), "v499");
  m.set("A300", "1000");
  m.set("A7", "15");
  m.set("A500", "=1+1");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "v300");
  EXPECT_EQ(m.text("D2"), "#N/A");
  EXPECT_EQ(m.text("D4"), "v299");
}

}  // namespace
}  // namespace cellaro::kern::testing
