// Snooze and send-later choices at several times of day and week in Berlin's zone, and on the
// days the clocks change: the mornings stay 08:00 on the local clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "testsupport/env.h"
#include "postiva/ui/list/times.h"

namespace list_times_test {
namespace {

using plattform::Lang;
using postiva::model::Time;
namespace list = postiva::ui::list;

Time at(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
  using namespace std::chrono;
  const auto day = date::local_days{date::year{y} / date::month{m} / date::day{d}};
  return postiva::recur::from_local(postiva::recur::LocalTime{day + hours{h} + minutes{min}});
}

class Times : public ::testing::Test {
 protected:
  void SetUp() override { env.set("TZ", "Europe/Berlin"); }
  testsupport::EnvGuard env;
};

struct Case {
  const char* what;
  Time now;
  Lang lang;
  std::vector<list::Choice> want;
};

TEST_F(Times, ChoicesThroughTheDayAndTheWeek) {
  // Wednesday 14 January 2026 unless named otherwise.
  const Case cases[] = {
      {"10:00 on a Wednesday",
       at(2026, 1, 14, 10),
       Lang::De,
       {{"Später heute (13:00)", at(2026, 1, 14, 13)},
        {"Morgen (08:00)", at(2026, 1, 15, 8)},
        {"Nächste Woche (Mo 08:00)", at(2026, 1, 19, 8)}}},
      {"13:30 in English",
       at(2026, 1, 14, 13, 30),
       Lang::En,
       {{"Later today (16:30)", at(2026, 1, 14, 16, 30)},
        {"Tomorrow (08:00)", at(2026, 1, 15, 8)},
        {"Next week (Mon 08:00)", at(2026, 1, 19, 8)}}},
      {"14:59 still offers later today",
       at(2026, 1, 14, 14, 59),
       Lang::De,
       {{"Später heute (17:59)", at(2026, 1, 14, 17, 59)},
        {"Morgen (08:00)", at(2026, 1, 15, 8)},
        {"Nächste Woche (Mo 08:00)", at(2026, 1, 19, 8)}}},
      {"15:00 no longer does",
       at(2026, 1, 14, 15),
       Lang::De,
       {{"Morgen (08:00)", at(2026, 1, 15, 8)}, {"Nächste Woche (Mo 08:00)", at(2026, 1, 19, 8)}}},
      {"23:00",
       at(2026, 1, 14, 23),
       Lang::En,
       {{"Tomorrow (08:00)", at(2026, 1, 15, 8)}, {"Next week (Mon 08:00)", at(2026, 1, 19, 8)}}},
      {"a Monday: next week is seven days on",
       at(2026, 1, 12, 16),
       Lang::De,
       {{"Morgen (08:00)", at(2026, 1, 13, 8)}, {"Nächste Woche (Mo 08:00)", at(2026, 1, 19, 8)}}},
      {"a Sunday: tomorrow and next week are the same morning",
       at(2026, 1, 18, 20),
       Lang::En,
       {{"Tomorrow (08:00)", at(2026, 1, 19, 8)}, {"Next week (Mon 08:00)", at(2026, 1, 19, 8)}}},
      {"Polish: the catalogue's words and Pn",
       at(2026, 1, 14, 16),
       Lang::Pl,
       {{"Jutro (08:00)", at(2026, 1, 15, 8)}, {"W przyszłym tygodniu (Pn 08:00)", at(2026, 1, 19, 8)}}},
      {"Turkish",
       at(2026, 1, 14, 9),
       Lang::Tr,
       {{"Bugün daha sonra (12:00)", at(2026, 1, 14, 12)},
        {"Yarın (08:00)", at(2026, 1, 15, 8)},
        {"Gelecek hafta (Pzt 08:00)", at(2026, 1, 19, 8)}}},
      // Summer time begins at 02:00 on Sunday 29 March 2026: that day has 23 hours.
      {"the night before the spring change",
       at(2026, 3, 28, 22),
       Lang::De,
       {{"Morgen (08:00)", at(2026, 3, 29, 8)}, {"Nächste Woche (Mo 08:00)", at(2026, 3, 30, 8)}}},
      {"early on the spring change's day: three hours on, across the skipped hour",
       at(2026, 3, 29, 1, 30),
       Lang::De,
       {{"Später heute (05:30)", at(2026, 3, 29, 5, 30)},
        {"Morgen (08:00)", at(2026, 3, 30, 8)},
        {"Nächste Woche (Mo 08:00)", at(2026, 3, 30, 8)}}},
      {"a Thursday before the change: next Monday lies beyond it",
       at(2026, 3, 26, 18),
       Lang::En,
       {{"Tomorrow (08:00)", at(2026, 3, 27, 8)}, {"Next week (Mon 08:00)", at(2026, 3, 30, 8)}}},
      // Summer time ends at 03:00 on Sunday 25 October 2026: that day has 25 hours.
      {"the night before the autumn change",
       at(2026, 10, 24, 23, 30),
       Lang::De,
       {{"Morgen (08:00)", at(2026, 10, 25, 8)}, {"Nächste Woche (Mo 08:00)", at(2026, 10, 26, 8)}}},
      {"14:30 on the autumn change's day: the limit is the local 15:00",
       at(2026, 10, 25, 14, 30),
       Lang::De,
       {{"Später heute (17:30)", at(2026, 10, 25, 17, 30)},
        {"Morgen (08:00)", at(2026, 10, 26, 8)},
        {"Nächste Woche (Mo 08:00)", at(2026, 10, 26, 8)}}},
  };
  for (const Case& c : cases) EXPECT_EQ(list::snooze_times(c.lang, c.now), c.want) << c.what;
}

TEST_F(Times, MorningsAreEightOnTheLocalClockAcrossBothChanges) {
  for (const Time now : {at(2026, 3, 28, 21), at(2026, 10, 24, 21), at(2026, 3, 23, 12), at(2026, 10, 19, 12)}) {
    for (const list::Choice& c : list::snooze_times(Lang::De, now)) {
      if (c.label.starts_with("Später")) continue;
      const auto offset = std::chrono::minutes{postiva::recur::utc_offset_minutes(c.at)};
      const auto local = std::chrono::milliseconds{c.at} + offset;
      EXPECT_EQ(std::chrono::floor<std::chrono::hours>(local).count() % 24, 8) << c.label;
      EXPECT_EQ(local.count() % 3'600'000, 0) << c.label;
    }
  }
}

}  // namespace
}  // namespace list_times_test
