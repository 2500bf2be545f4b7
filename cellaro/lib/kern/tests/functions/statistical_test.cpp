// Aggregates and statistics: the collection rules, dispersion, order statistics, ranks,
// correlation, SUBTOTAL and SUMPRODUCT.
#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

const Case STATISTICAL[] = {
    // Collection rules: typed texts and booleans count, the same in cells do not.
    {"A1='5|A2=TRUE", "=SUM(A1:A3)", "0"},
    {"", "=SUM(\"5\",TRUE)", "6"},
    {"", "=SUM(\"abc\")", "#VALUE!"},
    {"A1=1|A2==NA()|A3=3", "=SUM(A1:A3)", "#N/A"},
    {"A1='3", "=SUM(\"3\",A1)", "3"},
    {"A1=TRUE", "=SUM(A1)", "0"},
    {"", "=SUM({1,\"2\",TRUE})", "1"},
    {"", "=SUM(1E+308,1E+308)", "#NUM!"},
    {"", "=SUM(LAMBDA(x,x))", "#CALC!"},
    {"", "=SUM()", "#VALUE!"},
    {"A1=2|A2=x|A3=TRUE", "=AVERAGEA(A1:A3)", "1"},
    {"A1=2|A2=x|A3=TRUE", "=AVERAGE(A1:A3)", "2"},
    {"A1=x|A2=4", "=AVERAGEA(A1:A2)", "2"},
    {"", "=AVERAGEA(\"x\")", "#VALUE!"},
    {"", "=SUM(A1:A3)", "0"},
    {"", "=MAX(A1:A3)", "0"},
    {"", "=MIN(A1:A3)", "0"},
    {"", "=PRODUCT(A1:A3)", "1"},
    {"", "=AVERAGE(A1:A3)", "#DIV/0!"},
    {"", "=MEDIAN(A1:A3)", "#NUM!"},
    {"A1=-5|A2=x|A3=TRUE", "=MAX(A1:A3)", "-5"},
    {"A1=-5|A2=x|A3=TRUE", "=MAXA(A1:A3)", "1"},
    {"A1=5|A2=x|A3=TRUE", "=MINA(A1:A3)", "0"},
    {"", "=MAX(-1,\"-3\")", "-1"},
    {"", "=MIN(4,\"3\",TRUE)", "1"},
    {"", "=PRODUCT(2,3,\"4\")", "24"},
    {"", "=SUMSQ(3,4)", "25"},
    {"", "=SUMSQ({1,2},TRUE)", "6"},
    // Dispersion.
    {"", "=STDEV(5)", "#DIV/0!"},
    {"", "=VAR(5)", "#DIV/0!"},
    {"", "=STDEVP(5)", "0"},
    {"", "=VARP(5)", "0"},
    {"", "=STDEV.S(2,4,4,4,5,5,7,9)", "~2.1380899353"},
    {"", "=STDEV.P(2,4,4,4,5,5,7,9)", "2"},
    {"", "=VAR.S(1,2,3,4)", "~1.6666666667"},
    {"", "=VAR.P(1,2,3,4)", "1.25"},
    {"", "=AVEDEV(2,4,4,4,5,5,7,9)", "1.5"},
    {"", "=AVEDEV(A1:A3)", "#DIV/0!"},
    {"", "=GEOMEAN(2,8)", "4"},
    {"", "=GEOMEAN(2,0)", "#NUM!"},
    {"", "=GEOMEAN(A1)", "#NUM!"},
    {"", "=VAR.P(1E+200,-1E+200)", "#NUM!"},
    // Median and mode.
    {"", "=MEDIAN(3,1,2)", "2"},
    {"", "=MEDIAN(4,1,3,2)", "2.5"},
    {"", "=MODE(1,2,2,3,3)", "2"},
    {"", "=MODE(3,3,1,2,2)", "3"},
    {"", "=MODE(1,2,3)", "#N/A"},
    {"", "=MODE.SNGL(0,-0,1)", "0"},
    {"", "=MODE(1,2,3,3,2,2)", "2"},
    // Order statistics.
    {"", "=LARGE({5,1,9},1)", "9"},
    {"", "=SMALL({5,1,9},1.2)", "5"},
    {"", "=LARGE({5,1,9},0)", "#NUM!"},
    {"", "=LARGE({5,1,9},4)", "#NUM!"},
    {"", "=INDEX(LARGE({5,1,9},{1,2}),1,2)", "5"},
    {"", "=SUM(LARGE({5,1,9},{1,2}))", "14"},
    {"", "=LARGE({5,1,9},\"x\")", "#VALUE!"},
    {"", "=LARGE({5,1,9},\"2\")", "5"},
    {"A1=1|A2==NA()", "=LARGE(A1:A2,1)", "#N/A"},
    {"", "=PERCENTILE({1,2,3,4},0.5)", "2.5"},
    {"", "=PERCENTILE({1,2,3,4},1.5)", "#NUM!"},
    {"", "=PERCENTILE({1,2,3,4},0)", "1"},
    {"", "=PERCENTILE({1,2,3,4},1)", "4"},
    {"", "=PERCENTILE.INC({10,20,30},0.25)", "15"},
    {"", "=QUARTILE({1,2,3,4},1)", "1.75"},
    {"A1=1|A2=2|A3=3|A4=4|A5=5|A6=6|A7=7|A8=8|A9=9", "=QUARTILE(A1:A9,4.7)", "9"},
    {"", "=QUARTILE({1,2,3,4},5)", "#NUM!"},
    {"", "=QUARTILE({1,2,3,4},-1)", "#NUM!"},
    {"", "=QUARTILE.INC({1,2,3,4},0)", "1"},
    // Ranks.
    {"", "=RANK(3,{1,3,3,5})", "2"},
    {"", "=RANK.AVG(3,{1,3,3,5})", "2.5"},
    {"", "=RANK(3,{1,3,3,5},1)", "2"},
    {"", "=RANK.AVG(3,{1,3,3,5},1)", "2.5"},
    {"", "=RANK(4,{1,3,5})", "#N/A"},
    {"", "=RANK.EQ(5,{1,3,5},)", "1"},
    {"", "=RANK(5,{1,3,5},#N/A)", "1"},
    {"", "=RANK(1,{1,3,5},\"x\")", "3"},
    {"", "=RANK(#DIV/0!,{1,3,5})", "#DIV/0!"},
    {"A1=3|A2=x|A3=1", "=RANK(3,A1:A3)", "1"},
    // Correlation.
    {"", "=CORREL({1,2,3},{2,4,\"x\"})", "1"},
    {"", "=CORREL({1,2},{1,2,3})", "#N/A"},
    {"", "=CORREL({1,1},{2,3})", "#DIV/0!"},
    {"", "=PEARSON({1,2,3},{3,2,1})", "-1"},
    {"", "=CORREL({1,2,3},{1;2;4})", "~0.9819805060"},
    {"", "=CORREL({1,#N/A,3,4},{2,5,6,9})", "~0.9941916256"},
    {"", "=CORREL({\"a\"},{\"b\"})", "#DIV/0!"},
    // SUBTOTAL.
    {"A1=1|A2=2|A3=3|A4=4|A5=5", "=SUBTOTAL(9,A1:A5)", "15"},
    {"A1=1|A2=2|A3=3|A4=4|A5=5", "=SUBTOTAL(109,A1:A5)", "15"},
    {"A1=1|A2=2|A3=3|A4=4|A5=5", "=SUBTOTAL(201,A1:A5)", "3"},
    {"A1=1|A2=2", "=SUBTOTAL(12,A1:A5)", "#VALUE!"},
    {"A1=1|A2=2", "=SUBTOTAL(0,A1:A5)", "#VALUE!"},
    {"A1=1|A2=2", "=SUBTOTAL(-9,A1:A5)", "#VALUE!"},
    {"A1=1|A2=a|A3==NA()", "=SUBTOTAL(2,A1:A3)", "1"},
    {"A1=1|A2=a|A3==NA()", "=SUBTOTAL(3,A1:A3)", "3"},
    {"A1=1|A2=a|A3==NA()", "=SUBTOTAL(9,A1:A3)", "#N/A"},
    {"A1=1|A2=2|A3=4", "=SUBTOTAL(1,A1:A3)", "~2.3333333333"},
    {"A1=1|A2=2|A3=4", "=SUBTOTAL(4,A1:A3)", "4"},
    {"A1=1|A2=2|A3=4", "=SUBTOTAL(5,A1:A3)", "1"},
    {"A1=1|A2=2|A3=4", "=SUBTOTAL(6,A1:A3)", "8"},
    {"A1=2|A2=4|A3=4|A4=4|A5=5|A6=5|A7=7|A8=9", "=SUBTOTAL(8,A1:A8)", "2"},
    {"A1=1|A2=2|A3=3|A4=4", "=SUBTOTAL(10,A1:A4)", "~1.6666666667"},
    {"A1=1|A2=2|A3=3|A4=4", "=SUBTOTAL(11,A1:A4)", "1.25"},
    {"A1=5", "=SUBTOTAL(7,A1)", "#DIV/0!"},
    {"A1=5", "=SUBTOTAL(10,A1)", "#DIV/0!"},
    {"", "=SUBTOTAL(4,A1:A3)", "0"},
    {"", "=SUBTOTAL(2,1,\"2\",\"x\",TRUE)", "3"},
    {"", "=SUBTOTAL(\"x\",1)", "#VALUE!"},
    {"", "=SUBTOTAL(#N/A,1)", "#N/A"},
    // SUMPRODUCT.
    {"", "=SUMPRODUCT({1,2},{3,4})", "11"},
    {"", "=SUMPRODUCT({1,2},{3;4})", "#VALUE!"},
    {"A1=1|A2=x|B1=2|B2=3", "=SUMPRODUCT(A1:A3,B1:B3)", "2"},
    {"A1=TRUE|A2=FALSE|B1=2|B2=3", "=SUMPRODUCT(A1:A2,B1:B2)", "2"},
    {"", "=SUMPRODUCT({0,1},{#N/A,1})", "#N/A"},
    {"", "=SUMPRODUCT({1,2},{1,2},{1,2})", "9"},
    {"", "=SUMPRODUCT(5)", "5"},
    {"", "=SUMPRODUCT({1E+300,1E+300},{1E+300,1})", "#NUM!"},
};

class Statistical : public ::testing::TestWithParam<Case> {};
TEST_P(Statistical, Shows) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Table, Statistical, ::testing::ValuesIn(STATISTICAL));

// Argument counts: 255 arguments are evaluated, 256 are refused.
TEST(StatisticalArity, OpenListsStopAt255) {
  Book m;
  std::string f255 = "=SUM(1", f256 = "=SUM(1";
  for (int i = 1; i < 255; ++i) f255 += ",1";
  for (int i = 1; i < 256; ++i) f256 += ",1";
  m.set("A1", f255 + ")");
  m.set("A2", f256 + ")");
  m.recalc();
  EXPECT_EQ(m.text("A1"), "255");
  EXPECT_EQ(m.text("A2"), "#VALUE!");
}

// Whole columns are walked sparsely and give the same as the filled part.
TEST(StatisticalColumns, WholeColumnLikeFilledPart) {
  Book m;
  for (int r = 1; r <= 300; r += 3) m.set("A" + std::to_string(r), std::to_string(r));
  m.set("A1000000", "7");
  m.set("B1", "=SUM(A:A)");
  m.set("B2", "=COUNT(A:A)");
  m.set("B3", "=MAX(A1:A1048576)");
  m.set("B4", "=MEDIAN(A:A)");
  m.recalc();
  EXPECT_EQ(m.text("B1"), std::to_string(14950 + 7));
  EXPECT_EQ(m.text("B2"), "101");
  EXPECT_EQ(m.text("B3"), "298");
  EXPECT_EQ(m.text("B4"), "148");
}

}  // namespace
}  // namespace cellaro::kern::testing
