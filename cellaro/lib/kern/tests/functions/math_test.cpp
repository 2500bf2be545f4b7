// Math and information functions, case by case as a user types them.
#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

const Case MATH[] = {
    // Rounding to digits with the 4ε tolerance.
    {"", "=ROUND(2.5,0)", "3"},
    {"", "=ROUND(-2.5,0)", "-3"},
    {"", "=ROUND(2.675,2)", "2.68"},
    {"", "=ROUND(1234.5678,-2)", "1200"},
    {"", "=ROUND(1.005,2)", "1.01"},
    {"", "=ROUND(2.4,)", "2"},
    {"", "=ROUND(1,400)", "#NUM!"},
    {"", "=ROUND(1,-400)", "#NUM!"},
    {"", "=ROUND(0,308)", "0"},
    {"", "=ROUNDDOWN(0.29*100,0)", "29"},
    {"", "=TRUNC(8.9)", "8"},
    {"", "=TRUNC(-8.9)", "-8"},
    {"", "=TRUNC(3.14159,3)", "3.141"},
    {"", "=ROUNDUP(3.2,0)", "4"},
    {"", "=ROUNDUP(-3.2,0)", "-4"},
    {"", "=ROUNDUP(3,0)", "3"},
    {"", "=ROUNDUP(0.1*3,1)", "0.3"},
    {"", "=ROUNDUP(123.41,-1)", "130"},
    {"", "=ROUND(2.5,1.9)", "2.5"},
    {"A1=x", "=ROUND(A1,0)", "#VALUE!"},
    {"", "=ROUND(#N/A,\"x\")", "#N/A"},
    // Whole numbers stay as they are, however large; a product that overflows keeps the number.
    {"", "=TRUNC(4503599627370497)-4503599627370497", "0"},
    {"", "=ROUND(2^53,0)-2^53", "0"},
    {"", "=ROUNDUP(4503599627370497,0)-4503599627370497", "0"},
    {"", "=TRUNC(-4503599627370497,2)+4503599627370497", "0"},
    {"", "=TRUNC(9.99999E+307,5)", "9.99999E+307"},
    {"", "=ROUND(-9.99999E+307,2)", "-9.99999E+307"},
    {"", "=ROUNDUP(2.5,308)", "2.5"},
    {"", "=TRUNC(123456789,1000)", "#NUM!"},
    // Multiples.
    {"", "=MROUND(10,3)", "9"},
    {"", "=MROUND(-10,-3)", "-9"},
    {"", "=MROUND(10,-3)", "#NUM!"},
    {"", "=MROUND(5,0)", "0"},
    {"", "=MROUND(7.5,5)", "10"},
    {"", "=CEILING(2.5,1)", "3"},
    {"", "=CEILING(-2.5,1)", "-2"},
    {"", "=CEILING(2.5,-1)", "#NUM!"},
    {"", "=CEILING(-2.5,-1)", "-3"},
    {"", "=CEILING(0.3,0.1)", "0.3"},
    {"", "=CEILING(-6,2)", "-6"},
    {"", "=CEILING(-3,1)", "-3"},
    {"", "=CEILING(4.2)", "5"},
    {"", "=FLOOR(2.5)", "2"},
    {"", "=FLOOR(-3,1)", "-3"},
    {"", "=FLOOR(-2.5,1)", "-3"},
    {"", "=FLOOR(5,0)", "0"},
    {"", "=FLOOR(2.5,-1)", "#NUM!"},
    {"", "=CEILING.PRECISE(2.5,-1)", "3"},
    {"", "=CEILING.PRECISE(-2.5)", "-2"},
    {"", "=FLOOR.PRECISE(-2.5,-1)", "-3"},
    {"", "=FLOOR.PRECISE(5,0)", "0"},
    {"", "=CEILING.MATH(2.5)", "3"},
    {"", "=FLOOR.MATH(2.5)", "2"},
    {"", "=CEILING.MATH(-2.5)", "-2"},
    {"", "=CEILING.MATH(-2.5,1,1)", "-3"},
    {"", "=FLOOR.MATH(-2.5,1,1)", "-2"},
    {"", "=FLOOR.MATH(-2.5)", "-3"},
    {"", "=CEILING.MATH(5,0)", "0"},
    {"", "=CEILING.MATH(0.3,0.1)", "0.3"},
    {"", "=CEILING.MATH(-3)", "-3"},
    {"", "=FLOOR.MATH(-3)", "-3"},
    {"", "=CEILING.MATH(7,,)", "7"},
    {"", "=CEILING.MATH(6.1,-2)", "8"},
    {"", "=CEILING.MATH(\"x\")", "#VALUE!"},
    // Even, odd, remainders.
    {"", "=EVEN(1.5)", "2"},
    {"", "=EVEN(3)", "4"},
    {"", "=EVEN(0)", "0"},
    {"", "=EVEN(-1)", "-2"},
    {"", "=ODD(0)", "1"},
    {"", "=ODD(2)", "3"},
    {"", "=ODD(-1.5)", "-3"},
    {"", "=MOD(-3,2)", "1"},
    {"", "=MOD(3,-2)", "-1"},
    {"", "=MOD(5,0)", "#DIV/0!"},
    {"", "=MOD(5,A1)", "0"},
    {"", "=MOD(#DIV/0!,\"x\")", "#DIV/0!"},
    {"", "=MOD(\"x\",#DIV/0!)", "#VALUE!"},
    {"", "=QUOTIENT(-7,2)", "-3"},
    {"", "=QUOTIENT(7,0)", "#DIV/0!"},
    // Powers and logarithms.
    {"", "=POWER(2,10)", "1024"},
    {"", "=POWER(0,0)", "#NUM!"},
    {"", "=POWER(0,-1)", "#DIV/0!"},
    {"", "=POWER(-8,1/3)", "#NUM!"},
    {"", "=POWER(\"x\",#N/A)", "#VALUE!"},
    {"", "=POWER(10,400)", "#NUM!"},
    {"", "=SQRT(16)", "4"},
    {"", "=SQRT(-1)", "#NUM!"},
    {"", "=EXP(1)", "2.71828182845905"},
    {"", "=EXP(1000)", "#NUM!"},
    {"", "=LN(0)", "#NUM!"},
    {"", "=LN(EXP(2))", "2"},
    {"", "=LOG10(1000)", "3"},
    {"", "=LOG10(-1)", "#NUM!"},
    {"", "=LOG(8,2)", "3"},
    {"", "=LOG(8)", "0.903089986991944"},
    {"", "=LOG(8,1)", "#DIV/0!"},
    {"", "=LOG(8,0)", "#NUM!"},
    {"", "=LOG(100,)", "2"},
    {"", "=PI()", "3.14159265358979"},
    {"", "=PI(1)", "#VALUE!"},
    // Trigonometry.
    {"", "=SIN(PI()/2)", "1"},
    {"", "=COS(0)", "1"},
    {"", "=TAN(PI()/4)", "~1"},
    {"", "=ATAN(1)*4", "3.14159265358979"},
    {"", "=ASIN(2)", "#NUM!"},
    {"", "=ACOS(-1)", "3.14159265358979"},
    {"", "=ATAN2(0,1)", "1.5707963267949"},
    {"", "=ATAN2(-1,0)", "3.14159265358979"},
    {"", "=ATAN2(0,0)", "#DIV/0!"},
    {"", "=DEGREES(PI())", "180"},
    {"", "=RADIANS(180)", "3.14159265358979"},
    // Factorials and combinations.
    {"", "=FACT(5)", "120"},
    {"", "=FACT(5.9)", "120"},
    {"", "=FACT(0)", "1"},
    {"", "=FACT(0.5)", "1"},
    {"", "=FACT(170)", "~7.25741561530799E+306"},
    {"", "=FACT(171)", "#NUM!"},
    {"", "=FACT(1E+18)", "#NUM!"},
    {"", "=FACT(-1)", "#NUM!"},
    {"", "=COMBIN(5,2)", "10"},
    {"", "=COMBIN(2,5)", "#NUM!"},
    {"", "=COMBIN(5,-0.5)", "1"},
    {"", "=COMBIN(1E+300,5E+299)", "#NUM!"},
    {"", "=COMBIN(60,30)", "1.18264581564861E+17"},
    {"", "=PERMUT(5,2)", "20"},
    {"", "=PERMUT(5,0)", "1"},
    {"", "=PERMUT(2,5)", "#NUM!"},
    {"", "=PERMUT(5,-0.5)", "#NUM!"},
    {"", "=PERMUT(10,3)", "720"},
    {"", "=PERMUT(1000,500)", "#NUM!"},
    // GCD and LCM.
    {"", "=GCD(12,18,0)", "6"},
    {"", "=GCD(0)", "0"},
    {"", "=GCD(-4)", "#NUM!"},
    {"", "=GCD(7.9,14)", "7"},
    {"", "=LCM(4,6)", "12"},
    {"", "=LCM(4,0)", "0"},
    {"A1=a|A2=b", "=GCD(A1:A2)", "0"},
    {"A1=a|A2=b", "=LCM(A1:A2)", "1"},
    {"", "=LCM(\"x\")", "#VALUE!"},
    {"", "=LCM(2^40,3^30)", "#NUM!"},
    {"A1=12|A2=18|A3=TRUE", "=GCD(A1:A3)", "6"},
    // Random numbers.
    {"", "=RANDBETWEEN(1.2,1.8)", "#NUM!"},
    {"", "=RANDBETWEEN(1,1)", "1"},
    {"", "=RANDBETWEEN(\"x\",2)", "#VALUE!"},
    {"", "=RANDBETWEEN(#N/A,2)", "#VALUE!"},
    {"", "=AND(RAND()>=0,RAND()<1)", "TRUE"},
    {"", "=RAND()<>RAND()", "TRUE"},
    // Element-wise application.
    {"A1=-1|A2=2|A3=-3", "=SUM(ABS(A1:A3))", "6"},
    {"A1=-1|A2=x|A3=-3", "=INDEX(ABS(A1:A3),2)", "#VALUE!"},
    {"A1=-1|A2=x|A3=-3", "=INDEX(ABS(A1:A3),3)", "3"},
    {"", "=SIGN(-0.5)", "-1"},
    {"", "=SIGN(0)", "0"},
    {"", "=INT(-2.5)", "-3"},
    {"", "=ABS(TRUE)", "1"},
    {"", "=ABS(\"-2\")", "2"},
    // Information.
    {"", "=ISBLANK(A1)", "TRUE"},
    {"A1==\"\"", "=ISBLANK(A1)", "FALSE"},
    {"A1==\"\"", "=ISTEXT(A1)", "TRUE"},
    {"", "=ISERR(NA())", "FALSE"},
    {"", "=ISNA(NA())", "TRUE"},
    {"", "=ISERROR(1/0)", "TRUE"},
    {"", "=ISERR(1/0)", "TRUE"},
    {"", "=ISNONTEXT(1/0)", "TRUE"},
    {"", "=ISNONTEXT(\"a\")", "FALSE"},
    {"", "=ISNUMBER(\"1\")", "FALSE"},
    {"", "=ISLOGICAL(FALSE)", "TRUE"},
    {"", "=ISEVEN(2.9)", "TRUE"},
    {"", "=ISEVEN(-3)", "FALSE"},
    {"", "=ISODD(A1)", "FALSE"},
    {"", "=ISEVEN(A1)", "TRUE"},
    {"", "=ISEVEN(\"a\")", "#VALUE!"},
    {"", "=ISODD(#N/A)", "#N/A"},
    {"", "=ISODD(-3)", "TRUE"},
    {"", "=ISREF(A1)", "TRUE"},
    {"", "=ISREF(A1:B2)", "TRUE"},
    {"", "=ISREF(1)", "FALSE"},
    {"", "=ISREF(1/0)", "FALSE"},
    {"", "=NA()", "#N/A"},
    {"", "=N(TRUE)", "1"},
    {"", "=N(\"7\")", "0"},
    {"", "=N(#DIV/0!)", "#DIV/0!"},
    {"", "=N(A1)", "0"},
    {"", "=T(5)", ""},
    {"", "=T(\"ab\")", "ab"},
    {"", "=T(#N/A)", "#N/A"},
};

class Math : public ::testing::TestWithParam<Case> {};
TEST_P(Math, Shows) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Table, Math, ::testing::ValuesIn(MATH));

// The generator: one state per recalculation pass, seeded by the clock.
TEST(MathRandom, SeedDecidesAndEachCallDraws) {
  Book m;
  m.set("A1", "=RAND()");
  m.set("A2", "=RAND()");
  m.recalc();
  std::string a1 = m.text("A1"), a2 = m.text("A2");
  EXPECT_NE(a1, a2);
  m.recalc();
  EXPECT_EQ(m.text("A1"), a1);  // same seed, same numbers
  m.clock.seed = 43;  // the lowest bit is set anyway: 42 and 43 give one state
  m.recalc();
  EXPECT_EQ(m.text("A1"), a1);
  m.clock.seed = 1000;
  m.recalc();
  EXPECT_NE(m.text("A1"), a1);
  // xorshift64 (13, 7, 17) from 43, the top 53 bits as the fraction.
  std::uint64_t s = 43;
  s ^= s << 13;
  s ^= s >> 7;
  s ^= s << 17;
  m.clock.seed = 42;
  m.recalc();
  EXPECT_EQ(m.value("A1").num(), static_cast<double>(s >> 11) * 0x1.0p-53);
}

TEST(MathRandom, RandbetweenStaysInBounds) {
  Book m;
  for (int r = 1; r <= 200; ++r) m.set("A" + std::to_string(r), "=RANDBETWEEN(-3,3)");
  m.recalc();
  int seen[7] = {};
  for (int r = 1; r <= 200; ++r) {
    double x = m.value("A" + std::to_string(r)).num();
    ASSERT_GE(x, -3);
    ASSERT_LE(x, 3);
    ASSERT_EQ(x, std::floor(x));
    ++seen[static_cast<int>(x) + 3];
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

TEST(MathArrays, AbsOverRangeGivesColumn) {
  Book m;
  m.set("A1", "-1");
  m.set("A2", "x");
  m.set("A3", "-3");
  m.set("B1", "=ABS(A1:A3)");
  m.recalc();
  EXPECT_EQ(m.texts("B1:B3"), "1;#VALUE!;3");
}

}  // namespace
}  // namespace cellaro::kern::testing
