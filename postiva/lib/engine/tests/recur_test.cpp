// Local days and repeating events in zones with daylight-saving gaps and overlaps, by hand for
// the edge cases and against python-dateutil's rrule for random rules.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "postiva/engine/recur.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace postiva::recur {
namespace {

using model::Frequency;
using model::Recurrence;
using model::Time;

constexpr Time hour = 3'600'000;
constexpr Time day = 24 * hour;

Time utc(int y, unsigned m, unsigned d, int h = 0, int mi = 0) {
  const auto t = date::sys_days{date::year{y} / m / d} + std::chrono::hours{h} + std::chrono::minutes{mi};
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

LocalTime local(int y, unsigned m, unsigned d, int h = 0, int mi = 0) {
  return LocalTime{date::local_days{date::year{y} / m / d}} + std::chrono::hours{h} + std::chrono::minutes{mi};
}

class InZone : public testing::Test {
 protected:
  void zone(const char* name) { env.set("TZ", name); }
  testsupport::EnvGuard env;
};

TEST_F(InZone, FromLocalTakesTheEarlierInAnOverlapAndAnHourLaterInAGap) {
  const struct {
    const char* zone;
    LocalTime local;
    Time want;
  } cases[] = {
      {"Europe/Berlin", local(2024, 7, 1, 12), utc(2024, 7, 1, 10)},
      {"Europe/Berlin", local(2024, 3, 31, 2, 30), utc(2024, 3, 31, 1, 30)},    // skipped: 03:30
      {"Europe/Berlin", local(2024, 10, 27, 2, 30), utc(2024, 10, 27, 0, 30)},  // twice: the first
      {"America/Sao_Paulo", local(2018, 11, 4), utc(2018, 11, 4, 3)},           // midnight skipped
      {"Australia/Lord_Howe", local(2024, 10, 6, 2, 15), utc(2024, 10, 5, 16, 15)},  // half-hour gap
      {"Australia/Lord_Howe", local(2024, 4, 7, 1, 45), utc(2024, 4, 6, 14, 45)},    // half-hour overlap
      {"Pacific/Apia", local(2011, 12, 30, 12), 0},  // the day the zone skipped altogether
      {"Pacific/Apia", local(2011, 12, 30, 23, 30), utc(2011, 12, 30, 10, 30)},
      {":Europe/Berlin", local(2024, 1, 1), utc(2023, 12, 31, 23)},
      {"/usr/share/zoneinfo/America/Sao_Paulo", local(2024, 1, 1), utc(2024, 1, 1, 3)},
      {"UTC", local(1969, 12, 31, 23), -hour},
  };
  for (const auto& c : cases) {
    zone(c.zone);
    EXPECT_EQ(from_local(c.local), c.want) << c.zone << " " << date::format("%F %R", c.local);
  }
}

TEST_F(InZone, DayStartIsTheLocalMidnightOrOneOnADayWithoutIt) {
  zone("Europe/Berlin");
  EXPECT_EQ(day_start(utc(2024, 7, 1, 21, 59) + 59'999), utc(2024, 6, 30, 22));  // 23:59:59.999
  EXPECT_EQ(day_start(utc(2024, 7, 1, 22)), utc(2024, 7, 1, 22));               // the midnight itself
  EXPECT_EQ(day_start(utc(2024, 10, 27, 12)), utc(2024, 10, 26, 22));
  zone("America/Sao_Paulo");
  EXPECT_EQ(day_start(utc(2018, 11, 4, 14)), utc(2018, 11, 4, 3));  // 01:00 local
  EXPECT_EQ(day_start(utc(2018, 11, 4, 2, 59)), utc(2018, 11, 3, 3));  // 23:59 the evening before
  // Outside what the date library holds: today's midnight, whatever today is (read before and
  // after, so that a run across midnight holds too).
  for (const Time outside : {INT64_MAX, INT64_MIN}) {
    const Time before = day_start(model::now());
    const Time got = day_start(outside);
    const Time after = day_start(model::now());
    EXPECT_TRUE(got == before || got == after) << outside;
  }
}

Recurrence rule(Frequency f, model::Count interval = 1) {
  Recurrence r;
  r.frequency = f;
  r.interval = interval;
  return r;
}

TEST_F(InZone, SeriesRules) {
  zone("Europe/Berlin");
  const Time wed = utc(2024, 5, 8, 8);  // Wednesday 10:00 local
  Recurrence daily = rule(Frequency::Daily, 0);
  EXPECT_EQ(starts(wed, hour, daily, wed, wed + 3 * day),
            (std::vector<Time>{wed, wed + day, wed + 2 * day}));  // interval 0 is 1

  Recurrence none = rule(Frequency::Daily);
  none.count = 0;
  EXPECT_TRUE(starts(wed, hour, none, 0, wed + 30 * day).empty());

  // Started before the span and still going on: in; starting right at its end: out.
  EXPECT_EQ(starts(wed, 2 * hour, daily, wed + day + hour, wed + 2 * day),
            (std::vector<Time>{wed + day}));
  EXPECT_EQ(starts(wed, 0, daily, wed + day, wed + day + 1), (std::vector<Time>{wed + day}));
  EXPECT_EQ(starts(wed, -5, daily, wed + day, wed + day + 1), (std::vector<Time>{wed + day}));
  EXPECT_TRUE(starts(wed, hour, daily, wed + day + hour, wed + 2 * day).empty());  // ended right at from

  Recurrence until = rule(Frequency::Daily);
  until.until = wed + 2 * day;  // a start equal to until still belongs to the series
  EXPECT_EQ(starts(wed, hour, until, 0, wed + 30 * day), (std::vector<Time>{wed, wed + day, wed + 2 * day}));

  Recurrence mon_fri = rule(Frequency::Weekly);
  mon_fri.weekdays = {4, 0, 4};
  mon_fri.count = 3;
  EXPECT_EQ(starts(wed, hour, mon_fri, 0, wed + 60 * day),
            (std::vector<Time>{wed + 2 * day, wed + 5 * day, wed + 9 * day}));  // Fri, Mon, Fri

  EXPECT_EQ(starts(wed, hour, rule(Frequency::Weekly), 0, wed + 15 * day),
            (std::vector<Time>{wed, wed + 7 * day, wed + 14 * day}));  // no weekdays: the start's own

  Recurrence odd_days = rule(Frequency::Weekly, 2);
  odd_days.weekdays = {7, 9};
  EXPECT_EQ(starts(wed, hour, odd_days, 0, wed + 30 * day),
            (std::vector<Time>{wed, wed + 14 * day, wed + 28 * day}));

  // The 31st: only months that have one, and only those count.
  const Time jan31 = utc(2024, 1, 31, 9);  // 10:00 CET
  Recurrence monthly = rule(Frequency::Monthly);
  monthly.count = 3;
  EXPECT_EQ(starts(jan31, hour, monthly, 0, utc(2030, 1, 1)),
            (std::vector<Time>{jan31, utc(2024, 3, 31, 8), utc(2024, 5, 31, 8)}));
  const Time leap = utc(2024, 2, 29, 9);
  EXPECT_EQ(starts(leap, hour, rule(Frequency::Yearly), 0, utc(2033, 1, 1)),
            (std::vector<Time>{leap, utc(2028, 2, 29, 9), utc(2032, 2, 29, 9)}));
}

TEST_F(InZone, OccurrencesKeepTheirLocalTimeAcrossDaylightSaving) {
  zone("Europe/Berlin");
  const Time first = utc(2024, 3, 29, 1, 30);  // 02:30 CET
  EXPECT_EQ(starts(first, hour, rule(Frequency::Daily), 0, utc(2024, 4, 2)),
            (std::vector<Time>{first, utc(2024, 3, 30, 1, 30), utc(2024, 3, 31, 1, 30) /* 03:30 CEST */,
                               utc(2024, 4, 1, 0, 30)}));
  const Time autumn = utc(2024, 10, 26, 0, 30);  // 02:30 CEST
  EXPECT_EQ(starts(autumn, hour, rule(Frequency::Daily), 0, utc(2024, 10, 29)),
            (std::vector<Time>{autumn, utc(2024, 10, 27, 0, 30) /* the first 02:30 */, utc(2024, 10, 28, 1, 30)}));
}

TEST_F(InZone, BoundsHoldForAnyRule) {
  zone("UTC");
  const Time start = utc(2000, 1, 1);
  EXPECT_EQ(starts(start, hour, rule(Frequency::Daily), 0, INT64_MAX).size(), 2000u);
  // Yearly on 29 February: period 4800 (the year 6800) is the last one looked at.
  const Time leap = utc(2000, 2, 29, 12);
  const auto years = starts(leap, hour, rule(Frequency::Yearly), 0, INT64_MAX);
  int leap_years = 0;
  for (int y = 2000; y <= 6800; ++y) leap_years += (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  ASSERT_EQ(years.size(), static_cast<std::size_t>(leap_years));
  EXPECT_EQ(years.back(), utc(6800, 2, 29, 12));
  // Huge intervals leave the date range instead of wrapping around.
  EXPECT_EQ(starts(start, hour, rule(Frequency::Daily, 4'000'000'000u), 0, INT64_MAX), (std::vector<Time>{start}));
  EXPECT_EQ(starts(start, hour, rule(Frequency::Weekly, 4'000'000'000u), 0, INT64_MAX), (std::vector<Time>{start}));
  EXPECT_EQ(starts(start, hour, rule(Frequency::Yearly, 4'000'000'000u), 0, INT64_MAX), (std::vector<Time>{start}));
  EXPECT_EQ(starts(start, INT64_MAX, rule(Frequency::Daily), INT64_MAX - 1, INT64_MAX).size(), 2000u);
}

TEST_F(InZone, AFarSpanGivesWhatTheWholeWalkGives) {
  zone("Europe/Berlin");
  const Time start = utc(2001, 3, 24, 1, 30);  // 02:30, a day before the change of that year
  for (Frequency f : {Frequency::Daily, Frequency::Weekly}) {
    for (model::Count n : {1u, 3u, 10u}) {
      Recurrence r = rule(f, n);
      r.weekdays = {6, 1};
      const Time from = utc(2024, 3, 20), to = utc(2024, 5, 1);
      // A count too large to matter makes the expansion walk from the first occurrence.
      Recurrence walked = r;
      walked.count = 4'000'000'000u;
      const auto inside = starts(start, 2 * hour, walked, from, to);
      EXPECT_EQ(starts(start, 2 * hour, r, from, to), inside) << static_cast<int>(f) << " every " << n;
      EXPECT_FALSE(inside.empty());
    }
  }
}

// Random rules in four zones with awkward changes, compared with rrule run by Python.
TEST_F(InZone, AgreesWithDateutilOnRandomRules) {
  const char* zones[] = {"Europe/Berlin", "America/Sao_Paulo", "Australia/Lord_Howe", "Pacific/Apia"};
  const char* frequencies[] = {"Daily", "Weekly", "Monthly", "Yearly"};
  std::mt19937_64 random(20261217);
  auto pick = [&](std::int64_t lo, std::int64_t hi) { return std::uniform_int_distribution<std::int64_t>(lo, hi)(random); };
  nlohmann::json cases = nlohmann::json::array();
  struct Case {
    const char* zone;
    Time start;
    std::int64_t duration;
    Recurrence rule;
    Time from, to;
  };
  std::vector<Case> mine;
  for (int i = 0; i < 600; ++i) {
    Case c;
    c.zone = zones[i % 4];
    // Start at a random local day, mostly in the small hours where the changes are.
    zone(c.zone);
    const int hours[] = {0, 1, 2, 2, 3, 23, static_cast<int>(pick(0, 23))};
    const int minutes[] = {0, 15, 30, 45, 59};
    const date::sys_days start_day = date::sys_days{date::year{1971} / 1 / 1} + date::days{pick(0, 21900)};
    c.start = from_local(LocalTime{start_day.time_since_epoch()} + std::chrono::hours{hours[pick(0, 6)]} +
                         std::chrono::minutes{minutes[pick(0, 4)]}) +
              (pick(0, 3) == 0 ? pick(0, 59'999) : 0);
    c.duration = pick(0, 5) == 0 ? pick(-hour, 0) : pick(1, 3 * day);
    c.rule.frequency = static_cast<Frequency>(pick(0, 3));
    c.rule.interval = static_cast<model::Count>(pick(0, 4));
    if (c.rule.frequency == Frequency::Monthly || c.rule.frequency == Frequency::Yearly) {
      // Often on the 29th to 31st, where months and years skip.
      if (pick(0, 1))
        c.start = utc(static_cast<int>(pick(1972, 2028)), static_cast<unsigned>(pick(1, 12)),
                      static_cast<unsigned>(pick(29, 31)), static_cast<int>(pick(0, 23)), 30);
    }
    const int weekday_count = static_cast<int>(pick(0, 3));
    for (int k = 0; k < weekday_count; ++k) c.rule.weekdays.push_back(static_cast<std::uint8_t>(pick(0, 8)));
    if (pick(0, 2) == 0) c.rule.count = static_cast<model::Count>(pick(0, 40));
    if (pick(0, 3) == 0) c.rule.until = c.start + pick(-day, 400 * day);
    const bool far = pick(0, 9) == 0;
    c.from = c.start + (far ? pick(0, 12 * 365) * day : pick(-40, 900) * day) + pick(-day, day);
    c.to = c.from + pick(0, 200) * day + pick(0, day);
    if (c.to > utc(2036, 12, 31)) continue;  // past the transitions the zone files list
    mine.push_back(c);
    cases.push_back({{"zone", c.zone}, {"start", c.start}, {"duration", c.duration},
                     {"frequency", frequencies[static_cast<int>(c.rule.frequency)]}, {"interval", c.rule.interval},
                     {"weekdays", c.rule.weekdays},
                     {"until", c.rule.until ? nlohmann::json(*c.rule.until) : nlohmann::json(nullptr)},
                     {"count", c.rule.count ? nlohmann::json(*c.rule.count) : nlohmann::json(nullptr)},
                     {"from", c.from}, {"to", c.to}});
  }
  testsupport::TempDir dir("postiva-recur");
  testsupport::spit(dir.path / "cases.json", cases.dump());
  const std::string oracle = std::string(ENGINE_TEST_DATA) + "/../recur_oracle.py";
  ASSERT_EQ(testsupport::run("python3 '" + oracle + "' < '" + (dir.path / "cases.json").string() + "' > '" +
                             (dir.path / "want.json").string() + "'"),
            0)
      << "python3 with python3-dateutil is needed (scripts/packages/postiva-engine.txt)";
  const auto want = nlohmann::json::parse(testsupport::slurp(dir.path / "want.json"));
  ASSERT_EQ(want.size(), mine.size());
  std::size_t occurrences = 0;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    const Case& c = mine[i];
    zone(c.zone);
    const auto got = starts(c.start, c.duration, c.rule, c.from, c.to);
    occurrences += got.size();
    EXPECT_EQ(got, want[i].get<std::vector<Time>>()) << "case " << i << ": " << cases[i].dump();
  }
  EXPECT_GT(occurrences, 2000u);  // the rules are not all empty
}

}  // namespace
}  // namespace postiva::recur
