// Sending in the demonstration backend: replies and forwards, delivery to own mailboxes through
// the rules with its news, send keys, sending later and taking it back, uploads and `wait`.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>

#include "postiva/engine/demo.h"
#include "wall.h"
#include "print.h"

namespace postiva::demo {
namespace {

using model::Person;
using model::Push;

constexpr model::Time send_hour = 3'600'000;

Stored& received(State& s, std::string text) {
  Stored st;
  st.message.id = s.id("m");
  st.message.mailbox_id = "p1";
  st.message.thread_id = "t-anfrage";
  st.message.folder = "eingang";
  st.message.from = Person{"Anna Berg", "anna@berg.example"};
  st.message.subject = "Anfrage";
  st.message.text = std::move(text);
  st.message.date = s.clock() - send_hour;
  s.messages.push_back(std::move(st));
  return s.messages.back();
}

model::Draft to(std::vector<Person> people) {
  model::Draft d;
  d.id = "d1";
  d.mailbox_id = "p1";
  d.to = std::move(people);
  d.text = "Hallo";
  return d;
}

const Stored& last(Demo& demo) {
  auto s = demo.open();
  return s->messages.back();
}

TEST(DemoSend, AReplyJoinsTheConversationQuotesItAndMarksItAnswered) {
  auto demo = Demo::empty();
  received(demo->open().state, "eins\r\nzwei\n");
  model::Draft d = to({Person{"Anna Berg", "anna@berg.example"}});
  d.reference = model::Reference{"m1", model::ReferenceKind::Reply};
  ASSERT_TRUE(demo->send(d, "k1"));
  auto s = demo->open();
  ASSERT_EQ(s->messages.size(), 2u);
  const auto& sent = s->messages[1].message;
  EXPECT_EQ(sent.id, "m3");  // the thread id drawn before it went unused
  EXPECT_EQ(sent.thread_id, "t-anfrage");
  EXPECT_EQ(sent.folder, "gesendet");
  EXPECT_EQ(sent.subject, "AW: Anfrage");
  EXPECT_EQ(sent.text, "Hallo\n\nAnna Berg schrieb:\n> eins\n> zwei\n");
  EXPECT_TRUE(sent.own);
  EXPECT_TRUE(s->messages[0].message.answered);
  EXPECT_TRUE(s->drafts.empty());
}

TEST(DemoSend, AForwardCarriesTheUploadsThenTheKeptAttachments) {
  auto demo = Demo::empty();
  {
    auto s = demo->open();
    auto& r = received(s.state, "Text");
    r.message.attachments = {model::Attachment{.id = "a1", .name = "logo.png", .inline_ = true},
                             model::Attachment{.id = "a2", .name = "plan.pdf", .mime = "application/pdf", .size = 3}};
    r.contents = {{1}, {7, 8, 9}};
  }
  const backend::Bytes photo{4, 5};
  const auto up = demo->upload("foto.jpg", photo);
  ASSERT_TRUE(up);
  model::Draft d = to({Person{"", "x@y.example"}});
  d.reference = model::Reference{"m1", model::ReferenceKind::Forward};
  d.attachments = {*up};
  d.keep_attachments = true;
  ASSERT_TRUE(demo->send(d, "k1"));
  const Stored sent = last(*demo);
  EXPECT_EQ(sent.message.subject, "WG: Anfrage");
  EXPECT_EQ(sent.message.text,
            "Hallo\n\n---------- Weitergeleitete Nachricht ----------\nVon: Anna Berg <anna@berg.example>\n"
            "Betreff: Anfrage\n\nText");
  ASSERT_EQ(sent.message.attachments.size(), 2u);
  EXPECT_EQ(sent.message.attachments[0].id, "a1");
  EXPECT_EQ(sent.message.attachments[0].mime, "application/octet-stream");
  EXPECT_EQ(sent.message.attachments[1].id, "a2");
  EXPECT_EQ(sent.message.attachments[1].name, "plan.pdf");
  EXPECT_EQ(sent.contents, (std::vector<backend::Bytes>{photo, {7, 8, 9}}));
  EXPECT_TRUE(demo->open()->messages[0].message.forwarded);

  // The first send took the upload: a second draft naming it goes without.
  ASSERT_TRUE(demo->send(to({Person{"", "x@y.example"}}), "k2"));
  EXPECT_TRUE(last(*demo).message.attachments.empty());
}

TEST(DemoSend, MailToAnOwnAddressArrivesUnreadAndRaisesNewsInOrder) {
  auto demo = Demo::empty();
  {
    auto s = demo->open();
    s->mailboxes[0].signature = "  Katrin\nGeschäftsführung \n";
  }
  model::Draft d = to({Person{"Ich", "katrin.brandt@brandt-bau.example"}});
  d.cc = {Person{"", "katrin.brandt@brandt-bau.example"}, Person{"", "KATRIN.BRANDT@brandt-bau.example"}};
  d.text = "Notiz  \n";
  ASSERT_TRUE(demo->send(d, "k1"));
  auto s = demo->open();
  ASSERT_EQ(s->messages.size(), 2u);  // one copy, however often and in whatever case addressed
  const auto& sent = s->messages[0].message;
  const auto& copy = s->messages[1].message;
  EXPECT_EQ(sent.text, "Notiz\n\n-- \nKatrin\nGeschäftsführung");
  EXPECT_EQ(copy.folder, "eingang");
  EXPECT_FALSE(copy.read);
  EXPECT_FALSE(copy.own);
  EXPECT_EQ(copy.thread_id, sent.thread_id);
  EXPECT_EQ(std::vector<Push>(s->news.begin(), s->news.end()),
            (std::vector<Push>{model::push::New{"p1", "Katrin Brandt", sent.subject,
                                                sent.thread_id},
                               model::push::Changed{"p1"}, model::push::Changed{"p1"}}));
}

TEST(DemoSend, RulesOfTheReceivingMailboxMoveMarkAndForwardWhatArrives) {
  auto demo = Demo::empty();
  {
    auto s = demo->open();
    model::Rule skip{"r1", "aus", false, {model::condition::From{""}}, {model::rule_action::Delete{}}, false};
    model::Rule none{"r2", "leer", true, {}, {model::rule_action::Delete{}}, false};
    model::Rule file{"r3", "ablegen", true, {model::condition::Subject{"BERICHT"}},
                     {model::rule_action::Move{"archiv"}, model::rule_action::Category{"Kunde"},
                      model::rule_action::Category{"Kunde"}, model::rule_action::Forward{"chef@x.example"}},
                     true};
    model::Rule later{"r4", "danach", true, {model::condition::From{""}}, {model::rule_action::Flag{}}, false};
    s->mailboxes[0].rules = {skip, none, file, later};
  }
  model::Draft d = to({Person{"", "katrin.brandt@brandt-bau.example"}});
  d.subject = "Bericht Woche 3";
  ASSERT_TRUE(demo->send(d, "k1"));
  auto s = demo->open();
  ASSERT_EQ(s->messages.size(), 3u);
  const auto& copy = s->messages[1].message;
  EXPECT_EQ(copy.folder, "archiv");
  EXPECT_EQ(copy.categories, std::vector<std::string>{"Kunde"});
  EXPECT_FALSE(copy.flagged);  // the matching rule stopped the rest
  const auto& forwarded = s->messages[2].message;
  EXPECT_EQ(forwarded.subject, "WG: Bericht Woche 3");
  EXPECT_EQ(forwarded.folder, "gesendet");
  EXPECT_EQ(forwarded.to, (std::vector<Person>{Person{"", "chef@x.example"}}));
  EXPECT_NE(forwarded.thread_id, copy.thread_id);
  // Moved out of the inbox: no new-mail news.
  EXPECT_EQ(std::vector<Push>(s->news.begin(), s->news.end()),
            (std::vector<Push>{model::push::Changed{"p1"}, model::push::Changed{"p1"}}));
}

TEST(DemoSend, ASendKeyIsUsedOnceAndAFailedSendRecordsNothing) {
  auto demo = Demo::empty();
  EXPECT_EQ(demo->send(to({}), "k1").error(),
            backend::failed("Bitte mindestens eine Adresse unter „An“ angeben."));
  EXPECT_TRUE(demo->open()->messages.empty());
  model::Draft bcc_only = to({});
  bcc_only.bcc = {Person{"", "x@y.example"}};
  ASSERT_TRUE(demo->send(bcc_only, "k1"));
  ASSERT_TRUE(demo->send(bcc_only, "k1"));
  EXPECT_EQ(demo->open()->messages.size(), 1u);
  model::Draft elsewhere = bcc_only;
  elsewhere.mailbox_id = "p9";
  EXPECT_EQ(demo->send(elsewhere, "k2").error(), backend::not_found());
  {
    auto s = demo->open();
    s->mailboxes[0].suspended = true;
  }
  EXPECT_EQ(demo->send(bcc_only, "k3").error(), backend::failed("Dieses Postfach ist gesperrt."));
}

TEST(DemoSend, MailSentForLaterWaitsCanBeTakenBackAndGoesOutOnce) {
  const Wall wall;
  auto demo = Demo::empty(wall.clock());
  model::Draft d = to({Person{"", "katrin.brandt@brandt-bau.example"}});
  d.send_at = wall.now() + 24 * send_hour;
  ASSERT_TRUE(demo->send(d, "k1"));
  {
    auto s = demo->open();
    ASSERT_EQ(s->messages.size(), 1u);  // not delivered yet
    EXPECT_EQ(s->messages[0].message.delivery->status, model::DeliveryStatus::Pending);
  }
  const std::string id = last(*demo).message.id;
  const auto back = demo->cancel_send("p1", id);
  ASSERT_TRUE(back);
  EXPECT_NE(back->id, "d1");
  EXPECT_FALSE(back->send_at);
  EXPECT_TRUE(demo->open()->messages.empty());
  EXPECT_EQ(demo->open()->drafts.size(), 1u);

  d.send_at = wall.now() - 1;  // due at once
  ASSERT_TRUE(demo->send(d, "k2"));
  const std::string due = last(*demo).message.id;
  EXPECT_EQ(demo->open()->messages.size(), 1u);
  demo->open()->news.clear();
  const auto item = demo->wait(0);
  ASSERT_TRUE(item);
  ASSERT_TRUE(*item);
  EXPECT_TRUE(std::holds_alternative<model::push::New>(**item));
  EXPECT_EQ(demo->open()->messages.size(), 2u);
  EXPECT_EQ(demo->open()->messages[0].message.delivery->status, model::DeliveryStatus::Sent);
  EXPECT_EQ(demo->cancel_send("p1", due).error(), backend::failed("Diese E-Mail ist schon unterwegs."));
}

TEST(DemoSend, WaitHandsOutQueuedNewsOneAtATimeAndWakesSnoozedMail) {
  const Wall wall;
  auto demo = Demo::empty(wall.clock());
  {
    auto s = demo->open();
    s->news.push_back(model::push::Calendar{});
    received(s.state, "x").snoozed_until = wall.now() - 1;
    s->messages[0].message.read = true;
  }
  EXPECT_EQ(demo->wait(0).value(), std::optional<Push>{model::push::Calendar{}});
  EXPECT_EQ(demo->wait(0).value(), std::optional<Push>{model::push::Changed{"p1"}});
  EXPECT_EQ(demo->wait(0).value(), std::optional<Push>{});
  EXPECT_FALSE(demo->open()->messages[0].message.read);
  EXPECT_FALSE(demo->open()->messages[0].snoozed_until);
}

// Mail for later goes out when the office's clock reaches its time, not the system's.
TEST(DemoSend, MailForLaterGoesOutWhenTheOfficesClockReachesIt) {
  const Wall wall;
  auto demo = Demo::empty(wall.clock());
  model::Draft d = to({Person{"", "katrin.brandt@brandt-bau.example"}});
  d.send_at = wall.now() + send_hour;
  ASSERT_TRUE(demo->send(d, "k1"));
  demo->open()->news.clear();
  wall.at->store(*d.send_at - 1);
  EXPECT_EQ(demo->wait(0).value(), std::optional<Push>{});
  EXPECT_EQ(demo->open()->messages[0].message.delivery->status, model::DeliveryStatus::Pending);
  wall.at->store(*d.send_at);
  const auto item = demo->wait(0);
  ASSERT_TRUE(item && *item);
  EXPECT_TRUE(std::holds_alternative<model::push::New>(**item));
  EXPECT_EQ(demo->open()->messages[0].message.delivery->status, model::DeliveryStatus::Sent);
  EXPECT_EQ(demo->open()->messages[0].message.date, *d.send_at);
}

TEST(DemoSend, UploadsUpToTwentyFiveMebibytesAreTaken) {
  auto demo = Demo::empty();
  backend::Bytes big(26'214'400, 1);
  const auto ok = demo->upload("gross.bin", big);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->id, "up1");
  EXPECT_EQ(ok->size, big.size());
  big.push_back(0);
  EXPECT_EQ(demo->upload("zu-gross.bin", big).error(), backend::failed("Diese Datei ist größer als 25 MB."));
  EXPECT_EQ(demo->open()->id("x"), "x2");  // the refused upload drew no id
}

TEST(DemoSend, DraftsAreSavedInPlaceReadAndDeleted) {
  auto demo = Demo::empty();
  model::Draft a = to({});
  model::Draft b = a;
  b.id = "d2";
  ASSERT_TRUE(demo->save_draft(a));
  ASSERT_TRUE(demo->save_draft(b));
  a.subject = "neu";
  ASSERT_TRUE(demo->save_draft(a));
  EXPECT_EQ(demo->open()->drafts.front().subject, "neu");
  EXPECT_EQ(demo->draft("d1").value().subject, "neu");
  EXPECT_EQ(demo->draft("d9").error(), backend::not_found());
  EXPECT_TRUE(demo->delete_draft("d9"));
  EXPECT_TRUE(demo->delete_draft("d1"));
  EXPECT_EQ(demo->open()->drafts.size(), 1u);
}

TEST(DemoSend, TheChosenIdentitySendsElseTheFirstOne) {
  auto demo = Demo::sample();
  const struct {
    const char* from;
    const char* want;
  } cases[] = {{"geschaeftsfuehrung@brandt-bau.example", "geschaeftsfuehrung@brandt-bau.example"},
               {"unbekannt@brandt-bau.example", "katrin.brandt@brandt-bau.example"},
               {"GESCHAEFTSFUEHRUNG@brandt-bau.example", "katrin.brandt@brandt-bau.example"}};
  int n = 0;
  for (const auto& c : cases) {
    model::Draft d = to({Person{"", "x@y.example"}});
    d.from = c.from;
    d.no_signature = true;
    ASSERT_TRUE(demo->send(d, "k" + std::to_string(++n)));
    const Stored sent = last(*demo);
    EXPECT_EQ(sent.message.from->address, c.want) << c.from;
    EXPECT_EQ(sent.message.text, "Hallo");  // no signature asked for
  }
}

}  // namespace
}  // namespace postiva::demo
