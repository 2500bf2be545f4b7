// Reference and information functions: ranges as results, bounds of the sheet grid.
#include "fn_cases.h"

namespace cellaro::kern::testing {
namespace {

TEST(Reference, IndexOffsetIndirect) {
  Book m;
  for (int r = 1; r <= 5; ++r)
    for (char c : {'A', 'B', 'C', 'D', 'E'})
      m.set(std::string(1, c) + std::to_string(r), std::string(1, c) + std::to_string(r));
  std::size_t s = m.add_sheet("My Sheet");
  (void)s;
  m.set("My Sheet!B2", "mine");
  m.add_sheet("It's");
  m.set("It's!A1", "quoted");
  const FormulaCase cases[] = {
      {"=INDEX(A1:E1,3)", "C1"},
      {"=INDEX(A1:C5,2)", "A2,B2,C2", "H1:J1"},
      {"=ROWS(INDEX(A1:C5,0,0))", "5"},
      {"=ISREF(INDEX(A1:C5,2,3))", "TRUE"},
      {"=INDEX(A1:C5,2,3)", "C2"},
      {"=INDEX(A1:C5,0,2)", "B1;B2;B3;B4;B5", "H1:H5"},
      {"=INDEX(A1:C5,6,1)", "#REF!"},
      {"=INDEX(A1:C5,-1,1)", "#REF!"},
      {"=INDEX(A1:C5,1/0,1)", "#VALUE!"},
      {"=INDEX(A1:C5,2,)", "A2,B2,C2", "H1:J1"},
      {"=INDEX({1,2;3,4},2,1)", "3"},
      {"=INDEX({1,2;3,4},0,2)", "2;4", "H1:H2"},
      {"=INDEX({1,2;3,4},2)", "3,4", "H1:I1"},
      {"=INDEX({1,2,3},2)", "2"},
      {"=INDEX(7,1,1)", "7"},
      {"=OFFSET(B2,-1,0)", "B1"},
      {"=OFFSET(B2,-2,0)", "#REF!"},
      {"=OFFSET(A1,0,0,0)", "#REF!"},
      {"=ISBLANK(OFFSET(A1,1048575,0))", "TRUE"},
      {"=OFFSET(A1,1048576,0)", "#REF!"},
      {"=OFFSET(A1,0,16384)", "#REF!"},
      {"=OFFSET(A1,1E+300,1E+300)", "#REF!"},
      {"=OFFSET(A1,-1E+300,0)", "#REF!"},
      {"=OFFSET(A1,0,0,1E+300,1)", "#REF!"},
      {"=ROWS(OFFSET(A1,0,0,1048576,1))", "1048576"},
      {"=OFFSET(1,0,0)", "#VALUE!"},
      {"=OFFSET(A1,1/0,0)", "#VALUE!"},
      {"=OFFSET(A1:B2,1,1,1,1)", "B2"},
      {"=COLUMNS(OFFSET(A1:B2,1,1))", "2"},
      {"=INDIRECT(\"'My Sheet'!$B$2\")", "mine"},
      {"=INDIRECT(\"my sheet!B2\")", "mine"},
      {"=INDIRECT(\"'It''s'!A1\")", "quoted"},
      {"=INDIRECT(\"A1\",FALSE)", "A1"},
      {"=INDIRECT(\"Nope!A1\")", "#REF!"},
      {"=INDIRECT(\"A1048577\")", "#REF!"},
      {"=INDIRECT(\"XFE1\")", "#REF!"},
      {"=INDIRECT(\"ZZZZZZ99999999999999\")", "#REF!"},
      {"=INDIRECT(\"\")", "#REF!"},
      {"=INDIRECT(\"!A1\")", "#REF!"},
      {"=INDIRECT(1/0)", "#DIV/0!"},
      {"=ROWS(INDIRECT(\"B:D\"))", "1048576"},
      {"=COLUMNS(INDIRECT(\"3:9\"))", "16384"},
      {"=INDIRECT(\" B2:C3 \")", "B2,C2;B3,C3", "H1:I2"},
      {"=INDIRECT(\"C3:B2\")", "B2,C2;B3,C3", "H1:I2"},
  };
  run_cases(m, cases, "H1");
}

TEST(Reference, PositionsAndAddresses) {
  Book m;
  m.set("A1", "=1/0");
  m.set("A2", "5");
  const FormulaCase cases[] = {
      {"=ADDRESS(1,1,0)", "$A$1"},
      {"=ADDRESS(5,3)", "$C$5"},
      {"=ADDRESS(5,3,2)", "C$5"},
      {"=ADDRESS(5,3,3)", "$C5"},
      {"=ADDRESS(5,3,4)", "C5"},
      {"=ADDRESS(1,16385)", "#VALUE!"},
      {"=ADDRESS(0,1)", "#VALUE!"},
      {"=ADDRESS(1048576,16384)", "$XFD$1048576"},
      {"=ADDRESS(2,28,4,TRUE,\"Q 1\")", "'Q 1'!AB2"},
      {"=ADDRESS(2,28,4,TRUE,\"Q1x\")", "Q1x!AB2"},
      {"=ADDRESS(2,28,4,TRUE,1/0)", "AB2"},
      {"=ADDRESS(1,1,1/0)", "$A$1"},
      {"=ADDRESS(1/0,1)", "#VALUE!"},
      {"=ROW()", "7"},
      {"=COLUMN()", "3"},
      {"=ROW(A3:A5)", "3;4;5", "C7:C9"},
      {"=COLUMN(B1:D9)", "2,3,4", "C7:E7"},
      {"=ROW(5)", "#VALUE!"},
      {"=ROW(B9)", "9"},
      {"=ROWS(5)", "1"},
      {"=ROWS(#DIV/0!)", "#DIV/0!"},
      {"=ROWS(A1:C4)", "4"},
      {"=COLUMNS({1,2,3})", "3"},
      {"=ROWS(LAMBDA(x,x))", "1"},
      {"=CHOOSE(1,A2,1/0)", "5"},
      {"=CHOOSE(3,1,2)", "#VALUE!"},
      {"=CHOOSE(0,1,2)", "#VALUE!"},
      {"=CHOOSE(1/0,1,2)", "#DIV/0!"},
      {"=SUM(CHOOSE(2,A2,A2:A3))", "5"},
      {"=TYPE(A1:A2)", "64"},
      {"=TYPE(B1)", "1"},
      {"=TYPE(\"x\")", "2"},
      {"=TYPE(TRUE)", "4"},
      {"=TYPE(A1)", "16"},
      {"=TYPE({1})", "64"},
      {"=TYPE(LAMBDA(x,x))", "16"},
      {"=ERROR.TYPE(#NULL!)", "1"},
      {"=ERROR.TYPE(A1)", "2"},
      {"=ERROR.TYPE(#N/A)", "7"},
      {"=ERROR.TYPE(1)", "#N/A"},
      {"=ERROR.TYPE(A3)", "#N/A"},
      {"=ISFORMULA(A1)", "TRUE"},
      {"=ISFORMULA(A2)", "FALSE"},
      {"=ISFORMULA(B5)", "FALSE"},
      {"=ISFORMULA(1)", "#N/A"},
      {"=ISFORMULA(A1:A2)", "TRUE"},
  };
  run_cases(m, cases, "C7");
}

TEST(Reference, ErrorTypeOfEveryKind) {
  Book m;
  m.set("A1", "=A1");
  m.set("B1", "=ERROR.TYPE(A1)");
  m.set("B2", "=ERROR.TYPE(SEQUENCE(0))");
  m.set("B3", "=ERROR.TYPE(#SPILL!)");
  m.recalc();
  EXPECT_EQ(m.text("B1"), "3");
  EXPECT_EQ(m.text("B2"), "14");
  EXPECT_EQ(m.text("B3"), "9");
}

}  // namespace
}  // namespace cellaro::kern::testing
