// The local calendar follows TZ: the same moment is another day east and west of UTC.
#include "plattform/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace plattform {
namespace {

// Sets TZ for one test and puts back what was there.
class ZoneGuard {
 public:
  explicit ZoneGuard(const char* zone) {
    if (const char* was = std::getenv("TZ")) saved_ = was;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneGuard() {
    if (saved_) ::setenv("TZ", saved_->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST(LocalTime, DayAndOffsetOfTheZone) {
  const std::time_t at = 1767225600 - 3600;  // 2025-12-31 23:00 UTC
  const struct {
    const char* zone;
    LocalDate date;
    int hour;
    std::int64_t offset;
  } cases[] = {
      {"UTC0", {2025, 12, 31}, 23, 0},
      {"CET-1", {2026, 1, 1}, 0, 3600},
      {"<-05>5", {2025, 12, 31}, 18, -5 * 3600},
  };
  for (const auto& c : cases) {
    ZoneGuard zone(c.zone);
    const std::optional<LocalTime> t = local_time(at);
    ASSERT_TRUE(t) << c.zone;
    EXPECT_EQ(t->date, c.date) << c.zone;
    EXPECT_EQ(t->hour, c.hour) << c.zone;
    EXPECT_EQ(t->minute, 0) << c.zone;
    EXPECT_EQ(t->utc_offset, c.offset) << c.zone;
  }
}

TEST(LocalTime, TodayIsTheLocalDayOfNow) {
  ZoneGuard zone("CET-1");
  const std::time_t before = std::time(nullptr);
  const LocalDate d = today();
  const std::time_t after = std::time(nullptr);
  // Around midnight the two clock reads may fall on either side of it.
  EXPECT_TRUE(d == local_time(before)->date || d == local_time(after)->date);
  EXPECT_GE(d.year, 2024);
}

TEST(LocalTime, NamesOfMonthsAndWeekdays) {
  const struct {
    Lang lang;
    std::string_view march, march_after_day, march_abbr, monday, sunday_abbr;
  } cases[] = {
      {Lang::De, "März", "März", "Mär", "Montag", "So"},
      {Lang::En, "March", "March", "Mar", "Monday", "Sun"},
      {Lang::Tr, "Mart", "Mart", "Mar", "Pazartesi", "Paz"},
      {Lang::Pl, "Marzec", "marca", "mar", "Poniedziałek", "Nd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(month_name(c.lang, 3), c.march) << code(c.lang);
    EXPECT_EQ(month_after_day(c.lang, 3), c.march_after_day) << code(c.lang);
    EXPECT_EQ(month_abbr(c.lang, 3), c.march_abbr) << code(c.lang);
    EXPECT_EQ(weekday_name(c.lang, 0), c.monday) << code(c.lang);
    EXPECT_EQ(weekday_abbr(c.lang, 6), c.sunday_abbr) << code(c.lang);
  }
  // Number formats write Polish lower-case with their own weekday abbreviations.
  EXPECT_EQ(month_name(Lang::Pl, 1, DateNames::NumberFormat), "styczeń");
  EXPECT_EQ(weekday_name(Lang::Pl, 0, DateNames::NumberFormat), "poniedziałek");
  EXPECT_EQ(weekday_abbr(Lang::Pl, 6, DateNames::NumberFormat), "niedz");
  EXPECT_EQ(weekday_abbr(Lang::De, 6, DateNames::NumberFormat), "So");
  // Out of range counts as the nearest end.
  EXPECT_EQ(month_name(Lang::En, 0), "January");
  EXPECT_EQ(month_name(Lang::En, 13), "December");
  EXPECT_EQ(weekday_abbr(Lang::De, -1), "Mo");
  EXPECT_EQ(weekday_abbr(Lang::De, 7), "So");
}

}  // namespace
}  // namespace plattform
