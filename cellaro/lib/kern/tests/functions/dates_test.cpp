// Date and time functions over the 1900 serials.
#include "num_cases.h"

namespace cellaro::kern::testing {
namespace {

// Serials used below: 45292 is Monday 1 January 2024, 45296 Friday 5 January 2024.
const Case DATES[] = {
    // DATE and its roll-overs.
    {"", "=DATE(2024,2,30)", "45352"},
    {"", "=DATE(99,1,1)", "36161"},
    {"", "=DATE(10000,1,1)", "#NUM!"},
    {"", "=DATE(1899,12,31)", "=DATE(3799,12,31)"},
    {"", "=DATE(1900,3,1)", "61"},
    {"", "=DATE(1900,2,28)", "59"},
    {"", "=DATE(1900,2,29)", "60"},
    {"", "=DATE(1900,1,0)", "0"},
    {"", "=DATE(1900,1,-1)", "#NUM!"},
    {"", "=DATE(2024,14,1)", "45689"},
    {"", "=DATE(2024,0,1)", "45261"},
    {"", "=DATE(2024,1,32)", "45323"},
    {"", "=DATE(2024,3,0)", "45351"},
    {"", "=DATE(-1,1,1)", "#NUM!"},
    {"", "=DATE(2024.9,1.9,1.9)", "45292"},
    {"", "=DATE(\"2024\",1,1)", "45292"},
    {"", "=DATE(\"x\",1,1)", "#VALUE!"},
    {"", "=DATE(1E+300,1,1)", "#NUM!"},
    {"", "=DATE(9999,12,31)", "2958465"},
    // TIME.
    {"", "=TIME(12,0,0)", "0.5"},
    {"", "=TIME(24,0,0)", "0"},
    {"", "=TIME(25,0,0)", "~0.0416666666666667"},
    {"", "=TIME(-1,0,0)", "#NUM!"},
    {"", "=TIME(0,-1,120)*86400", "~60"},
    {"", "=TIME(0,0,59.9)*86400", "~59"},
    // Parts of a serial.
    {"", "=YEAR(0)", "1899"},
    {"", "=MONTH(0)", "12"},
    {"", "=DAY(0)", "31"},
    {"", "=DAY(60)", "29"},
    {"", "=MONTH(60)", "2"},
    {"", "=YEAR(-1)", "#NUM!"},
    {"", "=YEAR(A1)", "1899"},
    {"", "=YEAR(45292.99)", "2024"},
    {"", "=HOUR(0.75)", "18"},
    {"", "=SECOND(TIME(12,0,0)+0.5/86400)", "1"},
    {"", "=HOUR(1-0.4/86400)", "0"},
    {"", "=MINUTE(1-0.4/86400)", "0"},
    {"", "=SECOND(1-0.4/86400)", "0"},
    {"", "=MINUTE(TIME(1,59,59))", "59"},
    {"", "=SECOND(-0.5)", "#NUM!"},
    {"", "=DAYS(DATE(2024,3,15),DATE(2024,3,1))", "14"},
    {"", "=DAYS(DATE(2024,3,1),DATE(2024,3,15))", "-14"},
    {"", "=DAYS(10.9,1.1)", "9"},
    // Weekdays.
    {"", "=WEEKDAY(45292)", "2"},
    {"", "=WEEKDAY(45292,2)", "1"},
    {"", "=WEEKDAY(45292,3)", "0"},
    {"", "=WEEKDAY(45292,16)", "3"},
    {"", "=WEEKDAY(45292,12)", "7"},
    {"", "=WEEKDAY(45292,17)", "2"},
    {"", "=WEEKDAY(45292,11)", "1"},
    {"", "=WEEKDAY(45292,4)", "#NUM!"},
    {"", "=WEEKDAY(45292,)", "2"},
    // Counted straight through the fictitious 29 February 1900: serial 1 is a Sunday.
    {"", "=WEEKDAY(1)", "1"},
    {"", "=WEEKDAY(59)", "3"},
    {"", "=WEEKDAY(60)", "4"},
    {"", "=WEEKDAY(61)", "5"},
    {"", "=WEEKDAY(0)", "7"},
    {"", "=WEEKDAY(-1)", "6"},
    {"", "=WEEKDAY(\"x\")", "#VALUE!"},
    // Week numbers.
    {"", "=ISOWEEKNUM(DATE(2021,1,1))", "53"},
    {"", "=ISOWEEKNUM(DATE(2021,1,4))", "1"},
    {"", "=ISOWEEKNUM(DATE(2024,12,30))", "1"},
    {"", "=WEEKNUM(DATE(2024,1,1))", "1"},
    {"", "=WEEKNUM(DATE(2024,1,1),2)", "1"},
    {"", "=WEEKNUM(DATE(2024,1,7))", "2"},
    {"", "=WEEKNUM(DATE(2024,1,7),2)", "1"},
    {"", "=WEEKNUM(DATE(2024,1,7),5)", "2"},
    {"", "=WEEKNUM(DATE(2024,1,7),11)", "1"},
    {"", "=WEEKNUM(DATE(2021,1,1),21)", "53"},
    {"", "=WEEKNUM(DATE(2024,12,31))", "53"},
    // EDATE and EOMONTH.
    {"", "=EDATE(DATE(2024,1,31),1)", "45351"},
    {"", "=EDATE(DATE(2024,3,31),-1)", "45351"},
    {"", "=EDATE(DATE(2024,1,15),12)", "45672"},
    {"", "=EDATE(DATE(2024,1,15),1.9)", "45337"},
    {"", "=EOMONTH(DATE(2024,1,15),0)", "45322"},
    {"", "=EOMONTH(DATE(2024,3,15),-1)", "45351"},
    {"", "=EOMONTH(DATE(1900,1,15),-1)", "0"},
    {"", "=EOMONTH(DATE(1900,2,15),0)", "60"},
    {"", "=EDATE(-1,1)", "#NUM!"},
    {"", "=EDATE(\"x\",1)", "#VALUE!"},
    {"", "=EDATE(\"-5\",1)", "#NUM!"},
    {"", "=EDATE(DATE(9999,11,1),1)", "#NUM!"},
    {"", "=EOMONTH(DATE(9999,11,1),1)", "#NUM!"},
    {"", "=EOMONTH(DATE(9999,11,1),0)", "2958434"},
    {"", "=EOMONTH(DATE(9999,11,1),0.5)", "2958434"},
    {"", "=EDATE(DATE(2024,1,1),#N/A)", "#N/A"},
    // DATEDIF.
    {"", "=DATEDIF(DATE(2020,1,1),DATE(2024,3,15),\"Y\")", "4"},
    {"", "=DATEDIF(DATE(2020,1,1),DATE(2024,3,15),\"M\")", "50"},
    {"", "=DATEDIF(DATE(2020,1,1),DATE(2024,3,15),\"YM\")", "2"},
    {"", "=DATEDIF(DATE(2020,1,1),DATE(2024,3,15),\"MD\")", "14"},
    {"", "=DATEDIF(DATE(2020,1,1),DATE(2024,3,15),\"YD\")", "74"},
    {"", "=DATEDIF(DATE(2020,1,1),DATE(2024,3,15),\"D\")", "1535"},
    {"", "=DATEDIF(DATE(2020,1,1),DATE(2024,3,15),\"y\")", "4"},
    {"", "=DATEDIF(DATE(2020,1,1),DATE(2024,3,15),\"x\")", "#NUM!"},
    {"", "=DATEDIF(DATE(2024,3,15),DATE(2020,1,1),\"Y\")", "#NUM!"},
    {"", "=DATEDIF(DATE(2024,1,31),DATE(2024,3,1),\"MD\")", "-1"},
    {"", "=DATEDIF(DATE(2023,5,20),DATE(2024,5,10),\"YD\")", "356"},
    {"", "=DATEDIF(1,2,#N/A)", "#N/A"},
    // Working days.
    {"", "=NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,7))", "5"},
    {"", "=NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,7),DATE(2024,1,1))", "4"},
    {"", "=NETWORKDAYS(DATE(2024,1,7),DATE(2024,1,1))", "-5"},
    {"", "=NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,7),{45292,45292,45298})", "4"},
    {"", "=NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,7),#N/A)", "#N/A"},
    {"", "=NETWORKDAYS(\"x\",DATE(2024,1,7))", "#VALUE!"},
    {"", "=NETWORKDAYS(#N/A,DATE(2024,1,7))", "#VALUE!"},
    {"", "=NETWORKDAYS(DATE(2000,1,1),DATE(2099,12,31))", "26089"},
    {"", "=NETWORKDAYS(1,100)", "71"},
    {"", "=NETWORKDAYS(1,DATE(2024,1,1),)", "32351"},
    {"", "=WORKDAY(DATE(2024,1,5),1)", "45299"},
    {"", "=WORKDAY(DATE(2024,1,6),0)", "45297"},
    {"", "=WORKDAY(DATE(2024,1,8),-1)", "45296"},
    {"", "=WORKDAY(DATE(2024,1,5),1,DATE(2024,1,8))", "45300"},
    {"", "=WORKDAY(DATE(2024,1,1),10)", "45306"},
    {"", "=WORKDAY(DATE(2024,1,1),-10)", "45278"},
    {"", "=WORKDAY(DATE(2024,1,1),260)", "45656"},
    {"", "=WORKDAY(DATE(2024,1,1),1E+20)", "#NUM!"},
    {"", "=WORKDAY(\"x\",1)", "#VALUE!"},
    // Typed dates and times read from texts.
    {"", "=DATEVALUE(\"3/15/2020\")", "43905"},
    {"", "=DATEVALUE(\"2020-03-15\")", "43905"},
    {"", "=DATEVALUE(\"3/15/2020 2:30 PM\")", "43905"},
    {"", "=DATEVALUE(\"45000\")", "#VALUE!"},
    {"", "=DATEVALUE(\"x\")", "#VALUE!"},
    {"", "=DATEVALUE(45000)", "#VALUE!"},
    {"", "=DATEVALUE(#N/A)", "#N/A"},
    {"", "=TIMEVALUE(\"12:00\")", "0.5"},
    {"", "=TIMEVALUE(\"6:00 PM\")", "0.75"},
    {"", "=TIMEVALUE(\"12:30 am\")", "~0.0208333333"},
    {"", "=TIMEVALUE(\"3/15/2020 6:00 AM\")", "0.25"},
    {"", "=TIMEVALUE(TRUE)", "#VALUE!"},
    // The clock of the recalculation: 45000.25.
    {"", "=TODAY()", "45000"},
    {"", "=NOW()", "45000.25"},
};

class Dates : public ::testing::TestWithParam<Case> {};
TEST_P(Dates, Shows) {
  Case c = GetParam();
  std::string_view want = c.expect;
  if (!want.empty() && want[0] == '=') {  // compare with another formula's value
    Book m;
    m.set("Z2", want);
    m.recalc();
    std::string text = m.text("Z2");
    c.expect = text.c_str();
    run_case(c);
    return;
  }
  run_case(c);
}
INSTANTIATE_TEST_SUITE_P(Table, Dates, ::testing::ValuesIn(DATES));

// The weekday rule agrees with the walk of NETWORKDAYS day by day, across serial 61.
TEST(DatesWorkdays, CountAgreesWithWalk) {
  for (int a : {-20, 1, 50, 59, 60, 61, 62, 45290}) {
    for (int len : {0, 1, 6, 7, 8, 30, 100}) {
      Book m;
      int b = a + len;
      m.set("A1", "=NETWORKDAYS(" + std::to_string(a) + "," + std::to_string(b) + ")");
      std::string walk = "=SUMPRODUCT(--(WEEKDAY(ROW(INDIRECT(\"1:" + std::to_string(len + 1) +
                         "\"))+" + std::to_string(a - 1) + ",2)<6))";
      m.set("A2", walk);
      m.recalc();
      EXPECT_EQ(m.text("A1"), m.text("A2")) << a << " + " << len;
    }
  }
}

TEST(DatesWorkdays, WorkdayInvertsNetworkdays) {
  for (int k : {1, 2, 5, 6, 11, 40, -1, -6, -40}) {
    Book m;
    m.set("H1", "1/1/2024");
    m.set("H2", "1/15/2024");
    m.set("A1", "=WORKDAY(DATE(2023,12,29)," + std::to_string(k) + ",H1:H2)");
    m.set("A2", "=NETWORKDAYS(DATE(2023,12,29),A1,H1:H2)");
    m.recalc();
    // The start, a Friday, counts itself when it is a working day.
    int want = k > 0 ? k + 1 : k - 1;
    EXPECT_EQ(m.text("A2"), std::to_string(want)) << k;
  }
}

// WEEKNUM's return types 12 to 17 start the week on Tuesday to Sunday, as WEEKDAY's do: the
// week number is the count of week starts from 1 January, which is always in week 1. They
// counted weeks from Sunday (9 March 2024 is in week 11 with weeks from Tuesday, not 10).
TEST(DatesWeeks, WeeknumStartsTheWeekOnTheDayItsTypeNames) {
  const int types[] = {1, 2, 11, 12, 13, 14, 15, 16, 17};
  for (int t : types) {
    Book m;
    const std::string ty = std::to_string(t);
    m.set("A1", "=SEQUENCE(800,1,DATE(2023,12,1),3)");
    m.set("B1", "=SUMPRODUCT(--(WEEKNUM(A1:A800," + ty + ")=INT((A1:A800-DATE(YEAR(A1:A800),1,1)+"
                "WEEKDAY(DATE(YEAR(A1:A800),1,1)," + ty + ")-1)/7)+1))");
    m.set("C1", "=WEEKNUM(DATE(2024,3,9)," + ty + ")");
    m.recalc();
    EXPECT_EQ(m.text("B1"), "800") << "type " << t;
    const char* march9 = t == 2 || t == 11 ? "10" : t == 1 || t == 17 ? "10" : "11";
    EXPECT_EQ(m.text("C1"), march9) << "type " << t;
  }
}

TEST(DatesClock, TodayAndNowSameEverywhere) {
  Book m;
  m.set("A1", "=NOW()");
  m.set("B7", "=NOW()");
  m.set("C1", "=TODAY()");
  m.recalc();
  EXPECT_EQ(m.text("A1"), m.text("B7"));
  m.clock.now = 45001.5;
  m.recalc();
  EXPECT_EQ(m.text("A1"), "45001.5");
  EXPECT_EQ(m.text("C1"), "45001");
}

}  // namespace
}  // namespace cellaro::kern::testing
