// The calendar's state in the mail window without a window: navigation tables, the load cycle
// where only the newest answer counts, refused changes that do not stay shown, and the
// reminder pass on a fake clock.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testsupport/env.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/calendar/remind.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::calendar {
namespace {

Time when(LocalDate d, int hour, int minute = 0, int second = 0) {
  return midnight(d) + hour * HOUR_MS + minute * 60'000 + second * 1000;
}
constexpr LocalDate DAY{2025, 3, 5};

class Calendar : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("TZ", "Europe/Berlin");
    app.start = model::Start{};
    app.now = when(DAY, 8);
    app.calendar = State::fresh(View::Week, app.now);
    app.calendar.calendars = {{"own", "Mine", 2, true, true, true, {}}, {"other", "Theirs", 3, false, false, false, {}}};
    app.services.notify = [this](const std::string& title, const std::string& text) { notes.emplace_back(title, text); };
  }
  model::Event event(std::string id, Time start, std::optional<std::uint32_t> reminder, std::string cal = "own") {
    model::Event e;
    e.id = std::move(id);
    e.calendar_id = std::move(cal);
    e.start = start;
    e.end = start + HOUR_MS;
    e.reminder = reminder;
    return e;
  }
  // A pass at `t`.
  void pass(Time t) {
    app.now = t;
    tick(app);
  }
  testsupport::EnvGuard env;
  MailApp app;  // no worker: jobs are dropped, answers are handed in by the test
  std::vector<std::pair<std::string, std::string>> notes;
};

// A load holding more events than the views show keeps those nearest the shown days and says
// so.
TEST_F(Calendar, ACrowdedLoadKeepsTheShownDaysAndSaysItWasCut) {
  const Span shown = span(app.calendar.anchor, View::Week, app.prefs.lang);
  const Time first = midnight(shown.first);
  std::vector<model::Event> crowd;
  // The week before the shown one is packed first, as the service orders by start.
  for (std::size_t i = 0; i < MAX_SHOWN + 500; ++i)
    crowd.push_back(event("before" + std::to_string(i), first - 7 * DAY_MS + static_cast<Time>(i) * 60'000, {}));
  for (int i = 0; i < 10; ++i) crowd.push_back(event("shown" + std::to_string(i), first + i * HOUR_MS, {}));
  loaded(app, app.calendar.generation, std::move(crowd));
  EXPECT_TRUE(app.calendar.cut);
  ASSERT_EQ(app.calendar.events.size(), MAX_SHOWN);
  std::vector<std::string> in_week;
  for (const model::Event& e : visible(app))
    if (meets(e, first, first + 7 * DAY_MS)) in_week.push_back(e.id);
  ASSERT_EQ(in_week.size(), 10u);
  EXPECT_EQ(in_week.front(), "shown0");

  // A span that fits is kept whole and not said to be cut; nor is one the job already cut...
  loaded(app, app.calendar.generation, std::vector<model::Event>{event("one", first, {})});
  EXPECT_FALSE(app.calendar.cut);
  EXPECT_EQ(app.calendar.events.size(), 1u);
  loaded(app, app.calendar.generation, std::vector<model::Event>{event("one", first, {})}, true);
  EXPECT_TRUE(app.calendar.cut);
  // ...and keep_shown, which the load job runs, cuts alike.
  std::vector<model::Event> many(MAX_SHOWN + 1, event("x", first, {}));
  EXPECT_TRUE(keep_shown(many, first, first + DAY_MS));
  EXPECT_EQ(many.size(), MAX_SHOWN);
}

TEST_F(Calendar, NavigationTable) {
  struct Case {
    View view;
    LocalDate from;
    int steps;
    LocalDate want;
  };
  const std::vector<Case> cases{
      {View::Day, {2025, 12, 31}, 1, {2026, 1, 1}},
      {View::Day, {2026, 1, 1}, -1, {2025, 12, 31}},
      {View::Week, {2025, 12, 29}, 1, {2026, 1, 5}},
      {View::WorkWeek, {2026, 1, 2}, -1, {2025, 12, 26}},
      {View::Month, {2025, 1, 31}, 1, {2025, 2, 1}},
      {View::Month, {2025, 3, 15}, -1, {2025, 2, 1}},
      {View::Month, {2025, 12, 20}, 1, {2026, 1, 1}},
      {View::Agenda, {2025, 12, 15}, 1, {2026, 1, 14}},
      {View::Agenda, {2025, 3, 1}, -1, {2025, 1, 30}},
  };
  for (const Case& c : cases) {
    app.calendar.view = c.view;
    app.calendar.anchor = c.from;
    shift(app, c.steps);
    EXPECT_EQ(app.calendar.anchor, c.want) << static_cast<int>(c.view) << " " << c.from.month << "/" << c.from.day;
  }
  app.calendar.anchor = {2020, 1, 1};
  app.calendar.scrolled = true;
  jump(app, today(app.now));
  EXPECT_EQ(app.calendar.anchor, DAY) << "today is the day of the clock the app is given";
  EXPECT_FALSE(app.calendar.scrolled);
  app.calendar.view = View::Month;
  go_to(app, when(DAY, 10));
  EXPECT_EQ(app.calendar.anchor, DAY);
  EXPECT_EQ(app.calendar.view, View::Month) << "going to a time keeps the view";
}

TEST_F(Calendar, ReloadAsksTheShownDaysWidenedByAWeek) {
  app.calendar.anchor = DAY;
  app.calendar.view = View::Week;
  reload(app);
  EXPECT_EQ(app.calendar.loaded_from, midnight({2025, 3, 3}) - WEEK_MS);
  EXPECT_EQ(app.calendar.loaded_to, midnight({2025, 3, 10}) + WEEK_MS);
  EXPECT_TRUE(app.calendar.loading);
  app.start.reset();
  const auto g = app.calendar.generation;
  reload(app);
  EXPECT_EQ(app.calendar.generation, g) << "no load without start data";
}

TEST_F(Calendar, OnlyTheNewestLoadCounts) {
  reload(app);
  const auto first = app.calendar.generation;
  reload(app);
  loaded(app, app.calendar.generation, std::vector<model::Event>{event("new", 0, {})});
  loaded(app, first, std::vector<model::Event>{event("old", 0, {})});
  ASSERT_EQ(app.calendar.events.size(), 1u);
  EXPECT_EQ(app.calendar.events[0].id, "new");
  EXPECT_FALSE(app.calendar.loading);

  reload(app);
  loaded(app, app.calendar.generation, backend::fail(backend::failed("kaputt")));
  EXPECT_EQ(app.calendar.events.size(), 1u) << "a failed load keeps what was shown";
  EXPECT_EQ(app.toasts.size(), 1u);

  reload(app);
  const auto before = app.calendar.generation;
  forget(app);
  loaded(app, before, std::vector<model::Event>{event("late", 0, {})});
  EXPECT_TRUE(app.calendar.events.empty()) << "an answer after sign-out is dropped";
  EXPECT_EQ(app.calendar.anchor, DAY);
}

TEST_F(Calendar, HiddenAndCancelledEventsAreNotShown) {
  model::Event cancelled = event("c", 0, {});
  cancelled.cancelled = true;
  app.calendar.events = {event("a", 0, {}), event("b", 0, {}, "other"), cancelled};
  EXPECT_EQ(visible(app).size(), 2u);
  app.prefs.hidden_calendars = {"other", "other"};
  ASSERT_EQ(visible(app).size(), 1u);
  EXPECT_EQ(visible(app)[0].id, "a");
}

TEST_F(Calendar, ARefusedMoveDoesNotStayShown) {
  reload(app);
  loaded(app, app.calendar.generation, std::vector<model::Event>{event("a", when(DAY, 9), {})});
  model::Event moved = app.calendar.events[0];
  moved.start += HOUR_MS;
  moved.end += HOUR_MS;
  commit(app, moved, model::Scope::All, false);
  EXPECT_EQ(app.calendar.events[0].start, when(DAY, 10)) << "shown at once";
  const auto g = app.calendar.generation;
  saved(app, backend::fail(backend::failed("nein")));
  EXPECT_GT(app.calendar.generation, g) << "the calendar is asked again";
  EXPECT_TRUE(app.calendar.loading);
  EXPECT_EQ(app.toasts.size(), 1u);
  ASSERT_TRUE(app.toasts.back().alert);
}

TEST_F(Calendar, NewEventsChooseAWritableCalendarAndADefaultTime) {
  app.calendar.calendars = {{"r", "R", 0, false, false, true, {}}};
  new_event(app, std::nullopt);
  EXPECT_FALSE(app.calendar.editor);
  ASSERT_EQ(app.toasts.size(), 1u);

  app.calendar.calendars = {{"a", "A", 0, true, true, false, {}}, {"m", "M", 0, true, true, true, {}}};
  app.calendar.anchor = DAY;
  app.now = when(DAY, 14, 20);
  new_event(app, std::nullopt);
  ASSERT_TRUE(app.calendar.editor);
  EXPECT_EQ(app.calendar.editor->event.calendar_id, "m");
  EXPECT_EQ(app.calendar.editor->event.start, when(DAY, 15));
  EXPECT_EQ(app.calendar.editor->event.reminder, 15u);
  app.now = when(DAY, 23, 30);
  new_event(app, std::nullopt);
  EXPECT_EQ(app.calendar.editor->event.start, when(DAY, 23));
  EXPECT_EQ(app.calendar.reveal, when(DAY, 23)) << "the grid behind the editor scrolls to the hour made at night";
  app.now = when(DAY, 2, 10);
  new_event(app, std::nullopt);
  EXPECT_EQ(app.calendar.reveal, when(DAY, 3));
  app.now = when({2025, 3, 1}, 12);
  new_event(app, std::nullopt);
  EXPECT_EQ(app.calendar.editor->event.start, when(DAY, 9)) << "another day: an hour after the working day begins";
  new_event(app, NewEvent{midnight(DAY), midnight({2025, 3, 6}), true});
  EXPECT_TRUE(app.calendar.editor->event.all_day);
  EXPECT_FALSE(app.calendar.editor->event.reminder);
}

TEST_F(Calendar, ReminderFiresOnceInItsWindow) {
  app.calendar.events = {event("a", when(DAY, 10), 15)};
  pass(when(DAY, 9, 44));
  EXPECT_TRUE(notes.empty());
  pass(when(DAY, 9, 45));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], (std::pair<std::string, std::string>{"", "In 15 Minuten"}));
  EXPECT_EQ(app.reminders.size(), 1u);
  for (int i = 1; i <= 10; ++i) pass(when(DAY, 9, 45) + i * 20'000);
  EXPECT_EQ(notes.size(), 1u) << "each occurrence fires once";

  // Fifteen seconds after a pass nothing runs; twenty seconds after, it does.
  app.calendar.last_tick = 0;
  app.calendar.events.push_back(event("b", when(DAY, 10), 0));
  pass(when(DAY, 9, 59) + 45'000);
  EXPECT_EQ(notes.size(), 1u) << "before the start a reminder of 0 minutes waits";
  pass(when(DAY, 10));
  EXPECT_EQ(notes.size(), 1u) << "15 s after the last pass";
  pass(when(DAY, 10) + 5'000);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].second, "Jetzt");
}

// Frames of input between two passes still ask for the next pass's wake-up, counted from the
// last pass: the window left alone after a mouse move still shows the reminder on time, and
// rests until then.
TEST_F(Calendar, EveryFrameAsksForTheNextPassWakeUp) {
  app.calendar.events = {event("a", when(DAY, 10), 15)};
  app.now = when(DAY, 9, 44, 40);
  EXPECT_EQ(tick(app), REPAINT_SECONDS) << "a pass";
  struct Case {
    Time after_pass;
    double wake;
  };
  for (const Case c : {Case{5'000, 25.0}, Case{12'500, 17.5}, Case{19'999, 10.001}}) {
    app.now = when(DAY, 9, 44, 40) + c.after_pass;
    const std::optional<double> asked = tick(app);
    ASSERT_TRUE(asked.has_value()) << c.after_pass;
    EXPECT_NEAR(*asked, c.wake, 1e-9) << c.after_pass;
  }
  EXPECT_TRUE(notes.empty());
  // The frame the wake-up brings, 30 s after the pass, fires the reminder due meanwhile.
  app.now = when(DAY, 9, 45, 10);
  EXPECT_EQ(tick(app), REPAINT_SECONDS);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].second, "In 14 Minuten");
}

TEST_F(Calendar, AGapFiresOnceLateAndNotAfterItsWindow) {
  app.calendar.events = {event("a", when(DAY, 10), 15), event("b", when(DAY, 10, 30), 15)};
  pass(when(DAY, 9, 30));
  EXPECT_TRUE(notes.empty());
  // The machine slept until 10:03: "a" fires once, late; so does nothing else.
  pass(when(DAY, 10, 3));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].second, "Jetzt");
  // Then until 10:50: "b" is past its window (until 10:35) and never fires.
  pass(when(DAY, 10, 50));
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_EQ(app.reminders.size(), 1u);
}

TEST_F(Calendar, AClockSetBackStillRunsThePass) {
  app.calendar.events = {event("a", when(DAY, 10), 15)};
  pass(when(DAY, 11));
  pass(when(DAY, 9, 50));  // the clock went back an hour and ten minutes
  EXPECT_EQ(notes.size(), 1u) << "the pass runs at once after the clock went back";
  pass(when(DAY, 9, 51));
  EXPECT_EQ(notes.size(), 1u) << "and fires the occurrence only once";
}

TEST_F(Calendar, DismissedRemindersDoNotComeBack) {
  app.calendar.events = {event("a", when(DAY, 10), 15)};
  pass(when(DAY, 9, 50));
  ASSERT_EQ(app.reminders.size(), 1u);
  app.reminders.clear();  // what Dismiss does
  reload(app);
  loaded(app, app.calendar.generation, std::vector<model::Event>{event("a", when(DAY, 10), 15)});
  pass(when(DAY, 9, 51));
  EXPECT_TRUE(app.reminders.empty());
  EXPECT_EQ(notes.size(), 1u);
  // A moved occurrence is another one.
  app.calendar.events[0].start = when(DAY, 10, 5);
  pass(when(DAY, 9, 52));
  EXPECT_EQ(notes.size(), 2u);
}

TEST_F(Calendar, WhatNeverFires) {
  model::Event declined = event("d", when(DAY, 10), 15);
  declined.response = model::Response::Declined;
  model::Event cancelled = event("c", when(DAY, 10), 15);
  cancelled.cancelled = true;
  app.calendar.events = {declined, cancelled, event("n", when(DAY, 10), {}), event("o", when(DAY, 10), 15, "other"),
                         event("g", when(DAY, 10), 15, "gone")};
  app.prefs.hidden_calendars = {"own"};
  app.calendar.events.push_back(event("h", when(DAY, 10), 15));  // hidden, but own: it fires
  pass(when(DAY, 9, 50));
  ASSERT_EQ(app.reminders.size(), 1u);
  EXPECT_EQ(app.reminders[0].id, "h");
}

// A due reminder is announced on the desktop whatever the notify preference says (it is about
// new mail), and its card stays.
TEST_F(Calendar, RemindersNotifyWhateverThePreferenceAndThePopUpStays) {
  for (const bool notify : {true, false}) {
    SetUp();
    notes.clear();
    app.reminders.clear();
    app.reminded = {};
    app.prefs.notify = notify;
    app.calendar.events = {event("a", when(DAY, 10), 15)};
    pass(when(DAY, 9, 45) + 30'000);
    ASSERT_EQ(notes.size(), 1u) << notify;
    EXPECT_EQ(notes[0].second, "In 14 Minuten") << notify;
    ASSERT_EQ(app.reminders.size(), 1u) << notify;
  }
  EXPECT_EQ(card_line(Lang::De, app.reminders[0], when(DAY, 9, 45) + 30'000), "10:00 (in 14 Minuten)");
  model::Event placed = app.reminders[0];
  placed.location = "Raum 3";
  EXPECT_EQ(card_line(Lang::En, placed, when(DAY, 9, 59, 30)), "10:00 (now)  \u00b7  Raum 3");
}

TEST_F(Calendar, OnTheMailPageThePassFollowsThePresent) {
  app.prefs.page = Page::Mail;
  app.calendar.anchor = {2020, 1, 1};
  pass(when(DAY, 9));
  EXPECT_EQ(app.calendar.anchor, DAY);
  EXPECT_TRUE(app.calendar.loading);
  app.prefs.page = Page::Calendar;
  app.calendar.loading = false;
  app.calendar.anchor = {2020, 1, 1};
  pass(when(DAY, 10));
  EXPECT_EQ(app.calendar.anchor, (LocalDate{2020, 1, 1})) << "the calendar page keeps the user's span";
}

}  // namespace
}  // namespace postiva::ui::calendar
