// Array shaping (TOCOL, TOROW, CHOOSEROWS, CHOOSECOLS, EXPAND, WRAPROWS, WRAPCOLS) and
// array and value text (ARRAYTOTEXT, VALUETOTEXT), case by case as a user types them.
#include <string>

#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

// A 5-by-3 block A1:C5 holding r*10+c, and a column with an empty cell and an error.
constexpr const char* BLOCK =
    "A1=11|B1=12|C1=13|A2=21|B2=22|C2=23|A3=31|B3=32|C3=33|A4=41|B4=42|C4=43|A5=51|B5=52|C5=53";
constexpr const char* HOLES = "E1=1|E3=#N/A|E4=x";

const Case SHAPING[] = {
    {"", "=ARRAYTOTEXT(TOCOL({1,2;3,4}),1)", "{1;2;3;4}"},
    {"", "=ARRAYTOTEXT(TOCOL({1,2;3,4},0,TRUE),1)", "{1;3;2;4}"},
    {"", "=ARRAYTOTEXT(TOROW({1,2;3,4}),1)", "{1,2,3,4}"},
    {"", "=ARRAYTOTEXT(TOROW({1,2;3,4},,TRUE),1)", "{1,3,2,4}"},
    {HOLES, "=ARRAYTOTEXT(TOCOL(E1:E4),1)", "{1;;#N/A;\"x\"}"},
    {HOLES, "=ARRAYTOTEXT(TOCOL(E1:E4,1),1)", "{1;#N/A;\"x\"}"},
    {HOLES, "=ARRAYTOTEXT(TOCOL(E1:E4,2),1)", "{1;;\"x\"}"},
    {HOLES, "=ARRAYTOTEXT(TOCOL(E1:E4,3),1)", "{1;\"x\"}"},
    {HOLES, "=ARRAYTOTEXT(TOCOL(E1:E4,3.9),1)", "{1;\"x\"}"},
    {HOLES, "=TOCOL(E1:E4,4)", "#VALUE!"},
    {HOLES, "=TOCOL(E1:E4,-1)", "#VALUE!"},
    {HOLES, "=ROWS(TOCOL(E1:E4,-0.5))", "4"},
    {HOLES, "=TOCOL(E1:E4,#N/A)", "#N/A"},
    {HOLES, "=TOCOL(E1:E4,4,#N/A)", "#VALUE!"},
    {HOLES, "=TOCOL(E1:E4,0,#NUM!)", "#NUM!"},
    {"", "=TOCOL(F1:F3,1)", "#CALC!"},
    {BLOCK, "=ARRAYTOTEXT(CHOOSEROWS(A1:C5,1,-1),1)", "{11,12,13;51,52,53}"},
    {BLOCK, "=ARRAYTOTEXT(CHOOSEROWS(A1:C5,{2,2}),1)", "{21,22,23;21,22,23}"},
    {BLOCK, "=CHOOSEROWS(A1:C5,0)", "#VALUE!"},
    {BLOCK, "=CHOOSEROWS(A1:C5,6)", "#VALUE!"},
    {BLOCK, "=CHOOSEROWS(A1:C5,-6)", "#VALUE!"},
    {BLOCK, "=ARRAYTOTEXT(CHOOSEROWS(A1:C5,-5),1)", "{11,12,13}"},
    {BLOCK, "=ARRAYTOTEXT(CHOOSEROWS(A1:C5,2.9),1)", "{21,22,23}"},
    {BLOCK, "=ARRAYTOTEXT(CHOOSEROWS(A1:C5,\"2\"),1)", "{21,22,23}"},
    {BLOCK, "=CHOOSEROWS(A1:C5,\"x\")", "#VALUE!"},
    {BLOCK, "=CHOOSEROWS(A1:C5,1,#N/A,9)", "#N/A"},
    {BLOCK, "=CHOOSEROWS(A1:C5,9,#N/A)", "#VALUE!"},
    {BLOCK, "=ARRAYTOTEXT(CHOOSECOLS(A1:C5,3,1),1)", "{13,11;23,21;33,31;43,41;53,51}"},
    {BLOCK, "=ARRAYTOTEXT(CHOOSECOLS(A1:C5,-1),1)", "{13;23;33;43;53}"},
    {BLOCK, "=CHOOSECOLS(A1:C5,4)", "#VALUE!"},
    {"", "=ARRAYTOTEXT(EXPAND({1,2;3,4},3),1)", "{1,2;3,4;#N/A,#N/A}"},
    {"", "=ARRAYTOTEXT(EXPAND({1,2;3,4},3,3,0),1)", "{1,2,0;3,4,0;0,0,0}"},
    {"", "=EXPAND({1,2;3,4},1)", "#VALUE!"},
    {"", "=EXPAND({1,2;3,4},2,1)", "#VALUE!"},
    {"", "=ARRAYTOTEXT(EXPAND({1,2;3,4},,4),1)", "{1,2,#N/A,#N/A;3,4,#N/A,#N/A}"},
    {"", "=EXPAND({1,2;3,4},2001,2000)", "#VALUE!"},
    {"", "=ROWS(EXPAND({1,2;3,4},2000,2000))", "2000"},
    {"", "=EXPAND({1,2;3,4},#N/A,1)", "#N/A"},
    {"", "=EXPAND({1,2;3,4},3,#NUM!)", "#NUM!"},
    {"", "=ARRAYTOTEXT(EXPAND({1,2;3,4},3,2,#DIV/0!),1)", "{1,2;3,4;#DIV/0!,#DIV/0!}"},
    {"", "=ARRAYTOTEXT(WRAPROWS({1,2,3,4,5},2),1)", "{1,2;3,4;5,#N/A}"},
    {"", "=ARRAYTOTEXT(WRAPCOLS({1,2,3,4,5},2),1)", "{1,3,5;2,4,#N/A}"},
    {"", "=ARRAYTOTEXT(WRAPROWS({1,2,3,4,5},2,0),1)", "{1,2;3,4;5,0}"},
    {"", "=ARRAYTOTEXT(WRAPROWS({1;2;3},2),1)", "{1,2;3,#N/A}"},
    {"", "=WRAPROWS({1,2;3,4},2)", "#VALUE!"},
    {"", "=WRAPROWS({1,2;3,4},#N/A)", "#VALUE!"},
    {"", "=WRAPROWS({1,2,3},0.5)", "#NUM!"},
    {"", "=WRAPROWS({1,2,3},#N/A)", "#N/A"},
    {"", "=ARRAYTOTEXT(WRAPROWS({1,2,3},5),1)", "{1,2,3,#N/A,#N/A}"},
    {"", "=ARRAYTOTEXT(WRAPCOLS(7,2),1)", "{7;#N/A}"},
    {"", "=WRAPROWS({1,2,3},5000000)", "#VALUE!"},
};

class ShapingCases : public ::testing::TestWithParam<Case> {};
TEST_P(ShapingCases, Case) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, ShapingCases, ::testing::ValuesIn(SHAPING));

const Case ARRAY_TEXTS[] = {
    {"", "=ARRAYTOTEXT({1,\"a\";TRUE,#N/A})", "1, a, TRUE, #N/A"},
    {"", "=ARRAYTOTEXT({1,\"a\";TRUE,#N/A},1)", "{1,\"a\";TRUE,#N/A}"},
    {"", "=ARRAYTOTEXT(1.5,1)", "{1.5}"},
    {"", "=ARRAYTOTEXT({-1.5,1E+20,1E-10,0.1},1)", "{-1.5,1E+20,1E-10,0.1}"},
    {"", "=ARRAYTOTEXT({\"say \"\"hi\"\"\"},1)", "{\"say \"\"hi\"\"\"}"},
    {"A1=1|C1=3", "=ARRAYTOTEXT(A1:C1,1)", "{1,,3}"},
    {"A1=1|C1=3", "=ARRAYTOTEXT(A1:C1)", "1, , 3"},
    {"A1=1|C1=3", "=ARRAYTOTEXT(A1:C1,2)", "#VALUE!"},
    {"A1=1|C1=3", "=ARRAYTOTEXT(A1:C1,\"x\")", "#VALUE!"},
    {"A1=1|C1=3", "=ARRAYTOTEXT(A1:C1,1.7)", "{1,,3}"},
    {"A1=1|C1=3", "=ARRAYTOTEXT(A1:C1,#N/A)", "#N/A"},
    {"", "=VALUETOTEXT(\"a\"\"b\",1)", "\"a\"\"b\""},
    {"", "=VALUETOTEXT(\"a\"\"b\")", "a\"b"},
    {"", "=VALUETOTEXT(1/0)", "#DIV/0!"},
    {"", "=VALUETOTEXT(TRUE,1)", "TRUE"},
    {"", "=VALUETOTEXT(12.5,0.9)", "12.5"},
    {"", "=VALUETOTEXT(12.5,2)", "#VALUE!"},
    {"", "=VALUETOTEXT(12.5,#N/A)", "#N/A"},
    {"", "=ARRAYTOTEXT(VALUETOTEXT({1,2},{0;1}))", "1, 2, 1, 2"},
    {"", "=ROWS(VALUETOTEXT({1,2},{0;1}))&COLUMNS(VALUETOTEXT({1,2},{0;1}))", "22"},
    {"", "=ISTEXT(VALUETOTEXT(5))", "TRUE"},
};

class ArrayTextCases : public ::testing::TestWithParam<Case> {};
TEST_P(ArrayTextCases, Case) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Cases, ArrayTextCases, ::testing::ValuesIn(ARRAY_TEXTS));

// The kernel language decides words, spellings and separators.
TEST(ArrayText, FollowsTheKernelLanguage) {
  struct Want {
    Lang lang;
    const char* concise;
    const char* strict;
    const char* fraction;
  };
  const Want wants[] = {
      {Lang::En, "1, a, TRUE, #N/A", "{1,\"a\";TRUE,#N/A}", "{1.5}"},
      {Lang::De, "1; a; WAHR; #NV", "{1.\"a\";WAHR.#NV}", "{1,5}"},
      {Lang::Tr, "1; a; TRUE; #N/A", "{1.\"a\";TRUE.#N/A}", "{1,5}"},
      {Lang::Pl, "1; a; TRUE; #N/A", "{1.\"a\";TRUE.#N/A}", "{1,5}"},
  };
  for (const Want& w : wants) {
    Book m(w.lang);
    Sheet& sh = m.wb.sheets[0];
    sh.set_input(0, 0, Value::number(1));
    sh.set_input(0, 1, Value::text("a"));
    sh.set_input(1, 0, Value::boolean(true));
    sh.set_input(1, 1, Value::error(CellError::NA));
    sh.set_input(0, 2, Value::number(1.5));
    sh.set_input(0, 5, *Formula::parse("ARRAYTOTEXT(A1:B2)", Notation::english()));
    sh.set_input(1, 5, *Formula::parse("ARRAYTOTEXT(A1:B2,1)", Notation::english()));
    sh.set_input(2, 5, *Formula::parse("ARRAYTOTEXT(C1,1)", Notation::english()));
    m.recalc();
    EXPECT_EQ(m.text("F1"), w.concise) << static_cast<int>(w.lang);
    EXPECT_EQ(m.text("F2"), w.strict) << static_cast<int>(w.lang);
    EXPECT_EQ(m.text("F3"), w.fraction) << static_cast<int>(w.lang);
  }
}

// Whole columns: the shaping functions see only the filled part, and the caps hold.
TEST(Shaping, WholeColumnsStayWithinTheCaps) {
  Book m;
  for (int r = 1; r <= 4; ++r) m.set("A" + std::to_string(r), std::to_string(r));
  m.set("D1", "=ROWS(TOCOL(A:A,1))");
  m.set("D2", "=COLUMNS(TOROW(A:B,3))");
  m.set("D3", "=ROWS(EXPAND(A:A,,5))&COLUMNS(EXPAND(A:A,,5))");
  m.set("D4", "=ROWS(WRAPROWS(A:A,2))");
  m.set("D5", "=ROWS(CHOOSEROWS(A:A,-1,1))");
  m.set("D6", "=ARRAYTOTEXT(A:A)");
  m.set("D7", "=EXPAND(A:A,1048576,5)");
  m.recalc();
  EXPECT_EQ(m.text("D1"), "4");
  EXPECT_EQ(m.text("D2"), "4");
  EXPECT_EQ(m.text("D3"), "75");
  EXPECT_EQ(m.text("D4"), "4");
  EXPECT_EQ(m.text("D5"), "2");
  EXPECT_EQ(m.text("D6"), "1, 2, 3, 4, , , ");
  EXPECT_EQ(m.text("D7"), "#VALUE!");
}

}  // namespace
}  // namespace cellaro::kern::testing
