// The records of the mail engine: defaults the readers and views rely on, folder roles and
// lookup, and new identifiers.
#include "postiva/engine/backend.h"
#include "postiva/engine/model.h"
#include "model_internal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace postiva::model {
namespace {

TEST(Records, DefaultsAreTheOnesReadersRelyOn) {
  EXPECT_EQ(Event{}.show_as, ShowAs::Busy);
  EXPECT_FALSE(Event{}.planned_start);
  EXPECT_TRUE(Event{}.attendees.empty());
  EXPECT_EQ(Attendee{}.response, Response::Open);
  EXPECT_EQ(Thread{}.importance, Importance::Normal);
  EXPECT_EQ(Draft{}.importance, Importance::Normal);
  EXPECT_EQ(Recurrence{}.interval, 1u);
}

TEST(Records, CopiesShareNothing) {
  Message m;
  m.to.push_back({"Anna", "anna@example.org"});
  m.invite = Invite{};
  Message copy = m;
  copy.to[0].name = "Berta";
  copy.invite->title = "x";
  EXPECT_EQ(m.to[0].name, "Anna");
  EXPECT_EQ(m.invite->title, "");
}

TEST(Records, VariantsKeepTheirOrder) {
  EXPECT_EQ(Verb{verb::MarkRead{}}.index(), 0u);
  EXPECT_EQ(Verb{verb::FollowUp{}}.index(), 14u);
  EXPECT_EQ(Push{push::Sync{}}.index(), 3u);
  EXPECT_EQ(Condition{condition::InCc{}}.index(), 7u);
  EXPECT_EQ(RuleAction{rule_action::Forward{}}.index(), 6u);
}

TEST(Roles, KeysMatchExactly) {
  const struct {
    const char* key;
    Role role;
  } cases[] = {
      {"eingang", Role::Inbox},     {"entwuerfe", Role::Drafts}, {"gesendet", Role::Sent},
      {"archiv", Role::Archive},    {"spam", Role::Junk},        {"papierkorb", Role::Trash},
      {"markiert", Role::Flagged},  {"Eingang", Role::Custom},   {"", Role::Custom},
      {"eingang ", Role::Custom},   {"reisen", Role::Custom},
  };
  for (const auto& c : cases) EXPECT_EQ(role_from_key(c.key), c.role) << c.key;
}

TEST(Mailboxes, FolderByKeyIsTheFirstExactMatch) {
  Mailbox box;
  EXPECT_EQ(box.folder("eingang"), nullptr);
  box.folders = {{"eingang", Role::Inbox, "Posteingang"}, {"x", Role::Custom, "eins"},
                 {"x", Role::Custom, "zwei"}};
  ASSERT_NE(box.folder("x"), nullptr);
  EXPECT_EQ(box.folder("x")->name, "eins");
  EXPECT_EQ(box.folder("x"), &box.folders[1]);
  EXPECT_EQ(box.folder("Eingang"), nullptr);
}

TEST(Ids, AreTwentyTwoCharactersOfTheUrlSafeAlphabet) {
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string id = new_id();
    ASSERT_EQ(id.size(), 22u);
    for (char c : id) ASSERT_NE(alphabet.find(c), std::string::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 200u);
}

// Without entropy: byte i is byte i mod 8 of (nanoseconds xor counter times the golden-ratio
// constant), xor 31 i; the expected texts were worked out by hand from that rule.
TEST(Ids, FallBackOnTheClockAndACounter) {
  EXPECT_EQ(fallback_id(0, 0), "Af-d8b6Z4X2V0TyRwPuNsL");
  EXPECT_EQ(fallback_id(0, 1), "Vj0iFiNHtr8qNqFPlzkyVy");
  EXPECT_EQ(fallback_id(0x0123456789ABCDEF, 0), "vSVUbeZYXadcTWRQfCFELO");
}

TEST(Clock, NowIsMillisecondsSince1970) {
  const Time t = now();
  EXPECT_GT(t, 1'700'000'000'000);  // after November 2023
  EXPECT_LT(t, 4'102'444'800'000);  // before 2100
}

}  // namespace
}  // namespace postiva::model

namespace postiva::backend {
namespace {

TEST(ListQueries, DefaultIsThePlainFirstPage) {
  const ListQuery q;
  EXPECT_EQ(q.filter, model::Filter::All);
  EXPECT_EQ(q.sort, Sort::Newest);
  EXPECT_FALSE(q.category);
  EXPECT_FALSE(q.before);
}

TEST(BackendErrors, CarryTheirSentenceOnlyWhereTheyHaveOne) {
  EXPECT_EQ(postiva::backend::expired().kind, ErrorKind::SignedOut);
  EXPECT_EQ(postiva::backend::unavailable("Der Dienst ist nicht erreichbar.").message,
            "Der Dienst ist nicht erreichbar.");
  EXPECT_EQ(postiva::backend::failed("x").kind, ErrorKind::Failed);
  EXPECT_EQ(postiva::backend::not_found().message, "");
  EXPECT_EQ(postiva::backend::no_mailbox().kind, ErrorKind::NoMailbox);
}

// A fixed sentence carries its key, so that a window words it in its own language later; the
// service's own sentences pass through as they came, in any language.
TEST(BackendErrors, FixedSentencesCarryTheirKey) {
  const plattform::Lang before = plattform::interface_lang();
  plattform::set_interface_lang(plattform::Lang::De);
  const plattform::Catalogue words{sentence_rows()};
  struct Case {
    Error error;
    std::string key, message, polish;
  };
  const Case cases[] = {
      {failed("Diese E-Mail ist schon unterwegs."), "This e-mail is already on its way.",
       "Diese E-Mail ist schon unterwegs.", "Ten e-mail jest już w drodze."},
      {unavailable("Orbela ist gerade nicht erreichbar."), "Orbela cannot be reached right now.",
       "Orbela ist gerade nicht erreichbar.", "Nie można teraz połączyć się z Orbela."},
      {said(ErrorKind::Unavailable, "Orbela antwortet mit {}.", {"500"}), "Orbela answers with {}.",
       "Orbela antwortet mit 500.", "Orbela odpowiada kodem 500."},
      {failed("Das Postfach ist voll."), "", "Das Postfach ist voll.", "Das Postfach ist voll."},
      {failed("The mailbox is full."), "", "The mailbox is full.", "The mailbox is full."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.key, c.key) << c.message;
    EXPECT_EQ(c.error.message, c.message);
    EXPECT_EQ(words.words(c.error, plattform::Lang::Pl), c.polish);
  }
  plattform::set_interface_lang(before);
  EXPECT_EQ(plattform::catalogue_faults(sentence_rows()), std::vector<std::string>{});
}

}  // namespace
}  // namespace postiva::backend
