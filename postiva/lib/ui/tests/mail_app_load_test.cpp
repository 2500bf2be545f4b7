// Loading, opening and searching on the mail window's state: answers are handed to `take` as
// the worker would, on a state whose jobs go nowhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "postiva/ui/mail_app.h"

namespace postiva::ui::load_test {
namespace {

model::Thread row(std::string id, model::Count unread = 0) {
  model::Thread t;
  t.id = std::move(id);
  t.subject = "Betreff " + t.id;
  t.unread = unread;
  return t;
}

model::Message message(std::string id, bool read, bool own = false) {
  model::Message m;
  m.id = std::move(id);
  m.thread_id = "t";
  m.subject = "Re: " + m.id;
  m.read = read;
  m.own = own;
  return m;
}

std::unique_ptr<MailApp> bare() {
  auto app = std::make_unique<MailApp>();
  app->mailbox = "p1";
  app->threads = {row("a"), row("b"), row("t", 1)};
  return app;
}

answer::Thread thread_answer(std::vector<model::Message> messages, std::string account = "") {
  return answer::Thread{std::move(messages), "p1", "t", std::move(account)};
}

std::vector<std::string> ids(const std::vector<model::Thread>& rows) {
  std::vector<std::string> out;
  for (const auto& t : rows) out.push_back(t.id);
  return out;
}

TEST(Loading, NoMailboxLoadsNoList) {
  MailApp app;
  app.load_list(false);
  EXPECT_EQ(app.list_generation, 0u);
  EXPECT_FALSE(app.list_loading);
}

TEST(Loading, OnlyTheNewestListLoadCountsAndPagesAppendOnlyNewRows) {
  auto app = bare();
  app->selected = {"a", "x"};
  app->load_list(false);
  const auto first = app->list_generation;
  app->load_list(false);
  app->take(answer::List{backend::Page{{row("stale")}, std::nullopt}, first, false});
  EXPECT_TRUE(app->list_loading);
  EXPECT_EQ(ids(app->threads), (std::vector<std::string>{"a", "b", "t"}));

  app->take(answer::List{backend::Page{{row("a"), row("c")}, 42}, app->list_generation, false});
  EXPECT_FALSE(app->list_loading);
  EXPECT_EQ(ids(app->threads), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(app->selected, std::set<std::string>{"a"});
  EXPECT_EQ(app->next_before, 42);

  app->load_list(true);
  app->take(answer::List{backend::Page{{row("c"), row("d")}, std::nullopt}, app->list_generation, true});
  EXPECT_EQ(ids(app->threads), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_FALSE(app->next_before.has_value());

  app->load_list(false);
  app->take(answer::List{backend::fail(backend::not_found()), app->list_generation, false});
  ASSERT_TRUE(app->list_error);
  EXPECT_EQ(app->error_text(*app->list_error), "Das gibt es nicht mehr.");
  EXPECT_EQ(ids(app->threads), (std::vector<std::string>{"a", "c", "d"}));
}

TEST(Loading, SelectingAFolderStartsAfreshButLetsARunningSearchAnswer) {
  auto app = bare();
  app->search = "Angebot";
  app->run_search();
  const auto searched = app->search_generation;
  app->query.filter = model::Filter::UnreadOnly;
  app->open_thread("p1", "a", "eingang");
  app->prefs.page = Page::Calendar;
  app->select_folder("p2", "archiv");
  EXPECT_EQ(app->mailbox, "p2");
  EXPECT_EQ(app->folder, "archiv");
  EXPECT_EQ(app->query, backend::ListQuery{});
  EXPECT_TRUE(app->threads.empty());
  EXPECT_FALSE(app->opened.has_value());
  EXPECT_TRUE(app->search.empty());
  EXPECT_EQ(app->prefs.page, Page::Mail);
  EXPECT_TRUE(app->list_loading);
  EXPECT_TRUE(app->searching);
  model::Hit h;
  h.thread_id = "a";
  app->take(answer::Hits{std::vector<model::Hit>{h}, searched});
  ASSERT_TRUE(app->hits.has_value());
  EXPECT_EQ(app->hits->size(), 1u);
  EXPECT_FALSE(app->searching);
}

TEST(Searching, WhiteSpaceClearsTheHitsAndAFailureKeepsThem) {
  auto app = bare();
  app->hits = std::vector<model::Hit>{model::Hit{}};
  app->searching = true;
  app->search = " \t ";
  app->run_search();
  EXPECT_FALSE(app->hits.has_value());
  EXPECT_FALSE(app->searching);
  EXPECT_EQ(app->search_generation, 0u);

  app->hits = std::vector<model::Hit>{model::Hit{}};
  app->search = "x";
  app->run_search();
  app->take(answer::Hits{backend::fail(backend::not_found()), app->search_generation - 1});
  EXPECT_TRUE(app->searching);
  app->take(answer::Hits{backend::fail(backend::not_found()), app->search_generation});
  EXPECT_FALSE(app->searching);
  EXPECT_EQ(app->hits->size(), 1u);
  ASSERT_EQ(app->toasts.size(), 1u);
  EXPECT_TRUE(app->toasts[0].alert);
}

TEST(Loading, EveryFailureHasASentenceInTheInterfaceLanguage) {
  struct Case {
    backend::Error error;
    Lang lang;
    std::string said;
  };
  const std::vector<Case> cases = {
      {backend::expired(), Lang::De, "Ihre Anmeldung bei Orbela ist abgelaufen. Bitte melden Sie sich erneut an."},
      {backend::expired(), Lang::En, "Your Orbela sign-in has ended. Please sign in again."},
      {backend::not_found(), Lang::En, "This no longer exists."},
      {backend::no_mailbox(), Lang::De, "Für Sie ist in Orbela noch kein Postfach eingerichtet."},
      {backend::failed("Der Dienst lehnt ab."), Lang::De, "Der Dienst lehnt ab."},
      {backend::no_mailbox(), Lang::En, "There is no mailbox for you in Orbela yet."},
      // A German sentence of the engine that came without its key is worded in the window's
      // language; words from outside stay as they came.
      {backend::Error{backend::ErrorKind::Unavailable, "Orbela hat nicht rechtzeitig geantwortet."}, Lang::En,
       "Orbela did not answer in time."},
      {backend::Error{backend::ErrorKind::Unavailable, "Orbela ist gerade nicht erreichbar."}, Lang::Tr,
       "Orbela'ya şu anda ulaşılamıyor."},
      {backend::Error{backend::ErrorKind::Failed, "Orbela antwortet mit 503."}, Lang::Pl, "Orbela odpowiada kodem 503."},
      {backend::Error{backend::ErrorKind::Failed, "Orbela antwortet mit 503."}, Lang::En, "Orbela answers with 503."},
      {backend::failed("Der Dienst lehnt ab."), Lang::En, "Der Dienst lehnt ab."},
  };
  MailApp app;
  for (const Case& c : cases) {
    app.prefs.lang = c.lang;
    EXPECT_EQ(app.error_text(c.error), c.said);
  }
}

TEST(Opening, AThreadNotInTheListHasNoSubjectUntilItsMessagesCome) {
  auto app = bare();
  app->open_thread("p1", "fremd", "eingang");
  ASSERT_TRUE(app->opened.has_value());
  EXPECT_EQ(app->opened->subject, "");
  EXPECT_TRUE(app->opened->loading);
  EXPECT_TRUE(app->opened->scroll_pending);
  app->open_thread("p1", "t", "eingang");
  EXPECT_EQ(app->opened->subject, "Betreff t");
}

TEST(Opening, ADraftRowOpensAnEditorAndLeavesTheReadingPane) {
  auto app = bare();
  app->threads[1].draft_id = "dr1";
  app->open_thread("p1", "a", "eingang");
  app->open_thread("p1", "b", "eingang");
  EXPECT_EQ(app->opened->thread, "a");
  model::Draft d;
  d.id = "dr1";
  app->take(answer::Draft{d, ""});
  ASSERT_EQ(app->editors_for.size(), 1u);
  EXPECT_TRUE(app->editors_for[0].show);
  EXPECT_EQ(app->editors_for[0].draft.id, "dr1");
  EXPECT_EQ(app->editors_for[0].id, 1u);
  EXPECT_TRUE(app->starting);
  app->take(answer::Draft{backend::fail(backend::not_found()), ""});
  EXPECT_EQ(app->editors_for.size(), 1u);
  EXPECT_EQ(app->toasts.size(), 1u);
  app->take(answer::TakenBack{d, "someone@else.example"});
  EXPECT_EQ(app->editors_for.size(), 1u);  // another account's draft opens nothing here
}

struct FoldCase {
  const char* name;
  std::vector<model::Message> messages;
  std::vector<bool> expanded;
};

TEST(Opening, AFreshThreadUnfoldsItsNewestAndTheUnreadFromOthers) {
  const std::vector<FoldCase> cases = {
      {"read, own, unread, newest read",
       {message("m1", true), message("m2", false, true), message("m3", false), message("m4", true)},
       {false, false, true, true}},
      {"one message", {message("m1", true)}, {true}},
  };
  for (const FoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = bare();
    app->prefs.mark_read = false;
    app->open_thread("p1", "t", "eingang");
    app->take(thread_answer(c.messages));
    ASSERT_EQ(app->opened->shown.size(), c.expanded.size());
    for (std::size_t i = 0; i < c.expanded.size(); ++i) {
      EXPECT_EQ(app->opened->shown[i].expanded, c.expanded[i]) << i;
      EXPECT_EQ(app->opened->shown[i].body_loading, c.expanded[i]) << i;
    }
    EXPECT_FALSE(app->opened->loading);
    EXPECT_EQ(app->opened->subject, "Re: m1");
  }
}

TEST(Opening, AReloadKeepsFoldingAndBodiesAndUnfoldsWhatArrived) {
  auto app = bare();
  app->prefs.mark_read = false;
  app->open_thread("p1", "t", "eingang");
  app->take(thread_answer({message("m1", true), message("m2", true)}));
  app->opened->shown[0].expanded = true;
  app->take(answer::Body{"m1", ShownBody{model::Body{std::nullopt, "Hallo", {}}, {}}, ""});
  EXPECT_FALSE(app->opened->shown[0].body_loading);
  ASSERT_TRUE(app->opened->shown[0].body.has_value());
  app->opened->shown[1].expanded = false;

  app->take(thread_answer({message("m1", true), message("m2", true), message("m3", true)}));
  ASSERT_EQ(app->opened->shown.size(), 3u);
  EXPECT_TRUE(app->opened->shown[0].expanded);
  EXPECT_TRUE(app->opened->shown[0].body.has_value());
  EXPECT_FALSE(app->opened->shown[1].expanded);
  EXPECT_TRUE(app->opened->shown[2].expanded);

  app->take(thread_answer({message("m3", true)}));
  ASSERT_EQ(app->opened->shown.size(), 1u);
  app->take(answer::Body{"m3", backend::fail(backend::not_found()), ""});
  ASSERT_TRUE(app->opened->shown[0].body_error);
  EXPECT_EQ(app->error_text(*app->opened->shown[0].body_error), "Das gibt es nicht mehr.");
  app->take(answer::Thread{backend::fail(backend::not_found()), "p1", "t", ""});
  EXPECT_FALSE(app->opened.has_value());
}

TEST(Opening, UnreadMailFromOthersIsMarkedReadUnlessTheUserKeptItUnread) {
  auto app = bare();
  app->open_thread("p1", "t", "eingang");
  app->take(thread_answer({message("m1", false)}));
  EXPECT_EQ(app->threads[2].unread, 0u);
  EXPECT_TRUE(app->opened->shown[0].message.read);

  app->act({"t"}, model::verb::MarkUnread{});
  EXPECT_EQ(app->threads[2].unread, 1u);
  app->take(thread_answer({message("m1", false)}));
  EXPECT_EQ(app->threads[2].unread, 1u);
  EXPECT_FALSE(app->opened->shown[0].message.read);
}

TEST(Opening, AnswersOfAnotherAccountOrThreadAreDropped) {
  auto app = bare();
  app->open_thread("p1", "t", "eingang");
  app->take(thread_answer({message("m1", true)}, "other@example.org"));
  EXPECT_TRUE(app->opened->loading);
  app->take(answer::Thread{std::vector<model::Message>{message("x", true)}, "p1", "elsewhere", ""});
  EXPECT_TRUE(app->opened->shown.empty());
  app->take(thread_answer({message("m1", true)}));
  app->take(answer::Body{"m1", ShownBody{}, "other@example.org"});
  EXPECT_FALSE(app->opened->shown[0].body.has_value());
}


// A row pressed asks for its conversation before the click's release: whichever comes first,
// the answer or the release, the open thread gets the messages and the first body once.
answer::Thread early_answer(std::string account = "") {
  answer::Thread t = thread_answer({message("m0", true), message("m1", true)}, std::move(account));
  t.first = answer::Body{"m1", ShownBody{model::Body{.html = std::nullopt, .text = "Hallo", .attachments = {}}, {}, {}}, ""};
  t.early = true;
  return t;
}

bool body_shown(const MailApp& app) {
  return app.opened && !app.opened->loading && app.opened->shown.size() == 2 && app.opened->shown[1].body &&
         app.opened->shown[1].body->body.text == "Hallo";
}

TEST(Opening, APressedRowsAnswerFillsTheOpenThreadWhetherItComesBeforeOrAfterTheRelease) {
  {
    auto app = bare();
    app->ask_early("p1", "t", "eingang", 7.5);
    EXPECT_FALSE(app->opened.has_value());  // pressing alone opens nothing
    app->take(early_answer());
    EXPECT_FALSE(app->opened.has_value());
    app->open_thread("p1", "t", "eingang");
    EXPECT_TRUE(body_shown(*app));
    EXPECT_EQ(app->opened->asked_at, 7.5) << "it fades in from the press";
    EXPECT_FALSE(app->early.has_value());
  }
  {
    auto app = bare();
    app->ask_early("p1", "t", "eingang", 7.5);
    app->open_thread("p1", "t", "eingang");
    EXPECT_TRUE(app->opened->loading);
    EXPECT_EQ(app->opened->asked_at, 7.5);
    app->take(early_answer());
    EXPECT_TRUE(body_shown(*app));
    EXPECT_FALSE(app->early.has_value());
  }
}

TEST(Opening, AnEarlyAnswerNoOpenTakesIsLetGo) {
  struct Case {
    const char* name;
    void (*between)(MailApp&);  // after the press, before the answer
    void (*after)(MailApp&);    // after the answer
  };
  const Case cases[] = {
      {"the press ended without a click", [](MailApp& a) { a.drop_early(); }, [](MailApp&) {}},
      {"the press ended after the answer", [](MailApp&) {}, [](MailApp& a) { a.drop_early(); }},
      {"another row was opened", [](MailApp& a) { a.open_thread("p1", "a", "eingang"); }, [](MailApp&) {}},
      {"another row was opened after the answer", [](MailApp&) {}, [](MailApp& a) { a.open_thread("p1", "a", "eingang"); }},
      {"the list was left", [](MailApp& a) { a.select_folder("p1", "gesendet"); }, [](MailApp&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = bare();
    app->ask_early("p1", "t", "eingang", 7.5);
    c.between(*app);
    app->take(early_answer());
    c.after(*app);
    EXPECT_FALSE(app->early.has_value());
    EXPECT_FALSE(app->opened && app->opened->thread == "t");
    // A later open of the pressed row asks afresh instead of showing the old answer.
    app->open_thread("p1", "t", "eingang");
    EXPECT_TRUE(app->opened->loading);
    EXPECT_TRUE(app->opened->shown.empty());
    EXPECT_FALSE(app->opened->asked_at.has_value());
  }
}

TEST(Opening, AnEarlyAnswerOfAnotherAccountIsNotShown) {
  auto app = bare();
  app->ask_early("p1", "t", "eingang", 7.5);
  app->open_thread("p1", "t", "eingang");
  app->take(early_answer("other@example.org"));
  EXPECT_TRUE(app->opened->loading);
  EXPECT_TRUE(app->opened->shown.empty());
}

}  // namespace
}  // namespace postiva::ui::load_test
