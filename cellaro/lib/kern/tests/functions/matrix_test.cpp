// Matrix functions, regression and trend, case by case; and the caps that keep one formula
// from holding up the recalculation.
#include <string>

#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

const Case MATRIX[] = {
    // MMULT.
    {"", "=MMULT({1,2},{3;4})", "11"},
    {"", "=ROWS(MMULT({1,2},{3;4}))", "1"},
    {"", "=TEXTJOIN(\",\",,MMULT({1,2,3;4,5,6},{1,2;3,4;5,6}))", "22,28,49,64"},
    {"", "=MMULT({1,2,3;4,5,6},{1,2,3;4,5,6})", "#VALUE!"},
    {"A1=1|A2=2|B1=3", "=MMULT(A1:A2,B1:B2)", "#VALUE!"},
    {"A1=1|A2=2|B1=3|B2=#DIV/0!", "=MMULT(A1:B1,A2:B2)", "#DIV/0!"},
    {"", "=MMULT({1,\"2\"},{3;4})", "#VALUE!"},
    {"", "=MMULT({1E+308,1E+308},{10;10})", "#NUM!"},
    // MDETERM.
    {"", "=MDETERM({1,2;3,4})", "-2"},
    {"", "=MDETERM({1,2;2,4})", "0"},
    {"A1=5", "=MDETERM(A1)", "5"},
    {"", "=MDETERM({1,2,3;4,5,6})", "#VALUE!"},
    {"", "=MDETERM({2,0,0;0,3,0;0,0,4})", "24"},
    {"", "=MDETERM({0,1;1,0})", "-1"},
    {"", "=MDETERM({TRUE,1;1,1})", "#VALUE!"},
    // Among pivots of equal size the last row wins, which decides the rounding here.
    {"", "=MDETERM({3,0.7,0.7;3,0.7,3;-3,0.1,0.7})=-5.5200000000000005", "TRUE"},
    // MINVERSE.
    {"", "=TEXTJOIN(\",\",,MINVERSE({2,0;0,4}))", "0.5,0,0,0.25"},
    {"", "=MINVERSE({1,2;2,4})", "#NUM!"},
    {"A1=1|B1=2|C1=3|A2=4|B2=5|C2=6", "=MINVERSE(A1:C2)", "#VALUE!"},
    {"", "=TEXTJOIN(\",\",,MINVERSE({0,1;1,0}))", "0,1,1,0"},
    {"", "=SUM(MMULT(MINVERSE({4,7;2,6}),{4,7;2,6}))", "2"},
    // MUNIT.
    {"", "=TEXTJOIN(\",\",,MUNIT(3))", "1,0,0,0,1,0,0,0,1"},
    {"", "=ROWS(MUNIT(2.9))", "2"},
    {"", "=MUNIT(0)", "#VALUE!"},
    {"", "=MUNIT(2001)", "#VALUE!"},
    {"", "=MUNIT(\"x\")", "#VALUE!"},
    // LINEST and LOGEST.
    {"", "=TEXTJOIN(\",\",,LINEST({1;2;3}))", "1,0"},
    {"", "=TEXTJOIN(\",\",,IFERROR(LINEST({2;4;6},{1;2;3},TRUE,TRUE),\"e\"))",
     "2,0,0,0,1,0,e,1,8,0"},
    {"", "=ISERROR(INDEX(LINEST({2;4;6},{1;2;3},TRUE,TRUE),4,1))", "TRUE"},
    {"", "=ROWS(LINEST({1;2;3;5;4},{1,2;2,1;3,3;4,1;5,5},TRUE,TRUE))", "5"},
    {"", "=COLUMNS(LINEST({1;2;3;5;4},{1,2;2,1;3,3;4,1;5,5},TRUE,TRUE))", "3"},
    {"", "=INDEX(LINEST({1;2;3;5;4},{1,2;2,1;3,3;4,1;5,5},TRUE,TRUE),3,3)", "#N/A"},
    {"", "=INDEX(LINEST({1;2;3;5;4},{1,2;2,1;3,3;4,1;5,5},TRUE,TRUE),5,3)", "#N/A"},
    {"", "=INDEX(LINEST({1;3;2;5},{1;2;3;4},FALSE,TRUE),2,2)", "#N/A"},
    {"", "=INDEX(LINEST({1;3;2;5},{1;2;3;4},FALSE,TRUE),1,2)", "0"},
    {"", "=INDEX(LINEST({1;3;2;5},{1;2;3;4},FALSE),1,1)", "1.1"},
    {"", "=TEXTJOIN(\",\",,ROUND(LOGEST({1;2;4;8},{0;1;2;3}),12))", "2,1"},
    {"", "=INDEX(LOGEST({1;2;4;8},{0;1;2;3},FALSE),1,2)", "1"},
    {"", "=LOGEST({1;0;4})", "#NUM!"},
    {"", "=LOGEST({1;-1;\"x\"})", "#NUM!"},
    {"", "=LOGEST({1;\"x\";-1})", "#VALUE!"},
    {"", "=LINEST({1;3;2;5},{1,2;2,4;3,6;4,8})", "#NUM!"},
    {"", "=LINEST({1;2;3},{1;2;3;4})", "#REF!"},
    {"", "=LINEST({1;2;3},{1;2;\"x\"})", "#VALUE!"},
    {"", "=LINEST({1;#N/A;3})", "#N/A"},
    {"", "=LINEST({1;2;3},{1;2;3},\"maybe\")", "#VALUE!"},
    {"A1=1|A2=2|A3=3", "=INDEX(LINEST(A1:A3,,A4),1,2)", "0"},
    {"", "=TEXTJOIN(\",\",,LINEST({1,2,3},{2,4,6}))", "0.5,0"},
    {"", "=TEXTJOIN(\",\",,ROUND(LINEST({5,7,13},{1,2,4;1,1,2}),9))", "2,2,1"},
    {"", "=LINEST({1;2;3},{1;1;1})", "#NUM!"},
    // TREND and GROWTH.
    {"", "=TEXTJOIN(\",\",,TREND({1;3;5},{1;2;3}))", "1,3,5"},
    {"", "=COLUMNS(TREND({1,3,5}))", "3"},
    {"", "=TEXTJOIN(\",\",,TREND({1;3;5},{1;2;3},{4;5}))", "7,9"},
    {"", "=ROWS(TREND({1;3;5},{1;2;3},{4;5}))", "2"},
    {"", "=TEXTJOIN(\",\",,TREND({1;3;5},{1;2;3},{4,5}))", "7,9"},
    {"", "=TREND({1;3;5},{1;2;3},{4;\"x\"})", "#VALUE!"},
    {"", "=TREND({3;5;8},{1,1;2,1;3,2},{4,3,1;5,1,1})", "#REF!"},
    {"", "=TEXTJOIN(\",\",,ROUND(TREND({3;5;8;9},{1,1;2,1;3,2;4,2},{5,3;6,1}),9))", "12.25,10.75"},
    {"", "=TEXTJOIN(\",\",,ROUND(GROWTH({1;2;4},{0;1;2},{3;4}),9))", "8,16"},
    {"", "=GROWTH({1;0;4})", "#NUM!"},
    {"", "=GROWTH({1;-2;4},{1;2;3},{4})", "#NUM!"},
    // FORECAST.
    {"", "=FORECAST(4,{1,2,3},{1,2,3})", "4"},
    {"", "=FORECAST.LINEAR(5,{2,4,6},{1,2,3})", "10"},
    {"", "=FORECAST(1,{1,2},{5,5})", "#DIV/0!"},
    {"", "=FORECAST(1,{1,2},{1,2,3})", "#N/A"},
    {"", "=FORECAST(1,{\"a\",\"b\"},{1,2})", "#DIV/0!"},
    {"", "=TEXTJOIN(\",\",,FORECAST({4,5},{1,2,3},{1,2,3}))", "4,5"},
    {"", "=FORECAST(\"x\",{1,2,3},{1,2,3})", "#VALUE!"},
};

class Matrix : public ::testing::TestWithParam<Case> {};
TEST_P(Matrix, Shows) { run_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Table, Matrix, ::testing::ValuesIn(MATRIX));

// Matrices of a few thousand rows would take minutes to invert or multiply: such calls give
// #VALUE! at once, while the size just under the cap is still computed.
TEST(MatrixCaps, LargeMatricesAreRefusedAtOnce) {
  run_case({"", "=ROWS(MINVERSE(MUNIT(150)))", "150"});
  run_case({"", "=MINVERSE(MUNIT(800))", "#VALUE!"});
  run_case({"", "=MDETERM(MUNIT(2000))", "#VALUE!"});
  run_case({"", "=MMULT(MUNIT(2000),MUNIT(2000))", "#VALUE!"});
  run_case({"", "=SUM(MMULT(MUNIT(150),MUNIT(150)))", "150"});
  // A regression of 2000 variables on 2000 observations.
  run_case({"", "=LINEST(SEQUENCE(2000),MUNIT(2000))", "#VALUE!"});
}

}  // namespace
}  // namespace cellaro::kern::testing
