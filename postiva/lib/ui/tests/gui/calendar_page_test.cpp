// The calendar page on the demonstration calendar in a real window, rendered to PNGs a person
// looks at: month, work week, week, day and agenda, a reminder pop-up, and drawing, moving and
// resizing events in the week grid with the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "look/items.h"
#include "mail_window.h"
#include "testsupport/window.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/theme.h"

namespace calendar_page_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
namespace cal = postiva::ui::calendar;
namespace theme = postiva::ui::theme;

// The local hour of a time.
int hour_of(postiva::model::Time t) { return postiva::ui::text::local(t).hour; }

constexpr float SIDE = ui::mail_window::CalendarShell::SIDE;

class CalendarPage : public ui::mail_window::CalendarWindow {
 protected:
  void open_page(ui::CalendarView view) {
    ui::Prefs prefs;
    prefs.calendar_view = view;
    ui::Services services;
    services.notify = [this](const std::string& title, const std::string&) { notified.push_back(title); };
    open_calendar(prefs, services, {1440, 900});
  }
  // Frames until the calendar's latest load has answered.
  bool settle() { return frames_until([&] { return !app_->calendar.loading; }); }
  // The y of a local time of day in the grid of the last frame, from the grid item's rectangle.
  float y_of(int hour, int minute) {
    const auto grid = look::item(grid_path());
    return grid->min.y + (static_cast<float>(hour) + static_cast<float>(minute) / 60) * 48;
  }
  std::string grid_path() {
    for (const std::string& p : look::items_under("calendar/days/"))
      if (p.ends_with("/grid")) return p;
    return "calendar/days/grid";
  }
  float column_x(int column) {
    const auto grid = look::item(grid_path());
    const float w = (grid->max.x - grid->min.x - 64) / static_cast<float>(cal::span(app_->calendar.anchor, app_->calendar.view, app_->prefs.lang).days);
    return grid->min.x + 54 + (static_cast<float>(column) + 0.5f) * w;
  }

  std::vector<std::string> notified;
};

TEST_F(CalendarPage, EveryViewOnTheDemonstrationCalendar) {
  open_page(ui::CalendarView::Month);
  ASSERT_FALSE(app_->calendar.events.empty()) << "the sample calendar has events";
  shot("calendar-month");
  EXPECT_FALSE(look::items_under("calendar/month/month-event.").empty()) << "month rows are drawn";
  const std::string head = testsupport::drawn_text({{SIDE, 52}, {1440, 80}});
  EXPECT_NE(head.find("Montag"), std::string::npos) << head;

  struct Shot {
    ui::CalendarView view;
    const char* name;
  };
  for (const Shot& s : {Shot{ui::CalendarView::WorkWeek, "calendar-work-week"}, Shot{ui::CalendarView::Week, "calendar-week"},
                        Shot{ui::CalendarView::Day, "calendar-day"}, Shot{ui::CalendarView::Agenda, "calendar-agenda"}}) {
    cal::choose_view(*app_, s.view);
    ASSERT_TRUE(settle());
    run(3);
    shot(s.name);
    EXPECT_GT(testsupport::ink(last_shot_, {{SIDE, 60}, {1440, 900}}, theme::PAPER), 0.01) << s.name;
  }
  EXPECT_FALSE(look::items_under("calendar/agenda/agenda-row.").empty());
  EXPECT_EQ(app_->prefs.calendar_view, ui::CalendarView::Agenda) << "the chosen view is kept";
}

TEST_F(CalendarPage, ClickingADayNumberShowsThatDay) {
  open_page(ui::CalendarView::Month);
  const cal::LocalDate eleventh = cal::add_days(cal::span(app_->calendar.anchor, ui::CalendarView::Month, app_->prefs.lang).first, 10);
  click_item("calendar/month/month-day.10");
  EXPECT_EQ(app_->calendar.view, ui::CalendarView::Day);
  EXPECT_EQ(app_->prefs.calendar_view, ui::CalendarView::Month) << "the preference keeps the month";
  EXPECT_EQ(app_->calendar.anchor, eleventh);
  click_item("calendar/calendar-top/today");
  EXPECT_EQ(app_->calendar.anchor, cal::date_of(postiva::ui::harness::now())) << "today is the day of the window's clock";
}

TEST_F(CalendarPage, DragsInTheWeekGridCreateMoveAndResize) {
  open_page(ui::CalendarView::Week);
  app_->calendar.events.clear();  // an empty week to draw in; the demo answers again on reloads
  app_->prefs.hidden_calendars.clear();
  run(3);

  // Drawing from 09:10 to 10:20 over free time of the third column.
  drag({column_x(2), y_of(9, 10)}, {column_x(2), y_of(10, 20)});
  run(3);
  ASSERT_TRUE(app_->calendar.editor) << "the new event's window opens";
  const cal::Span week = cal::span(app_->calendar.anchor, ui::CalendarView::Week, app_->prefs.lang);
  const postiva::model::Time day = cal::midnight(cal::add_days(week.first, 2));
  EXPECT_EQ(app_->calendar.editor->event.start, day + 9 * cal::HOUR_MS + 15 * 60'000);
  EXPECT_EQ(app_->calendar.editor->event.end, day + 10 * cal::HOUR_MS + 15 * 60'000);
  app_->calendar.editor.reset();

  // A stored single event of a writable calendar in this week: moved an hour later by its
  // middle, then its lower edge drawn an hour down; the service keeps both.
  app_->calendar.loading = false;
  cal::reload(*app_);
  ASSERT_TRUE(settle());
  const postiva::model::Event* found = nullptr;
  int column = 0;
  for (const auto& v : app_->calendar.events) {
    if (v.series_id || v.all_day || v.end - v.start != cal::HOUR_MS || !cal::editable(v, app_->calendar.calendars)) continue;
    const int c = cal::days_between(week.first, cal::date_of(v.start));
    if (c < 0 || c > 6 || hour_of(v.start) < 8 || hour_of(v.start) > 16) continue;
    found = &v;
    column = c;
    break;
  }
  ASSERT_NE(found, nullptr) << "the sample week has a movable event";
  const postiva::model::Event e = *found;
  app_->prefs.day_start = 0;  // the grid shows midnight at the top, so that every hour is reachable
  app_->calendar.scrolled = false;
  run(3);
  const int h = hour_of(e.start);
  drag({column_x(column), y_of(h, 30)}, {column_x(column), y_of(h + 1, 30)});
  ASSERT_TRUE(settle());
  run(2);
  auto now_stored = [&] {
    for (const auto& v : app_->calendar.events)
      if (v.id == e.id) return v;
    return postiva::model::Event{};
  };
  EXPECT_EQ(now_stored().start, e.start + cal::HOUR_MS) << "moved by an hour";
  EXPECT_EQ(now_stored().end, e.end + cal::HOUR_MS);
  EXPECT_FALSE(app_->calendar.event_drag);
  shot("calendar-week-moved");

  drag({column_x(column), y_of(h + 2, 0) - 3}, {column_x(column), y_of(h + 3, 0)});
  ASSERT_TRUE(settle());
  run(2);
  EXPECT_EQ(now_stored().start, e.start + cal::HOUR_MS) << "a resize keeps the start";
  EXPECT_EQ(now_stored().end, e.end + 2 * cal::HOUR_MS);
}

TEST_F(CalendarPage, DoubleClicksOnFreeTimeOpenTheEditorForANewEvent) {
  // A month cell: the whole day.
  open_page(ui::CalendarView::Month);
  app_->calendar.events.clear();
  run(3);
  const auto cell = look::item("calendar/month/month-cell.16");
  ASSERT_TRUE(cell);
  click({(cell->min.x + cell->max.x) / 2, cell->max.y - 12}, 2);
  ASSERT_TRUE(app_->calendar.editor) << "a double click on a month cell opens the editor";
  const cal::Span month = cal::span(app_->calendar.anchor, ui::CalendarView::Month, app_->prefs.lang);
  EXPECT_EQ(app_->calendar.editor->event.start, cal::midnight(cal::add_days(month.first, 16)));
  EXPECT_TRUE(app_->calendar.editor->event.all_day);
  shot("calendar-month-double-click");
  app_->calendar.editor.reset();

  // Free time in the week grid: the hour from the half hour under the pointer.
  cal::choose_view(*app_, ui::CalendarView::Week);
  ASSERT_TRUE(settle());
  app_->calendar.events.clear();
  app_->prefs.day_start = 0;
  app_->calendar.scrolled = false;
  run(3);
  const cal::Span week = cal::span(app_->calendar.anchor, ui::CalendarView::Week, app_->prefs.lang);
  const postiva::model::Time day = cal::midnight(cal::add_days(week.first, 3));
  click({column_x(3), y_of(14, 40)}, 2);
  ASSERT_TRUE(app_->calendar.editor) << "a double click on free time opens the editor";
  EXPECT_EQ(app_->calendar.editor->event.start, day + 14 * cal::HOUR_MS + 30 * 60'000);
  EXPECT_EQ(app_->calendar.editor->event.end, day + 15 * cal::HOUR_MS + 30 * 60'000);
  EXPECT_FALSE(app_->calendar.editor->event.all_day);
  shot("calendar-week-double-click");
  app_->calendar.editor.reset();
  run(3);

  // The all-day band over the second column: that whole day.
  const auto band = look::item(grid_path().substr(0, grid_path().size() - 4) + "all-day-band");
  ASSERT_TRUE(band);
  click({column_x(1), (band->min.y + band->max.y) / 2}, 2);
  ASSERT_TRUE(app_->calendar.editor) << "a double click on the all-day band opens the editor";
  EXPECT_EQ(app_->calendar.editor->event.start, cal::midnight(cal::add_days(week.first, 1)));
  EXPECT_TRUE(app_->calendar.editor->event.all_day);
  app_->calendar.editor.reset();

  // The day view's grid too.
  cal::choose_view(*app_, ui::CalendarView::Day);
  ASSERT_TRUE(settle());
  app_->calendar.events.clear();
  app_->calendar.scrolled = false;
  run(3);
  click({column_x(0), y_of(9, 10)}, 2);
  ASSERT_TRUE(app_->calendar.editor) << "a double click in the day grid opens the editor";
  EXPECT_EQ(app_->calendar.editor->event.start, cal::midnight(app_->calendar.anchor) + 9 * cal::HOUR_MS);
}

TEST_F(CalendarPage, AReminderPopsUpOnceAndOpensTheEvent) {
  open_page(ui::CalendarView::Week);
  postiva::model::Event e;
  e.id = "soon";
  for (const auto& c : app_->calendar.calendars)
    if (c.own) {
      e.calendar_id = c.id;
      break;
    }
  e.title = "Kundentermin";
  e.location = "Raum 3";
  e.start = app_->now + 10 * 60'000;
  e.end = e.start + cal::HOUR_MS;
  e.reminder = 15;
  app_->calendar.events = {e};
  app_->calendar.last_tick = 0;
  app_->calendar.loaded_from = app_->now - cal::DAY_MS;
  app_->calendar.loaded_to = app_->now + 2 * cal::DAY_MS;
  run(3);
  // The sample calendar's own events follow the clock and may be due now too: only this one counts.
  auto ours = [&] { return std::count(notified.begin(), notified.end(), std::string("Kundentermin")); };
  ASSERT_EQ(app_->reminders.size(), 1u);
  EXPECT_EQ(ours(), 1);
  shot("calendar-reminder");
  const std::string card = testsupport::drawn_text({{1000, 60}, {1440, 260}});
  EXPECT_NE(card.find("Kundentermin"), std::string::npos) << card;
  click_item("reminders/open-0");
  EXPECT_TRUE(app_->reminders.empty());
  ASSERT_TRUE(app_->calendar.editor);
  EXPECT_EQ(app_->calendar.editor->event.id, "soon");
  run(20);  // past the frame's fade
  shot("calendar-event-window");
  app_->calendar.last_tick = 0;
  run(3);
  EXPECT_EQ(ours(), 1) << "an occurrence fires once";
}

// A span holding more events than the views keep says so in a line over the view, in the
// interface language; the view below it stays drawn.
TEST_F(CalendarPage, ACrowdedSpanSaysItWasCut) {
  open_page(ui::CalendarView::Week);
  ASSERT_TRUE(settle());
  const cal::Span week = cal::span(app_->calendar.anchor, ui::CalendarView::Week, app_->prefs.lang);
  std::vector<postiva::model::Event> crowd;
  for (std::size_t i = 0; i < cal::MAX_SHOWN + 100; ++i) {
    postiva::model::Event e;
    e.id = "c" + std::to_string(i);
    e.calendar_id = app_->calendar.calendars.front().id;
    e.title = "Termin " + std::to_string(i);
    e.start = cal::midnight(week.first) + 9 * cal::HOUR_MS + static_cast<postiva::model::Time>(i % 700) * 60'000;
    e.end = e.start + cal::HOUR_MS;
    crowd.push_back(std::move(e));
  }
  cal::loaded(*app_, app_->calendar.generation, std::move(crowd));
  ASSERT_TRUE(app_->calendar.cut);
  run(3);
  shot("calendar-week-crowded");
  const std::string line = testsupport::drawn_text({{SIDE, 52}, {1440, 82}});
  EXPECT_NE(line.find("zuvieleTermine"), std::string::npos) << line;  // the drawn text has no blanks
  EXPECT_NE(line.find("5.000"), std::string::npos) << line;
  EXPECT_TRUE(look::item(grid_path())) << "the grid is still drawn below the line";
}

// A double click on an event opens its editor and leaves it open: a month row, a day-long chip
// and a box of the week.
TEST_F(CalendarPage, ADoubleClickOnAnEventLeavesItsEditorOpen) {
  struct Case {
    ui::CalendarView view;
    const char* item;
  };
  for (const Case c : {Case{ui::CalendarView::Month, "/month-event."}, Case{ui::CalendarView::Week, "/all-day."},
                       Case{ui::CalendarView::Week, "/event."}}) {
    const ui::CalendarView view = c.view;
    open_page(view);
    ASSERT_TRUE(settle());
    run(3);
    std::string path;
    for (const std::string& p : look::items_under("calendar/"))
      if (p.find(c.item) != std::string::npos) {
        path = p;
        break;
      }
    ASSERT_FALSE(path.empty()) << "the sample shows an event";
    const auto chip = look::item(path);
    ASSERT_TRUE(chip);
    // The second click comes frames after the first, once the editor is up, as a hand clicks.
    const gui::Vec2 at{(chip->min.x + chip->max.x) / 2, (chip->min.y + chip->max.y) / 2};
    move(at);
    send(gui::Event::button_event(gui::PointerButton::primary, true, at, 1), 1);
    send(gui::Event::button_event(gui::PointerButton::primary, false, at, 1), 1);
    run(4);
    ASSERT_TRUE(app_->calendar.editor) << path;
    send(gui::Event::button_event(gui::PointerButton::primary, true, at, 2), 1);
    send(gui::Event::button_event(gui::PointerButton::primary, false, at, 2), 1);
    run(5);
    EXPECT_TRUE(app_->calendar.editor) << path << ": the second click closed the editor again";
    app_->calendar.editor.reset();
    run(2);
  }
}

}  // namespace
}  // namespace calendar_page_test
