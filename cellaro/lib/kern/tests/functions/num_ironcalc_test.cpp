// The function test workbooks of another spreadsheet engine, recomputed: every formula cell
// that uses a function of the numeric families is compared with the value the producing
// program stored. Known, deliberate differences are listed with their reasons in
// data/num_ironcalc_exceptions.txt ("file<TAB>sheet!cell<TAB>reason").
#include <gtest/gtest.h>

#include "ironcalc_check.h"

namespace cellaro::kern {
namespace {

// The functions whose results this test owns.
const std::set<std::string, std::less<>> NUM_OURS = {
    "ABS", "SIGN", "INT", "TRUNC", "ROUND", "ROUNDUP", "ROUNDDOWN", "MROUND", "CEILING", "FLOOR",
    "CEILING.MATH", "FLOOR.MATH", "CEILING.PRECISE", "FLOOR.PRECISE", "EVEN", "ODD", "MOD",
    "QUOTIENT", "POWER", "SQRT", "EXP", "LN", "LOG10", "LOG", "PI", "SIN", "COS", "TAN", "ASIN",
    "ACOS", "ATAN", "ATAN2", "DEGREES", "RADIANS", "FACT", "COMBIN", "PERMUT", "GCD", "LCM",
    "RAND", "RANDBETWEEN", "ISBLANK", "ISNUMBER", "ISTEXT", "ISNONTEXT", "ISLOGICAL", "ISERROR",
    "ISERR", "ISNA", "ISEVEN", "ISODD", "ISREF", "NA", "N", "T", "COUNT", "COUNTA", "COUNTBLANK",
    "COUNTIF", "COUNTIFS", "SUMIF", "SUMIFS", "AVERAGEIF", "AVERAGEIFS", "MAXIFS", "MINIFS",
    "TODAY", "NOW", "DATE", "TIME", "YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND", "WEEKDAY",
    "ISOWEEKNUM", "WEEKNUM", "EDATE", "EOMONTH", "DATEDIF", "DAYS", "NETWORKDAYS", "WORKDAY",
    "DATEVALUE", "TIMEVALUE", "PMT", "FV", "PV", "NPER", "RATE", "IPMT", "PPMT", "NPV", "IRR",
    "SUM", "AVERAGE", "AVERAGEA", "MAX", "MIN", "MAXA", "MINA", "PRODUCT", "SUMSQ", "SUMPRODUCT",
    "SUBTOTAL", "MEDIAN", "MODE", "MODE.SNGL", "STDEV", "STDEV.S", "STDEVP", "STDEV.P", "VAR",
    "VAR.S", "VARP", "VAR.P", "AVEDEV", "GEOMEAN", "LARGE", "SMALL", "PERCENTILE",
    "PERCENTILE.INC", "QUARTILE", "QUARTILE.INC", "RANK", "RANK.EQ", "RANK.AVG", "CORREL",
    "PEARSON"};

TEST(NumIronCalc, StoredValuesAgree) {
  ironcalc::check({NUM_OURS,
                   {"MATH_AND_TRIGONOMETRY", "STATISTICAL", "DATE_AND_TIME", "FINANCIAL", "INFORMATION"},
                   {"simple_functions.xlsx", "arithmetic.xlsx", "percentage.xlsx"},
                   "num_ironcalc_exceptions.txt",
                   "core table"});
}

}  // namespace
}  // namespace cellaro::kern
