// The event editor on the demonstration calendar in a real window, rendered to PNGs a person
// looks at: a weekly series with attendees typed and completed, their free/busy, one
// occurrence moved, the following ones deleted, and the questions on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "look/items.h"
#include "mail_window.h"
#include "testsupport/eventually.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/dialogs/dialog.h"
#include "postiva/ui/theme.h"
#include "plattform/gui/inspect.h"
#include "testsupport/window.h"

namespace calendar_editor_test {
namespace {

namespace gui = plattform::gui;
namespace ui = postiva::ui;
namespace cal = postiva::ui::calendar;
namespace model = postiva::model;

class EventEditor : public ui::mail_window::CalendarWindow {
 protected:
  void open_page() {
    ui::Prefs prefs;
    prefs.calendar_view = ui::CalendarView::Month;
    open_calendar(prefs, {}, {1440, 960});
  }
  bool settle() { return frames_until([&] { return app_->worker.busy() == 0 && !app_->calendar.loading; }); }
  // Clicks an item of the editor, with the paths there are when it is missing.
  void press(const std::string& path) {
    if (!look::current_item(path)) {
      std::string all;
      for (const std::string& p : look::items_under("event-")) all += p + "\n";
      FAIL() << "no " << path << " among\n" << all;
    }
    click_item(path);
    run(3);
  }
  // Replaces a field's text as the user does: into the field, its text taken back, typed anew.
  void retype(const std::string& path, const std::string& text) {
    press(path);
    key(gui::Key::end);
    for (int i = 0; i < 12; ++i) key(gui::Key::backspace);
    type(text);
    run(2);
  }
  std::vector<model::Event> series() {
    std::vector<model::Event> out;
    for (const model::Event& e : app_->calendar.events)
      if (e.title == "Quartalsplanung") out.push_back(e);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return out;
  }
};

TEST_F(EventEditor, AWeeklySeriesWithAttendeesOneMovedTheFollowingDeleted) {
  open_page();
  // Monday of next week at 10:00, in a month view that shows the four weeks after it.
  cal::LocalDate monday = cal::add_days(cal::today(app_->now), 7 - cal::weekday(cal::today(app_->now)));
  app_->calendar.anchor = monday;
  app_->calendar.view = ui::CalendarView::Agenda;
  cal::reload(*app_);
  ASSERT_TRUE(settle());
  cal::new_event(*app_, cal::NewEvent{cal::midnight(monday) + 10 * cal::HOUR_MS, cal::midnight(monday) + 11 * cal::HOUR_MS, false});
  run(3);
  ASSERT_TRUE(app_->calendar.editor);
  type("Quartalsplanung");
  run(2);
  EXPECT_EQ(app_->calendar.editor->event.title, "Quartalsplanung") << "a new event opens with the cursor in the title";

  press("event-editor/repeat");
  shot("event-editor-repeat-list");
  press("event-editor/repeat-list/2");
  ASSERT_TRUE(app_->calendar.editor->event.recurrence);
  EXPECT_EQ(app_->calendar.editor->event.recurrence->frequency, model::Frequency::Weekly);
  retype("event-editor/until", cal::date_text(cal::midnight(cal::add_days(monday, 21)) + 12 * cal::HOUR_MS));

  // An attendee typed in full, another from the completion of "Jon".
  retype("event-editor/attendees/invite", "Ben Kurz <ben@example.org>");
  key(gui::Key::enter);
  run(3);
  ASSERT_EQ(app_->calendar.editor->event.attendees.size(), 1u);
  press("event-editor/attendees/invite");
  type("Jon");
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return app_->calendar.editor && !app_->calendar.editor->suggestions.empty();
  })) << "the demonstration office completes the name";
  run(3);
  shot("event-editor-completion");
  const std::string first = app_->calendar.editor->suggestions.front().person.address;
  key(gui::Key::enter);
  run(3);
  ASSERT_EQ(app_->calendar.editor->event.attendees.size(), 2u);
  EXPECT_EQ(app_->calendar.editor->event.attendees[1].person.address, first);
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return app_->calendar.editor && !app_->calendar.editor->busy.empty();
  })) << "free/busy arrives";
  run(3);
  shot("event-editor-attendees");
  const std::string rows = testsupport::drawn_text({{0, 0}, {1440, 960}});
  EXPECT_NE(rows.find("Einladungsenden"), std::string::npos) << "the primary button invites";

  press("event-editor/save");
  ASSERT_TRUE(settle());
  run(3);
  EXPECT_FALSE(app_->calendar.editor) << "saved and closed";
  ASSERT_EQ(series().size(), 4u);
  shot("event-series-agenda");

  // The second occurrence an hour later, for itself alone.
  cal::open_editor(*app_, series()[1]);
  run(3);
  retype("event-editor/start-time", "11:00");
  retype("event-editor/end-time", "12:00");
  shot("event-editor-stored");
  press("event-editor/save");
  ASSERT_TRUE(app_->dialog) << "the series dialog asks";
  shot("event-series-question");
  EXPECT_TRUE(look::current_item("event-editor/series/Nur diesen Termin")) << "over the editor";
  EXPECT_FALSE(std::get<ui::dialogs::Series>(*app_->dialog).remove);
  press("event-editor/series/Nur diesen Termin");
  EXPECT_FALSE(app_->dialog);
  ASSERT_TRUE(settle());
  run(3);
  auto now = series();
  ASSERT_EQ(now.size(), 4u);
  EXPECT_EQ(ui::text::local(now[1].start).hour, 11);
  EXPECT_EQ(ui::text::local(now[2].start).hour, 10);
  shot("event-series-moved");

  // The third and all following deleted: the series dialog asks the delete question.
  cal::open_editor(*app_, now[2]);
  run(3);
  press("event-editor/delete");
  ASSERT_TRUE(app_->dialog);
  EXPECT_FALSE(app_->calendar.editor);
  run(20);
  shot("event-delete-question");
  EXPECT_TRUE(std::get<ui::dialogs::Series>(*app_->dialog).remove) << "the delete question";
  press("series/Diesen und alle folgenden");
  ASSERT_TRUE(settle());
  run(3);
  EXPECT_EQ(series().size(), 2u);
  shot("event-series-cut");
}

TEST_F(EventEditor, ThePaperBoxAndPickerListsThatMarkTheCurrentOption) {
  open_page();
  cal::new_event(*app_, std::nullopt);
  run(30);
  const auto box = gui::top_popup();
  ASSERT_TRUE(box);
  shot("event-editor-box");
  const auto pixel = [&](gui::Vec2 at) {
    const std::uint8_t* px = last_shot_.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return gui::Color::rgb(px[0], px[1], px[2]);
  };
  EXPECT_EQ(pixel({box->min.x + 8, box->max.y - 8}), ui::theme::PAPER) << "the editor's box is the windows' paper";

  // Each list marks the option the box shows, inside the list.
  for (const char* picker : {"event-editor/repeat", "event-editor/reminder", "event-editor/show-as"}) {
    press(picker);
    run(3);
    const auto list = gui::top_popup();
    ASSERT_TRUE(list) << picker;
    shot(std::string("event-editor-list-") + (picker + std::string("event-editor/").size()));
    std::vector<std::string> ticked;
    for (const std::string& row : look::items_under(std::string(picker) + "-list/")) {
      const auto r = look::current_item(row);
      if (!r) continue;
      EXPECT_LE(r->max.x, list->max.x + 0.5f) << row << " stays inside its list";
      const gui::Rect tick{{r->max.x - 30, r->min.y + 4}, {r->max.x - 4, r->max.y - 4}};
      if (testsupport::ink(last_shot_, tick, ui::theme::PAPER) > 0.01) ticked.push_back(row);
    }
    ASSERT_EQ(ticked.size(), 1u) << picker << ": the current option alone is marked";
    press(ticked[0]);  // choosing the current option closes the list and changes nothing
    EXPECT_FALSE(gui::top_popup().has_value() && gui::open_popups() > 1) << picker;
  }
}

TEST_F(EventEditor, ClosingWithChangesAsksAndABadTimeShowsItsSentence) {
  open_page();
  cal::new_event(*app_, std::nullopt);
  run(3);
  type("Kurz");
  retype("event-editor/start-time", "10:6x");
  press("event-editor/save");
  ASSERT_TRUE(app_->calendar.editor);
  ASSERT_TRUE(app_->calendar.editor->error);
  EXPECT_EQ(app_->error_text(*app_->calendar.editor->error), "Bitte die Uhrzeit als HH:MM angeben.");
  shot("event-editor-error");
  key(gui::Key::escape);
  run(3);
  ASSERT_TRUE(app_->calendar.question) << "changes are not dropped without asking";
  shot("event-discard-question");
  press("event-editor/event-question/answer-0");
  EXPECT_FALSE(app_->calendar.editor);
}

// An accepted invitation opens as facts with the answers: the current answer highlighted and
// doing nothing, a blank organiser's name standing back for the address.
TEST_F(EventEditor, AnInvitationShowsItsFactsAndTheAnswers) {
  open_page();
  const cal::LocalDate day = cal::add_days(cal::today(app_->now), 2);
  model::Event e;
  e.id = "invite-1";
  e.calendar_id = app_->calendar.calendars.front().id;
  e.title = "Bauabnahme";
  e.start = cal::midnight(day) + 14 * cal::HOUR_MS;
  e.end = e.start + 90 * 60'000;
  e.location = "Lindenallee 4";
  e.notes = "Bitte Pläne mitbringen.";
  e.organizer = model::Person{"  ", "bauamt@stadt.example"};
  e.attendees = {{{"Kai Berg", "kai@kunde.example"}, false, model::Response::Open}};
  e.response = model::Response::Accepted;
  cal::open_editor(*app_, e);
  run(30);  // past the window's fade
  ASSERT_TRUE(app_->calendar.editor);
  shot("event-invitation-card");
  EXPECT_TRUE(look::current_item("event-editor/Eingeladen von bauamt@stadt.example"));
  EXPECT_TRUE(look::current_item("event-editor/Kai Berg"));
  press("event-editor/answer-0");
  EXPECT_TRUE(app_->calendar.editor) << "the current answer sends nothing and the card stays";
  press("event-editor/answer-2");
  EXPECT_FALSE(app_->calendar.editor) << "another answer is sent and the card closes";
}

}  // namespace
}  // namespace calendar_editor_test
