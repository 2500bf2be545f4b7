// The demonstration store's counts and rows and the browsing operations over it: pages of 40,
// orders, filters, hidden folders, the raw form and every verb of `act`.
#include <gtest/gtest.h>

#include <string>

#include "postiva/engine/demo.h"
#include "wall.h"
#include "print.h"

namespace postiva::demo {
namespace {

using backend::ListQuery;
using backend::Sort;
using model::Person;

constexpr model::Time hour = 3'600'000;

Stored& put(State& s, std::string thread, std::string folder, model::Time date, std::string mailbox = "p1") {
  Stored st;
  st.message.id = s.id("m");
  st.message.mailbox_id = std::move(mailbox);
  st.message.thread_id = std::move(thread);
  st.message.folder = std::move(folder);
  st.message.date = date;
  st.message.from = Person{"Anna Berg", "anna@berg.example"};
  st.message.subject = "Betreff " + st.message.thread_id;
  st.message.read = true;
  s.messages.push_back(std::move(st));
  return s.messages.back();
}

const model::Folder& count_of(State& s, std::string_view key) { return *s.mailboxes[0].folder(key); }

std::vector<std::string> ids(const backend::Page& page) {
  std::vector<std::string> out;
  for (const auto& t : page.threads) out.push_back(t.id);
  return out;
}

TEST(DemoStore, FolderCountsLeaveOutSnoozedMailAndUnreadWhereItNeverCounts) {
  const Wall wall;
  auto demo = Demo::empty(wall.clock());
  auto s = demo->open();
  const model::Time now = wall.now();
  const struct {
    std::string folder;
    bool read, own, flagged;
    std::optional<model::Time> snoozed;
  } rows[] = {
      {"eingang", false, false, false, std::nullopt},
      {"eingang", false, true, false, std::nullopt},          // own: never unread
      {"eingang", false, false, false, now + 24 * hour},      // snoozed into the future
      {"eingang", false, false, false, now - 1},              // snoozed, time passed
      {"archiv", false, false, true, std::nullopt},           // flagged in the archive: in the flagged view
      {"gesendet", false, false, false, std::nullopt},
      {"papierkorb", false, false, true, std::nullopt},       // flagged in trash: not in the flagged view
      {"spam", false, false, false, std::nullopt},
  };
  for (const auto& r : rows) {
    auto& st = put(s.state, s->id("t"), r.folder, now);
    st.message.read = r.read;
    st.message.own = r.own;
    st.message.flagged = r.flagged;
    st.snoozed_until = r.snoozed;
  }
  s->drafts.push_back(model::Draft{.id = "d1", .mailbox_id = "p1"});
  s->recount();
  const struct {
    std::string key;
    model::Count total, unread;
  } want[] = {{"eingang", 3, 2}, {"archiv", 1, 1}, {"markiert", 1, 0}, {"gesendet", 1, 0},
              {"papierkorb", 1, 0}, {"spam", 1, 1}, {"entwuerfe", 1, 0}};
  for (const auto& w : want) {
    EXPECT_EQ(count_of(s.state, w.key).total, w.total) << w.key;
    EXPECT_EQ(count_of(s.state, w.key).unread, w.unread) << w.key;
  }
}

TEST(DemoStore, AThreadRowTakesItsSubjectFromTheOldestAndTheRestFromTheNewest) {
  State s;
  std::vector<Stored> list(3);
  for (int i = 0; i < 3; ++i) {
    list[i].message.subject = "S" + std::to_string(i);
    list[i].message.preview = "P" + std::to_string(i);
    list[i].message.date = 100 + i;
    list[i].message.read = true;
    list[i].message.importance = model::Importance::Low;
  }
  list[0].message.from = Person{"Ich", "ich@own.example"};
  list[1].message.read = false;
  list[1].message.own = true;  // unread but own: not counted
  list[2].message.read = false;
  list[2].message.from = Person{"B", "b@x.example"};
  list[2].message.to = {Person{"", "ich@own.example"}, Person{"C", "c@x.example"}, Person{"C2", "C@x.example"}};
  list[1].message.categories = {"Kunde"};
  list[2].message.categories = {"Privat", "Kunde"};
  const auto row = State::thread_row("t9", {&list[0], &list[1], &list[2]}, {"ich@own.example"});
  EXPECT_EQ(row.subject, "S0");
  EXPECT_EQ(row.preview, "P2");
  EXPECT_EQ(row.date, 102);
  EXPECT_EQ(row.unread, 1u);
  EXPECT_EQ(row.count, 3u);
  EXPECT_EQ(row.importance, model::Importance::Normal);  // a row never shows Low
  EXPECT_EQ(row.categories, (std::vector<std::string>{"Kunde", "Privat"}));
  ASSERT_EQ(row.participants.size(), 3u);  // the own address never; case makes another person
  EXPECT_EQ(row.participants[0].address, "b@x.example");
  EXPECT_EQ(row.participants[2].address, "C@x.example");
}

TEST(DemoStore, NormalSubjectsDropEveryLeadingReplyAndForwardPrefix) {
  const struct {
    const char* subject;
    const char* want;
  } cases[] = {
      {"  AW: Re:WG:  Angebot ", "angebot"}, {"FWD: fw: x", "x"}, {"Antwort: Übergabe", "übergabe"},
      {"RE:", ""},                           {"re", "re"},        {"Aw Termin", "aw termin"},
      {"ÄNDERUNG", "änderung"},
  };
  for (const auto& c : cases) EXPECT_EQ(normal_subject(c.subject), c.want) << c.subject;
}

TEST(DemoStore, RuleConditionsIgnoreCaseExceptForOwnAddresses) {
  Stored st;
  auto& m = st.message;
  m.from = Person{"Änne Sommer", "anne@sommer.example"};
  m.to = {Person{"", "ich@own.example"}};
  m.subject = "Rechnung März";
  m.text = "Bitte ZAHLEN";
  m.attachments = {model::Attachment{.id = "a1", .inline_ = true}};
  const std::vector<std::string> own{"ich@own.example"};
  namespace c = model::condition;
  const struct {
    model::Condition condition;
    bool want;
  } cases[] = {
      {c::From{"ÄNNE"}, true},       {c::From{""}, true},          {c::To{"OWN"}, true},
      {c::Subject{"märz"}, true},    {c::Text{"zahlen"}, true},    {c::HasAttachment{}, false},
      {c::Important{}, false},       {c::OnlyToMe{}, true},        {c::InCc{}, false},
  };
  for (const auto& k : cases) EXPECT_EQ(State::matches(k.condition, st, own), k.want) << k.condition.index();
  m.to = {Person{"", "ICH@own.example"}};
  EXPECT_FALSE(State::matches(c::OnlyToMe{}, st, own));
  m.cc = {Person{"", "ich@own.example"}};
  EXPECT_TRUE(State::matches(c::InCc{}, st, own));
  m.from.reset();
  EXPECT_FALSE(State::matches(c::From{""}, st, own));
}

TEST(DemoStore, ARowNamesAtMostEightPeopleNewestFirst) {
  std::vector<Stored> list(10);
  std::vector<const Stored*> refs;
  for (int i = 0; i < 10; ++i) {
    list[i].message.date = i;
    list[i].message.from = Person{"", "p" + std::to_string(i) + "@x.example"};
    refs.push_back(&list[i]);
  }
  const auto row = State::thread_row("t", refs, {});
  ASSERT_EQ(row.participants.size(), 8u);
  EXPECT_EQ(row.participants.front().address, "p9@x.example");
  EXPECT_EQ(row.participants.back().address, "p2@x.example");
  const auto empty = State::thread_row("t0", {}, {});
  EXPECT_EQ(empty.count, 0u);
  EXPECT_EQ(empty.id, "t0");
}

TEST(DemoMail, FortyOneThreadsNewestFirstGiveAPageOfFortyAndACursor) {
  const Wall wall;
  auto demo = Demo::empty(wall.clock());
  const model::Time base = wall.now() - 1000 * hour;
  {
    auto s = demo->open();
    for (int i = 0; i < 41; ++i) put(s.state, "t" + std::to_string(i), "eingang", base + i * hour);
    s->messages[0].message.pinned = true;  // the oldest thread is pinned
  }
  const auto first = demo->threads("p1", "eingang", {});
  ASSERT_TRUE(first);
  ASSERT_EQ(first->threads.size(), 40u);
  EXPECT_EQ(first->threads[0].id, "t0");
  ASSERT_TRUE(first->next);
  EXPECT_EQ(*first->next, first->threads.back().date);
  ListQuery more;
  more.before = first->next;
  const auto second = demo->threads("p1", "eingang", more);
  ASSERT_TRUE(second);
  EXPECT_EQ(ids(*second), (std::vector<std::string>{"t0", "t1"}));
  EXPECT_FALSE(second->next);

  for (Sort sort : {Sort::Oldest, Sort::Sender, Sort::Subject}) {
    ListQuery q;
    q.sort = sort;
    const auto all = demo->threads("p1", "eingang", q);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->threads.size(), 41u);
    EXPECT_FALSE(all->next);
  }
}

TEST(DemoMail, SenderOrderUsesTheAddressForABlankNameAndPutsNoSenderFirst) {
  const Wall wall;
  auto demo = Demo::empty(wall.clock());
  const model::Time now = wall.now();
  {
    auto s = demo->open();
    put(s.state, "zed", "eingang", now - 3 * hour).message.from = Person{"Zora", "a@x.example"};
    put(s.state, "blank", "eingang", now - 2 * hour).message.from = Person{"   ", "b@x.example"};
    put(s.state, "none", "eingang", now - 4 * hour).message.from.reset();
    put(s.state, "zed2", "eingang", now - hour).message.from = Person{"zora", "c@x.example"};
  }
  ListQuery q;
  q.sort = Sort::Sender;
  const auto page = demo->threads("p1", "eingang", q);
  ASSERT_TRUE(page);
  EXPECT_EQ(ids(*page), (std::vector<std::string>{"none", "blank", "zed2", "zed"}));
}

TEST(DemoMail, HiddenFoldersSnoozesAndTheFlaggedViewShapeTheList) {
  const Wall wall;
  auto demo = Demo::empty(wall.clock());
  const model::Time now = wall.now();
  {
    auto s = demo->open();
    put(s.state, "a", "eingang", now - 5 * hour);
    put(s.state, "a", "archiv", now - hour);  // newer, elsewhere: in the row, not its time
    put(s.state, "a", "papierkorb", now);     // trash: left out of the inbox row
    put(s.state, "b", "eingang", now).snoozed_until = now + 24 * hour;
    put(s.state, "c", "spam", now).message.flagged = true;
    put(s.state, "d", "archiv", now).message.flagged = true;
  }
  const auto inbox = demo->threads("p1", "eingang", {});
  ASSERT_TRUE(inbox);
  ASSERT_EQ(ids(*inbox), std::vector<std::string>{"a"});
  EXPECT_EQ(inbox->threads[0].date, now - 5 * hour);
  EXPECT_EQ(inbox->threads[0].count, 2u);
  const auto trash = demo->threads("p1", "papierkorb", {});
  ASSERT_TRUE(trash);
  EXPECT_EQ(trash->threads.at(0).count, 3u);
  const auto flagged = demo->threads("p1", "markiert", {});
  ASSERT_TRUE(flagged);
  EXPECT_EQ(ids(*flagged), std::vector<std::string>{"d"});
  EXPECT_EQ(demo->threads("p1", "gibtsnicht", {}).error(), backend::failed("Unbekannter Ordner."));
  EXPECT_EQ(demo->threads("p9", "eingang", {}).error(), backend::not_found());
  const auto thread = demo->thread("p1", "a", "eingang");
  ASSERT_TRUE(thread);
  EXPECT_EQ(thread->size(), 2u);
}

TEST(DemoMail, ToMeFindsAMentionOrASingleDirectRecipient) {
  const Wall wall;
  auto demo = Demo::empty(wall.clock());
  const model::Time now = wall.now();
  {
    auto s = demo->open();
    put(s.state, "mention", "eingang", now).message.text = "Bitte @KATRIN kurz prüfen";
    auto& direct = put(s.state, "direct", "eingang", now).message;
    direct.to = {Person{"", s->me.email}};
    auto& cc = put(s.state, "cc", "eingang", now).message;
    cc.to = {Person{"", s->me.email}};
    cc.cc = {Person{"", "x@y.example"}};
  }
  ListQuery q;
  q.filter = model::Filter::ToMe;
  const auto page = demo->threads("p1", "eingang", q);
  ASSERT_TRUE(page);
  EXPECT_EQ(ids(*page), (std::vector<std::string>{"mention", "direct"}));
}

TEST(DemoMail, DraftsAreListedNewestFirstWhateverTheView) {
  auto demo = Demo::empty();
  {
    auto s = demo->open();
    s->drafts.push_back(model::Draft{.id = "old", .mailbox_id = "p1", .text = "  eins\n\n zwei ", .changed = 1});
    s->drafts.push_back(model::Draft{.id = "new", .mailbox_id = "p1", .changed = 2});
  }
  ListQuery q;
  q.filter = model::Filter::UnreadOnly;
  q.before = 0;
  const auto page = demo->threads("p1", "entwuerfe", q);
  ASSERT_TRUE(page);
  EXPECT_EQ(ids(*page), (std::vector<std::string>{"entwurf:new", "entwurf:old"}));
  EXPECT_EQ(page->threads[1].preview, "eins zwei");
  EXPECT_TRUE(page->threads[1].own);
}

TEST(DemoMail, TheOriginalIsPlainTextWithCarriageReturns) {
  auto demo = Demo::empty();
  {
    auto s = demo->open();
    auto& m = put(s.state, "t", "eingang", 0).message;
    m.from.reset();
    m.to = {Person{"Bea", "bea@x.example"}, Person{" ", "c@x.example"}};
    m.subject = "Hallo";
    m.text = "eins\nzwei";
  }
  const auto raw = demo->original("m1");
  ASSERT_TRUE(raw);
  EXPECT_EQ(std::string(raw->begin(), raw->end()),
            "From: \r\nTo: Bea <bea@x.example>, c@x.example\r\nSubject: Hallo\r\nMIME-Version: 1.0\r\n"
            "Content-Type: text/plain; charset=utf-8\r\n\r\neins\r\nzwei\r\n");
  EXPECT_EQ(demo->remote_image("m1", "https://x.example/a.png").error(), backend::not_found());
}

TEST(DemoMail, EveryVerbChangesTheSelectedMessagesAndCountsThem) {
  using namespace model::verb;
  const struct {
    const char* name;
    model::Verb verb;
    std::string from;  // the folder the user acts from
    model::Count count;
    std::vector<std::string> folders;  // of m1 (inbox), m2 (archive), m3 (trash) afterwards; "-" removed
  } cases[] = {
      {"read", MarkRead{}, "eingang", 2, {"eingang", "archiv", "papierkorb"}},
      {"archive", Archive{}, "eingang", 1, {"archiv", "archiv", "papierkorb"}},
      {"archive from anywhere", Archive{}, "", 2, {"archiv", "archiv", "papierkorb"}},
      {"delete", Delete{}, "eingang", 1, {"papierkorb", "archiv", "papierkorb"}},
      {"delete from trash", Delete{}, "papierkorb", 1, {"eingang", "archiv", "-"}},
      {"delete for good", DeleteForever{}, "eingang", 0, {"eingang", "archiv", "papierkorb"}},
      {"junk", Spam{}, "eingang", 1, {"spam", "archiv", "papierkorb"}},
      {"move", Move{"o-x"}, "eingang", 1, {"o-x", "archiv", "papierkorb"}},
  };
  for (const auto& c : cases) {
    auto demo = Demo::empty();
    {
      auto s = demo->open();
      s->mailboxes[0].folders.push_back(model::Folder{"o-x", model::Role::Custom, "X", 0, 0});
      put(s.state, "t", "eingang", 1).message.read = false;
      put(s.state, "t", "archiv", 2).message.read = false;
      put(s.state, "t", "papierkorb", 3).message.read = false;
    }
    const auto got = demo->act(model::Action{"p1", c.from, {"t"}, {}, c.verb});
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(*got, c.count) << c.name;
    auto s = demo->open();
    std::vector<std::string> folders{"-", "-", "-"};
    for (const auto& st : s->messages) folders[std::stoi(st.message.id.substr(1)) - 1] = st.message.folder;
    EXPECT_EQ(folders, c.folders) << c.name;
    ASSERT_FALSE(s->news.empty()) << c.name;
    EXPECT_EQ(s->news.back(), model::Push{model::push::Changed{"p1"}}) << c.name;
  }
}

TEST(DemoMail, AMessageIdIsTakenInAnyFolderAndAnUnknownTargetChangesNothing) {
  auto demo = Demo::empty();
  {
    auto s = demo->open();
    put(s.state, "t", "spam", 1);
  }
  EXPECT_EQ(demo->act(model::Action{"p1", "eingang", {}, {"m1"}, model::verb::NotSpam{}}).value(), 1u);
  EXPECT_EQ(demo->open()->messages[0].message.folder, "eingang");
  EXPECT_EQ(demo->act(model::Action{"p1", "eingang", {"t"}, {}, model::verb::Move{"nirgends"}}).error(),
            backend::failed("Unbekannter Zielordner."));
  EXPECT_EQ(demo->open()->messages[0].message.folder, "eingang");
  model::verb::FollowUp mark{model::FollowUp{std::nullopt, true}};
  EXPECT_EQ(demo->act(model::Action{"p1", "eingang", {"t"}, {}, mark}).value(), 1u);
  EXPECT_FALSE(demo->open()->messages[0].message.flagged);
}

TEST(DemoMail, ArchivingFromTheFlaggedViewTakesOnlyTheFlaggedMessages) {
  auto demo = Demo::empty();
  {
    auto s = demo->open();
    put(s.state, "t", "eingang", 1).message.flagged = true;
    put(s.state, "t", "eingang", 2);
  }
  EXPECT_EQ(demo->act(model::Action{"p1", "markiert", {"t"}, {}, model::verb::Archive{}}).value(), 1u);
  auto s = demo->open();
  EXPECT_EQ(s->messages[0].message.folder, "archiv");
  EXPECT_EQ(s->messages[1].message.folder, "eingang");
}

}  // namespace
}  // namespace postiva::demo
