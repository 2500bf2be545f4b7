// Replies and forwards: sender address, recipients, subjects and the note naming what the
// service adds below the text, in the four interface languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose_fixture.h"

namespace postiva::ui::compose_reply_test {
namespace {

namespace compose = ui::compose;
using model::Person;
using model::ReferenceKind;
using ComposeReply = compose_fixture::Fixture;

std::vector<std::string> addresses(const std::vector<Person>& list) {
  std::vector<std::string> out;
  for (const Person& p : list) out.push_back(p.address);
  return out;
}

TEST(ComposeSubject, PrefixesAreNotDoubledAndLineBreaksNeverReachTheHeader) {
  struct Case {
    ReferenceKind kind;
    std::string subject, want;
  };
  const Case cases[] = {
      {ReferenceKind::Reply, "  Angebot  ", "AW: Angebot"},
      {ReferenceKind::Reply, "aw: Angebot", "aw: Angebot"},
      {ReferenceKind::ReplyAll, "RE: Offer", "RE: Offer"},
      {ReferenceKind::Forward, "Re: Offer", "WG: Re: Offer"},
      {ReferenceKind::Forward, "Fwd: Plan", "Fwd: Plan"},
      {ReferenceKind::Forward, "wg: Plan", "wg: Plan"},
      {ReferenceKind::Reply, "Teklif", "AW: Teklif"},
      {ReferenceKind::Reply, "Oferta\r\nBcc: x@evil.example", "AW: Oferta  Bcc: x@evil.example"},
  };
  for (const Case& c : cases) EXPECT_EQ(compose::subject_for(c.kind, c.subject), c.want) << c.subject;
}

TEST(ComposeHistory, TheNoteNamesTheSubjectAsPlainTextInEveryLanguage) {
  struct Case {
    plattform::Lang lang;
    ReferenceKind kind;
    std::string want;
  };
  const Case cases[] = {
      {plattform::Lang::De, ReferenceKind::Reply, "Der bisherige Verlauf wird darunter angefügt: <b>Plan</b> Bcc: x"},
      {plattform::Lang::En, ReferenceKind::Forward, "The forwarded message is added below: <b>Plan</b> Bcc: x"},
      {plattform::Lang::Tr, ReferenceKind::Reply, "Önceki iletiler aşağıya eklenir: <b>Plan</b> Bcc: x"},
      {plattform::Lang::Pl, ReferenceKind::Forward, "Przekazywana wiadomość zostanie dołączona poniżej: <b>Plan</b> Bcc: x"},
  };
  for (const Case& c : cases) {
    compose::Compose e = compose::Compose::from_draft(model::Draft{}, 1);
    e.draft.reference = model::Reference{"m1", c.kind};
    e.source_subject = "<b>Plan</b>\nBcc: x";
    EXPECT_EQ(compose::history_note(c.lang, e), c.want);
  }
}

TEST_F(ComposeReply, ReplyAllAnswersFromTheOwnAddressFoundAndLeavesItOut) {
  const auto& box = app->start->mailboxes.front();
  ASSERT_GE(box.senders.size(), 2u);
  const std::string first = box.senders[0].address, second = box.senders[1].address;
  model::Message m;
  m.id = "m-1";
  m.mailbox_id = box.id;
  m.subject = " Baustelle ";
  m.from = Person{"Kai", "kai@kunde.example"};
  m.to = {{"Lea", "lea@kunde.example"}, {"Tom", "tom@kunde.example"}};
  m.cc = {{"", second}, {"Lea", "lea@kunde.example"}};
  compose::reply(*app, m, ReferenceKind::ReplyAll);
  ASSERT_TRUE(app->compose);
  const model::Draft& d = app->compose->draft;
  EXPECT_EQ(d.from, second) << "found in Cc, not the first identity " << first;
  EXPECT_EQ(addresses(d.to), std::vector<std::string>{"kai@kunde.example"});
  EXPECT_EQ(addresses(d.cc), (std::vector<std::string>{"lea@kunde.example", "tom@kunde.example", "lea@kunde.example"}));
  EXPECT_EQ(d.subject, "AW: Baustelle");
  EXPECT_EQ(d.reference, (model::Reference{"m-1", ReferenceKind::ReplyAll}));
  EXPECT_TRUE(d.text.empty()) << "the service adds the earlier messages; nothing is quoted as markup";
  EXPECT_EQ(app->compose->source_subject, std::optional<std::string>(" Baustelle "));
  EXPECT_FALSE(app->compose->stored);
}

TEST_F(ComposeReply, ReplyToTheReplyToListOrOwnMailAndForwardToNobody) {
  const auto& box = app->start->mailboxes.front();
  model::Message m;
  m.id = "m-2";
  m.mailbox_id = box.id;
  m.subject = "Re: Plan";
  m.from = Person{"Kai", "kai@kunde.example"};
  m.reply_to = {{"Büro", "buero@kunde.example"}};
  m.to = {{"", box.senders[0].address}};
  compose::reply(*app, m, ReferenceKind::Reply);
  EXPECT_EQ(addresses(app->compose->draft.to), std::vector<std::string>{"buero@kunde.example"});
  EXPECT_EQ(app->compose->draft.subject, "Re: Plan");

  m.own = true;
  m.to = {{"", "a@kunde.example"}};
  m.cc = {{"", "b@kunde.example"}};
  compose::reply(*app, m, ReferenceKind::ReplyAll);
  EXPECT_EQ(addresses(app->compose->draft.to), std::vector<std::string>{"a@kunde.example"});
  EXPECT_EQ(addresses(app->compose->draft.cc), std::vector<std::string>{"b@kunde.example"});

  compose::reply(*app, m, ReferenceKind::Forward);
  EXPECT_TRUE(app->compose->draft.to.empty());
  EXPECT_TRUE(app->compose->draft.cc.empty());
  EXPECT_EQ(app->compose->draft.subject, "WG: Re: Plan");
  EXPECT_TRUE(app->compose->draft.keep_attachments);
  EXPECT_TRUE(app->compose->focus_pending);
}

TEST_F(ComposeReply, AnUnknownMailboxOpensNothingButTheOpenChangesAreSaved) {
  compose::new_mail(*app);
  const std::string id = app->compose->draft.id;
  type("noch offen", 1);
  model::Message m;
  m.id = "m-3";
  m.mailbox_id = "fremd";
  compose::reply(*app, m, ReferenceKind::Reply);
  ASSERT_TRUE(app->compose);
  EXPECT_EQ(app->compose->draft.id, id);
  EXPECT_FALSE(app->compose->changed_at);
  ASSERT_TRUE(settled());
  EXPECT_TRUE(on_service(id));
}

}  // namespace
}  // namespace postiva::ui::compose_reply_test
