// Hyperbolic, reciprocal trigonometric and combinatorial functions of the extended table,
// case by case as a user types them.
#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

const Case MORE_MATH[] = {
    // Reading: texts, booleans and empty cells by the number rule; arrays element by element.
    {"", "=SINH(\"1\")", "1.1752011936438014"},
    {"", "=SINH(\"abc\")", "#VALUE!"},
    {"", "=SINH(TRUE)", "1.1752011936438014"},
    {"", "=SINH(A1)", "0"},
    {"", "=SINH(#N/A)", "#N/A"},
    {"A1=1|A2=2|A3=3", "=TEXTJOIN(\",\",,SINH(A1:A3))",
     "1.1752011936438,3.62686040784702,10.0178749274099"},
    {"A1=4|A2=5|B1=3|C1=2", "=TEXTJOIN(\",\",,COMBINA(A1:A2,B1:C1))", "20,10,35,15"},
    {"A1=4|A2=5|A3=6|B1=3|B2=2", "=TEXTJOIN(\",\",,IFERROR(COMBINA(A1:A3,B1:B2),\"na\"))",
     "20,15,na"},
    {"A1=2", "=ROWS(SINH(A1))", "1"},
    // Domains and overflow.
    {"", "=SINH(1000)", "#NUM!"},
    {"", "=COSH(-1000)", "#NUM!"},
    {"", "=CSCH(1000)", "0"},
    {"", "=SECH(1000)", "0"},
    {"", "=TANH(0.5)", "0.46211715726000974"},
    {"", "=ASINH(-2)", "-1.4436354751788103"},
    {"", "=ACOSH(1)", "0"},
    {"", "=ACOSH(0.999)", "#NUM!"},
    {"", "=ATANH(0.5)", "0.5493061443340549"},
    {"", "=ATANH(1)", "#NUM!"},
    {"", "=ATANH(-1)", "#NUM!"},
    {"", "=ACOTH(1)", "#NUM!"},
    {"", "=ACOTH(-1.5)", "-0.8047189562170503"},
    {"", "=ACOT(0)", "1.5707963267948966"},
    {"", "=ACOT(-1)", "2.356194490192345"},
    {"", "=COT(0)", "#DIV/0!"},
    {"", "=CSC(0)", "#DIV/0!"},
    {"", "=COTH(0)", "#DIV/0!"},
    {"", "=CSCH(0)", "#DIV/0!"},
    {"", "=COT(1)", "0.6420926159343306"},
    {"", "=CSC(1)", "1.1883951057781212"},
    {"", "=SEC(0)", "1"},
    {"", "=SECH(0)", "1"},
    {"", "=SEC(PI()/2)>1E+15", "TRUE"},
    {"", "=SQRTPI(2)", "2.5066282746310002"},
    {"", "=SQRTPI(-1)", "#NUM!"},
    // FACTDOUBLE truncates, then multiplies downwards.
    {"", "=FACTDOUBLE(-1)", "1"},
    {"", "=FACTDOUBLE(0)", "1"},
    {"", "=FACTDOUBLE(5.9)", "15"},
    {"", "=FACTDOUBLE(6)", "48"},
    {"", "=FACTDOUBLE(-1.5)", "1"},
    {"", "=FACTDOUBLE(-2)", "#NUM!"},
    {"", "=FACTDOUBLE(300)>8E+307", "TRUE"},
    {"", "=FACTDOUBLE(301)", "#NUM!"},
    {"", "=FACTDOUBLE(401)", "#NUM!"},
    // Gamma.
    {"", "=GAMMA(0)", "#NUM!"},
    {"", "=GAMMA(-2)", "#NUM!"},
    {"", "=GAMMA(-0.5)", "-3.5449077018110318"},
    {"", "=GAMMA(5)", "24"},
    {"", "=GAMMA(0.5)", "1.7724538509055159"},
    {"", "=GAMMA(171.8)", "#NUM!"},
    {"", "=GAMMALN(0)", "#NUM!"},
    {"", "=GAMMALN(10)", "12.801827480081469"},
    {"", "=GAMMALN.PRECISE(0.5)", "0.5723649429247001"},
    // Counting.
    {"", "=COMBINA(4,3)", "20"},
    {"", "=COMBINA(0,0)", "1"},
    {"", "=COMBINA(0,2)", "#NUM!"},
    {"", "=COMBINA(3.9,2.1)", "6"},
    {"", "=COMBINA(-1,2)", "#NUM!"},
    {"", "=COMBINA(5)", "#VALUE!"},
    {"", "=PERMUTATIONA(3,2)", "9"},
    {"", "=PERMUTATIONA(0,0)", "1"},
    {"", "=PERMUTATIONA(-0.5,2)", "#NUM!"},
    {"", "=PERMUTATIONA(2.9,3.9)", "8"},
    {"", "=MULTINOMIAL(2,3,4)", "1260"},
    {"A1=x|A2=2|A3=3", "=MULTINOMIAL(A1:A3)", "10"},
    {"", "=MULTINOMIAL(-1)", "#NUM!"},
    {"", "=MULTINOMIAL(\"x\")", "#VALUE!"},
    {"A1=2|A2=#DIV/0!", "=MULTINOMIAL(A1:A2)", "#DIV/0!"},
    {"", "=MULTINOMIAL(A1:A2)", "1"},
    // ISO.CEILING runs CEILING.PRECISE.
    {"", "=ISO.CEILING(4.3)", "5"},
    {"", "=ISO.CEILING(-4.3,2)", "-4"},
    {"", "=ISO.CEILING(4.3,-2)", "6"},
    // SERIESSUM.
    {"", "=SERIESSUM(2,0,1,{1,1,1})", "7"},
    {"", "=SERIESSUM(0.5,1,2,{1,2,3})", "0.84375"},
    {"A1=1|A3=1", "=SERIESSUM(2,0,1,A1:A3)", "#VALUE!"},
    {"A1=1|A2=#N/A", "=SERIESSUM(2,0,1,A1:A2)", "#N/A"},
    {"", "=SERIESSUM(\"x\",0,1,{1})", "#VALUE!"},
    // The paired sums.
    {"", "=SUMX2MY2({2,3,9},{6,5,11})", "-88"},
    {"", "=SUMX2PY2({2,3},{6,5})", "74"},
    {"", "=SUMXMY2({2,3,9},{6,5,11})", "24"},
    {"", "=SUMXMY2({1,2,3},{1,2})", "#N/A"},
    {"A1=1|A2=x|A3=3|B1=2|B2=9|B3=5", "=SUMXMY2(A1:A3,B1:B3)", "5"},
    {"A1=1|A2=#DIV/0!|B1=2|B2=9", "=SUMXMY2(A1:A2,B1:B2)", "1"},
    {"", "=SUMX2PY2(\"a\",1)", "0"},
    // FISHER and FISHERINV.
    {"", "=FISHER(0.75)", "0.9729550745276566"},
    {"", "=FISHER(1)", "#NUM!"},
    {"", "=FISHERINV(FISHER(0.5))", "0.5"},
    // RANDARRAY limits.
    {"", "=RANDARRAY(2000,2001)", "#VALUE!"},
    {"", "=RANDARRAY(1,1,1.5,6,TRUE)", "#VALUE!"},
    {"", "=RANDARRAY(1,1,5,1)", "#VALUE!"},
    {"", "=RANDARRAY(0)", "#VALUE!"},
    {"", "=RANDARRAY(\"x\")", "#VALUE!"},
    {"", "=ROWS(RANDARRAY())", "1"},
    {"", "=ROWS(RANDARRAY(3,2))*COLUMNS(RANDARRAY(3,2))", "6"},
    {"", "=RANDARRAY(1,1,4,4,TRUE)", "4"},
    {"A1=2", "=COLUMNS(RANDARRAY(A1,A2))", "#VALUE!"},
};

class Trigonometry : public ::testing::TestWithParam<Case> {};
TEST_P(Trigonometry, Shows) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Table, Trigonometry, ::testing::ValuesIn(MORE_MATH));

TEST(TrigonometryArgs, SixteenOneNumberEntriesShareTheReadingRules) {
  for (const char* f : {"SINH", "COSH", "TANH", "ASINH", "ACOSH", "ATANH", "ACOT", "ACOTH", "COT",
                        "COTH", "CSC", "CSCH", "SEC", "SECH", "SQRTPI", "FACTDOUBLE"}) {
    std::string name = f;
    run_case({"", ("=" + name + "(\"abc\")").c_str(), "#VALUE!"});
    run_case({"", ("=" + name + "(#REF!)").c_str(), "#REF!"});
    run_case({"", ("=" + name + "(1,2)").c_str(), "#VALUE!"});
    run_case({"A1=1.5",
              ("=IFERROR(" + name + "(\"1.5\"),0)=IFERROR(" + name + "(A1),0)").c_str(),
              "TRUE"});
  }
}

// ISO.CEILING runs the body of CEILING.PRECISE: the two agree on every input, errors included.
TEST(TrigonometryArgs, IsoCeilingIsCeilingPrecise) {
  const char* xs[] = {"4.3",   "-4.3", "0",  "1E+300", "\"2.5\"",
                      "\"x\"", "TRUE", "A1", "#N/A",   "{1.5,-2.5}"};
  const char* ss[] = {"", "2", "-2", "0", "0.1", "\"x\"", "FALSE", "A1", "#DIV/0!"};
  Book m;
  for (const char* x : xs)
    for (const char* s : ss) {
      std::string args = std::string(x) + (*s ? std::string(",") + s : "");
      m.set("B1", "=ISO.CEILING(" + args + ")");
      m.set("B5", "=CEILING.PRECISE(" + args + ")");
      m.recalc();
      EXPECT_EQ(m.texts("B1:C1"), m.texts("B5:C5")) << args;
    }
}

// Whole numbers between the bounds, every one of them drawn; each call advances the state.
TEST(TrigonometryArgs, RandarrayDrawsWholeNumbersAndAdvances) {
  Book m;
  m.set("A1", "=RANDARRAY(20,10,1,6,TRUE)");
  m.set("M1", "=RANDARRAY(2,2)");
  m.set("O1", "=RANDARRAY(2,2)");
  m.recalc();
  int seen[6] = {};
  for (int r = 1; r <= 20; ++r)
    for (char c = 'A'; c <= 'J'; ++c) {
      double x = m.value(std::string(1, c) + std::to_string(r)).num();
      ASSERT_GE(x, 1);
      ASSERT_LE(x, 6);
      ASSERT_EQ(x, std::floor(x));
      ++seen[static_cast<int>(x) - 1];
    }
  for (int n : seen) EXPECT_GT(n, 0);
  EXPECT_NE(m.texts("M1:N2"), m.texts("O1:P2"));
  double u = m.value("M1").num();
  EXPECT_GE(u, 0);
  EXPECT_LT(u, 1);
}

}  // namespace
}  // namespace cellaro::kern::testing
