// The calendar's arithmetic without a window: lanes of overlapping events, spans and paging by
// view and language, the grid's snapping and drags, the all-day band and the month cells.
#include <gtest/gtest.h>

#include <vector>

#include "postiva/engine/recur.h"
#include "testsupport/env.h"
#include "postiva/ui/calendar/card.h"
#include "postiva/ui/calendar/layout.h"
#include "calendar/layout_internal.h"

namespace postiva::ui::calendar {
namespace {

class Berlin : public ::testing::Test {
 protected:
  void SetUp() override { env.set("TZ", "Europe/Berlin"); }
  testsupport::EnvGuard env;
};

// 2025-03-03 is a Monday.
Time at(LocalDate d, int hour, int minute = 0) { return midnight(d) + hour * HOUR_MS + minute * 60'000; }
constexpr LocalDate MON{2025, 3, 3};

model::Event ev(Time s, Time e, std::string id = "x") {
  model::Event v;
  v.id = std::move(id);
  v.start = s;
  v.end = e;
  return v;
}

std::vector<Placement> place(const std::vector<model::Event>& events) {
  std::vector<const model::Event*> refs;
  for (const auto& e : events) refs.push_back(&e);
  return lanes(refs);
}

TEST_F(Berlin, LanesFollowTheOverlapCases) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> times;  // (h, m) to (h, m)
    std::vector<Placement> want;
  };
  const std::vector<Case> cases{
      {"touching hours are two groups", {{{9, 0}, {10, 0}}, {{10, 0}, {11, 0}}}, {{0, 0, 1}, {1, 0, 1}}},
      {"a short event holds its lane 20 minutes", {{{9, 0}, {9, 5}}, {{9, 10}, {10, 0}}}, {{0, 0, 2}, {1, 1, 2}}},
      {"longer first, a freed lane is taken again",
       {{{9, 0}, {12, 0}}, {{9, 0}, {10, 0}}, {{10, 0}, {11, 0}}},
       {{0, 0, 2}, {1, 1, 2}, {2, 1, 2}}},
      {"a chain is one group", {{{9, 0}, {10, 0}}, {{9, 30}, {11, 0}}, {{10, 30}, {12, 0}}}, {{0, 0, 2}, {1, 1, 2}, {2, 0, 2}}},
      {"equal events keep their order", {{{9, 0}, {10, 0}}, {{9, 0}, {10, 0}}}, {{0, 0, 2}, {1, 1, 2}}},
      {"passed in late, sorted by start", {{{11, 0}, {12, 0}}, {{9, 0}, {11, 30}}}, {{0, 1, 2}, {1, 0, 2}}},
  };
  for (const Case& c : cases) {
    std::vector<model::Event> events;
    for (const auto& [from, to] : c.times) events.push_back(ev(at(MON, from.first, from.second), at(MON, to.first, to.second)));
    EXPECT_EQ(place(events), c.want) << c.name;
  }
}

TEST_F(Berlin, SpansByViewAndLanguage) {
  struct Case {
    LocalDate anchor;
    View view;
    Lang lang;
    Span want;
  };
  const std::vector<Case> cases{
      {{2025, 3, 5}, View::Day, Lang::De, {{2025, 3, 5}, 1}},
      {{2025, 3, 5}, View::WorkWeek, Lang::De, {{2025, 3, 3}, 5}},
      {{2025, 3, 9}, View::Week, Lang::De, {{2025, 3, 3}, 7}},
      {{2025, 3, 9}, View::Week, Lang::Tr, {{2025, 3, 3}, 7}},
      {{2025, 3, 9}, View::Week, Lang::Pl, {{2025, 3, 3}, 7}},
      {{2025, 3, 9}, View::Week, Lang::En, {{2025, 3, 3}, 7}},     // Monday starts the week in English too
      {{2025, 3, 8}, View::Week, Lang::En, {{2025, 3, 3}, 7}},
      {{2025, 3, 9}, View::WorkWeek, Lang::En, {{2025, 3, 3}, 5}},  // Monday to Friday of that week
      {{2026, 1, 1}, View::Week, Lang::De, {{2025, 12, 29}, 7}},   // across the year's end
      {{2025, 9, 20}, View::Month, Lang::De, {{2025, 9, 1}, 42}},  // the 1st is a Monday
      {{2025, 6, 20}, View::Month, Lang::De, {{2025, 5, 26}, 42}}, // the 1st is a Sunday
      {{2025, 6, 20}, View::Month, Lang::En, {{2025, 5, 26}, 42}},
      {{2025, 3, 31}, View::Agenda, Lang::De, {{2025, 3, 31}, 30}},
  };
  for (const Case& c : cases) EXPECT_EQ(span(c.anchor, c.view, c.lang), c.want) << c.anchor.year << "-" << c.anchor.month << "-" << c.anchor.day;
}

TEST(CalendarDays, MonthStepsLandOnTheFirst) {
  EXPECT_EQ(add_months({2025, 1, 31}, 1), (LocalDate{2025, 2, 1}));
  EXPECT_EQ(add_months({2025, 3, 15}, -1), (LocalDate{2025, 2, 1}));
  EXPECT_EQ(add_months({2025, 12, 10}, 1), (LocalDate{2026, 1, 1}));
  EXPECT_EQ(add_months({2026, 1, 10}, -1), (LocalDate{2025, 12, 1}));
  EXPECT_EQ(add_months({2025, 5, 10}, 0), (LocalDate{2025, 5, 1}));
  EXPECT_EQ(add_days({2025, 12, 31}, 1), (LocalDate{2026, 1, 1}));
}

TEST_F(Berlin, ColumnsOnClockChangesAreElapsedTime) {
  // 2025-03-30 has 23 hours, 2025-10-26 has 25.
  const Grid spring(0, 0, 64 + 700, {2025, 3, 30}, 1);
  EXPECT_EQ(spring.days[1] - spring.days[0], 23 * HOUR_MS);
  const Grid autumn(0, 0, 64 + 700, {2025, 10, 26}, 1);
  EXPECT_EQ(autumn.days[1] - autumn.days[0], 25 * HOUR_MS);
  // 04:00 local after the spring change is three hours after midnight.
  const Time four = recur::from_local(recur::LocalTime{date::local_days{date::year{2025} / 3 / 30}} + std::chrono::hours{4});
  EXPECT_FLOAT_EQ(spring.y(0, four), 3 * HOUR_HEIGHT);
  // An event that starts at 02:30 in the autumn overlap and ends at 03:00 lies in that column.
  const model::Event e = ev(at({2025, 10, 26}, 2), at({2025, 10, 26}, 4));
  EXPECT_TRUE(meets(e, autumn.days[0], autumn.days[1]));
}

TEST_F(Berlin, GridGeometryAndSnapping) {
  const Grid g(100, 200, 64 + 700, MON, 7);
  EXPECT_FLOAT_EQ(g.column_width(), 100);
  EXPECT_FLOAT_EQ(g.column_left(2), 100 + 54 + 200);
  EXPECT_EQ(g.column_at(120), 0);   // the gutter counts as the first column
  EXPECT_EQ(g.column_at(100 + 54 + 650), 6);
  EXPECT_EQ(g.column_at(5000), 6);
  EXPECT_EQ(Grid::quarter(-30), 0);
  EXPECT_EQ(Grid::quarter(6), 1);    // half a quarter rounds away from zero
  EXPECT_EQ(Grid::quarter(5.9f), 0);
  EXPECT_EQ(Grid::quarter(5000), 96);
  EXPECT_EQ(work_start(30), 23u);
  EXPECT_EQ(work_end(0), 1u);
  EXPECT_EQ(work_end(30), 24u);
  EXPECT_FLOAT_EQ(first_scroll(8), 7.5f * 48);
  EXPECT_FLOAT_EQ(first_scroll(0), 0);
  // A five-minute event: a 16-point box.
  const Rect r = box_rect(g, 0, at(MON, 9), at(MON, 9, 5), 0, 1);
  EXPECT_FLOAT_EQ(r.max.y - r.min.y, 16);
  EXPECT_FLOAT_EQ(r.min.x, 100 + 54 + 2);
  // Two lanes: half of the column less the gaps each.
  const Rect right = box_rect(g, 0, at(MON, 9), at(MON, 10), 1, 2);
  EXPECT_FLOAT_EQ(right.min.x, 100 + 54 + 2 + 47.5f);
  EXPECT_FLOAT_EQ(right.max.x, 100 + 54 + 2 + 95 - 2);
}

// A new event's hour that the grid does not show is scrolled into sight, half an hour above it;
// one in sight leaves the grid where it is.
TEST(CalendarGrid, ANewEventsHourIsScrolledIntoSight) {
  struct Row {
    float scroll, height, hour;
    float want;
  };
  const Row rows[] = {
      {7.5f * 48, 480, 9, 7.5f * 48},    // 09:00 in the working hours shown
      {7.5f * 48, 480, 3, 2.5f * 48},    // 03:00 made at night, above them
      {7.5f * 48, 480, 23, 24 * 48 - 480},  // 23:00, below them: as far as the grid goes
      {7.5f * 48, 480, 0, 0},
      {7.5f * 48, 300, 17, 16.5f * 48},  // below a short grid
      {0, 2000, 23, 0},                  // the whole day in sight
  };
  for (const Row& r : rows) EXPECT_FLOAT_EQ(reveal_scroll(r.scroll, r.height, r.hour * HOUR_HEIGHT), r.want) << r.hour;
}

TEST_F(Berlin, DrawingARangeSnapsAndLastsHalfAnHour) {
  const Grid g(0, 0, 64 + 700, MON, 7);
  const float col1 = 54 + 100 + 50;
  auto y = [](int h, int m) { return (static_cast<float>(h) + static_cast<float>(m) / 60) * HOUR_HEIGHT; };
  State s;
  range_begin(s, g, {col1, y(9, 10)});
  range_follow(s, g, {col1 + 300, y(9, 20)});  // the column stays the one of the press
  auto made = range_end(s);
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, (NewEvent{at({2025, 3, 4}, 9, 15), at({2025, 3, 4}, 9, 45), false}));
  EXPECT_FALSE(s.range_drag);

  range_begin(s, g, {col1, y(11, 0)});
  range_follow(s, g, {col1, y(10, 0)});
  EXPECT_EQ(*range_end(s), (NewEvent{at({2025, 3, 4}, 10), at({2025, 3, 4}, 11), false}));

  range_begin(s, g, {20, y(9, 0)});  // over the gutter: no range
  EXPECT_FALSE(s.range_drag);
  EXPECT_EQ(double_click_hour(g, {col1, y(14, 40)}), (NewEvent{at({2025, 3, 4}, 14, 30), at({2025, 3, 4}, 15, 30), false}));
  EXPECT_EQ(double_click_day(g, 10), (NewEvent{midnight(MON), midnight({2025, 3, 4}), true}));
}

TEST_F(Berlin, MovingKeepsTheGrabAndResizingKeepsAQuarter) {
  const Grid g(0, 0, 64 + 700, MON, 7);
  auto y = [](int h, int m) { return (static_cast<float>(h) + static_cast<float>(m) / 60) * HOUR_HEIGHT; };
  const float col0 = 54 + 50, col2 = 54 + 250;
  const model::Event e = ev(at(MON, 9, 10), at(MON, 10, 10));
  State s;
  event_begin(s, g, e, e.start, e.end, {col0, y(9, 30)}, false);
  event_follow(s, g, {col0, y(10, 15)});
  auto moved = event_end(s);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->start, at(MON, 9, 55));
  EXPECT_EQ(moved->end, at(MON, 10, 55));

  event_begin(s, g, e, e.start, e.end, {col0, y(9, 30)}, false);
  event_follow(s, g, {col2, y(9, 30)});  // another day, same time
  moved = event_end(s);
  EXPECT_EQ(moved->start, at({2025, 3, 5}, 9, 10));

  event_begin(s, g, e, e.start, e.end, {col0, y(9, 30)}, false);
  event_follow(s, g, {col0, y(9, 30)});
  EXPECT_FALSE(event_end(s)) << "dropped where it started: no save";

  event_begin(s, g, e, e.start, e.end, {col0, y(10, 5)}, true);
  event_follow(s, g, {col0, y(8, 0)});
  EXPECT_EQ(event_end(s)->end, e.start + QUARTER_MS) << "never shorter than 15 minutes";
  event_begin(s, g, e, e.start, e.end, {col0, y(10, 5)}, true);
  event_follow(s, g, {col2, y(11, 0)});
  EXPECT_EQ(event_end(s)->end, at({2025, 3, 5}, 11));
}

TEST_F(Berlin, EditableOnlyInWritableCalendarsAndNotInvitations) {
  model::Calendar w{"w", "W", 0, true, true, true, {}}, r{"r", "R", 1, false, false, false, {}};
  std::vector<model::Calendar> cals{w, r};
  model::Event e = ev(0, 1);
  e.calendar_id = "w";
  EXPECT_TRUE(editable(e, cals));
  e.response = model::Response::Accepted;
  EXPECT_FALSE(editable(e, cals));
  e.response.reset();
  e.calendar_id = "r";
  EXPECT_FALSE(editable(e, cals));
  e.calendar_id = "gone";
  EXPECT_FALSE(editable(e, cals));
}

TEST_F(Berlin, AllDayBandRowsAndMonthEnds) {
  const Grid g(0, 0, 764, {2025, 3, 24}, 7);  // Monday 24 March to Sunday 30 March (23-hour day)
  std::vector<model::Event> band;
  auto day_event = [&](LocalDate a, LocalDate b) {
    model::Event e = ev(midnight(a), midnight(b));
    e.all_day = true;
    band.push_back(e);
  };
  day_event({2025, 3, 24}, {2025, 3, 26});  // Monday and Tuesday
  day_event({2025, 3, 25}, {2025, 3, 26});  // Tuesday: a second row
  day_event({2025, 3, 28}, {2025, 3, 29});  // Friday: back in the first row
  day_event({2025, 3, 29}, {2025, 4, 3});   // across the month's end and the clock change: to Sunday
  band.push_back(ev(at({2025, 3, 26}, 8), at({2025, 3, 27}, 14)));  // 30 hours, timed
  EXPECT_TRUE(in_band(band.back()));
  const auto rows = band_rows(band, g.days);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<Chip>{{0, 1, 0}, {4, 4, 2}, {5, 6, 3}, {2, 3, 4}}));
  EXPECT_EQ(rows[1], (std::vector<Chip>{{1, 1, 1}}));
  EXPECT_FLOAT_EQ(band_height(0), 30);
  EXPECT_FLOAT_EQ(band_height(6), 128);
  EXPECT_EQ(band_visible_rows(128), 5u);
}

TEST_F(Berlin, MonthCellsListAllDayFirstAndCountTheRest) {
  const LocalDate d{2025, 3, 5};
  std::vector<model::Event> events{ev(at(d, 9), at(d, 10), "a"), ev(at(d, -1), at(d, 1), "b"), ev(midnight(d), midnight(d), "c")};
  model::Event all = ev(midnight({2025, 3, 4}), midnight({2025, 3, 7}), "d");
  all.all_day = true;
  events.push_back(all);
  const auto listed = day_events(events, midnight(d), midnight(add_days(d, 1)));
  std::vector<std::string> ids;
  for (const auto* e : listed) ids.push_back(e->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"d", "b", "c", "a"}));
  // The zero-length event at midnight belongs to its own day only.
  EXPECT_TRUE(day_events(std::span(events).subspan(2, 1), midnight({2025, 3, 4}), midnight(d)).empty());
  EXPECT_EQ(month_max_rows(70), 1u);
  EXPECT_EQ(month_rows(2, 1), (CellRows{2, 0}));
  EXPECT_EQ(month_rows(3, 1), (CellRows{1, 2}));
  EXPECT_EQ(month_rows(3, 3), (CellRows{3, 0}));
  EXPECT_EQ(month_max_rows(20), 0u);
}

TEST_F(Berlin, CardTimesAndDates) {
  model::Event e = ev(midnight({2025, 3, 5}), midnight({2025, 3, 6}));
  e.all_day = true;
  EXPECT_EQ(card_time(Lang::De, e), "05.03.2025 \u2013 05.03.2025");
  e.end = midnight({2025, 3, 8});
  EXPECT_EQ(card_time(Lang::Pl, e), "05.03.2025 - 07.03.2025");
  e.end = e.start;
  EXPECT_EQ(card_time(Lang::En, e), "05.03.2025 \u2013 05.03.2025");
  const model::Event late = ev(at({2025, 3, 5}, 22), at({2025, 3, 6}, 1));
  EXPECT_EQ(card_time(Lang::De, late), "Mittwoch, 5. März 2025, 22:00 \u2013 01:00");
  EXPECT_EQ(invited_by(Lang::En, {"  ", "anna@example.org"}), "Invited by anna@example.org");
  EXPECT_EQ(fmt_date(at({2025, 3, 5}, 23, 59)), "05.03.2025");
}

}  // namespace
}  // namespace postiva::ui::calendar
