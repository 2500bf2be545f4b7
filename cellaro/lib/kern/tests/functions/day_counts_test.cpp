// Day counts and working days of the extended table: DAYS360, YEARFRAC, NETWORKDAYS.INTL
// and WORKDAY.INTL, and the month stepping the coupon dates use.
#include "engineering_cases.h"

namespace cellaro::kern::testing {
namespace {

// 3 January 2011 is a Monday, 7 January a Friday, 9 January a Sunday.
const Case DAY_COUNT_DATES[] = {
    {"", "=DAYS360(DATE(2011,1,30),DATE(2011,2,28))", "28"},
    {"", "=DAYS360(DATE(2011,1,31),DATE(2011,3,31))", "60"},
    {"", "=DAYS360(DATE(2011,1,31),DATE(2011,3,31),TRUE)", "60"},
    {"", "=DAYS360(DATE(2011,2,28),DATE(2011,3,31))", "30"},
    {"", "=DAYS360(DATE(2011,2,28),DATE(2011,3,31),1)", "32"},
    {"", "=DAYS360(DATE(2011,3,31),DATE(2011,1,31))", "-60"},
    {"", "=DAYS360(DATE(2011,1,30),DATE(2011,3,31))", "60"},
    {"", "=DAYS360(DATE(2011,1,29),DATE(2011,3,31))", "62"},
    {"", "=DAYS360(\"x\",1)", "#VALUE!"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),0)", "=209/360"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),1)", "=211/366"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),2)", "=211/360"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),3)", "=211/365"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),4)", "=209/360"},
    {"", "=YEARFRAC(DATE(2012,7,30),DATE(2012,1,1),1)", "=211/366"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30))", "=209/360"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),5)", "#NUM!"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),-1)", "#NUM!"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),4.9)", "=209/360"},
    {"", "=YEARFRAC(-1,5)", "#NUM!"},
    {"", "=YEARFRAC(DATE(2011,2,28),DATE(2011,3,31),0)", "=31/360"},
    {"", "=YEARFRAC(DATE(2012,2,29),DATE(2013,2,28),0)", "1"},
    {"", "=YEARFRAC(DATE(2011,1,1),DATE(2013,1,1),1)", "=731/(1096/3)"},
    {"", "=YEARFRAC(DATE(2011,3,1),DATE(2012,3,1),1)", "=366/366"},
    {"", "=YEARFRAC(DATE(2011,6,1),DATE(2012,2,29),1)", "=273/366"},
    {"", "=YEARFRAC(DATE(2011,6,1),DATE(2012,2,28),1)", "=272/365"},
    {"", "=YEARFRAC(DATE(2012,6,1),DATE(2013,2,1),1)", "=245/365"},
    {"", "=YEARFRAC(DATE(2012,2,1),DATE(2013,1,1),1)", "=335/366"},
    {"", "=YEARFRAC(DATE(2012,3,5),DATE(2012,3,5),1)", "0"},
    {"", "=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),\"x\")", "#VALUE!"},
    // Monday to the next Sunday.
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9))", "5"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),1)", "5"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),\"0000000\")", "7"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),11)", "6"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),17)", "6"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),2)", "5"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,5),2)", "2"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,5),3)", "1"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,8),7)", "4"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),\"1111111\")", "0"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),\"000000\")", "#VALUE!"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),\"0000002\")", "#VALUE!"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),8)", "#NUM!"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),FALSE)", "#NUM!"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),TRUE)", "5"},
    {"A1=", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),A1)", "#NUM!"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),)", "5"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,9),DATE(2011,1,3))", "-5"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),1,DATE(2011,1,4))", "4"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),1,DATE(2011,1,8))", "5"},
    {"", "=NETWORKDAYS.INTL(DATE(2011,1,3),DATE(2011,1,9),1,#N/A)", "#N/A"},
    {"", "=NETWORKDAYS.INTL(-1,5)", "#NUM!"},
    {"", "=NETWORKDAYS.INTL(1,3000002)", "#NUM!"},
    {"", "=NETWORKDAYS.INTL(#DIV/0!,\"x\")", "#DIV/0!"},
    {"", "=WORKDAY.INTL(DATE(2011,1,7),1)", "=DATE(2011,1,10)"},
    {"", "=WORKDAY.INTL(DATE(2011,1,10),-1)", "=DATE(2011,1,7)"},
    {"", "=WORKDAY.INTL(DATE(2011,1,8),0)", "=DATE(2011,1,8)"},
    {"", "=WORKDAY.INTL(DATE(2011,1,3),5,\"1111111\")", "#VALUE!"},
    {"", "=WORKDAY.INTL(DATE(2011,1,7),1,1,DATE(2011,1,10))", "=DATE(2011,1,11)"},
    {"", "=WORKDAY.INTL(DATE(2011,1,7),1,11)", "=DATE(2011,1,8)"},
    {"", "=WORKDAY.INTL(DATE(2011,1,3),10)", "=DATE(2011,1,17)"},
    {"", "=WORKDAY.INTL(DATE(2011,1,3),4.9)", "=DATE(2011,1,7)"},
    {"", "=WORKDAY.INTL(3,-5)", "#NUM!"},
    {"", "=WORKDAY.INTL(-1,1)", "#NUM!"},
    {"", "=WORKDAY.INTL(1,3000001)", "#NUM!"},
    {"", "=WORKDAY.INTL(DATE(2011,1,3),1,\"x\")", "#VALUE!"},
    {"", "=WORKDAY.INTL(DATE(2011,1,3),\"x\")", "#VALUE!"},
    {"", "=WORKDAY.INTL(DATE(2011,1,3))", "#VALUE!"},
    // Serials where adding a day no longer moves: refused rather than walked.
    {"", "=WORKDAY.INTL(1E+17,5,\"0000011\")", "#NUM!"},
    {"", "=NETWORKDAYS.INTL(1E+17,1E+17)", "#NUM!"},
};

class DayCounts : public ::testing::TestWithParam<Case> {};
TEST_P(DayCounts, Shows) { run_formula_case(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Table, DayCounts, ::testing::ValuesIn(DAY_COUNT_DATES));

// Coupon dates step whole months from the maturity; a month's last day stays the last day
// (the month stepping shows through COUPPCD and COUPNCD).
const Case MONTHS[] = {
    // 31 January back to 31 August (semiannual from a maturity on 31 August).
    {"", "=COUPPCD(DATE(2011,3,15),DATE(2011,8,31),2)", "=DATE(2011,2,28)"},
    {"", "=COUPPCD(DATE(2012,3,15),DATE(2012,8,31),2)", "=DATE(2012,2,29)"},
    {"", "=COUPNCD(DATE(2011,3,15),DATE(2011,8,31),2)", "=DATE(2011,8,31)"},
    {"", "=COUPPCD(DATE(2011,1,15),DATE(2011,8,31),2)", "=DATE(2010,8,31)"},
    {"", "=COUPPCD(DATE(2011,4,15),DATE(2011,5,30),4)", "=DATE(2011,2,28)"},
    {"", "=COUPPCD(DATE(2011,12,1),DATE(2012,2,28),4)", "=DATE(2011,11,28)"},
    {"", "=COUPPCD(DATE(2012,1,15),DATE(2012,2,29),1)", "=DATE(2011,2,28)"},
    {"", "=COUPPCD(DATE(2010,12,15),DATE(2011,2,28),4)", "=DATE(2010,11,30)"},
    {"", "=COUPPCD(DATE(2012,3,15),DATE(2012,5,30),4)", "=DATE(2012,2,29)"},
    {"", "=COUPNCD(DATE(2012,3,15),DATE(2012,6,30),4)", "=DATE(2012,3,31)"},
};
INSTANTIATE_TEST_SUITE_P(Months, DayCounts, ::testing::ValuesIn(MONTHS));

}  // namespace
}  // namespace cellaro::kern::testing
