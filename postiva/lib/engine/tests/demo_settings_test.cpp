// The demonstration backend's settings, search and completion: provider detection and
// connecting, the user's folders, categories, absence, rules; hits and contacts.
#include <gtest/gtest.h>

#include "postiva/engine/demo.h"
#include "wall.h"
#include "print.h"

namespace postiva::demo {
namespace {

using backend::Error;
using model::Person;

TEST(DemoSettings, DetectionTellsHostedMicrosoftAndOtherDomainsApart) {
  auto demo = Demo::sample();
  const struct {
    const char* address;
    model::Detected want;
  } cases[] = {
      {"neu@brandt-bau.example",
       {"Diese Domain hostet Orbela selbst. Ihr Postfach legt die Verwaltung an.", std::nullopt, false, false, false}},
      {"neu@BRANDT-BAU.example", {std::nullopt, "BRANDT-BAU.example", true, false, false}},
      {"a@outlook.example", {std::nullopt, "Microsoft 365", true, true, true}},
      {"a@Outlook.example", {std::nullopt, "Outlook.example", true, false, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(demo->detect(c.address).value(), c.want) << c.address;
  EXPECT_EQ(demo->detect("kein-at").error(), postiva::backend::failed("Bitte eine gültige E-Mail-Adresse angeben."));
}

TEST(DemoSettings, ConnectingNeedsAPasswordOutsideMicrosoftAndHappensOnce) {
  auto demo = Demo::sample();
  EXPECT_EQ(demo->connect("a@web.example", std::nullopt).error(),
            postiva::backend::failed("Bitte das Passwort des Postfachs angeben."));
  EXPECT_EQ(demo->connect("a@web.example", std::string()).error(),
            postiva::backend::failed("Bitte das Passwort des Postfachs angeben."));
  ASSERT_TRUE(demo->connect(" A@web.example ", std::string("geheim")));
  EXPECT_EQ(demo->connect("a@WEB.example", std::string("geheim")).error(),
            postiva::backend::failed("Dieses Postfach ist schon verbunden."));
  ASSERT_TRUE(demo->connect("b@outlook.example", std::nullopt));
  std::string connected;
  {
    auto s = demo->open();
    ASSERT_EQ(s->mailboxes.size(), 4u);
    const auto& box = s->mailboxes[2];
    EXPECT_EQ(box.address, "a@web.example");
    EXPECT_TRUE(box.connected);
    EXPECT_EQ(box.provider, "web.example");
    EXPECT_FALSE(box.quota_mb);
    EXPECT_EQ(box.id, "p" + std::to_string(s->counter - 1));
    connected = box.id;
  }
  EXPECT_EQ(demo->disconnect("p1").error(), postiva::backend::not_found());
  EXPECT_EQ(demo->open()->messages.size(), 34u);
  ASSERT_TRUE(demo->disconnect(connected));
  EXPECT_EQ(demo->open()->mailboxes.size(), 3u);
}

TEST(DemoSettings, OwnFoldersAreMadeRenamedAndDeletedIntoTheTrash) {
  auto demo = Demo::sample();
  EXPECT_EQ(demo->create_folder("p1", "  ").error(), postiva::backend::failed("Bitte einen Namen für den Ordner angeben."));
  EXPECT_EQ(demo->create_folder("p1", "PROJEKTE").error(), postiva::backend::failed("Einen Ordner mit diesem Namen gibt es schon."));
  EXPECT_EQ(demo->create_folder("p9", "X").error(), postiva::backend::not_found());
  ASSERT_TRUE(demo->create_folder("p1", "Projekté"));  // another letter than A to Z: another name
  EXPECT_EQ(demo->rename_folder("p1", "eingang", "Post").error(), postiva::backend::not_found());
  ASSERT_TRUE(demo->rename_folder("p1", "o-projekte", " Baustellen "));
  {
    auto s = demo->open();
    EXPECT_EQ(s->mailboxes[0].folder("o-projekte")->name, "Baustellen");
    s->mailboxes[0].rules[0].actions.push_back(model::rule_action::Move{"o-projekte"});
  }
  EXPECT_EQ(demo->delete_folder("p1", "archiv").error(), postiva::backend::not_found());
  ASSERT_TRUE(demo->delete_folder("p1", "o-projekte"));
  const auto start = demo->start().value();
  EXPECT_EQ(start.mailboxes[0].folder("o-projekte"), nullptr);
  EXPECT_EQ(start.mailboxes[0].folder("papierkorb")->total, 2u);
  EXPECT_EQ(start.mailboxes[0].rules[0].actions.size(), 2u);  // the move into it is gone

  EXPECT_EQ(demo->empty_folder("p1", "eingang").error(),
            postiva::backend::failed("Nur der Papierkorb und der Spam-Ordner lassen sich leeren."));
  EXPECT_EQ(demo->empty_folder("p1", "papierkorb").value(), 2u);
  EXPECT_EQ(demo->empty_folder("p9", "spam").value(), 0u);
}

TEST(DemoSettings, CategoriesAbsenceSignatureAndRulesAreStored) {
  const Wall wall;
  auto demo = Demo::sample(wall.clock());
  ASSERT_TRUE(demo->save_categories({model::Category{"Kunde", 1}}));
  {
    auto s = demo->open();
    EXPECT_EQ(s->messages[1].message.categories, std::vector<std::string>{"Kunde"});  // "Angebot" went
  }
  const model::Time day = 86'400'000;
  const model::Time now = wall.now();
  model::Absence absence{true, now - day, now + day, "Urlaub", "Bin weg", false};
  ASSERT_TRUE(demo->save_absence("p1", absence));
  EXPECT_TRUE(demo->open()->mailboxes[0].absence.active);
  absence.from = now + day;
  ASSERT_TRUE(demo->save_absence("p1", absence));
  EXPECT_FALSE(demo->open()->mailboxes[0].absence.active);
  EXPECT_EQ(demo->save_absence("p1", model::Absence{true, {}, {}, "", " ", false}).error(),
            postiva::backend::failed("Bitte einen Text für die Abwesenheitsnotiz angeben."));
  ASSERT_TRUE(demo->save_absence("p1", model::Absence{}));
  ASSERT_TRUE(demo->save_signature("p2", " Gruß "));
  EXPECT_EQ(demo->open()->mailboxes[1].signature, " Gruß ");

  // Two rules act on the same inbox message: it counts once.
  model::Rule a{"", "a", true, {model::condition::Subject{"Stundenzettel"}}, {model::rule_action::Flag{}}, false};
  model::Rule b{"", "b", true, {model::condition::To{"JONAS"}}, {model::rule_action::Pin{}}, false};
  ASSERT_TRUE(demo->save_rules("p1", {a, b}));
  EXPECT_TRUE(demo->open()->mailboxes[0].rules[0].id.starts_with("r"));
  EXPECT_EQ(demo->run_rules("p1").value(), 3u);  // the three time-sheet messages, each once
  EXPECT_EQ(demo->run_rules("p9").error(), postiva::backend::not_found());
}

// Rules run on the inbox by the user never move or delete a conversation the user has answered;
// they still mark it. Other conversations move as the rule says.
TEST(DemoSettings, RulesRunNowKeepAnsweredConversationsInTheInbox) {
  for (const bool remove : {false, true}) {
    auto demo = Demo::sample();
    std::string answered, other;
    {
      auto s = demo->open();
      for (const auto& stored : s->messages) {
        const model::Message& m = stored.message;
        if (m.mailbox_id != "p1" || m.folder != "eingang") continue;
        const bool replied = std::any_of(s->messages.begin(), s->messages.end(), [&](const auto& o) {
          return o.message.own && o.message.thread_id == m.thread_id;
        });
        if (replied && answered.empty()) answered = m.id;
        if (!replied && other.empty()) other = m.id;
      }
    }
    ASSERT_FALSE(answered.empty());
    ASSERT_FALSE(other.empty());
    const model::RuleAction away = remove ? model::RuleAction{model::rule_action::Delete{}}
                                          : model::RuleAction{model::rule_action::Move{"archiv"}};
    // Every inbox message matches: it was sent to the owner.
    model::Rule all{"", "alles", true, {model::condition::To{"brandt"}}, {away, model::rule_action::Flag{}}, false};
    ASSERT_TRUE(demo->save_rules("p1", {all}));
    ASSERT_TRUE(demo->run_rules("p1"));
    auto s = demo->open();
    for (const auto& stored : s->messages) {
      const model::Message& m = stored.message;
      if (m.id == answered) {
        EXPECT_EQ(m.folder, "eingang") << remove;
        EXPECT_TRUE(m.flagged) << remove;
      }
      if (m.id == other) {
        EXPECT_EQ(m.folder, remove ? "papierkorb" : "archiv") << remove;
      }
    }
  }
}

TEST(DemoSearch, HitsAreNewestFirstInEveryFolderAndLimitedToTheMailbox) {
  auto demo = Demo::sample();
  const auto all = demo->search("wartungsarbeiten", std::nullopt).value();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].folder, "papierkorb");
  EXPECT_TRUE(demo->search("   ", std::nullopt).value().empty());
  const auto mine = demo->search("von:lindner", std::string("p1")).value();
  ASSERT_FALSE(mine.empty());
  for (std::size_t i = 1; i < mine.size(); ++i) EXPECT_GE(mine[i - 1].date, mine[i].date);
  EXPECT_TRUE(demo->search("wintergarten", std::string("p1")).value().empty());
  EXPECT_EQ(demo->search("wintergarten", std::string("p2")).value().size(), 1u);
  {
    auto s = demo->open();
    auto& m = s->messages[26].message;  // sent to one person
    m.to = {Person{"", "1@x.example"}, Person{"", "2@x.example"}, Person{"", "3@x.example"}, Person{"", "4@x.example"}};
  }
  const auto sent = demo->search("terminbestätigung", std::nullopt).value();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].to.size(), 3u);
  EXPECT_TRUE(sent[0].outgoing);
}

TEST(DemoSearch, SixtyOneMatchesGiveTheSixtyNewest) {
  auto demo = Demo::empty();
  {
    auto s = demo->open();
    for (int i = 0; i < 61; ++i) {
      Stored st;
      st.message.id = s->id("m");
      st.message.mailbox_id = "p1";
      st.message.subject = "Treffer";
      st.message.date = i == 60 ? 5 : 1000 + i;  // the last one stored is the oldest
      s->messages.push_back(st);
    }
  }
  const auto hits = demo->search("treffer", std::nullopt).value();
  ASSERT_EQ(hits.size(), 60u);
  EXPECT_EQ(hits.front().id, "m60");
  EXPECT_EQ(hits.back().id, "m1");
}

TEST(DemoSearch, CompletionTakesMailboxesThenColleaguesThenPeopleOfTheMail) {
  auto demo = Demo::sample();
  {
    auto s = demo->open();
    auto& m = s->messages[0].message;
    m.cc = {Person{"", "noreply@ma.example"}, Person{"", "no-reply@ma.example"}, Person{"", "MA@upper.example"}};
  }
  const auto got = demo->contacts("  MA ").value();
  std::vector<std::pair<std::string, model::ContactKind>> seen;
  for (const auto& c : got) seen.emplace_back(c.person.address, c.kind);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::pair(std::string("mara.schulz@brandt-bau.example"), model::ContactKind::Other));
  for (const auto& [address, kind] : seen) {
    EXPECT_FALSE(address.starts_with("noreply")) << address;
    EXPECT_NE(address, "MA@upper.example");
  }
  EXPECT_NE(std::find(seen.begin(), seen.end(), std::pair(std::string("no-reply@ma.example"), model::ContactKind::Contact)),
            seen.end());
  EXPECT_LE(got.size(), 10u);
  const auto shared = demo->contacts("info@").value();
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].kind, model::ContactKind::Shared);
  EXPECT_TRUE(demo->contacts(" ").value().empty());
}

}  // namespace
}  // namespace postiva::demo
