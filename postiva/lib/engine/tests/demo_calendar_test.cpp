// The demonstration calendar: a weekly series across the end of summer time changed for one
// occurrence, for it and those following, and for all, each checked against python-dateutil's
// rrule; deleting parts of a series; calendars, invitations and free/busy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "postiva/engine/demo.h"
#include "wall.h"
#include "postiva/engine/recur.h"
#include "print.h"
#include "testsupport/env.h"
#include "testsupport/files.h"

namespace postiva::demo {
namespace {

using model::Scope;
using model::Time;

constexpr Time cal_hour = 3'600'000;
constexpr Time cal_day = 24 * cal_hour;

Time berlin(int y, unsigned m, unsigned d, int h = 0) {
  return recur::from_local(recur::LocalTime{date::local_days{date::year{y} / m / d}} + std::chrono::hours{h});
}

// A series on Tuesdays and Thursdays at 09:00 from 6 October 2026, asked for eight weeks that
// hold the end of summer time (25 October).
class DemoCalendar : public testing::Test {
 protected:
  void SetUp() override {
    env.set("TZ", "Europe/Berlin");
    from = berlin(2026, 9, 28);
    to = berlin(2026, 11, 23);
    model::Event e;
    e.calendar_id = "k1";
    e.title = "Baustellenrunde";
    e.start = berlin(2026, 10, 6, 9);
    e.end = e.start + cal_hour;
    e.recurrence = rule;
    series = demo->save_event(e, Scope::All).value();
    demo->open()->news.clear();
  }

  std::vector<model::Event> listed() { return demo->events(from, to).value(); }
  std::vector<Time> starts() {
    std::vector<Time> out;
    for (const auto& e : listed()) out.push_back(e.start);
    return out;
  }
  model::Event occurrence(std::size_t n) { return listed().at(n); }

  // What dateutil's rrule lays out for each (start, rule) in the window, merged and sorted.
  std::vector<Time> oracle(const std::vector<std::pair<Time, model::Recurrence>>& series_list) {
    nlohmann::json cases = nlohmann::json::array();
    for (const auto& [start, r] : series_list) {
      cases.push_back({{"zone", "Europe/Berlin"}, {"start", start}, {"duration", cal_hour}, {"frequency", "Weekly"},
                       {"interval", r.interval}, {"weekdays", r.weekdays},
                       {"until", r.until ? nlohmann::json(*r.until) : nlohmann::json(nullptr)},
                       {"count", r.count ? nlohmann::json(*r.count) : nlohmann::json(nullptr)},
                       {"from", from}, {"to", to}});
    }
    testsupport::TempDir dir("postiva-demo-cal");
    testsupport::spit(dir.path / "cases.json", cases.dump());
    const std::string script = std::string(ENGINE_TEST_DATA) + "/../recur_oracle.py";
    EXPECT_EQ(testsupport::run("python3 '" + script + "' < '" + (dir.path / "cases.json").string() + "' > '" +
                               (dir.path / "want.json").string() + "'"),
              0)
        << "python3 with python3-dateutil is needed";
    std::vector<Time> out;
    for (const auto& list : nlohmann::json::parse(testsupport::slurp(dir.path / "want.json"))) {
      for (const auto& t : list) out.push_back(t.get<Time>());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  testsupport::EnvGuard env;
  std::unique_ptr<Demo> demo = Demo::empty();
  model::Recurrence rule{model::Frequency::Weekly, 1, {1, 3}, std::nullopt, std::nullopt};
  model::Event series;
  Time from = 0;
  Time to = 0;
};

TEST_F(DemoCalendar, TheSeriesKeepsNineOClockAcrossTheClockChangeAsDateutilDoes) {
  const auto got = listed();
  EXPECT_EQ(starts(), oracle({{series.start, rule}}));
  ASSERT_EQ(got.size(), 14u);
  EXPECT_EQ(got[0].id, series.id + "@" + std::to_string(got[0].start));
  EXPECT_EQ(got[0].series_id, series.id);
  EXPECT_EQ(got[0].planned_start, got[0].start);
}

TEST_F(DemoCalendar, ThisMovesOneOccurrenceAndLeavesTheRest) {
  auto third = occurrence(2);
  const Time planned = third.start;
  third.start += 3 * cal_day;
  third.end += 3 * cal_day;
  const auto saved = demo->save_event(third, Scope::This);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->recurrence, rule);
  auto want = oracle({{series.start, rule}});
  std::erase(want, planned);
  want.push_back(planned + 3 * cal_day);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(starts(), want);
  EXPECT_EQ(demo->open()->news.size(), 1u);

  // Deleting one occurrence removes exactly it, and again succeeds.
  const auto fifth = occurrence(4);
  ASSERT_TRUE(demo->delete_event(fifth, Scope::This));
  ASSERT_TRUE(demo->delete_event(fifth, Scope::This));
  std::erase(want, fifth.start);
  EXPECT_EQ(starts(), want);
}

TEST_F(DemoCalendar, FollowingEndsTheSeriesBeforeTheOccurrenceAndStartsANewOne) {
  auto fifth = occurrence(4);
  const Time cut_at = fifth.start;
  fifth.title = "Baustellenrunde neu";
  fifth.recurrence.reset();
  const auto made = demo->save_event(fifth, Scope::Following);
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->id.starts_with("e"));
  EXPECT_NE(made->id, series.id);
  EXPECT_FALSE(made->series_id);
  ASSERT_TRUE(made->recurrence);
  EXPECT_EQ(made->recurrence->weekdays, rule.weekdays);

  model::Recurrence cut = rule;
  cut.until = cut_at - 1;
  model::Recurrence next = rule;
  EXPECT_EQ(starts(), oracle({{series.start, cut}, {cut_at, next}}));
  const auto all = listed();
  EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const auto& e) { return e.title == "Baustellenrunde neu"; }),
            static_cast<long>(all.size() - 4));
}

TEST_F(DemoCalendar, AllMovesEverySeriesOccurrenceAndDropsTheSingleChanges) {
  auto third = occurrence(2);
  third.start += cal_day;
  third.end += cal_day;
  ASSERT_TRUE(demo->save_event(third, Scope::This));
  auto second = occurrence(1);
  second.start += cal_hour;
  second.end += cal_hour;
  const auto saved = demo->save_event(second, Scope::All);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->id, series.id);
  EXPECT_EQ(starts(), oracle({{series.start + cal_hour, rule}}));
  EXPECT_TRUE(demo->open()->exceptions.empty());
}

TEST_F(DemoCalendar, DeletingFollowingFromTheFirstRemovesTheSeriesFromALaterOneCutsIt) {
  const auto fourth = occurrence(3);
  ASSERT_TRUE(demo->delete_event(fourth, Scope::Following));
  EXPECT_EQ(starts().size(), 3u);
  ASSERT_TRUE(demo->delete_event(occurrence(0), Scope::Following));
  EXPECT_TRUE(listed().empty());
  EXPECT_TRUE(demo->open()->events.empty());
  EXPECT_EQ(demo->delete_event(fourth, Scope::This).error(), backend::not_found());
}

TEST_F(DemoCalendar, AllDayOccurrencesEndAtLocalMidnightAcrossTheClockChange) {
  model::Event e;
  e.calendar_id = "k1";
  e.title = "Montage";
  e.all_day = true;
  e.start = berlin(2026, 10, 17);  // Saturday to Monday: two days
  e.end = berlin(2026, 10, 19);
  e.recurrence = model::Recurrence{model::Frequency::Weekly, 1, {}, std::nullopt, std::nullopt};
  const auto made = demo->save_event(e, Scope::All).value();
  std::vector<model::Event> mine;
  for (const auto& v : listed()) {
    if (v.series_id == made.id) mine.push_back(v);
  }
  ASSERT_GE(mine.size(), 3u);
  EXPECT_EQ(mine[0].end, berlin(2026, 10, 19));
  // The weekend of the clock change lasts an hour longer; the occurrence still ends at midnight.
  EXPECT_EQ(mine[1].start, berlin(2026, 10, 24));
  EXPECT_EQ(mine[1].end, berlin(2026, 10, 26));
  EXPECT_EQ(mine[1].end - mine[1].start, 2 * cal_day + cal_hour);
}

TEST_F(DemoCalendar, SavingChecksTitleTimesAndCalendarInThatOrder) {
  model::Event e;
  e.calendar_id = "k1";
  e.title = "  ";
  e.start = from;
  e.end = from;
  EXPECT_EQ(demo->save_event(e, Scope::All).error(), backend::failed("Bitte einen Titel für den Termin angeben."));
  e.title = "Termin";
  e.end = from - 1;
  EXPECT_EQ(demo->save_event(e, Scope::All).error(), backend::failed("Das Ende liegt vor dem Beginn."));
  e.end = from;
  e.calendar_id = "k9";
  EXPECT_EQ(demo->save_event(e, Scope::All).error(),
            backend::failed("In diesen Kalender können Sie nichts eintragen."));
  EXPECT_TRUE(demo->open()->news.empty());
  e.calendar_id = "k1";
  e.id = "e99";
  EXPECT_EQ(demo->save_event(e, Scope::All).error(), backend::not_found());
  EXPECT_EQ(demo->open()->news.size(), 1u);  // queued before the lookup
  e.id.clear();
  e.attendees = {model::Attendee{model::Person{"", "x@y.example"}, false, model::Response::Open}};
  const auto made = demo->save_event(e, Scope::All);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->organizer->address, demo->open()->me.email);
  // Lasting no time, it counts as one millisecond: in a window that begins at it, not in one that ends there.
  EXPECT_EQ(demo->events(from, from + 1).value().size(), 1u);
  EXPECT_TRUE(demo->events(from - cal_hour, from).value().empty());
}

TEST(DemoCalendarSample, InvitationsAnswerTheSeriesAndDecliningRemovesIt) {
  auto demo = Demo::sample();
  EXPECT_EQ(demo->answer("e-lindner", model::Response::Accepted).error(),
            backend::failed("Zu diesem Termin wurden Sie nicht eingeladen."));
  ASSERT_TRUE(demo->answer("e-besprechung@123", model::Response::Tentative));
  {
    auto s = demo->open();
    const auto& e = *std::find_if(s->events.begin(), s->events.end(), [](const auto& v) { return v.id == "e-besprechung"; });
    EXPECT_EQ(e.show_as, model::ShowAs::Tentative);
    EXPECT_EQ(e.attendees[0].response, model::Response::Tentative);
  }
  ASSERT_TRUE(demo->answer("e-besprechung", model::Response::Declined));
  auto s = demo->open();
  EXPECT_EQ(s->events.size(), 10u);
  EXPECT_EQ(s->messages[3].message.invite->response, model::Response::Declined);
}

TEST(DemoCalendarSample, FreeBusyListsOwnBookingsColleaguesBlocksAndNothingForStrangers) {
  const Wall wall;
  auto demo = Demo::sample(wall.clock());
  const auto today = local_date(wall.now());
  const Time from = day_at(today, 0, 0);
  const Time to = day_at(today, 2, 0);
  const auto busy = demo->busy({"katrin.brandt@brandt-bau.example", "mara.schulz@brandt-bau.example",
                                "MARA.SCHULZ@brandt-bau.example"},
                               from, to);
  ASSERT_TRUE(busy);
  ASSERT_EQ(busy->size(), 3u);
  for (const auto& i : (*busy)[0].intervals) EXPECT_NE(i.show_as, model::ShowAs::Free);
  EXPECT_FALSE((*busy)[0].intervals.empty());
  ASSERT_EQ((*busy)[1].intervals.size(), 2u);
  EXPECT_EQ((*busy)[1].intervals[0].from, day_at(today, 0, 600));
  EXPECT_EQ((*busy)[1].intervals[1].until, day_at(today, 1, 690));
  EXPECT_TRUE((*busy)[2].no_calendar);
  EXPECT_TRUE((*busy)[2].intervals.empty());
}

TEST(DemoCalendarSample, CalendarsAreMadeRenamedAndTheFirstIsKept) {
  auto demo = Demo::sample();
  model::Calendar c;
  c.name = "Privat";
  c.color = 2;
  c.main = true;
  const auto made = demo->save_calendar(c);
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->id.starts_with("k"));
  EXPECT_TRUE(made->own && made->writable && !made->main);
  c.name = " ";
  EXPECT_EQ(demo->save_calendar(c).error(), backend::failed("Bitte einen Namen für den Kalender angeben."));
  EXPECT_EQ(demo->delete_calendar("k1").error(), backend::failed("Ihr erster Kalender lässt sich nicht löschen."));
  ASSERT_TRUE(demo->delete_calendar("k2"));
  ASSERT_TRUE(demo->delete_calendar("k-gibt-es-nicht"));
  auto s = demo->open();
  EXPECT_EQ(s->calendars.size(), 3u);
  EXPECT_EQ(s->events.size(), 9u);  // the two building-site events went with their calendar
}

}  // namespace
}  // namespace postiva::demo
