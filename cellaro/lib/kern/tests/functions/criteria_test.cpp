// Criteria, the conditional aggregates and the counting functions.
#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

// A1:A5 holds 1, 2, 3, the text "3" and TRUE in most cases below.
#define MIXED "A1=1|A2=2|A3=3|A4='3|A5=TRUE"

const Case CRITERIA[] = {
    // Kinds: the text "3" matches the number criterion, ordering compares like with like.
    {MIXED, "=COUNTIF(A1:A5,\">2\")", "1"},
    {MIXED, "=COUNTIF(A1:A5,3)", "2"},
    {MIXED, "=COUNTIF(A1:A5,\"3\")", "2"},
    {MIXED, "=COUNTIF(A1:A5,TRUE)", "1"},
    {MIXED, "=COUNTIF(A1:A5,\"true\")", "1"},
    {MIXED, "=COUNTIF(A1:A5,\"<>3\")", "3"},
    {MIXED, "=COUNTIF(A1:A5,\"<=2\")", "2"},
    // Texts and wildcards.
    {"A1=ABC|A2=abc|A3=abcd", "=COUNTIF(A1:A3,\"abc\")", "2"},
    {"A1=Apple|A2=a|A3=banana", "=COUNTIF(A1:A3,\"a*\")", "2"},
    {"A1=ab|A2=b|A3=xb", "=COUNTIF(A1:A3,\"?b\")", "2"},
    {"A1=*|A2=a*|A3=x", "=COUNTIF(A1:A3,\"~*\")", "1"},
    {"A1=a~|A2=A~|A3=a", "=COUNTIF(A1:A3,\"a~\")", "2"},
    {"A1=a?c|A2=abc", "=COUNTIF(A1:A2,\"a~?c\")", "1"},
    {"A1=a~c|A2=abc", "=COUNTIF(A1:A2,\"a~~c\")", "0"},
    {"A1=a~c|A2=abc", "=COUNTIF(A1:A2,\"a~~*\")", "1"},
    {"A1=abcabd|A2=abcab", "=COUNTIF(A1:A2,\"*ab?\")", "1"},
    {"A1=Ärger|A2=ärger|A3=arger", "=COUNTIF(A1:A3,\"ä*\")", "2"},
    {"A1=Ärger|A2=ärger|A3=arger", "=COUNTIF(A1:A3,\"ÄRGER\")", "2"},
    {"A1=b|A2=C|A3=c|A4=a|A5=5", "=COUNTIF(A1:A5,\">=b\")", "3"},
    {"A1=a*|A2=ab", "=COUNTIF(A1:A2,\">=a*\")", "2"},
    {"A1=1|A2=x|A3=TRUE", "=COUNTIF(A1:A3,\"<=5\")", "1"},
    {"A1=5|A2=*", "=COUNTIF(A1:A2,\"*\")", "1"},
    // Empty cells, empty texts and the empty criterion.
    {"A1=1|A3==\"\"|A4=x", "=COUNTIF(A1:A4,\"<>\")", "2"},
    {"A1=1|A3==\"\"|A4=x", "=COUNTIF(A1:A4,\"=\")", "2"},
    {"A1=1|A3==\"\"|A4=x|A5=0|A6=FALSE", "=COUNTIF(A1:A6,B1)", "4"},
    {"A1=1|A3==\"\"|A4=x|A5=0|A6=FALSE", "=COUNTIF(A1:A6,\"\")", "2"},
    {"A1=0", "=COUNTIF(A1:A3,0)", "3"},
    {"A1=0", "=COUNTIF(A1:A3,\"<>0\")", "0"},
    // Dates, percentages and errors as criteria.
    {"A1=1/1/2024|A2=1/15/2024|A3=12/31/2023", "=COUNTIF(A1:A3,\">=1/1/2024\")", "2"},
    {"A1=1/1/2024|A2=1/15/2024|A3=12/31/2023", "=COUNTIF(A1:A3,\">=2024-01-02\")", "1"},
    {"A1=0.5|A2=50", "=COUNTIF(A1:A2,\"50%\")", "1"},
    {"A1==1/0|A2==NA()|A3=1", "=COUNTIF(A1:A3,B1)", "0"},
    {"A1==1/0|A2==NA()|A3=1|B1==NA()", "=COUNTIF(A1:A3,B1)", "2"},
    {"A1==1/0|A2==NA()|A3=1", "=COUNTIF(A1:A3,\"#N/A\")", "2"},
    {"A1==1/0|A2==NA()|A3=1", "=COUNTIF(A1:A3,\"<>#N/A\")", "1"},
    {"A1==1/0|A2=5", "=COUNTIF(A1:A2,\">1\")", "1"},
    {"A1= x|A2=x", "=COUNTIF(A1:A2,\" x\")", "1"},
    // COUNTIFS: masks refine, ranges read in the first one's shape.
    {"A1=a|A2=b|A3=a|B1=1|B2=2|B3=3", "=COUNTIFS(A1:A3,\"a\",B1:B3,\">1\")", "1"},
    {"A1=a|A2=b|A3=a|B1=1|B2=2|B3=3", "=COUNTIFS(A1:A3,\"a\",B1,\">1\")", "1"},
    {"A1=a|A2=b|A3=a|B1=1|B2=2", "=COUNTIFS(A1:A3,\"a\",B1:B3)", "1"},
    {"A1=1|A2=2", "=COUNTIFS(A1:A2,\">0\",{1;2;3},\">1\")", "1"},
    {"A1=1|A2=2|A3=3", "=COUNTIFS(A1:A3,\">0\",{5},\">1\")", "1"},
    {"", "=COUNTIF({1,2,3,2},2)", "2"},
    {"", "=COUNTIF(5,5)", "1"},
    {"", "=COUNTIF(A1:A3,1,2)", "#VALUE!"},
    // SUMIF, SUMIFS.
    {"A1=1|A2=-1|A3=2|B1=10|B2=20|B3=30", "=SUMIF(A1:A3,\">0\",B1)", "40"},
    {"A1=1|A2=-1|A3=2|B1=10|B2=20|B3=30", "=SUMIF(A1:A3,\">0\",B1:B3)", "40"},
    {"A1=1|A2=-1|A3=2", "=SUMIF(A1:A3,\">0\",{10})", "10"},
    {"A1=1|A2=-1|A3=2", "=SUMIF(A1:A3,\">0\")", "3"},
    // A text is passed over; an error at a matching position is the result (the writing
    // program and both peers give it), while B2's row does not match.
    {"A1=1|A2=-1|A3=2|B1=x|B2=20|B3==1/0", "=SUMIF(A1:A3,\">0\",B1:B3)", "#DIV/0!"},
    {"A1=1|A2=1|B1=TRUE|B2='5", "=SUMIF(A1:A2,1,B1:B2)", "0"},
    {"A1=x|A2=x|A3=y|B1=1|B2=|B3==\"\"|C1=1|C2=2|C3=4", "=SUMIFS(C1:C3,A1:A3,\"x\",B1:B3)", "2"},
    {"A1=x|A2=x|A3=y|B1=0|B2=|B3=FALSE|C1=1|C2=2|C3=4", "=SUMIFS(C1:C3,B1:B3,B9)", "7"},
    {"A1=x|A2=y|C1=1|C2=2", "=SUMIFS(C1:C2,A1:A2,\"x\",A1:A2,\"y\")", "0"},
    {"A1=x|A2=y|C1=1|C2=2", "=SUMIFS(C1:C2,A1:A2,\"<>z\")", "3"},
    // AVERAGEIF(S), MAXIFS, MINIFS.
    {"A1=1|A2=2|A3=3", "=AVERAGEIF(A1:A3,\">1\")", "2.5"},
    {"A1=1|A2=2|A3=3", "=AVERAGEIF(A1:A3,\">5\")", "#DIV/0!"},
    {"A1=a|A2=b|A3=a|B1=2|B2=4|B3=6", "=AVERAGEIFS(B1:B3,A1:A3,\"a\")", "4"},
    {"A1=a|A2=b|A3=a|B1=2|B2=4|B3=x", "=AVERAGEIFS(B1:B3,A1:A3,\"a\")", "2"},
    {"A1=a|A2=b|A3=a|B1=2|B2=4|B3=6", "=MAXIFS(B1:B3,A1:A3,\"a\")", "6"},
    {"A1=a|A2=b|A3=a|B1=2|B2=4|B3=6", "=MINIFS(B1:B3,A1:A3,\"a\")", "2"},
    {"A1=a|A2=b|A3=a|B1=2|B2=4|B3=6", "=MAXIFS(B1:B3,A1:A3,\"z\")", "0"},
    {"A1=a|A2=b|A3=a|B1=-2|B2=4|B3=-6", "=MINIFS(B1:B3,A1:A3,\"z\")", "0"},
    {"A1=a|A2=b|A3=a|B1=-2|B2=4|B3=-6|C1=1|C2=1|C3=2", "=MAXIFS(B1:B3,A1:A3,\"a\",C1:C3,1)",
     "-2"},
    // COUNT, COUNTA, COUNTBLANK.
    {"", "=COUNT(1,\"2\",\"x\",TRUE)", "3"},
    {"A1=1|A2='2|A3=TRUE", "=COUNT(A1:A3)", "1"},
    {"A1=1|A2==1/0|A3=x", "=COUNT(A1:A3,#N/A)", "1"},
    {"", "=COUNT({1,\"2\",TRUE})", "1"},
    {"A1=2|A2=x|A3==\"\"", "=COUNTA(A1:A3)", "3"},
    {"A1==1/0", "=COUNTA(A1:A4,\"\",#N/A)", "3"},
    {"", "=COUNTA(A1:A3)", "0"},
    {"", "=COUNT(LAMBDA(x,x),1)", "0"},
    {"", "=COUNT(1,LAMBDA(x,x),1)", "1"},
    {"A1=1|B2==\"\"", "=COUNTBLANK(A1:B2)", "3"},
    {"", "=COUNTBLANK(A1:C3)", "9"},
    {"A1=0|A2=x", "=COUNTBLANK(A1:A3)", "1"},
    {"", "=COUNTBLANK(A1:A1048576)", "1048576"},
};

class Criteria : public ::testing::TestWithParam<Case> {};
TEST_P(Criteria, Shows) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Table, Criteria, ::testing::ValuesIn(CRITERIA));

// Whole columns walk only what the sheet holds, yet the empty cells past it still count
// for criteria that take empty cells; a value range longer or shorter than the criteria
// range is read in the criteria range's shape.
TEST(CriteriaColumns, WholeColumnsAndShapes) {
  Book m;
  for (int r = 1; r <= 50; ++r) {
    m.set("A" + std::to_string(r), r % 2 ? "odd" : "even");
    m.set("B" + std::to_string(r), std::to_string(r));
  }
  m.set("D1", "=COUNTIF(A:A,\"odd\")");
  m.set("D2", "=SUMIF(A:A,\"even\",B:B)");
  m.set("D3", "=SUMIFS(B:B,A:A,\"o*\",B:B,\">40\")");
  m.set("D4", "=SUMIF(A1:A50,\"odd\",B1)");
  m.set("D5", "=COUNTIF(A:A,\"\")");
  m.set("D6", "=COUNTIF(A:A,\"<>odd\")");
  m.set("D7", "=COUNTIFS(A:A,\"<>even\",B:B,\"\")");
  m.set("D8", "=COUNTIFS(A:A,\"\",C:C,\"x\")");
  m.set("C60", "x");  // past A's and B's filled rows
  m.recalc();
  EXPECT_EQ(m.text("D1"), "25");
  EXPECT_EQ(m.text("D2"), "650");
  EXPECT_EQ(m.text("D3"), std::to_string(41 + 43 + 45 + 47 + 49));
  EXPECT_EQ(m.text("D4"), "625");
  // The sheet's filled part ends at row 60 (C60): A51:A1048576 are empty.
  EXPECT_EQ(m.text("D5"), std::to_string(1048576 - 50));
  EXPECT_EQ(m.text("D6"), std::to_string(25 + 1048576 - 50));
  EXPECT_EQ(m.text("D7"), std::to_string(1048576 - 50));
  EXPECT_EQ(m.text("D8"), "1");
}

// A date typed without a year in a criterion takes the year 2000.
TEST(CriteriaGerman, DateWithoutYear) {
  Book m(Lang::De);
  m.set("A1", "15.3.2000");
  m.set("A2", "16.3.2000");
  m.set("A3", "15.3.2024");
  m.set("B1", "=ZÄHLENWENN(A1:A3;\"<=15.3.\")");
  m.set("B2", "=COUNTIF(A1:A4;\"wahr\")");
  m.set("A4", "WAHR");
  m.recalc();
  EXPECT_EQ(m.text("B1"), "1");
  EXPECT_EQ(m.text("B2"), "1");
}

}  // namespace
}  // namespace cellaro::kern::testing
