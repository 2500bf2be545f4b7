// The records of the mail engine: defaults the readers and views rely on, folder roles and
// lookup, and new identifiers.
#include "engine/backend.h"
#include "engine/model.h"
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
  EXPECT_EQ(Error::expired().kind, ErrorKind::Expired);
  EXPECT_EQ(Error::unavailable("Der Dienst ist nicht erreichbar.").text,
            "Der Dienst ist nicht erreichbar.");
  EXPECT_EQ(Error::failed("x").kind, ErrorKind::Failed);
  EXPECT_EQ(Error::not_found().text, "");
  EXPECT_EQ(Error::no_mailbox().kind, ErrorKind::NoMailbox);
}

}  // namespace
}  // namespace postiva::backend
