// The mail window's state without a window: the demonstration office and a scripted backend
// that fails, stalls and expires, a fake account host and clocks the test moves by hand.
#include "postiva/ui/mail_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "harness.h"
#include "scripted_backend.h"
#include "testsupport/eventually.h"

namespace postiva::ui::mail_app_test {
namespace {

using scripted::Kind;
using scripted::Step;

using harness::at;
using harness::epoch;
using harness::FakeHost;
using harness::kept_ids;
using harness::Machine;
using harness::mail;
using harness::services;

class MailAppTest : public testing::Test {
 protected:
  void TearDown() override {
    script->close();
    app.reset();
  }
  void make(bool with_host, worker::Options options = {}) {
    options.wait_seconds = 1;
    Services s = services(machine, with_host ? host : nullptr);
    app = MailApp::make(scripted::Backend::over_sample(script), std::move(s), Prefs{}, [] {}, epoch, options);
  }
  // Runs logic steps at `seconds` until `done` holds.
  bool until(const std::function<bool()>& done, double seconds = 0) { return harness::steps_until(*app, done, at(seconds)); }
  bool settled(double seconds = 0) { return harness::settles(*app, at(seconds)); }

  std::shared_ptr<scripted::Script> script = std::make_shared<scripted::Script>();
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<Machine> machine = std::make_shared<Machine>();
  std::unique_ptr<MailApp> app;
};

TEST_F(MailAppTest, DemonstrationStartsAtOnceAndLoadsTheFirstMailbox) {
  make(false);
  EXPECT_TRUE(app->signed_in);
  EXPECT_TRUE(app->starting);
  EXPECT_EQ(app->account, "");
  EXPECT_EQ(app->mailbox, "");
  EXPECT_EQ(app->folder, "eingang");
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  EXPECT_FALSE(app->starting);
  ASSERT_TRUE(app->start.has_value());
  EXPECT_EQ(app->mailbox, app->start->mailboxes.front().id);
  EXPECT_FALSE(app->list_loading);
}

TEST_F(MailAppTest, SignedOutAtCreationLoadsNothingUntilTheAccountArrives) {
  make(true);
  EXPECT_FALSE(app->signed_in);
  EXPECT_FALSE(app->starting);
  EXPECT_EQ(app->worker.busy(), 0u);
  app->logic(at(0));
  EXPECT_EQ(script->start_calls, 0);

  host->sign_in("anna@example.org");
  app->logic(at(1));
  EXPECT_TRUE(app->signed_in);
  EXPECT_EQ(app->account, "anna@example.org");
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }, 1));
}

TEST_F(MailAppTest, AFailedFirstStartShowsItsErrorAndALaterFailureChangesNothing) {
  script->starts = {Step{Kind::Fail}, Step{Kind::Pass}, Step{Kind::Expire}};
  make(false);
  ASSERT_TRUE(until([&] { return app->start_error.has_value(); }));
  EXPECT_FALSE(app->start.has_value());
  EXPECT_TRUE(app->toasts.empty());

  app->start_error.reset();
  app->load_start();
  ASSERT_TRUE(until([&] { return app->start.has_value(); }));
  const model::Start shown = *app->start;
  app->load_start();
  ASSERT_TRUE(until([&] { return !app->starting; }));
  EXPECT_EQ(*app->start, shown);
  EXPECT_FALSE(app->start_error.has_value());
  EXPECT_TRUE(app->toasts.empty());
}

TEST_F(MailAppTest, AnExpiredStartWhileSignedInBecomesTheFirstLoadError) {
  script->starts = {Step{Kind::Expire}};
  host->sign_in("anna@example.org");
  make(true);
  ASSERT_TRUE(until([&] { return app->start_error.has_value(); }));
  EXPECT_EQ(app->start_error->kind, backend::ErrorKind::SignedOut);
}

TEST_F(MailAppTest, FirstStartWithoutTheCurrentMailboxTakesTheFirstOrNone) {
  model::Start none;
  script->starts = {Step{Kind::Pass, none}};
  make(false);
  app->mailbox = "gone";
  app->folder = "archiv";
  ASSERT_TRUE(until([&] { return app->start.has_value(); }));
  EXPECT_EQ(app->mailbox, "");
  EXPECT_EQ(app->folder, "eingang");
  EXPECT_FALSE(app->list_loading);  // no mailbox: no list load
}

TEST_F(MailAppTest, SignOutKeepsHeldBackMailForTheOldAccountAndResets) {
  host->sign_in("anna@example.org");
  make(true);
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  app->selected = {app->threads.front().id};
  app->hold_back(mail("d1"), "c1", 0);
  app->toasts.push_back(Toast{.text = "x"});
  const std::uint64_t generation = app->list_generation;

  host->state = account::SignedOut{};
  app->logic(at(1));
  EXPECT_EQ(kept_ids(machine->drafts["anna@example.org"]), std::vector<std::string>{"d1"});
  EXPECT_FALSE(app->signed_in);
  EXPECT_EQ(app->account, "");
  EXPECT_TRUE(app->outgoing.empty());
  EXPECT_TRUE(app->kept.empty());
  EXPECT_TRUE(app->threads.empty());
  EXPECT_TRUE(app->selected.empty());
  EXPECT_TRUE(app->toasts.empty());
  EXPECT_FALSE(app->start.has_value());
  EXPECT_EQ(app->list_generation, generation + 1);
  EXPECT_EQ(script->send_calls, 0);  // kept, never sent under nobody's name
}

TEST_F(MailAppTest, SwitchingAccountsInOneFrameKeepsTheOldMailAndStartsTheNewAccount) {
  host->sign_in("anna@example.org");
  make(true);
  ASSERT_TRUE(until([&] { return app->start.has_value(); }));
  app->hold_back(mail("d1"), "c1", 0);
  const int starts = script->start_calls;
  script->starts = {Step{Kind::Stall}};

  app->settings = settings::State::make(*app);  // open with the old account's data
  app->dialog = dialogs::Dialog{};

  host->sign_in("bernd@example.org");
  app->logic(at(1));
  EXPECT_FALSE(app->settings.has_value()) << "the settings window of the old account closed";
  EXPECT_FALSE(app->dialog.has_value());
  EXPECT_EQ(kept_ids(machine->drafts["anna@example.org"]), std::vector<std::string>{"d1"});
  EXPECT_EQ(machine->drafts.count("bernd@example.org"), 0u);
  EXPECT_EQ(app->account, "bernd@example.org");
  EXPECT_TRUE(app->signed_in);
  EXPECT_TRUE(app->starting);
  EXPECT_FALSE(app->start.has_value());
  script->release();
  ASSERT_TRUE(until([&] { return app->start.has_value(); }, 1));
  EXPECT_EQ(script->start_calls, starts + 1);
}

TEST_F(MailAppTest, AnswersOfTheAccountThatWentAreNeverAppliedToTheNextOne) {
  model::Start old_start;
  old_start.mailboxes = {demo::mailbox("alt", "anna@example.org", "Alt", false)};
  script->starts = {Step{Kind::Stall, old_start}};
  script->lists = {};
  host->sign_in("anna@example.org");
  make(true);
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
  // A change of the old account, still on its way.
  app->run([](backend::Backend&) { return backend::Result<void>(); }, std::string("Archiviert"), Refresh{});

  host->sign_in("bernd@example.org");
  script->starts.push_back(Step{Kind::Pass});
  app->logic(at(1));
  ASSERT_TRUE(until([&] { return app->start.has_value() && !app->threads.empty(); }, 1));
  const std::vector<model::Thread> rows = app->threads;

  script->release();
  ASSERT_TRUE(settled(1));
  ASSERT_TRUE(app->start.has_value());
  EXPECT_NE(app->start->mailboxes.front().id, "alt");
  EXPECT_NE(app->mailbox, "alt");
  EXPECT_EQ(app->threads, rows);
  EXPECT_TRUE(app->toasts.empty());  // the old account's "Archiviert" is not shown
}

TEST_F(MailAppTest, AStaleListPageIsDropped) {
  make(false);
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  script->lists = {Step{Kind::Stall}};
  app->load_list(false);
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
  const std::string first = app->threads.front().id;
  app->folder = "gesendet";
  app->load_list(false);
  ASSERT_TRUE(until([&] { return !app->list_loading; }));
  const std::vector<model::Thread> sent = app->threads;
  EXPECT_NE(sent.front().id, first);
  script->release();
  ASSERT_TRUE(settled());
  EXPECT_EQ(app->threads, sent);
}

TEST_F(MailAppTest, HeldBackMailLeavesWhenItsPeriodHasRunOut) {
  make(false);
  app->prefs.undo_send = 5;
  ASSERT_TRUE(until([&] { return app->start.has_value(); }));
  app->hold_back(mail("d1"), "c1", 10.0);
  app->hold_back(mail("d2"), "c2", 11.0);
  EXPECT_EQ(app->logic(at(14.9)).repaint_after, 0.25);
  EXPECT_EQ(app->outgoing.size(), 2u);
  app->logic(at(15.0));
  ASSERT_EQ(app->outgoing.size(), 1u);
  EXPECT_EQ(app->outgoing.front().draft.id, "d2");
  ASSERT_TRUE(until([&] { return !app->toasts.empty(); }, 15.0));
  EXPECT_EQ(app->toasts.front().text, "E-Mail gesendet");

  app->prefs.undo_send = 0;
  app->hold_back(mail("d3"), "c3", 20.0);
  EXPECT_EQ(app->outgoing.size(), 1u);  // sent at once, only d2 still waits
}

TEST_F(MailAppTest, ToastsExpireOnTheirClockAndKeepFramesComing) {
  make(false);
  ASSERT_TRUE(settled());
  app->take(answer::Done{backend::Result<void>(), std::nullopt, std::string("Archiviert"), Refresh{}, ""});
  app->take(answer::Done{backend::Result<void>(), model::Action{}, std::string("Gelöscht"), Refresh{}, ""});
  app->take(answer::File{true, "Die Datei lässt sich nicht schreiben.", false});
  EXPECT_EQ(app->logic(at(100)).repaint_after, 0.25);
  EXPECT_EQ(app->toasts.size(), 3u);
  app->logic(at(103.49));
  EXPECT_EQ(app->toasts.size(), 3u);
  app->logic(at(103.5));
  EXPECT_EQ(app->toasts.size(), 2u);
  app->logic(at(107));
  ASSERT_EQ(app->toasts.size(), 1u);
  EXPECT_TRUE(app->toasts.front().alert);
  EXPECT_EQ(app->logic(at(107.9)).repaint_after, 0.25);
  // The countdown's frames end with the last toast; only the reminder pass's wake-up is left.
  EXPECT_GT(app->logic(at(108)).repaint_after.value_or(calendar::REPAINT_SECONDS), 10.0);
  EXPECT_TRUE(app->toasts.empty());
}

TEST_F(MailAppTest, AFailedChangeReloadsAndDropsItsRefresh) {
  make(false);
  ASSERT_TRUE(settled());
  const int starts = script->start_calls;
  app->take(answer::Done{backend::fail(scripted::refused()), std::nullopt, std::string("Archiviert"),
                         Refresh{false, false, false, true}, ""});
  ASSERT_EQ(app->toasts.size(), 1u);
  EXPECT_TRUE(app->toasts.front().alert);
  EXPECT_EQ(app->toasts.front().text, "Der Dienst lehnt ab.");
  EXPECT_TRUE(app->starting);
  EXPECT_TRUE(app->list_loading);
  ASSERT_TRUE(settled());
  EXPECT_EQ(script->start_calls, starts + 1);

  app->take(answer::Done{backend::Result<void>(), std::nullopt, std::nullopt, Refresh{false, true, false, false}, ""});
  EXPECT_TRUE(app->toasts.size() == 1u);  // no text: no toast, but the list reloads
  EXPECT_TRUE(app->list_loading);
}

// A body that gave up (a stalled service) is not started again behind the user's back when
// the thread reloads: its notice stays until "Load again".
TEST_F(MailAppTest, AFailedBodyWaitsForTheUsersWord) {
  make(false);
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  ASSERT_TRUE(settled());
  const model::Thread t = app->threads.front();
  app->open_thread(app->mailbox, t.id, app->folder);
  ASSERT_TRUE(until([&] { return app->opened && !app->opened->shown.empty() && app->opened->shown.back().body; }));
  ASSERT_TRUE(settled());
  Shown& last = app->opened->shown.back();
  last.body.reset();
  last.body_error = backend::unavailable("Orbela hat nicht rechtzeitig geantwortet.");
  app->load_thread();
  ASSERT_TRUE(settled());
  EXPECT_FALSE(app->opened->shown.back().body.has_value());
  ASSERT_TRUE(app->opened->shown.back().body_error);
  EXPECT_EQ(app->error_text(*app->opened->shown.back().body_error), "Orbela hat nicht rechtzeitig geantwortet.");
}

TEST_F(MailAppTest, ACutListShowsWhatCameAndSaysSo) {
  make(false);
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  ASSERT_TRUE(settled());
  backend::Page page;
  page.threads = {app->threads.front()};
  page.cut = true;
  app->toasts.clear();
  app->take(answer::List{page, app->list_generation, false});
  EXPECT_EQ(app->threads.size(), 1u);
  ASSERT_EQ(app->toasts.size(), 1u);
  EXPECT_TRUE(app->toasts.front().alert);
  EXPECT_EQ(app->toasts.front().text, "Die Liste ist zu groß. Es werden nur die Unterhaltungen gezeigt, die hineinpassen.");
}

TEST_F(MailAppTest, SavedFilesAreNamedOnlyByAPlainLastName) {
  make(false);
  struct Case {
    std::string path, toast;
  };
  const Case cases[] = {
      {"/home/anna/Angebot März.pdf", "Gespeichert: Angebot März.pdf"},
      {"/home/anna/..", "Gespeichert: "},
      {"/home/anna/\xff\xfe.pdf", "Gespeichert: "},
  };
  for (const Case& c : cases) {
    app->toasts.clear();
    app->take(answer::File{false, c.path, false});
    ASSERT_EQ(app->toasts.size(), 1u);
    EXPECT_EQ(app->toasts.front().text, c.toast);
  }
}

TEST_F(MailAppTest, NewMailNotifiesOnceAndReloadsOnlyItsOwnMailbox) {
  make(false);
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  ASSERT_TRUE(settled());
  const std::uint64_t generation = app->list_generation;
  script->add_news(model::push::New{"other", "", "Rechnung", "t9"});
  ASSERT_TRUE(until([&] { return !machine->notes.empty(); }));
  EXPECT_EQ(machine->notes.front(), (std::pair<std::string, std::string>{"Neue E-Mail", "Rechnung"}));
  EXPECT_EQ(app->list_generation, generation);

  // Later news waits for the next news interval of the frame clock.
  script->add_news(model::push::New{app->mailbox, "Brandt Bau", "Angebot", "t10"});
  ASSERT_TRUE(until([&] { return machine->notes.size() == 2; }, 10));
  EXPECT_EQ(machine->notes.back().first, "Brandt Bau");
  EXPECT_EQ(app->list_generation, generation + 1);

  app->prefs.notify = false;
  script->add_news(model::push::Changed{""});
  script->add_news(model::push::New{app->mailbox, "Brandt Bau", "Noch eins", "t11"});
  ASSERT_TRUE(until([&] { return app->list_generation >= generation + 2; }, 20));
  ASSERT_TRUE(settled(30));
  EXPECT_LE(app->list_generation, generation + 3);
  EXPECT_EQ(machine->notes.size(), 2u);
}

// Opening a thread: the answer that brings the messages also brings the body of the newest one,
// asked in the same job, so the pane shows it without a second round trip through the window.
TEST_F(MailAppTest, AnOpenedThreadComesWithItsFirstBody) {
  make(false);
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  ASSERT_TRUE(settled());
  const auto row = std::find_if(app->threads.begin(), app->threads.end(), [](const model::Thread& t) { return t.count > 1; });
  ASSERT_NE(row, app->threads.end());
  const auto body_calls = [&] {
    std::lock_guard hold(script->m);
    return script->body_calls;
  };
  const int before = body_calls();
  app->open_thread(app->mailbox, row->id, app->folder);
  ASSERT_TRUE(until([&] { return !app->opened->loading; }));
  ASSERT_GT(app->opened->shown.size(), 1u);
  const Shown& newest = app->opened->shown.back();
  EXPECT_TRUE(newest.expanded);
  EXPECT_TRUE(newest.body.has_value()) << "the newest body waits for a second round trip";
  EXPECT_FALSE(newest.body_loading);
  ASSERT_TRUE(settled());
  // Every unfolded message asked once, the newest among them.
  const auto unfolded = std::count_if(app->opened->shown.begin(), app->opened->shown.end(), [](const Shown& e) { return e.expanded; });
  EXPECT_EQ(body_calls() - before, unfolded);
}

// A reconnect of the news stream (or news of a synchronisation) loads the start data, the list,
// the open thread and the calendar again, once each; a calendar notice reloads the calendar's
// span in the view that is open, and nothing of the mail.
TEST_F(MailAppTest, AReconnectReloadsEverythingShownAndACalendarNoticeTheCalendar) {
  make(false);
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  ASSERT_TRUE(settled());
  app->open_thread(app->mailbox, app->threads.front().id, app->folder);
  ASSERT_TRUE(until([&] { return app->opened && !app->opened->loading; }));
  ASSERT_TRUE(settled());
  app->prefs.page = Page::Calendar;
  app->calendar.view = calendar::View::Week;
  const auto calls = [&] {
    std::lock_guard hold(script->m);
    return std::array<int, 4>{script->start_calls, script->list_calls, script->thread_calls, script->body_calls};
  };
  const auto before = calls();
  const std::uint64_t loads = app->calendar.generation;

  double t = 10;
  script->add_news(model::push::Sync{});
  ASSERT_TRUE(until([&] { return calls()[0] == before[0] + 1; }, t));
  ASSERT_TRUE(settled(t));
  EXPECT_EQ(calls(), (std::array<int, 4>{before[0] + 1, before[1] + 1, before[2] + 1, before[3]}));
  EXPECT_EQ(app->calendar.generation, loads + 1);

  t += 10;
  script->add_news(model::push::Calendar{});
  ASSERT_TRUE(until([&] { return app->calendar.generation == loads + 2; }, t));
  ASSERT_TRUE(settled(t));
  EXPECT_EQ(calls(), (std::array<int, 4>{before[0] + 1, before[1] + 1, before[2] + 1, before[3]}));
  EXPECT_EQ(app->calendar.view, calendar::View::Week);
  EXPECT_EQ(app->prefs.page, Page::Calendar);
  EXPECT_FALSE(app->calendar.loading);
}

// The first start's job asks for the list it leads to right after the start data, before the
// window takes them: the window shows that page without asking for it again.
TEST_F(MailAppTest, TheFirstStartAsksForItsListBeforeTheWindowTakesIt) {
  make(false);
  ASSERT_TRUE(testsupport::eventually([&] {
    std::lock_guard hold(script->m);
    return script->start_calls == 1 && script->list_calls == 1 && app->worker.busy() == 0;
  }));
  app->logic(at(0));
  ASSERT_TRUE(app->start.has_value());
  EXPECT_FALSE(app->threads.empty());
  EXPECT_FALSE(app->list_loading);
  EXPECT_EQ(app->mailbox, app->start->mailboxes.front().id);
  ASSERT_TRUE(settled(1));
  std::lock_guard hold(script->m);
  EXPECT_EQ(script->list_calls, 1);
  EXPECT_EQ(script->start_calls, 1);
}

// Where the calendars cost a round trip of their own, the first list does not wait for them:
// its page shows while they are still on their way, and they and the calendar's span follow
// (a failed calendar list leaves the mail as it is, without calendars).
TEST_F(MailAppTest, TheFirstListComesBeforeTheCalendarsItsStartLeftOut) {
  const auto sample = demo::Demo::sample()->calendars();
  ASSERT_TRUE(sample && !sample->empty());
  for (const Kind kind : {Kind::Stall, Kind::Fail}) {
    SCOPED_TRACE(kind == Kind::Stall ? "held" : "failed");
    script = std::make_shared<scripted::Script>();
    script->calendars_apart = true;
    script->calendar_lists.push_back(Step{kind});
    make(false);
    ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
    ASSERT_TRUE(app->start.has_value());
    EXPECT_FALSE(app->list_loading);
    if (kind == Kind::Stall) {
      EXPECT_TRUE(app->calendar.calendars.empty());
      ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
      // The span waits for its calendars, also when the reminders' pass comes meanwhile.
      app->logic(at(30));
      EXPECT_EQ(app->calendar.generation, 0u);
      script->release();
    }
    ASSERT_TRUE(until([&] { return app->calendar.generation > 0 && !app->calendar.loading; }, 30));
    EXPECT_EQ(app->calendar.generation, 1u);  // the span asked for once, after its calendars
    const std::vector<model::Calendar> expected = kind == Kind::Stall ? *sample : std::vector<model::Calendar>{};
    EXPECT_EQ(app->calendar.calendars, expected);
    EXPECT_EQ(app->start->calendars, expected);
    ASSERT_TRUE(settled(31));
    {
      std::lock_guard hold(script->m);
      EXPECT_EQ(script->start_calls, 1);
      EXPECT_EQ(script->list_calls, 1);
      EXPECT_EQ(script->calendar_calls, 1);
    }
    script->close();
    app.reset();
  }
}

// News that came after the start's job asked for the list may be missing from its page: the
// page shows, and the list is loaded again.
TEST_F(MailAppTest, NewsAfterTheFirstListWasAskedLoadsItAgain) {
  script->lists = {Step{Kind::Stall}};
  make(false);
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));  // the page asked for
  script->add_news(model::push::Sync{});
  ASSERT_TRUE(testsupport::eventually([&] {
    std::lock_guard hold(script->m);
    return script->wait_calls >= 2;
  }));
  script->release();
  ASSERT_TRUE(testsupport::eventually([&] { return app->worker.busy() == 0; }));
  app->logic(at(0));
  EXPECT_FALSE(app->threads.empty());
  ASSERT_TRUE(until([&] {
    std::lock_guard hold(script->m);
    return script->list_calls == 2;
  }));
  ASSERT_TRUE(settled(1));
  EXPECT_FALSE(app->list_loading);
  std::lock_guard hold(script->m);
  EXPECT_EQ(script->list_calls, 2);
}

// The news stream's connection at start-up says to load everything again. A list asked for
// after that news came answers it already: the first list is loaded once, not twice, and it
// is the one shown. The start data was asked for before the news and is loaded again.
TEST_F(MailAppTest, TheFirstListAskedAfterTheStreamsNewsIsNotLoadedAgain) {
  script->add_news(model::push::Sync{});
  // The start data (and the list the start's job asks for after it) answers once the news was
  // handed over: the news thread waits again.
  script->starts = {Step{Kind::Stall}};
  make(false);
  ASSERT_TRUE(testsupport::eventually([&] {
    std::lock_guard hold(script->m);
    return script->wait_calls >= 2;
  }));
  script->release();
  // The start data answered and the news handed over before the window's first step takes both.
  ASSERT_TRUE(testsupport::eventually([&] {
    std::lock_guard hold(script->m);
    return script->start_calls == 1 && script->wait_calls >= 2 && app->worker.busy() == 0;
  }));
  app->logic(at(0));
  EXPECT_TRUE(app->start.has_value());
  const std::uint64_t generation = app->list_generation;
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  ASSERT_TRUE(settled(1));
  EXPECT_EQ(app->list_generation, generation) << "the first list was asked for again";
  std::lock_guard hold(script->m);
  EXPECT_EQ(script->list_calls, 1);
  EXPECT_EQ(script->start_calls, 2);
}

// Held for the service, the news stream is not asked for while the start is on its way: it
// opens in the frame after the one that took the start's answer, whether the start data came
// or failed (a failed start is tried again on the stream's news), and that frame is asked for.
TEST_F(MailAppTest, AHeldNewsStreamOpensInTheFrameAfterTheStartsAnswer) {
  for (const Kind kind : {Kind::Pass, Kind::Fail}) {
    SCOPED_TRACE(kind == Kind::Pass ? "start data" : "failed start");
    script = std::make_shared<scripted::Script>();
    script->starts = {Step{kind}};
    worker::Options options;
    options.news_held = true;
    make(false, options);
    ASSERT_TRUE(testsupport::eventually([&] {
      const pid_t news = testsupport::thread_named("postiva-news");
      return app->worker.busy() == 0 && news != 0 && testsupport::blocked(news);
    }));
    {
      std::lock_guard hold(script->m);
      EXPECT_EQ(script->wait_calls, 0);
    }
    const Asked taking = app->logic(at(0));
    EXPECT_TRUE(kind == Kind::Pass ? app->start.has_value() : app->start_error.has_value());
    EXPECT_EQ(taking.repaint_after, std::optional<double>(0.0));
    {
      std::lock_guard hold(script->m);
      EXPECT_EQ(script->wait_calls, 0) << "the stream was opened in the frame that took the start";
    }
    const Asked next = app->logic(at(0.02));
    EXPECT_NE(next.repaint_after, std::optional<double>(0.0));
    EXPECT_TRUE(testsupport::eventually([&] {
      std::lock_guard hold(script->m);
      return script->wait_calls >= 1;
    }));
    script->close();
    app.reset();
  }
}

// Behind the held stream the first start's calendars follow the first page on screen, in the
// frame that opens the stream; with the calendar shown they are asked for at once. Either way
// once, and the span after them.
TEST_F(MailAppTest, BehindAHeldStreamTheCalendarsFollowTheFirstPageUnlessTheCalendarIsShown) {
  for (const Page page : {Page::Mail, Page::Calendar}) {
    SCOPED_TRACE(page == Page::Mail ? "mail" : "calendar");
    script = std::make_shared<scripted::Script>();
    script->calendars_apart = true;
    script->calendar_lists.push_back(Step{Kind::Stall});  // asked for, they wait for the test
    worker::Options options;
    options.news_held = true;
    options.wait_seconds = 1;
    Prefs prefs;
    prefs.page = page;
    app = MailApp::make(scripted::Backend::over_sample(script), services(machine, nullptr), prefs, [] {}, epoch,
                        options);
    ASSERT_TRUE(testsupport::eventually([&] { return app->worker.busy() == 0; }));
    app->logic(at(0));
    ASSERT_TRUE(app->start.has_value());
    EXPECT_TRUE(app->calendar.loading);
    if (page == Page::Calendar) EXPECT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
    else EXPECT_EQ(app->worker.busy(), 0u) << "the calendars were asked for with the first page";
    app->logic(at(0.02));
    ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
    script->release();
    ASSERT_TRUE(until([&] { return app->calendar.generation > 0 && !app->calendar.loading; }, 0.04));
    EXPECT_EQ(app->calendar.generation, 1u);
    ASSERT_TRUE(settled(1));
    {
      std::lock_guard hold(script->m);
      EXPECT_EQ(script->calendar_calls, 1);
      EXPECT_EQ(script->start_calls, 1);
    }
    script->close();
    app.reset();
  }
}

// A flood of news over 30 seconds of the frame clock: one notification and one reload of each
// kind per news interval, whatever arrives; the last news is still acted on.
TEST_F(MailAppTest, AFloodOfNewsIsActedOnOncePerInterval) {
  make(false);
  ASSERT_TRUE(until([&] { return !app->threads.empty(); }));
  ASSERT_TRUE(settled());
  const std::uint64_t lists = app->list_generation;
  const int starts = script->start_calls;
  constexpr int flood = 5000;
  double t = 1;
  for (int i = 0; i < flood; ++i) {
    script->add_news(i % 10 == 9 ? model::Push{model::push::Changed{""}}
                                 : model::Push{model::push::New{app->mailbox, "Brandt Bau", "Nr. " + std::to_string(i), "t"}});
    if (i % 167 == 0) app->logic(at(t += 0.1));
  }
  ASSERT_TRUE(testsupport::eventually([&] {
    app->logic(at(t += 0.1));
    std::lock_guard hold(script->m);
    return script->news.empty();
  }));
  ASSERT_TRUE(settled(t += MailApp::news_interval));
  const auto most = static_cast<std::size_t>(t / MailApp::news_interval) + 2;
  EXPECT_GE(machine->notes.size(), 1u);
  EXPECT_LE(machine->notes.size(), most);
  EXPECT_EQ(machine->notes.back().second, "Nr. " + std::to_string(flood - 2));
  EXPECT_LE(app->list_generation - lists, most);
  EXPECT_LE(static_cast<std::size_t>(script->start_calls - starts), most);
}

TEST_F(MailAppTest, ExitKeepsHeldBackMailAndRemovesOnlyWhatWasSentInTime) {
  worker::Options options;
  // The stalled send keeps the worker busy for the whole wait; the others answer within it.
  options.settle_limit = std::chrono::seconds(2);
  host->sign_in("anna@example.org");
  make(true, options);
  app->prefs.undo_send = 30;
  ASSERT_TRUE(until([&] { return app->start.has_value(); }));
  ASSERT_TRUE(settled());
  script->refused_drafts = {"refused"};
  script->stalled_drafts = {"stalled"};
  app->hold_back(mail("sent"), "c1", 0);
  app->hold_back(mail("refused"), "c2", 0);
  app->hold_back(mail("stalled"), "c3", 0);
  app->flush();
  EXPECT_TRUE(app->outgoing.empty());
  // The stalled send did not answer within the wait: its mail stays on the machine.
  auto ids = kept_ids(machine->drafts["anna@example.org"]);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"refused", "stalled"}));
  EXPECT_EQ(script->send_calls, 3);
}

TEST_F(MailAppTest, KeptDraftsAreUploadedAfterTheFirstStartAndUnkeptWhenStored) {
  machine->drafts["anna@example.org"] = {mail("k1"), mail("k2")};
  script->refused_drafts = {"k1"};
  host->sign_in("anna@example.org");
  make(true);
  ASSERT_TRUE(until([&] { return app->start.has_value(); }));
  ASSERT_TRUE(settled());
  ASSERT_TRUE(until([&] { return app->worker.busy() == 0 && app->kept.size() == 1; }));
  EXPECT_EQ(kept_ids(machine->drafts["anna@example.org"]), std::vector<std::string>{"k1"});
  EXPECT_EQ(kept_ids(app->kept), std::vector<std::string>{"k1"});
  // The start says what was rescued; the refusal is the one alert.
  ASSERT_EQ(app->toasts.size(), 2u);
  EXPECT_EQ(app->toasts.front().text, "2 Entwürfe wurden auf diesem Gerät gerettet und werden unter „Entwürfe“ gespeichert.");
  EXPECT_FALSE(app->toasts.front().alert);
  EXPECT_TRUE(app->toasts.back().alert);
}

TEST_F(MailAppTest, ADamagedKeptFileIsToldOnceWithWhereItIs) {
  struct Case {
    std::size_t unreadable;
    std::string said;
  };
  const Case cases[] = {
      {2, "Entwürfe gerettet: 1. Nicht lesbar: 2. Die Datei liegt unter /home/a/anna.json.broken"},
      {0, "Die auf diesem Gerät behaltenen Entwürfe konnten nicht gelesen werden. Die Datei liegt unter "
          "/home/a/anna.json.broken"},
  };
  for (const Case& c : cases) {
    machine->drafts["anna@example.org"] = {mail("k1")};
    machine->damaged = KeptDrafts{{}, c.unreadable, true, "/home/a/anna.json.broken"};
    host->sign_in("anna@example.org");
    make(true);
    ASSERT_TRUE(until([&] { return app->start.has_value(); }));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(settled(1));
    int told = 0;
    for (const Toast& t : app->toasts) told += t.text == c.said && t.alert ? 1 : 0;
    EXPECT_EQ(told, 1) << c.said;
    // What could be read is uploaded as ever.
    EXPECT_TRUE(app->kept.empty());
    script->close();
    app.reset();
    script = std::make_shared<scripted::Script>();
  }
}

// A held-back mail is on the machine with its send identifier while it waits: a process killed
// then finds it at the next start, back in an editor that says so and sends it under the same
// identifier.
TEST_F(MailAppTest, AHeldBackMailOfAKilledProcessIsBackInAnEditorAtTheNextStart) {
  host->sign_in("anna@example.org");
  make(true);
  app->prefs.undo_send = 30;
  ASSERT_TRUE(until([&] { return app->start.has_value(); }));
  ASSERT_TRUE(settled());
  app->hold_back(mail("h1"), "c9", 0);
  ASSERT_EQ(machine->drafts["anna@example.org"].size(), 1u);
  EXPECT_EQ(machine->drafts["anna@example.org"].front().client_id, "c9");

  // Killed: no flush, nothing sent.
  script->close();
  app.reset();
  EXPECT_EQ(script->send_calls, 0);
  script = std::make_shared<scripted::Script>();
  make(true);
  app->prefs.undo_send = 0;
  ASSERT_TRUE(until([&] { return app->start.has_value() && app->compose.has_value(); }));
  ASSERT_TRUE(settled());
  const compose::Compose& e = *app->compose;
  EXPECT_EQ(e.draft.id, "h1");
  EXPECT_TRUE(e.draft.client_id.empty());
  EXPECT_EQ(e.client_id, "c9");
  ASSERT_TRUE(e.send_error);
  // Nobody knows whether the service took it before the end: the editor does not say it did not.
  EXPECT_EQ(app->error_text(*e.send_error), "Postiva wurde beendet, während die E-Mail gesendet wurde.");
  EXPECT_TRUE(e.send_unknown);
  compose::send_request(*app, 1.0);
  ASSERT_TRUE(settled(1));
  EXPECT_EQ(script->client_ids, std::vector<std::string>{"c9"});
  EXPECT_TRUE(machine->drafts["anna@example.org"].empty());
}

// Before the first start data the file is not yet read: keeping a draft then keeps the file's
// drafts beside it instead of writing over them.
TEST_F(MailAppTest, KeepingBeforeTheFileWasReadKeepsWhatItHeld) {
  machine->drafts["anna@example.org"] = {mail("k1")};
  script->starts.push_back({Kind::Fail});
  host->sign_in("anna@example.org");
  make(true);
  app->prefs.undo_send = 30;
  ASSERT_TRUE(until([&] { return app->start_error.has_value(); }));
  app->hold_back(mail("h1"), "c1", 0);
  EXPECT_EQ(kept_ids(machine->drafts["anna@example.org"]), (std::vector<std::string>{"k1", "h1"}));
}

// Kept drafts whose upload fails on a full disk are still in the file they came from: no editor
// opens for them and nothing says they are lost.
TEST_F(MailAppTest, AKeptDraftWhoseUploadFailsOnAFullDiskStaysWhereItWas) {
  machine->drafts["anna@example.org"] = {mail("k1")};
  machine->full = true;
  script->refused_drafts = {"k1"};
  host->sign_in("anna@example.org");
  make(true);
  ASSERT_TRUE(until([&] { return app->start.has_value(); }));
  ASSERT_TRUE(settled());
  ASSERT_TRUE(until([&] { return app->worker.busy() == 0 && !app->toasts.empty(); }));
  ASSERT_TRUE(settled());
  EXPECT_FALSE(app->compose);
  EXPECT_TRUE(app->reopen.empty());
  ASSERT_EQ(app->toasts.size(), 2u);
  EXPECT_EQ(app->toasts.front().text, "Ein Entwurf wurde auf diesem Gerät gerettet und wird unter „Entwürfe“ gespeichert.");
  EXPECT_EQ(app->toasts.back().text, "Der Dienst lehnt ab.");
  EXPECT_EQ(kept_ids(machine->drafts["anna@example.org"]), std::vector<std::string>{"k1"});
}

TEST(KeyThreads, SingleTakesOnlyTheOpenThread) {
  const std::set<std::string> selected{"b", "a"};
  EXPECT_EQ(key_threads(true, selected, std::nullopt), std::vector<std::string>{});
  EXPECT_EQ(key_threads(true, selected, std::string("t")), std::vector<std::string>{"t"});
  EXPECT_EQ(key_threads(false, selected, std::string("t")), (std::vector<std::string>{"a", "b"}));
}

TEST_F(MailAppTest, PressingSendTwiceSendsOnce) {
  make(false);
  ASSERT_TRUE(settled());
  app->prefs.undo_send = 0;
  script->stalled_drafts = {"d1"};
  app->hold_back(mail("d1"), "c1", 1.0);
  app->hold_back(mail("d1"), "c1", 1.1);
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
  script->release();
  ASSERT_TRUE(settled(2));
  EXPECT_EQ(script->send_calls, 1);

  app->prefs.undo_send = 5;
  app->hold_back(mail("d2"), "c2", 3.0);
  app->hold_back(mail("d2"), "c2", 3.2);
  EXPECT_EQ(app->outgoing.size(), 1u);
}

TEST_F(MailAppTest, ARefusedSendGoesBackIntoAnEditorWithTheReasonAndStaysOnTheMachine) {
  make(false);
  ASSERT_TRUE(settled());
  app->prefs.undo_send = 0;
  script->refused_drafts = {"d1"};
  app->hold_back(mail("d1"), "c1", 1.0);
  ASSERT_TRUE(until([&] { return !app->toasts.empty(); }, 1));
  EXPECT_TRUE(app->toasts.front().alert);
  EXPECT_EQ(app->toasts.front().text, "Der Dienst lehnt ab.");
  // With no editor open, the editor module shows the one asked for at once.
  EXPECT_TRUE(app->editors_for.empty());
  ASSERT_TRUE(app->compose);
  const compose::Compose& e = *app->compose;
  EXPECT_EQ(e.draft.id, "d1");
  EXPECT_EQ(e.client_id, "c1");
  ASSERT_TRUE(e.send_error);
  EXPECT_EQ(app->error_text(*e.send_error), "Der Dienst lehnt ab.");
  EXPECT_TRUE(e.edited);
  EXPECT_EQ(e.serial, app->editor_serial);
  EXPECT_EQ(kept_ids(machine->drafts[""]), std::vector<std::string>{"d1"});
  // The user sends it again from the editor: the same client id goes out once more.
  script->refused_drafts.clear();
  ASSERT_TRUE(settled(2));
  compose::send_request(*app, 2.0);
  EXPECT_FALSE(app->compose);
  ASSERT_TRUE(settled(2));
  EXPECT_EQ(script->send_calls, 2);
  EXPECT_TRUE(machine->drafts[""].empty());
}

TEST_F(MailAppTest, TakingBackAHeldBackMailOpensItAndNeverSendsIt) {
  make(false);
  app->prefs.undo_send = 5;
  ASSERT_TRUE(settled());
  app->hold_back(mail("d1"), "c1", 10.0);
  app->hold_back(mail("d2"), "c2", 11.0);
  app->take_back(0);
  app->take_back(7);
  ASSERT_EQ(app->outgoing.size(), 1u);
  EXPECT_EQ(app->outgoing.front().draft.id, "d2");
  ASSERT_EQ(app->editors_for.size(), 1u);
  EXPECT_TRUE(app->editors_for.front().show);
  EXPECT_EQ(app->editors_for.front().client_id, "c1");
  app->logic(at(16));
  ASSERT_TRUE(settled(16));
  EXPECT_EQ(script->send_calls, 1);
}

TEST_F(MailAppTest, SignOutKeepsTheDraftsOfEditorsNotYetShown) {
  make(true);
  host->sign_in("anna@example.org");
  ASSERT_TRUE(settled());
  app->editors_for.push_back(EditorFor{1, mail("e1"), std::nullopt, std::nullopt, false, true});
  host->state = account::SignedOut{};
  app->logic(at(1));
  EXPECT_TRUE(app->editors_for.empty());
  EXPECT_EQ(kept_ids(machine->drafts["anna@example.org"]), std::vector<std::string>{"e1"});
}

}  // namespace
}  // namespace postiva::ui::mail_app_test
