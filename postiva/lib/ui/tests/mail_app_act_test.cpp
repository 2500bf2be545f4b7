// Thread actions on the mail window's state: what changes at once (rows, the open thread, the
// next thread to open), and what the service's answer says and offers to undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "scripted_backend.h"
#include "testsupport/eventually.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::act_test {
namespace {

using harness::at;

model::Thread row(std::string id) {
  model::Thread t;
  t.id = std::move(id);
  t.subject = "Betreff " + t.id;
  t.unread = 1;
  return t;
}

// A state without a worker: every job is dropped, so only the immediate changes show.
std::unique_ptr<MailApp> bare(std::string folder = "eingang") {
  auto app = std::make_unique<MailApp>();
  app->mailbox = "p1";
  app->folder = std::move(folder);
  for (const char* id : {"a", "b", "c", "d"}) app->threads.push_back(row(id));
  return app;
}

std::vector<std::string> ids(const std::vector<model::Thread>& rows) {
  std::vector<std::string> out;
  for (const auto& t : rows) out.push_back(t.id);
  return out;
}

struct NextCase {
  const char* name;
  std::vector<std::string> acted;
  std::optional<std::string> open;
  ReadingPane pane;
  bool hits;
  std::optional<std::string> opened_after;  // none: nothing open afterwards
  std::vector<std::string> rows_after;
};

TEST(ActNextThread, TheNextRowAfterTheGoneOnesOpensElseTheOneBefore) {
  const std::vector<NextCase> cases = {
      {"last row opens the one above", {"d"}, "d", ReadingPane::Right, false, "c", {"a", "b", "c"}},
      {"middle row opens the one below", {"b"}, "b", ReadingPane::Right, false, "c", {"a", "c", "d"}},
      {"first row opens the second", {"a"}, "a", ReadingPane::Bottom, false, "b", {"b", "c", "d"}},
      {"a run of rows skips the whole run", {"b", "c"}, "b", ReadingPane::Right, false, "d", {"a", "d"}},
      {"the last two open the one above them", {"d", "c"}, "c", ReadingPane::Right, false, "b", {"a", "b"}},
      {"every row opens nothing", {"a", "b", "c", "d"}, "b", ReadingPane::Right, false, std::nullopt, {}},
      {"a thread that is not open closes nothing", {"b"}, "a", ReadingPane::Right, false, "a", {"a", "c", "d"}},
      {"nothing open opens nothing", {"b"}, std::nullopt, ReadingPane::Right, false, std::nullopt, {"a", "c", "d"}},
      {"reading pane off closes and opens nothing", {"b"}, "b", ReadingPane::Off, false, std::nullopt, {"a", "c", "d"}},
      {"search hits shown open nothing next", {"b"}, "b", ReadingPane::Right, true, std::nullopt, {"a", "c", "d"}},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = bare();
    app->prefs.reading_pane = c.pane;
    if (c.hits) app->hits = std::vector<model::Hit>{};
    if (c.open) app->open_thread("p1", *c.open, "eingang");
    app->selected = {"a", "d"};
    app->act(c.acted, model::verb::Archive{});
    EXPECT_EQ(ids(app->threads), c.rows_after);
    ASSERT_EQ(app->opened.has_value(), c.opened_after.has_value());
    if (c.opened_after) {
      EXPECT_EQ(app->opened->thread, *c.opened_after);
    }
    if (c.opened_after && c.opened_after != c.open) {
      EXPECT_EQ(app->selected, std::set<std::string>{*c.opened_after});
      EXPECT_EQ(app->focus, c.opened_after);
      EXPECT_EQ(app->opened->subject, "Betreff " + *c.opened_after);
    } else {
      EXPECT_TRUE(app->selected.empty());
    }
  }
}

TEST(ActNextThread, SearchHitsOfTheGoneThreadsInTheirFolderLeave) {
  auto app = bare();
  auto hit = [](std::string thread, std::string mailbox, std::string folder) {
    model::Hit h;
    h.id = "m-" + thread;
    h.thread_id = std::move(thread);
    h.mailbox_id = std::move(mailbox);
    h.folder = std::move(folder);
    return h;
  };
  app->hits = std::vector<model::Hit>{hit("b", "p1", "eingang"), hit("b", "p1", "archiv"), hit("c", "p1", "eingang"),
                                      hit("b", "p2", "eingang")};
  app->act({"b"}, model::verb::Delete{});
  ASSERT_TRUE(app->hits.has_value());
  std::vector<std::string> left;
  for (const auto& h : *app->hits) left.push_back(h.thread_id + "/" + h.mailbox_id + "/" + h.folder);
  EXPECT_EQ(left, (std::vector<std::string>{"b/p1/archiv", "c/p1/eingang", "b/p2/eingang"}));
}

struct LeaveCase {
  const char* name;
  std::string folder;
  model::Verb verb;
  bool leaves;
};

TEST(ActRows, WhichVerbsTakeTheRowsOutOfTheList) {
  const std::vector<LeaveCase> cases = {
      {"archive", "eingang", model::verb::Archive{}, true},
      {"delete", "eingang", model::verb::Delete{}, true},
      {"delete for good", "papierkorb", model::verb::DeleteForever{}, true},
      {"junk", "eingang", model::verb::Spam{}, true},
      {"not junk", "spam", model::verb::NotSpam{}, true},
      {"move", "eingang", model::verb::Move{"o-projekte"}, true},
      {"snooze with a time", "eingang", model::verb::Snooze{harness::epoch + 3'600'000}, true},
      {"snooze ended", "eingang", model::verb::Snooze{}, false},
      {"unflag in the flagged folder", "markiert", model::verb::Unflag{}, true},
      {"unflag elsewhere", "eingang", model::verb::Unflag{}, false},
      {"flag", "eingang", model::verb::Flag{}, false},
      {"mark read", "eingang", model::verb::MarkRead{}, false},
      {"categories", "eingang", model::verb::Categories{{"Baustelle"}}, false},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = bare(c.folder);
    app->act({"b"}, c.verb);
    EXPECT_EQ(app->threads.size(), c.leaves ? 3u : 4u);
  }
}

TEST(ActRows, RowsAndTheOpenThreadChangeAtOnce) {
  auto app = bare();
  app->open_thread("p1", "b", "eingang");
  model::Message m;
  m.id = "m1";
  m.read = false;
  app->opened->shown.push_back(Shown{m});

  app->act({"b"}, model::verb::MarkRead{});
  EXPECT_EQ(app->threads[1].unread, 0u);
  EXPECT_TRUE(app->opened->shown[0].message.read);

  app->act({"b"}, model::verb::MarkUnread{});
  EXPECT_EQ(app->threads[1].unread, 1u);
  EXPECT_TRUE(app->opened->shown[0].message.read);  // no message changes
  EXPECT_TRUE(app->opened->kept_unread);

  app->act({"b", "c"}, model::verb::Flag{});
  EXPECT_TRUE(app->threads[1].flagged && app->threads[2].flagged);
  EXPECT_TRUE(app->opened->shown[0].message.flagged);
  app->act({"b"}, model::verb::Pin{});
  EXPECT_TRUE(app->threads[1].pinned);
  app->act({"b"}, model::verb::Categories{{"Dringend"}});
  EXPECT_EQ(app->threads[1].categories, std::vector<std::string>{"Dringend"});
  EXPECT_EQ(app->opened->shown[0].message.categories, std::vector<std::string>{"Dringend"});
  app->act({"b"}, model::verb::FollowUp{model::FollowUp{harness::epoch, true}});
  EXPECT_FALSE(app->threads[1].flagged);
  EXPECT_EQ(app->opened->thread, "b");
}

TEST(ActRows, NothingHappensWithoutAMailboxOrThreads) {
  auto app = bare();
  app->mailbox.clear();
  app->act({"b"}, model::verb::Archive{});
  EXPECT_EQ(app->threads.size(), 4u);
  auto other = bare();
  other->act({}, model::verb::Archive{});
  EXPECT_EQ(other->threads.size(), 4u);
}

// The answers on the demonstration office.
class ActAnswers : public testing::Test {
 protected:
  void SetUp() override { fresh(); }
  // A new window on a new office, the last one's news source ended first.
  void fresh() {
    if (app) {
      script->close();
      app.reset();
      script = std::make_shared<scripted::Script>();
    }
    worker::Options options;
    options.wait_seconds = 1;
    app = MailApp::make(scripted::Backend::over_sample(script), Services{}, Prefs{}, [] {}, harness::epoch, options);
    ASSERT_TRUE(settle());
  }
  void TearDown() override {
    script->close();
    app.reset();
  }
  bool settle() {
    return testsupport::eventually([&] {
      return harness::quiet_step(*app, at(0)) && app->start.has_value() && !app->list_loading;
    });
  }
  std::shared_ptr<scripted::Script> script = std::make_shared<scripted::Script>();
  std::unique_ptr<MailApp> app;
};

struct SaidCase {
  const char* name;
  std::string folder;
  std::vector<std::string> threads;
  model::Verb verb;
  Lang lang;
  std::optional<std::string> text;
  std::optional<model::Action> undo;
};

TEST_F(ActAnswers, EachActionSaysWhatItDidAndOffersTheWayBack) {
  const std::vector<std::string> three = {"t-stahl", "t-amt", "t-bank"};
  auto back = [](std::string to, std::string from, std::vector<std::string> t) {
    return model::Action{"p1", std::move(from), std::move(t), {}, model::verb::Move{std::move(to)}};
  };
  const model::Time later = harness::epoch + 86'400'000;
  const std::vector<SaidCase> cases = {
      {"archive one", "eingang", {"t-stahl"}, model::verb::Archive{}, Lang::De, "Unterhaltung archiviert",
       back("eingang", "archiv", {"t-stahl"})},
      {"archive three", "eingang", three, model::verb::Archive{}, Lang::De, "3 Unterhaltungen archiviert",
       back("eingang", "archiv", three)},
      {"archive three in English", "eingang", three, model::verb::Archive{}, Lang::En, "3 conversations archived",
       back("eingang", "archiv", three)},
      {"delete", "eingang", {"t-amt"}, model::verb::Delete{}, Lang::De, "Unterhaltung gelöscht",
       back("eingang", "papierkorb", {"t-amt"})},
      {"delete in the trash", "papierkorb", {"t-papier1"}, model::verb::Delete{}, Lang::De,
       "Unterhaltung endgültig gelöscht", std::nullopt},
      {"delete for good", "eingang", {"t-bank"}, model::verb::DeleteForever{}, Lang::En,
       "Conversation deleted for good", std::nullopt},
      {"junk", "eingang", {"t-kammer"}, model::verb::Spam{}, Lang::De, "Als Spam markiert",
       back("eingang", "spam", {"t-kammer"})},
      {"not junk", "spam", {"t-spam1"}, model::verb::NotSpam{}, Lang::De, "In den Posteingang verschoben",
       std::nullopt},
      {"move", "eingang", {"t-steuer"}, model::verb::Move{"o-projekte"}, Lang::De, "Unterhaltung verschoben",
       back("eingang", "o-projekte", {"t-steuer"})},
      {"snooze", "eingang", {"t-stunden"}, model::verb::Snooze{later}, Lang::De, "Zurückgestellt",
       model::Action{"p1", "", {"t-stunden"}, {}, model::verb::Snooze{}}},
      {"archive in the flagged folder", "markiert", {"t-lindner"}, model::verb::Archive{}, Lang::De,
       "Unterhaltung archiviert", std::nullopt},
      {"flag", "eingang", {"t-lindner"}, model::verb::Flag{}, Lang::De, std::nullopt, std::nullopt},
      {"unflag in the flagged folder", "markiert", {"t-lindner"}, model::verb::Unflag{}, Lang::De, std::nullopt,
       std::nullopt},
  };
  for (const SaidCase& c : cases) {
    SCOPED_TRACE(c.name);
    app->prefs.lang = c.lang;
    app->folder = c.folder;
    app->toasts.clear();
    app->act(c.threads, c.verb);
    ASSERT_TRUE(settle());
    if (!c.text) {
      EXPECT_TRUE(app->toasts.empty());
      continue;
    }
    ASSERT_EQ(app->toasts.size(), 1u);
    EXPECT_EQ(app->toasts[0].text, *c.text);
    EXPECT_FALSE(app->toasts[0].alert);
    EXPECT_EQ(app->toasts[0].undo, c.undo);
  }
}

TEST_F(ActAnswers, UndoSendsTheStoredActionAndTheReloadsBringTheThreadBack) {
  ASSERT_FALSE(app->threads.empty());
  const std::string first = app->threads.front().id;
  app->act({first}, model::verb::Archive{});
  EXPECT_NE(app->threads.front().id, first);
  ASSERT_TRUE(settle());
  ASSERT_EQ(app->toasts.size(), 1u);
  ASSERT_TRUE(app->toasts[0].undo.has_value());
  app->threads.clear();  // reloaded meanwhile: the stored action is sent unchanged
  app->undo(0);
  EXPECT_TRUE(app->toasts.empty());
  ASSERT_TRUE(settle());
  EXPECT_TRUE(app->toasts.empty());  // an undo reports nothing
  ASSERT_FALSE(app->threads.empty());
  EXPECT_EQ(app->threads.front().id, first);
}

TEST_F(ActAnswers, ActionsOnOneThreadReachTheServiceInTheOrderTheyWereMade) {
  script->acts = {scripted::Step{scripted::Kind::Stall}};
  app->act({"t-lindner"}, model::verb::Flag{});
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
  app->act({"t-lindner"}, model::verb::Unflag{});
  app->act({"t-stahl"}, model::verb::Pin{});  // another thread does not wait
  ASSERT_TRUE(testsupport::eventually([&] {
    app->logic(at(0));
    std::lock_guard hold(script->m);
    return script->acted.size() == 1;
  }));
  EXPECT_EQ(script->acted[0].threads, std::vector<std::string>{"t-stahl"});
  script->release();
  ASSERT_TRUE(settle());
  std::vector<model::Verb> lindner;
  for (const auto& a : script->acted)
    if (a.threads == std::vector<std::string>{"t-lindner"}) lindner.push_back(a.verb);
  EXPECT_EQ(lindner, (std::vector<model::Verb>{model::verb::Flag{}, model::verb::Unflag{}}));
  ASSERT_FALSE(app->threads.empty());
  const auto row = std::find_if(app->threads.begin(), app->threads.end(),
                                [](const model::Thread& t) { return t.id == "t-lindner"; });
  ASSERT_NE(row, app->threads.end());
  EXPECT_FALSE(row->flagged);
}

TEST_F(ActAnswers, AMarkUnreadOnTheOpenThreadWaitsForItsAutomaticMarkRead) {
  script->acts = {scripted::Step{scripted::Kind::Stall}};
  const auto unread = std::find_if(app->threads.begin(), app->threads.end(), [](const model::Thread& t) { return t.unread > 0; });
  ASSERT_NE(unread, app->threads.end());
  app->open_thread("p1", unread->id, "eingang");
  ASSERT_TRUE(testsupport::eventually([&] {
    app->logic(at(0));
    return script->waiting() == 1;
  }));
  ASSERT_TRUE(app->opened.has_value());
  ASSERT_FALSE(app->opened->shown.empty());
  app->act_on_messages({app->opened->shown.back().message.id}, model::verb::MarkUnread{});
  EXPECT_TRUE(app->opened->kept_unread);
  // Only the stalled job is left at the service: an action let through would have run by now.
  ASSERT_TRUE(testsupport::eventually([&] { return app->worker.busy() == 1; }));
  script->release();
  ASSERT_TRUE(settle());
  ASSERT_EQ(script->acted.size(), 2u);
  EXPECT_EQ(script->acted[0].verb, model::Verb{model::verb::MarkRead{}});
  EXPECT_EQ(script->acted[1].verb, model::Verb{model::verb::MarkUnread{}});
}

TEST_F(ActAnswers, ARefusedActionSaysSoAndReloads) {
  script->acts = {scripted::Step{scripted::Kind::Fail}};
  const std::size_t rows = app->threads.size();
  app->act({app->threads.front().id}, model::verb::Archive{});
  EXPECT_EQ(app->threads.size(), rows - 1);
  ASSERT_TRUE(settle());
  ASSERT_EQ(app->toasts.size(), 1u);
  EXPECT_TRUE(app->toasts[0].alert);
  EXPECT_EQ(app->toasts[0].text, "Der Dienst lehnt ab.");
  EXPECT_FALSE(app->toasts[0].undo.has_value());
  EXPECT_EQ(app->threads.size(), rows);
}

// A job that throws on its thread is answered by the worker with a failure of no account: the
// window says so instead of dropping it as an answer of another account.
TEST_F(ActAnswers, AJobThatThrowsIsSaidNotDropped) {
  app->account = "anna@brandt-bau.example";  // signed in: answers carry this key
  app->run([](backend::Backend&) -> backend::Result<void> { throw std::runtime_error("out of memory"); },
           std::string("Gespeichert"), Refresh{});
  ASSERT_TRUE(settle());
  ASSERT_EQ(app->toasts.size(), 1u);
  EXPECT_TRUE(app->toasts[0].alert);
  EXPECT_NE(app->toasts[0].text, "Gespeichert");
}

// A list asked for before a change and answered after it shows the rows as they were: the
// change stays shown, and the rows come again once the service has it.
TEST_F(ActAnswers, AListAskedBeforeAChangeDoesNotTakeItBack) {
  struct Case {
    const char* name;
    model::Verb verb;
    std::function<bool(const MailApp&)> changed;
  };
  auto row_of = [](const MailApp& a) {
    return std::find_if(a.threads.begin(), a.threads.end(), [](const model::Thread& t) { return t.id == "t-lindner"; });
  };
  const std::vector<Case> cases = {
      {"flag", model::verb::Flag{}, [&](const MailApp& a) { return row_of(a) != a.threads.end() && row_of(a)->flagged; }},
      {"mark read", model::verb::MarkRead{},
       [&](const MailApp& a) { return row_of(a) != a.threads.end() && row_of(a)->unread == 0; }},
      {"archive", model::verb::Archive{}, [&](const MailApp& a) { return row_of(a) == a.threads.end(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    ASSERT_NE(row_of(*app), app->threads.end());
    ASSERT_FALSE(c.changed(*app));
    script->lists = {scripted::Step{scripted::Kind::Late}};
    app->load_list(false);
    ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
    app->act({"t-lindner"}, c.verb);
    EXPECT_TRUE(c.changed(*app));
    ASSERT_TRUE(testsupport::eventually([&] {
      app->logic(at(0));
      return app->worker.busy() == 1;  // only the held list is left
    }));
    script->release();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(c.changed(*app));
  }
}

// The same for the open thread: a read of it asked before a change and answered after it
// showed its messages as they were, and for a mark as read nothing read them again.
TEST_F(ActAnswers, AThreadReadAskedBeforeAChangeDoesNotTakeItBack) {
  struct Case {
    const char* name;
    model::Verb verb;
    bool (*changed)(const model::Message&);
  };
  const std::vector<Case> cases = {
      {"flag", model::verb::Flag{}, [](const model::Message& m) { return m.flagged; }},
      {"mark read", model::verb::MarkRead{}, [](const model::Message& m) { return m.read; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    app->prefs.mark_read = false;  // the open itself changes nothing
    const auto unread = std::find_if(app->threads.begin(), app->threads.end(),
                                     [](const model::Thread& t) { return t.unread > 0 && !t.flagged; });
    ASSERT_NE(unread, app->threads.end());
    app->open_thread("p1", unread->id, "eingang");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(app->opened.has_value());
    ASSERT_FALSE(app->opened->shown.empty());
    auto changed = [&] {
      return std::all_of(app->opened->shown.begin(), app->opened->shown.end(),
                         [&](const Shown& e) { return c.changed(e.message); });
    };
    ASSERT_FALSE(changed());
    auto reads_made = [&] {
      std::lock_guard hold(script->m);
      return script->thread_calls;
    };
    script->thread_reads = {scripted::Step{scripted::Kind::Late}};
    app->load_thread();
    ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
    app->act({app->opened->thread}, c.verb);
    EXPECT_TRUE(changed());
    const int reads = reads_made();
    ASSERT_TRUE(testsupport::eventually([&] {
      app->logic(at(0));
      return app->worker.busy() == 1;  // only the held read is left
    }));
    script->release();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(app->opened.has_value());
    EXPECT_TRUE(changed());
    EXPECT_FALSE(app->opened->loading);
    // What the dropped read was asked for (news of the thread) is read again.
    EXPECT_GT(reads_made(), reads);
  }
}

// Two reloads of the start data answered out of order: the older answer, arriving last, does
// not put its data back over the newer.
TEST_F(ActAnswers, AnOlderStartAnswerArrivingLateIsDropped) {
  model::Start old_data = *app->start;
  old_data.mailboxes.front().signature = "old";
  model::Start new_data = *app->start;
  new_data.mailboxes.front().signature = "new";
  script->starts = {scripted::Step{scripted::Kind::Stall, old_data}, scripted::Step{scripted::Kind::Pass, new_data}};
  app->load_start();
  ASSERT_TRUE(testsupport::eventually([&] { return script->waiting() == 1; }));
  app->load_start();
  ASSERT_TRUE(testsupport::eventually([&] {
    app->logic(at(0));
    return app->start->mailboxes.front().signature == "new";
  }));
  script->release();
  ASSERT_TRUE(settle());
  EXPECT_EQ(app->start->mailboxes.front().signature, "new");
}

TEST_F(ActAnswers, DismissTakesOnlyThatToast) {
  app->alert("eins");
  app->toast("zwei");
  app->dismiss(5);
  app->dismiss(0);
  ASSERT_EQ(app->toasts.size(), 1u);
  EXPECT_EQ(app->toasts[0].text, "zwei");
  app->undo(3);
  EXPECT_EQ(app->toasts.size(), 1u);
}

}  // namespace
}  // namespace postiva::ui::act_test
