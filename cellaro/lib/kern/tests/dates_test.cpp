// Day numbers of the 1900 system against an independent calendar, and the rendering of
// dates, times and elapsed times in the four engine languages.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"

namespace cellaro::kern::numfmt {
namespace {

constexpr Lang ALL[] = {Lang::De, Lang::En, Lang::Tr, Lang::Pl};
const char* name(Lang l) { return l == Lang::De ? "de" : l == Lang::En ? "en" : l == Lang::Tr ? "tr" : "pl"; }

std::string shown(double x, std::string_view code) { return show(Value::number(x), code).text; }

TEST(Dates, EveryDayAgreesWithTheStandardCalendar) {
  using namespace std::chrono;
  const sys_days base = sys_days{year{1899} / December / 30};
  for (std::int64_t n = 1; n <= 2958465; ++n) {
    Civil want;
    if (n == 60) {
      want = {1900, 2, 29};
    } else {
      // Before the phantom 29 February 1900 the serial is one day ahead of the calendar.
      year_month_day ymd{base + days{n < 60 ? n + 1 : n}};
      want = {static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day())};
      ASSERT_EQ(date_serial(want.year, want.month, want.day), static_cast<double>(n)) << n;
    }
    ASSERT_EQ(civil(static_cast<double>(n)), want) << n;
    ASSERT_EQ(civil(static_cast<double>(n) + 0.999), want) << n;
    // Weekdays follow the calendar too (1 January 1900 counts as a Sunday, as in the sheet).
    const std::uint32_t wd = weekday(n);
    if (n > 60) {
      std::chrono::weekday cw{sys_days{year_month_day{year{want.year}, month{want.month}, day{want.day}}}};
      ASSERT_EQ(wd, (cw.c_encoding() + 6) % 7) << n;
    }
  }
}

TEST(Dates, SerialEdges) {
  EXPECT_EQ(date_serial(2024, 12, 15), 45641);
  EXPECT_EQ(date_serial(1900, 1, 1), 1);
  EXPECT_EQ(date_serial(1899, 12, 31), 0);
  EXPECT_EQ(date_serial(10000, 1, 1), 2958466);
  EXPECT_EQ(date_serial(1900, 2, 28), 59);
  EXPECT_EQ(date_serial(1900, 2, 29), 61);  // no date gives the phantom day
  EXPECT_EQ(date_serial(1900, 3, 1), 61);
  EXPECT_EQ(date_serial(2024, 1, 32), date_serial(2024, 2, 1));
  EXPECT_EQ(date_serial(2024, 3, 0), date_serial(2024, 2, 29));
  EXPECT_EQ(date_serial(2024, 0, 1), date_serial(2023, 12, 1));
  EXPECT_EQ(date_serial(2024, 13, 1), date_serial(2025, 1, 1));
  EXPECT_EQ(date_serial(2024, 14, 1), date_serial(2025, 2, 1));
  EXPECT_EQ(date_serial(1899, 12, 30), -1);
  EXPECT_EQ(civil(-1), (Civil{1899, 12, 30}));
  EXPECT_EQ(civil(0), (Civil{1899, 12, 31}));
  EXPECT_EQ(civil(45641.99), (Civil{2024, 12, 15}));
  EXPECT_EQ(civil(std::nan("")), (Civil{1899, 12, 31}));
  // Nothing fails at the extremes.
  (void)date_serial(2147483647, 4294967295u, 4294967295u);
  (void)date_serial(-2147483647 - 1, 0, 0);
  EXPECT_GT(civil(1e300).year, 2000000000);
  EXPECT_LT(civil(-1e300).year, -2000000000);
  EXPECT_EQ(civil(date_serial(-4000, 6, 7)), (Civil{-4000, 6, 7}));
}

struct Row {
  double x;
  std::string code;
  std::array<std::string, 4> want;  // De, En, Tr, Pl
};
std::array<std::string, 4> same(const std::string& s) { return {s, s, s, s}; }

TEST(Dates, Rendering) {
  const Row rows[] = {
      {45641.75, "DD.MM.YYYY hh:mm", same("15.12.2024 18:00")},
      {0.5, "h:mm AM/PM", same("12:00 PM")},
      {0, "h:mm AM/PM", same("12:00 AM")},
      {0.75, "hh:mm am/pm", same("06:00 PM")},
      {1.5, "[h]:mm:ss", same("36:00:00")},
      {1.5, "[mm]", same("2160")},
      {1.5, "[s]", same("129600")},
      {0, "DD.MM.YYYY", same("31.12.1899")},
      {59, "DD.MM.YYYY", same("28.02.1900")},
      {60, "DD.MM.YYYY", same("29.02.1900")},
      {61, "DD.MM.YYYY", same("01.03.1900")},
      {-1, "DD.MM.YYYY", same("########")},
      {2958466, "DD.MM.YYYY", same("########")},
      {2958465.5, "DD.MM.YYYY", same("31.12.9999")},
      {45641, "dddd", {"Sonntag", "Sunday", "Pazar", "niedziela"}},
      {45641, "ddd", {"So", "Sun", "Paz", "niedz"}},
      {45641, "mmmmm", {"D", "D", "A", "g"}},
      {45641, "mmmm", {"Dezember", "December", "Aral\xC4\xB1k", "grudzie\xC5\x84"}},
      {45292, "mmm", {"Jan", "Jan", "Oca", "sty"}},
      {45323, "mmmmm", {"F", "F", "\xC5\x9E", "l"}},
      {45352, "mmm", {"M\xC3\xA4r", "Mar", "Mar", "mar"}},
      {45642, "dddd", {"Montag", "Monday", "Pazartesi", "poniedzia\xC5\x82" "ek"}},
      {0.00001157, "mm:ss.0", {"00:01,0", "00:01.0", "00:01,0", "00:01,0"}},
      {0.5 + 1.0 / 86400 / 4, "hh:mm:ss.000", {"12:00:00,250", "12:00:00.250", "12:00:00,250", "12:00:00,250"}},
      {45641.5, "d/m/yy", same("15/12/24")},
      {45641.5, "yyyy-mm-dd", same("2024-12-15")},
      {45641.999999, "DD.MM.YYYY hh:mm:ss", same("16.12.2024 00:00:00")},
      {36526, "yy", same("00")},
      {1, "dddd", {"Sonntag", "Sunday", "Pazar", "niedziela"}},
      {0.5, "[Red]hh:mm;0", same("12:00")},
      {-0.5, "hh:mm;-hh:mm", same("-12:00")},
      {-0.5, "hh:mm", same("########")},
      {1.25, "d \"days\" h \"hours\"", same("1 days 6 hours")},
      {0.5, "h.mm", same("12.00")},
      {0.5, "ss.", {"00,0", "00.0", "00,0", "00,0"}},
  };
  for (const Row& r : rows) {
    for (Lang l : ALL) {
      LangScope s(l);
      EXPECT_EQ(shown(r.x, r.code), r.want[plattform::text_column(l)]) << name(l) << " " << r.x << " " << r.code;
    }
  }
}

TEST(Dates, ColourOfDateSections) {
  LangScope en(Lang::En);
  EXPECT_EQ(show(Value::number(-1), "[Red]DD.MM.YYYY").colour, (Rgb{0xD1, 0x24, 0x2F}));
  EXPECT_EQ(show(Value::number(-1), "[Red]DD.MM.YYYY").text, "########");
}

}  // namespace
}  // namespace cellaro::kern::numfmt
