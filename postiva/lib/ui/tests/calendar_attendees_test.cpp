// The event editor's attendees without a window: completion requests while typing, what Enter
// adds, the badges of a row, free/busy requests and answers that come late or for another
// editor; and every series scope of a change and a deletion on the demonstration calendar.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "postiva/engine/demo.h"
#include "harness.h"
#include "plattform/chars.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "postiva/ui/calendar/attendees.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/calendar/editor.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::calendar::attendees_test {
namespace {

constexpr LocalDate DAY{2025, 3, 5};
Time when(LocalDate d, int hour, int minute = 0) { return midnight(d) + hour * HOUR_MS + minute * 60'000; }

model::Attendee person(std::string name, std::string address, model::Response r = model::Response::Open) {
  return model::Attendee{model::Person{std::move(name), std::move(address)}, false, r};
}

class Attendees : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("TZ", "Europe/Berlin");
    app.start = model::Start{};
    app.calendar.calendars = {{"own", "Mine", 2, true, true, true, {}}};
  }
  Editor editor(std::string id = "e1") {
    model::Event e;
    e.id = std::move(id);
    e.calendar_id = "own";
    e.title = "Planung";
    e.start = when(DAY, 10);
    e.end = when(DAY, 11);
    return make_editor(e, app.calendar.calendars);
  }
  testsupport::EnvGuard env;
  MailApp app;  // no worker: jobs are dropped, answers are handed in by the test
};

TEST_F(Attendees, TypingAsksOncePerNewText) {
  Editor e = editor();
  std::uint64_t counter = 0;
  struct Step {
    const char* text;
    bool asks;
  };
  const std::vector<Step> steps{{"a", true}, {"an", true}, {"ann", true}, {"an", true}, {" an ", false},
                                {"", false}, {"   ", false}, {"an", false}};
  std::uint64_t last = 0;
  for (const Step& s : steps) {
    e.invite_text = s.text;
    const auto q = typed(e, counter);
    EXPECT_EQ(q.has_value(), s.asks) << s.text;
    if (!q) continue;
    EXPECT_EQ(*q, std::string(plattform::trim(s.text)));
    EXPECT_NE(e.asked & COMPLETION_BIT, 0u) << "apart from the mail editor's numbers";
    EXPECT_GT(e.asked, last);
    last = e.asked;
  }
}

TEST_F(Attendees, EnterAddsTheTypedPersonOrTheFirstSuggestion) {
  Editor e = editor();
  std::uint64_t counter = 0;
  e.invite_text = "Ann";
  typed(e, counter);
  EXPECT_FALSE(candidate(e)) << "before the suggestions arrived";
  contacts_arrived(app, {}, e.asked);  // no editor open in the state: nothing happens
  e.suggestions = {model::Contact{{"Ann Lee", "ann@example.org"}, model::ContactKind::Contact},
                   model::Contact{{"Anne", "anne@example.org"}, {}}};
  ASSERT_TRUE(candidate(e));
  EXPECT_EQ(candidate(e)->address, "ann@example.org");
  e.invite_text = "Ben Kurz <ben@example.org>";
  ASSERT_TRUE(candidate(e));
  EXPECT_EQ(*candidate(e), (model::Person{"Ben Kurz", "ben@example.org"}));

  EXPECT_TRUE(invite(e, *candidate(e), "me@example.org"));
  EXPECT_TRUE(e.invite_text.empty());
  EXPECT_TRUE(e.suggestions.empty());
  EXPECT_EQ(e.asked_text, "Ann") << "the asked text stays";
  EXPECT_FALSE(invite(e, {"Ben", "ben@example.org"}, "me@example.org")) << "already there";
  EXPECT_FALSE(invite(e, {"Ich", "me@example.org"}, "me@example.org")) << "the user's own address";
  EXPECT_TRUE(invite(e, {"Ben", "Ben@example.org"}, "me@example.org")) << "compared exactly";
  ASSERT_EQ(e.event.attendees.size(), 2u);
  EXPECT_EQ(e.event.attendees[0].response, model::Response::Open);
  EXPECT_FALSE(e.event.attendees[0].optional);
}

TEST_F(Attendees, RowsOfAnswersAndFreeBusy) {
  Editor e = editor();
  e.event.start = when(DAY, 10, 30);
  e.event.end = when(DAY, 12);
  e.busy = {model::Busy{"busy@x", {{when(DAY, 10), when(DAY, 11), model::ShowAs::Busy}}, false},
            model::Busy{"touch@x", {{when(DAY, 9), when(DAY, 10, 30), model::ShowAs::Away}}, false},
            model::Busy{"freeslot@x", {{when(DAY, 10), when(DAY, 12), model::ShowAs::Free}}, false},
            model::Busy{"nodata@x", {}, true},
            model::Busy{"tent@x", {{when(DAY, 11), when(DAY, 13), model::ShowAs::Tentative}}, false},
            model::Busy{"busy@x", {}, false}};
  struct Row {
    const char* address;
    model::Response answer;
    std::optional<std::string> answer_badge, busy_badge;
  };
  const std::vector<Row> rows{
      {"busy@x", model::Response::Accepted, "zugesagt", "belegt"},
      {"touch@x", model::Response::Tentative, "mit Vorbehalt", "frei"},  // touching ends do not overlap
      {"freeslot@x", model::Response::Declined, "abgesagt", "frei"},     // a time marked free never counts
      {"nodata@x", model::Response::Open, "offen", std::nullopt},
      {"tent@x", model::Response::Open, "offen", "belegt"},
      {"unknown@x", model::Response::Open, "offen", std::nullopt},
  };
  for (const Row& r : rows) {
    const model::Attendee a = person("", r.address, r.answer);
    const auto ab = answer_badge(e.event, a, Lang::De);
    const auto bb = busy_badge(e, a, Lang::De);
    EXPECT_EQ(ab ? std::optional(ab->text) : std::nullopt, r.answer_badge) << r.address;
    EXPECT_EQ(bb ? std::optional(bb->text) : std::nullopt, r.busy_badge) << r.address;
  }
  EXPECT_EQ(answer_badge(e.event, person("", "busy@x"), Lang::En)->text, "no answer");
  EXPECT_EQ(busy_badge(e, person("", "busy@x"), Lang::En)->text, "busy");
  Editor fresh = editor("");
  EXPECT_FALSE(answer_badge(fresh.event, person("", "busy@x"), Lang::De)) << "a new event shows no answers";
}

TEST_F(Attendees, FreeBusyAsksOnceForEachChangeThatReads) {
  app.calendar.editor = editor();
  Editor& e = *app.calendar.editor;
  e.event.attendees = {person("Ben", "ben@x")};
  busy_step(app, e);
  EXPECT_EQ(e.busy_asked, 1u);
  EXPECT_EQ(e.busy_for, std::vector<std::string>{"ben@x"});
  EXPECT_EQ(e.busy_from, when(DAY, 10));
  busy_step(app, e);
  EXPECT_EQ(e.busy_asked, 1u) << "nothing changed";
  e.texts.start_time = "10:30";
  busy_step(app, e);
  EXPECT_EQ(e.busy_asked, 2u);
  e.busy = {model::Busy{"ben@x", {}, false}};
  e.texts.start_time = "10:6x";
  busy_step(app, e);
  EXPECT_EQ(e.busy_asked, 2u) << "an unreadable time asks nothing";
  EXPECT_EQ(e.busy.size(), 1u) << "and keeps the old badges";
  e.texts.start_time = "10:30";
  e.event.attendees.push_back(person("", "cem@x"));
  busy_step(app, e);
  EXPECT_EQ(e.busy_asked, 3u);

  // Only the latest request's answer counts.
  busy_arrived(app, {model::Busy{"old@x", {}, false}}, 2);
  EXPECT_EQ(e.busy[0].address, "ben@x");
  busy_arrived(app, {model::Busy{"new@x", {}, false}}, 3);
  EXPECT_EQ(e.busy[0].address, "new@x");
}

TEST_F(Attendees, LateAnswersNeverReachTheNextEditor) {
  app.calendar.editor = editor();
  app.calendar.editor->event.attendees = {person("Ben", "ben@x")};
  busy_step(app, *app.calendar.editor);
  app.calendar.editor->invite_text = "be";
  typed(*app.calendar.editor, app.calendar.completions);
  const std::uint64_t old_busy = app.calendar.editor->busy_asked, old_completion = app.calendar.editor->asked;
  app.calendar.editor.reset();  // closed; the next one asks its own first requests
  app.calendar.editor = editor("e2");
  app.calendar.editor->event.attendees = {person("Ben", "ben@x")};
  busy_step(app, *app.calendar.editor);
  app.calendar.editor->invite_text = "be";
  typed(*app.calendar.editor, app.calendar.completions);
  busy_arrived(app, {model::Busy{"ben@x", {{0, 1, model::ShowAs::Busy}}, false}}, old_busy);
  contacts_arrived(app, {model::Contact{{"Ben", "ben@x"}, {}}}, old_completion);
  EXPECT_TRUE(app.calendar.editor->busy.empty());
  EXPECT_TRUE(app.calendar.editor->suggestions.empty());
  contacts_arrived(app, {model::Contact{{"Ben", "ben@x"}, {}}}, app.calendar.editor->asked);
  EXPECT_EQ(app.calendar.editor->suggestions.size(), 1u);
}

TEST_F(Attendees, AReadOnlyEditorAsksNoFreeBusy) {
  model::Event invitation = editor().event;
  invitation.response = model::Response::Open;
  invitation.attendees = {person("Ben", "ben@x")};
  open_editor(app, invitation);
  Editor e = std::move(*app.calendar.editor);
  app.calendar.editor.reset();
  step(app, std::move(e), Requests{});
  ASSERT_TRUE(app.calendar.editor);
  EXPECT_EQ(app.calendar.editor->busy_asked, 0u);
}

// The demonstration calendar behind a real worker: a weekly series of four made in the editor,
// then one of its occurrences changed or deleted with each scope.
class Series : public ::testing::Test {
 protected:
  void SetUp() override {
    worker::Options o;
    o.wait_seconds = 1;
    Prefs prefs;
    prefs.calendar_view = View::Agenda;
    app = MailApp::make(demo::Demo::sample(harness::now), Services{}, prefs, [] {}, harness::now(), o);
    ASSERT_TRUE(settle());
    for (const model::Calendar& c : app->calendar.calendars)
      if (c.main) own = c.id;
    first = add_days(date_of(harness::now()), 1);
    app->calendar.anchor = first;
    reload(*app);
    ASSERT_TRUE(settle());

    new_event(*app, NewEvent{when(first, 7), when(first, 8), false});
    ASSERT_TRUE(app->calendar.editor);
    Editor& e = *app->calendar.editor;
    e.event.title = "Probe";
    choose_repeat(e.event, std::pair{model::Frequency::Weekly, model::Count{1}});
    e.texts.until = date_text(when(add_days(first, 21), 12));
    e.event.attendees = {person("Ben", "ben@example.org")};
    frame({.save = true});
    ASSERT_TRUE(settle());
    ASSERT_FALSE(app->calendar.editor) << "saved and closed";
    ASSERT_EQ(series().size(), 4u);
  }
  bool settle() {
    return testsupport::eventually([&] {
      return harness::quiet_step(*app, Frame{harness::now(), 0}) && app->start && !app->calendar.loading;
    });
  }
  void frame(Requests r) {
    Editor e = std::move(*app->calendar.editor);
    app->calendar.editor.reset();
    step(*app, std::move(e), r);
  }
  // The loaded occurrences of the series, by start.
  std::vector<model::Event> series() {
    std::vector<model::Event> out;
    for (const model::Event& e : app->calendar.events)
      if (e.title.starts_with("Probe")) out.push_back(e);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return out;
  }
  std::unique_ptr<MailApp> app;
  std::string own;
  LocalDate first;
};

TEST_F(Series, EveryScopeOfAChangeAndADeletion) {
  struct Case {
    std::size_t scope;  // the button of the series question
    bool remove;
    std::vector<std::string> titles;  // of the occurrences afterwards
  };
  const std::vector<Case> cases{
      {0, false, {"Probe", "Probe neu", "Probe", "Probe"}},
      {1, false, {"Probe", "Probe neu", "Probe neu", "Probe neu"}},
      {2, false, {"Probe neu", "Probe neu", "Probe neu", "Probe neu"}},
      {0, true, {"Probe", "Probe", "Probe"}},
      {1, true, {"Probe"}},
      {2, true, {}},
  };
  for (const Case& c : cases) {
    if (&c != &cases.front()) {
      TearDown();
      SetUp();
    }
    const std::vector<model::Event> before = series();
    ASSERT_EQ(before.size(), 4u);
    ASSERT_TRUE(before[1].series_id) << "an occurrence of the series";
    open_editor(*app, before[1]);
    ASSERT_TRUE(app->calendar.editor);
    if (c.remove) {
      frame({.remove = true});
    } else {
      app->calendar.editor->event.title = "Probe neu";
      frame({.save = true});
    }
    ASSERT_TRUE(app->dialog) << "the series dialog asks";
    const auto* asked = std::get_if<dialogs::Series>(&*app->dialog);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->remove, c.remove);
    const dialogs::Series question = *asked;
    app->dialog.reset();
    constexpr std::array<model::Scope, 3> SCOPES{model::Scope::This, model::Scope::Following, model::Scope::All};
    dialogs::chosen(*app, question, SCOPES[c.scope]);
    ASSERT_TRUE(settle());
    std::vector<std::string> titles;
    for (const model::Event& e : series()) titles.push_back(e.title);
    EXPECT_EQ(titles, c.titles) << "scope " << c.scope << (c.remove ? " delete" : " change");
    EXPECT_FALSE(app->calendar.editor);
    for (const model::Event& e : series()) EXPECT_EQ(e.attendees.size(), 1u);
  }
}

}  // namespace
}  // namespace postiva::ui::calendar::attendees_test
