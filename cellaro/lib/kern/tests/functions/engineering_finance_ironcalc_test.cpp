// The engineering, date and finance test workbooks of another spreadsheet engine,
// recomputed: every formula cell that calls a function of these families of the extended
// table is compared with the value the producing program stored. Known, deliberate
// differences are listed with their reasons in data/engineering_finance_ironcalc_exceptions.txt
// ("file<TAB>sheet!cell<TAB>reason"); a listed cell that agrees again fails the test.
#include <gtest/gtest.h>

#include "ironcalc_check.h"

namespace cellaro::kern {
namespace {

// The functions whose results this test owns: the engineering, date and finance families
// of the extended table.
const std::set<std::string, std::less<>> ENG_FIN_OURS = {
    "BIN2DEC", "BIN2OCT", "BIN2HEX", "OCT2BIN", "OCT2DEC", "OCT2HEX", "DEC2BIN", "DEC2OCT",
    "DEC2HEX", "HEX2BIN", "HEX2OCT", "HEX2DEC", "BITAND", "BITOR", "BITXOR", "BITLSHIFT",
    "BITRSHIFT", "DELTA", "GESTEP", "ERF", "ERF.PRECISE", "ERFC", "ERFC.PRECISE", "BASE",
    "DECIMAL", "ROMAN", "ARABIC", "CONVERT", "BESSELI", "BESSELJ", "BESSELK", "BESSELY",
    "COMPLEX", "IMREAL", "IMAGINARY", "IMABS", "IMARGUMENT", "IMCONJUGATE", "IMEXP", "IMLN",
    "IMLOG10", "IMLOG2", "IMSQRT", "IMSIN", "IMCOS", "IMTAN", "IMCOT", "IMSEC", "IMCSC",
    "IMSINH", "IMCOSH", "IMSECH", "IMCSCH", "IMSUB", "IMDIV", "IMPOWER", "IMSUM", "IMPRODUCT",
    "DAYS360", "YEARFRAC", "NETWORKDAYS.INTL", "WORKDAY.INTL", "SLN", "SYD", "DB", "DDB", "VDB",
    "AMORLINC", "AMORDEGRC", "EFFECT", "NOMINAL", "PDURATION", "RRI", "ISPMT", "CUMIPMT",
    "CUMPRINC", "DOLLARDE", "DOLLARFR", "FVSCHEDULE", "MIRR", "XNPV", "XIRR", "TBILLPRICE",
    "TBILLYIELD", "TBILLEQ", "DISC", "INTRATE", "RECEIVED", "PRICEDISC", "YIELDDISC", "PRICEMAT",
    "YIELDMAT", "ACCRINT", "ACCRINTM", "COUPDAYBS", "COUPDAYS", "COUPDAYSNC", "COUPNCD",
    "COUPNUM", "COUPPCD", "PRICE", "YIELD", "ODDFPRICE", "ODDFYIELD", "ODDLPRICE", "ODDLYIELD"};

TEST(EngineeringFinanceIronCalc, EveryOwnedNameIsRegistered) {
  for (const std::string& n : ENG_FIN_OURS) EXPECT_NE(functions::get(n), nullptr) << n;
}

TEST(EngineeringFinanceIronCalc, StoredValuesAgree) {
  ironcalc::check({ENG_FIN_OURS, {"ENGINEERING", "DATE_AND_TIME", "FINANCIAL"}, {},
                   "engineering_finance_ironcalc_exceptions.txt", "extended (engineering, dates, finance)"});
}

}  // namespace
}  // namespace cellaro::kern
