// Financial functions: annuity formulas, RATE and IRR iterations, NPV.
#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

const Case FINANCIAL[] = {
    {"", "=PMT(0.05/12,60,10000)", "~-188.712336971"},
    {"", "=PMT(0,10,1000)", "-100"},
    {"", "=PMT(0.1,0,100)", "#NUM!"},
    {"", "=PMT(0,0,100)", "#NUM!"},
    {"", "=PMT(0.1,10,1000,,1)", "=PMT(0.1,10,1000,0,1)"},
    {"", "=PMT(0.1,10,1000,0,1)", "~-147.950358984"},
    {"", "=PMT(0.1,10,1000,500)", "~-194.118092324"},
    {"", "=PMT(\"x\",10,1000)", "#VALUE!"},
    {"", "=PMT(0.1,#N/A,\"x\")", "#N/A"},
    {"", "=PMT(-1,10,1000)", "0"},
    {"", "=FV(0.05,10,-100)", "~1257.789254"},
    {"", "=FV(0,10,-100,-1000)", "2000"},
    {"", "=FV(0.05,10,-100,-1000,1)", "~2949.57334301"},
    {"", "=PV(0.05,10,-100)", "~772.1734929"},
    {"", "=PV(0.05,10,-100,,1)/PV(0.05,10,-100)", "~1.05"},
    {"", "=PV(0,10,-100,50)", "950"},
    {"", "=NPER(0.01,-100,1000)", "~10.5886444594"},
    {"", "=NPER(0,-100,1000)", "10"},
    {"", "=NPER(0,0,1000)", "#NUM!"},
    {"", "=NPER(0.1,-10,1000)", "#NUM!"},
    {"", "=RATE(60,-188.71,10000)", "~0.00416624168"},
    {"", "=RATE(10,0,0)", "#NUM!"},
    {"", "=ROUND(RATE(10,-100,1000),6)", "0"},
    {"", "=RATE(12,-100,1000,,,0.5)", "~0.0292285408"},
    {"", "=IPMT(0.1,1,3,1000)", "-100"},
    {"", "=IPMT(0.1,1,3,1000,0,1)", "0"},
    {"", "=PPMT(0.1,1,3,1000)", "~-302.1148036"},
    {"", "=IPMT(0.1,2,3,1000)+PPMT(0.1,2,3,1000)", "=PMT(0.1,3,1000)"},
    {"", "=IPMT(0.1,3,3,1000,0,1)+PPMT(0.1,3,3,1000,0,1)", "=PMT(0.1,3,1000,0,1)"},
    {"", "=IPMT(0.1,2,3,1000,100,1)+PPMT(0.1,2,3,1000,100,1)", "=PMT(0.1,3,1000,100,1)"},
    {"", "=IPMT(0,2,3,1000)", "0"},
    {"", "=PPMT(0,2,4,1000)", "-250"},
    {"", "=NPV(0.1,-1000,500,600)", "~-45.07888805"},
    {"", "=NPV(0.1,100,100)", "~173.553719"},
    {"", "=NPV(-1,100)", "#NUM!"},
    {"A1=100|A2=x|A3=TRUE|A4=100", "=NPV(0.1,A1:A4)", "~173.553719"},
    {"A1=100|A2==NA()", "=NPV(0.1,A1:A2)", "#N/A"},
    {"", "=NPV(0.1,\"x\")", "#VALUE!"},
    {"", "=IRR({-1000,500,600})", "~0.0639410298"},
    {"", "=IRR({100,200})", "#NUM!"},
    {"A1=x", "=IRR(A1:A2)", "#NUM!"},
    {"", "=IRR({-1000,500,600},\"x\")", "~0.0639410298"},
    {"", "=IRR({-1000,500,600},)", "~0.0639410298"},
    {"A1=-100|A2=60|A3==NA()|A4=60", "=IRR(A1:A4)", "#N/A"},
    {"", "=PMT(1,2)", "#VALUE!"},
    {"", "=RATE(1,2,3,4,5,6,7)", "#VALUE!"},
};

class Financial : public ::testing::TestWithParam<Case> {};
TEST_P(Financial, Shows) {
  Case c = GetParam();
  std::string_view want = c.expect;
  std::string text;
  if (!want.empty() && want[0] == '=') {
    Book m;
    m.set("Z2", want);
    m.recalc();
    text = "~" + m.text("Z2");
    c.expect = text.c_str();
  }
  run_case(c);
}
INSTANTIATE_TEST_SUITE_P(Table, Financial, ::testing::ValuesIn(FINANCIAL));

// RATE solves the annuity equation that PMT, PV and FV use.
TEST(FinancialRate, InvertsPmt) {
  for (const char* r : {"0.001", "0.01", "0.05", "0.2"}) {
    Book m;
    m.set("A1", std::string("=PMT(") + r + ",36,5000,-200,1)");
    m.set("A2", std::string("=RATE(36,A1,5000,-200,1,") + r + ")");
    m.recalc();
    EXPECT_NEAR(m.value("A2").num(), std::stod(r), 1e-9) << r;
  }
}

// A loan without interest has the rate 0, with payments at the end or at the start: near 0
// the balance ((1 + x)^n - 1) / x lost its digits to cancellation, so that the search ended
// in #NUM! or a rate of some 1e-9.
TEST(FinancialRate, FindsTheRateOfALoanWithoutInterest) {
  const char* loans[] = {"=RATE(24,-50,1200)", "=RATE(10,-100,1000,0,1)",
                         "=RATE(10,-100,1000)", "=RATE(360,-1000,360000)",
                         "=RATE(4,-2500,10000,0,1)", "=RATE(12,100,-1000,-200)"};
  for (const char* formula : loans) {
    Book m;
    m.set("A1", formula);
    m.recalc();
    ASSERT_TRUE(m.value("A1").is_number()) << formula << ": " << m.text("A1");
    EXPECT_NEAR(m.value("A1").num(), 0, 1e-12) << formula;
  }
}

}  // namespace
}  // namespace cellaro::kern::testing
