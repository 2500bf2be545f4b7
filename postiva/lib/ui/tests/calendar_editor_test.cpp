// The event editor without a window: typed dates and times in the four languages, opening an
// event into its fields, the frame step's save, close, delete and mail, the questions before
// changes are lost, and the answers of saving.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testsupport/env.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::calendar::editor_test {
namespace {

constexpr LocalDate DAY{2025, 3, 5};  // a Wednesday
Time when(LocalDate d, int hour, int minute = 0) { return midnight(d) + hour * HOUR_MS + minute * 60'000; }

TEST(TypedDates, EveryPatternAndTheYearsItAccepts) {
  struct Case {
    const char* text;
    std::optional<LocalDate> want;
  };
  const std::vector<Case> cases{
      {"1.3.2025", LocalDate{2025, 3, 1}},   {"01.03.2025", LocalDate{2025, 3, 1}}, {"01.03.25", LocalDate{2025, 3, 1}},
      {"1.3.25", LocalDate{2025, 3, 1}},     {"2025-03-01", LocalDate{2025, 3, 1}}, {" 2025-3-1 ", LocalDate{2025, 3, 1}},
      {"01.03.69", LocalDate{2069, 3, 1}},   {"31.12.99", LocalDate{1999, 12, 31}}, {"01.01.1990", LocalDate{1990, 1, 1}},
      {"31.12.2199", LocalDate{2199, 12, 31}},
      {"01.03.75", std::nullopt},   // 1975 lies before 1990
      {"01.03.1989", std::nullopt}, {"01.03.2200", std::nullopt}, {"31.02.2025", std::nullopt},
      {"1.3", std::nullopt},        {"1.3.2025.", std::nullopt},  {"0001-01-01", std::nullopt},
      {"", std::nullopt},           {"heute", std::nullopt},      {"01/03/2025", std::nullopt},
      {"001.03.2025", std::nullopt}, {"1.3.02025", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_date(c.text), c.want) << c.text;
}

TEST(TypedDates, ClockTimes) {
  struct Case {
    const char* text;
    std::optional<Clock> want;
  };
  const std::vector<Case> cases{
      {"9", Clock{9, 0, 0}},       {"9:30", Clock{9, 30, 0}},  {"09.30", Clock{9, 30, 0}}, {"23", Clock{23, 0, 0}},
      {" 14:05 ", Clock{14, 5, 0}}, {"+7", Clock{7, 0, 0}},    {"0", Clock{0, 0, 0}},      {"00:00", Clock{0, 0, 0}},
      {"24", std::nullopt},        {"9h", std::nullopt},       {"", std::nullopt},         {"-5", std::nullopt},
      {"24:00", std::nullopt},     {"10:60", std::nullopt},    {"10:6x", std::nullopt},    {"++7", std::nullopt},
      {"9:30:00", std::nullopt},   {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_clock(c.text), c.want) << c.text;
}

class EditorState : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("TZ", "Europe/Berlin");
    app.start = model::Start{};
    app.start->me.email = "anna@example.org";
    model::Mailbox box;
    box.id = "p1";
    box.senders = {model::Person{"Anna", "anna@example.org"}};
    app.start->mailboxes = {box};
    app.now = when(DAY, 8);
    app.calendar = State::fresh(View::Week, app.now);
    app.calendar.calendars = {{"own", "Mine", 2, true, true, true, {}}, {"other", "Theirs", 3, false, false, false, {}}};
  }
  model::Event stored(std::string id = "e1") {
    model::Event e;
    e.id = std::move(id);
    e.calendar_id = "own";
    e.title = "Planung";
    e.start = when(DAY, 10);
    e.end = when(DAY, 11);
    return e;
  }
  Editor& open() { return *app.calendar.editor; }
  // One frame of the step with these requests.
  void frame(Requests r) {
    Editor e = std::move(*app.calendar.editor);
    app.calendar.editor.reset();
    step(app, std::move(e), r);
  }
  testsupport::EnvGuard env;
  MailApp app;  // no worker: jobs are dropped
};

TEST_F(EditorState, EachSentenceInFourLanguages) {
  struct Case {
    Texts texts;
    bool all_day = false;
    bool repeats = false;
    std::string_view de, en;
  };
  const std::vector<Case> cases{
      {{"32.03.2025", "05.03.2025", "10:00", "11:00", ""}, false, false, "Bitte das Datum als TT.MM.JJJJ angeben.",
       "Please enter the date as DD.MM.YYYY."},
      {{"05.03.2025", "05.03.1975", "10:00", "11:00", ""}, true, false, "Bitte das Datum als TT.MM.JJJJ angeben.",
       "Please enter the date as DD.MM.YYYY."},
      {{"05.03.2025", "05.03.2025", "24", "11:00", ""}, false, false, "Bitte die Uhrzeit als HH:MM angeben.",
       "Please enter the time as HH:MM."},
      {{"05.03.2025", "05.03.2025", "10:00", "", ""}, false, false, "Bitte die Uhrzeit als HH:MM angeben.",
       "Please enter the time as HH:MM."},
      {{"05.03.2025", "05.03.2025", "10:00", "9:59", ""}, false, false, "Das Ende liegt vor dem Beginn.",
       "The end is before the start."},
      {{"05.03.2025", "05.03.2025", "10:00", "11:00", "Ostern"}, false, true,
       "Bitte das Enddatum der Serie als TT.MM.JJJJ angeben.", "Please enter the end of the series as DD.MM.YYYY."},
  };
  for (Lang l : {Lang::De, Lang::En, Lang::Tr, Lang::Pl}) {
    for (const Case& c : cases) {
      Editor e = make_editor(stored(), app.calendar.calendars);
      e.texts = c.texts;
      e.event.all_day = c.all_day;
      if (c.repeats) e.event.recurrence = model::Recurrence{};
      const auto got = read_times(e, l);
      ASSERT_TRUE(got) << c.en;
      EXPECT_EQ(got->message, text::t(l, c.de, c.en));
      const std::string said = text::error_text(l, *got);
      EXPECT_EQ(said, text::t(l, c.de, c.en));
      if (l == Lang::De) {
        EXPECT_EQ(said, c.de);
      }
      if (l == Lang::Tr || l == Lang::Pl) {
        EXPECT_NE(said, c.en) << "translated: " << c.en;
      }
    }
  }
}

TEST_F(EditorState, TimesReadIntoTheEvent) {
  // An all-day event of 3 to 5 March shows the 4th as its last day and saves unchanged.
  model::Event allday = stored();
  allday.all_day = true;
  allday.start = midnight({2025, 3, 3});
  allday.end = midnight({2025, 3, 5});
  Editor e = make_editor(allday, app.calendar.calendars);
  EXPECT_EQ(e.texts.start_date, "03.03.2025");
  EXPECT_EQ(e.texts.end_date, "04.03.2025");
  EXPECT_FALSE(read_times(e, Lang::De));
  EXPECT_EQ(e.event.start, allday.start);
  EXPECT_EQ(e.event.end, allday.end);
  EXPECT_FALSE(changed(e));
  // An end date before the start gives one day; the time fields do not count.
  e.texts.end_date = "01.03.2025";
  e.texts.start_time = "kaputt";
  EXPECT_FALSE(read_times(e, Lang::De));
  EXPECT_EQ(e.event.end, midnight({2025, 3, 4}));

  Editor timed = make_editor(stored(), app.calendar.calendars);
  EXPECT_EQ(timed.texts.start_time, "10:00");
  timed.texts.end_time = "10:00";
  EXPECT_FALSE(read_times(timed, Lang::De)) << "an end equal to the start is kept";
  EXPECT_EQ(timed.event.end, timed.event.start);
  timed.texts = {"30.03.2025", "30.03.2025", "1.30", "4", ""};  // the night the clocks go forward
  EXPECT_FALSE(read_times(timed, Lang::De));
  EXPECT_EQ(timed.event.start, when({2025, 3, 30}, 1, 30));
  EXPECT_EQ(timed.event.end - timed.event.start, HOUR_MS + 30 * 60'000);

  // The series end: the last millisecond of the day, none when empty, an error for a word.
  timed.event.recurrence = model::Recurrence{};
  timed.texts.until = "31.12.2025";
  EXPECT_FALSE(read_times(timed, Lang::De));
  EXPECT_EQ(timed.event.recurrence->until, midnight({2026, 1, 1}) - 1);
  timed.texts.until = "  ";
  EXPECT_FALSE(read_times(timed, Lang::De));
  EXPECT_FALSE(timed.event.recurrence->until);
  timed.texts.until = "Ostern";
  EXPECT_TRUE(read_times(timed, Lang::De));
  EXPECT_FALSE(timed.event.recurrence->until) << "a mistyped series end is never an endless series that saves";
}

TEST_F(EditorState, OpeningDecidesReadOnlyAndFocus) {
  model::Event theirs = stored();
  theirs.calendar_id = "other";
  model::Event unknown = stored();
  unknown.calendar_id = "gone";
  model::Event invitation = stored();
  invitation.response = model::Response::Open;
  EXPECT_FALSE(make_editor(stored(), app.calendar.calendars).read_only);
  EXPECT_TRUE(make_editor(theirs, app.calendar.calendars).read_only);
  EXPECT_TRUE(make_editor(unknown, app.calendar.calendars).read_only);
  EXPECT_TRUE(make_editor(invitation, app.calendar.calendars).read_only);
  EXPECT_FALSE(make_editor(stored(), app.calendar.calendars).focus_title);
  EXPECT_TRUE(make_editor(stored(""), app.calendar.calendars).focus_title);
}

TEST_F(EditorState, SavingChecksBeforeAnythingIsSent) {
  open_editor(app, stored());
  open().event.title = "  ";
  open().texts.start_time = "10:6x";
  frame({.save = true});
  ASSERT_TRUE(app.calendar.editor) << "the editor stays open";
  ASSERT_TRUE(open().error);
  EXPECT_EQ(app.error_text(*open().error), "Bitte einen Titel für den Termin angeben.") << "the title sentence replaces the time's";
  EXPECT_FALSE(open().saving);
  open().event.title = "Planung neu";
  frame({.save = true});
  ASSERT_TRUE(open().error);
  EXPECT_EQ(app.error_text(*open().error), "Bitte die Uhrzeit als HH:MM angeben.");
  open().texts.start_time = "10:30";
  frame({.save = true});
  EXPECT_FALSE(open().error);
  EXPECT_TRUE(open().saving) << "the save is at the service";
  EXPECT_FALSE(app.calendar.question) << "a single event asks nothing";
  frame({.save = true, .close_asked = true});
  ASSERT_TRUE(app.calendar.editor) << "a close of the frame that saved does not close";

  // The save's answer closes only an editor waiting for it.
  saved(app, stored());
  EXPECT_FALSE(app.calendar.editor);
  open_editor(app, stored("e2"));
  saved(app, stored());
  EXPECT_TRUE(app.calendar.editor) << "a late answer does not close the next editor";
  open().saving = true;
  saved(app, backend::fail(backend::failed("Das gibt es nicht mehr.")));
  ASSERT_TRUE(app.calendar.editor);
  EXPECT_FALSE(open().saving);
  EXPECT_TRUE(open().error);
}

TEST_F(EditorState, ClosingWithChangesAsks) {
  open_editor(app, stored());
  frame({.close = true});
  EXPECT_FALSE(app.calendar.editor) << "nothing changed: closes at once";

  for (int answer : {1, 0}) {
    open_editor(app, stored());
    open().event.location = "Raum 3";
    frame({.close_asked = true});
    ASSERT_TRUE(app.calendar.editor);
    ASSERT_TRUE(app.calendar.question);
    EXPECT_TRUE(std::holds_alternative<DiscardQuestion>(*app.calendar.question));
    answer_question(app, static_cast<std::size_t>(answer));
    EXPECT_FALSE(app.calendar.question);
    EXPECT_EQ(app.calendar.editor.has_value(), answer == 1) << "keep editing, or discard";
    if (answer == 1) {
      EXPECT_EQ(open().event.location, "Raum 3");
    }
  }

  // Opening another event (the grid, a reminder) asks too, and opens it once discarded.
  open_editor(app, stored());
  open().texts.end_time = "12:00";
  open_editor(app, stored("e2"));
  EXPECT_EQ(open().event.id, "e1");
  answer_question(app, 0);
  ASSERT_TRUE(app.calendar.editor);
  EXPECT_EQ(open().event.id, "e2");
  // A read-only card holds no changes.
  model::Event theirs = stored("t");
  theirs.calendar_id = "other";
  open_editor(app, theirs);
  open_editor(app, stored("e3"));
  EXPECT_EQ(open().event.id, "e3");
}

TEST_F(EditorState, DeletingAsksNamingTheEventAndItsAttendees) {
  app.calendar.events = {stored(), stored("x")};
  model::Event with = stored();
  with.attendees = {model::Attendee{{"Ben", "ben@example.org"}, false, model::Response::Accepted}};
  open_editor(app, with);
  frame({.remove = true});
  ASSERT_TRUE(app.calendar.question);
  ASSERT_TRUE(app.calendar.editor) << "nothing is deleted before the answer";
  EXPECT_EQ(app.calendar.events.size(), 2u);
  Asking a = asking(*app.calendar.question, Lang::De);
  EXPECT_EQ(a.title, "Termin „Planung“ löschen?");
  EXPECT_EQ(a.text, "Die Teilnehmer erfahren, dass der Termin entfällt.");
  a = asking(DeleteQuestion{stored()}, Lang::En);
  EXPECT_EQ(a.title, "Delete event “Planung”?");
  EXPECT_EQ(a.text, "There are no attendees to be told.");
  answer_question(app, 1);
  EXPECT_TRUE(app.calendar.editor) << "cancelled";
  frame({.remove = true});
  answer_question(app, 0);
  EXPECT_FALSE(app.calendar.editor);
  ASSERT_EQ(app.calendar.events.size(), 1u);
  EXPECT_EQ(app.calendar.events[0].id, "x");

  // An occurrence of a series: the series dialog asks which events go, and the editor closes.
  model::Event occurrence = stored("s@1");
  occurrence.series_id = "s";
  open_editor(app, occurrence);
  frame({.remove = true});
  EXPECT_FALSE(app.calendar.question);
  EXPECT_FALSE(app.calendar.editor);
  ASSERT_TRUE(app.dialog);
  const auto* series = std::get_if<dialogs::Series>(&*app.dialog);
  ASSERT_NE(series, nullptr);
  EXPECT_TRUE(series->remove);
  EXPECT_EQ(series->event->id, "s@1");
  EXPECT_EQ(app.calendar.events.size(), 1u) << "nothing is deleted before the answer";
}

TEST_F(EditorState, AStoredOccurrenceAsksForItsScope) {
  model::Event occurrence = stored("s@1");
  occurrence.series_id = "s";
  open_editor(app, occurrence);
  open().event.title = "Anders";
  frame({.save = true});
  ASSERT_TRUE(app.dialog) << "the series dialog asks";
  const auto* series = std::get_if<dialogs::Series>(&*app.dialog);
  ASSERT_NE(series, nullptr);
  EXPECT_FALSE(series->remove);
  EXPECT_EQ(series->event->title, "Anders");
  ASSERT_TRUE(app.calendar.editor) << "open while the question waits";
  EXPECT_FALSE(open().saving);
  app.dialog.reset();  // cancelled
  EXPECT_FALSE(open().saving) << "cancelled: nothing sent";
  EXPECT_EQ(open().event.title, "Anders");

  // A new event that somehow carries a series id saves at once.
  model::Event fresh = stored("");
  fresh.series_id = "s";
  submit(app, fresh, false);
  EXPECT_FALSE(app.calendar.question);
  EXPECT_FALSE(app.dialog);
  EXPECT_TRUE(open().saving);
}

TEST_F(EditorState, MailToTheAttendeesOpensAMail) {
  model::Event with = stored();
  with.attendees = {model::Attendee{{"Ben", "ben@example.org"}, false, {}},
                    model::Attendee{{"", "cem@example.org"}, true, {}}};
  open_editor(app, with);
  frame({.mail = true});
  EXPECT_FALSE(app.calendar.editor);
  ASSERT_TRUE(app.compose);
  const model::Draft& d = app.compose->draft;
  EXPECT_EQ(d.to, (std::vector<model::Person>{{"Ben", "ben@example.org"}, {"", "cem@example.org"}}));
  EXPECT_EQ(d.subject, "Planung");
  EXPECT_EQ(d.mailbox_id, "p1");
  EXPECT_EQ(d.from, "anna@example.org");
  EXPECT_EQ(app.prefs.page, Page::Mail);
  // A new mail: nothing on the service yet, nothing changed.
  EXPECT_FALSE(app.compose->stored);
  EXPECT_FALSE(app.compose->edited);
  const std::uint64_t first = app.compose->serial;

  // With changes it asks first; discarding then writes the mail.
  open_editor(app, with);
  open().event.notes = "Agenda";
  frame({.mail = true});
  ASSERT_TRUE(app.calendar.question);
  EXPECT_EQ(app.compose->serial, first);
  answer_question(app, 0);
  EXPECT_FALSE(app.calendar.editor);
  ASSERT_TRUE(app.compose);
  EXPECT_NE(app.compose->serial, first);
  EXPECT_FALSE(app.compose->stored);
}

TEST_F(EditorState, RepeatAndWeekdays) {
  model::Event e = stored();
  EXPECT_FALSE(repeat_of(e));
  choose_repeat(e, std::pair{model::Frequency::Weekly, model::Count{2}});
  ASSERT_TRUE(e.recurrence);
  e.recurrence->weekdays = {0, 2};
  e.recurrence->count = 4;
  choose_repeat(e, std::pair{model::Frequency::Weekly, model::Count{2}});
  EXPECT_TRUE(e.recurrence->weekdays.empty()) << "choosing again resets the days";
  EXPECT_FALSE(e.recurrence->count);
  e.recurrence->interval = 0;
  EXPECT_EQ(repeat_of(e), (Repeat{std::pair{model::Frequency::Weekly, model::Count{1}}}));

  struct Click {
    int day;
    std::vector<std::uint8_t> after;
  };
  model::Recurrence r;
  r.frequency = model::Frequency::Weekly;
  const int wednesday = weekday(DAY);
  EXPECT_TRUE(weekday_on(r, wednesday, wednesday));
  EXPECT_FALSE(weekday_on(r, 0, wednesday));
  for (const Click& c : std::vector<Click>{{0, {0, 2}}, {0, {2}}, {2, {}}, {4, {2, 4}}, {1, {1, 2, 4}}}) {
    toggle_weekday(r, c.day, wednesday);
    EXPECT_EQ(r.weekdays, c.after) << c.day;
  }
  EXPECT_EQ(weekday_label(2, Lang::Pl), "Śr");
  EXPECT_EQ(weekday_label(6, Lang::Tr), "Paz");
  EXPECT_EQ(primary_text(stored(""), Lang::En), "Save");
  model::Event invite = stored("");
  invite.attendees = {model::Attendee{}};
  EXPECT_EQ(primary_text(invite, Lang::En), "Send invitation");
  invite.id = "e";
  EXPECT_EQ(primary_text(invite, Lang::De), "Speichern und senden");
}

}  // namespace
}  // namespace postiva::ui::calendar::editor_test
