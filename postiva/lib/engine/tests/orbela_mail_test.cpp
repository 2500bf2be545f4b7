// The mail operations against the fake: what goes on the wire and how the answers are read.
#include <gtest/gtest.h>

#include "postiva/engine/orbela/wire.h"
#include "orbela_connection_world.h"
#include "print.h"

namespace postiva_test {
namespace {

namespace model = postiva::model;
namespace backend = postiva::backend;
using json = nlohmann::json;

TEST(OrbelaMail, ListQueryOrder) {
  struct Case {
    backend::ListQuery query;
    std::string tail;
  };
  const std::vector<Case> cases = {
      {{}, ""},
      {{model::Filter::ToMe, backend::Sort::Sender, "Kunde", 1500},
       // The time is encoded like every value: its hyphens too.
       "&nur=an_mich&sortierung=absender&kategorie=Kunde&vor=1970%2D01%2D01T00%3A00%3A01%2E500Z"},
      {{model::Filter::UnreadOnly, backend::Sort::Oldest, std::nullopt, std::nullopt}, "&nur=ungelesen&sortierung=alt"},
      {{model::Filter::FlaggedOnly, backend::Sort::Subject, "a b", std::nullopt},
       "&nur=markiert&sortierung=betreff&kategorie=a%20b"},
      {{model::Filter::WithAttachment, backend::Sort::Newest, std::nullopt, std::numeric_limits<model::Time>::max()},
       "&nur=anhang&vor="},
  };
  OrbelaWorld world;
  auto client = world.client();
  for (const auto& c : cases) {
    world.fake.clear();
    auto page = client.threads("p 1", "INBOX.x", c.query);
    ASSERT_TRUE(page.has_value()) << page.error().message;
    auto seen = world.fake.requests();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back()["target"], "/api/mail/postfaecher/p%201/faeden?ordner=INBOX%2Ex" + c.tail);
  }
}

// One thread whose preview pushes the answer past what the client reads: the threads before
// it still show, and the page says it was cut.
TEST(OrbelaMail, AListTooLargeShowsTheThreadsThatFit) {
  OrbelaWorld world;
  auto client = world.client();
  std::string body = R"({"faeden":[{"id":"t1","betreff":"a ] } \" ,"},{"id":"t2"},{"id":"t3","vorschau":")";
  body.append(orbela::MAX_ANSWER, 'x');
  body += R"("},{"id":"t4"}],"weiter":5})";
  world.fake.script({{"path", "/api/mail/postfaecher/p/faeden"}, {"body", body}, {"headers", {{"Content-Type", "application/json"}}}});
  body = {};
  auto page = client.threads("p", "INBOX", {});
  ASSERT_TRUE(page.has_value()) << page.error().message;
  ASSERT_EQ(page->threads.size(), 2u);
  EXPECT_EQ(page->threads[0].id, "t1");
  EXPECT_EQ(page->threads[0].subject, "a ] } \" ,");
  EXPECT_EQ(page->threads[1].id, "t2");
  EXPECT_TRUE(page->cut);
  EXPECT_FALSE(page->next.has_value());
}

TEST(OrbelaMail, WholeItemsOfACutAnswer) {
  using nlohmann::json;
  EXPECT_EQ(orbela::whole_items(R"({"faeden": [1, "a,]", {"b": [2]}, {"c": 3)", "faeden"),
            (std::vector<json>{1, "a,]", json{{"b", {2}}}}));
  // The cut falls into a text holding an escaped quote and brackets.
  EXPECT_EQ(orbela::whole_items(R"({"faeden":[{"a":1}, {"b":"\"}]})", "faeden"), (std::vector<json>{json{{"a", 1}}}));
  EXPECT_TRUE(orbela::whole_items(R"({"andere":[1,2]})", "faeden").empty());
  EXPECT_TRUE(orbela::whole_items(R"({"faeden":[)", "faeden").empty());
  EXPECT_EQ(orbela::whole_items(R"({"faeden":[7]})", "faeden"), std::vector<json>{7});
}

TEST(OrbelaMail, ThreadPage) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.set_state({{"mail_faeden", {{{"id", "t1"}, {"anzahl", 2}}, "kaputt"}}});
  auto page = client.threads("p", "INBOX", {});
  ASSERT_TRUE(page.has_value()) << page.error().message;
  ASSERT_EQ(page->threads.size(), 2u);
  EXPECT_EQ(page->threads[0].id, "t1");
  EXPECT_EQ(page->threads[1], model::Thread{});
  EXPECT_FALSE(page->next.has_value());

  world.fake.script({{"path", "/api/mail/postfaecher/p/faeden"}, {"json", {{"weiter", 0}, {"faeden", {}}}}});
  page = client.threads("p", "INBOX", {});
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->next, 0);
}

// The service pages a folder of 100,000 conversations newest first: no answer holds more than
// one page, and each page goes on where the one before ended.
TEST(OrbelaMail, ALargeFolderComesPageByPage) {
  OrbelaWorld world;
  auto client = world.client();
  constexpr int rows = 100'000;
  constexpr model::Time newest = 1'767'000'000'000;
  json faeden = json::array();
  for (int i = 0; i < rows; ++i) faeden.push_back({{"id", "t" + std::to_string(i)}, {"am", newest - 1000 * i}});
  world.fake.set_state({{"mail_faeden", std::move(faeden)}});

  std::vector<std::string> seen;
  backend::ListQuery query;
  for (int page = 0; page < 3; ++page) {
    auto got = client.threads("p", "eingang", query);
    ASSERT_TRUE(got.has_value()) << got.error().message;
    ASSERT_EQ(got->threads.size(), 40u);
    ASSERT_TRUE(got->next.has_value());
    EXPECT_EQ(*got->next, got->threads.back().date);
    for (const auto& t : got->threads) seen.push_back(t.id);
    query.before = got->next;
  }
  ASSERT_EQ(seen.size(), 120u);
  for (int i = 0; i < 120; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], "t" + std::to_string(i));

  // The oldest rows: the last page is short and has no cursor.
  query.before = newest - 1000 * (rows - 10);
  auto last = client.threads("p", "eingang", query);
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->threads.size(), 9u);
  EXPECT_FALSE(last->next.has_value());
  EXPECT_EQ(last->threads.back().id, "t" + std::to_string(rows - 1));
}

// A generated mailbox is served whole: its list page by page, its largest conversation oldest
// first with every message's body, and a message it lacks as not found.
TEST(OrbelaMail, AGeneratedMailboxIsServedWhole) {
  OrbelaWorld world;
  auto client = world.client();
  constexpr std::int64_t now = 1'767'000'000;
  world.fake.set_state({{"mail_erzeugt", {{"postfach", "pf-9"}, {"anzahl", 1000}, {"jetzt", now}}}});

  auto first = client.threads("pf-9", "eingang", {});
  ASSERT_TRUE(first.has_value()) << first.error().message;
  ASSERT_EQ(first->threads.size(), 40u);
  const model::Thread& largest = first->threads.front();
  EXPECT_EQ(largest.count, 12u);
  EXPECT_EQ(largest.date, now * 1000);
  EXPECT_EQ(first->threads[1].id, "t12");
  ASSERT_TRUE(first->next.has_value());
  backend::ListQuery query;
  query.before = first->next;
  auto second = client.threads("pf-9", "eingang", query);
  ASSERT_TRUE(second.has_value());
  ASSERT_EQ(second->threads.size(), 40u);
  EXPECT_EQ(second->threads.front().id, "t51");
  auto other = client.threads("pf-9", "archiv", {});
  ASSERT_TRUE(other.has_value());
  EXPECT_TRUE(other->threads.empty());

  auto messages = client.thread("pf-9", largest.id, "eingang");
  ASSERT_TRUE(messages.has_value()) << messages.error().message;
  ASSERT_EQ(messages->size(), 12u);
  EXPECT_EQ(messages->front().id, "m11");
  EXPECT_EQ(messages->back().id, "m0");
  EXPECT_EQ(messages->back().subject, "Re: Bauabschnitt Nord: Abstimmung");
  EXPECT_EQ(messages->back().thread_id, largest.id);
  auto body = client.body("m0");
  ASSERT_TRUE(body.has_value()) << body.error().message;
  EXPECT_GE(body->text.size(), 20'000u);
  auto single = client.thread("pf-9", "t500", "eingang");
  ASSERT_TRUE(single.has_value());
  ASSERT_EQ(single->size(), 1u);
  EXPECT_EQ(single->front().subject, "Rechnung 2026-0417 500");

  for (auto missing : {client.thread("pf-9", "t1000", "eingang"), client.thread("pf-9", "t5", "eingang")})
    EXPECT_EQ(missing.error().kind, backend::ErrorKind::NotFound);
  EXPECT_EQ(client.body("m1000").error().kind, backend::ErrorKind::NotFound);
}

TEST(OrbelaMail, ActionBodies) {
  struct Case {
    model::Verb verb;
    json extra;  // keys beside postfach_id, ordner and faeden
  };
  const std::vector<Case> cases = {
      {model::verb::MarkRead{}, {{"aktion", "gelesen"}}},
      {model::verb::MarkUnread{}, {{"aktion", "ungelesen"}}},
      {model::verb::Flag{}, {{"aktion", "markieren"}}},
      {model::verb::Unflag{}, {{"aktion", "entmarkieren"}}},
      {model::verb::Pin{}, {{"aktion", "anheften"}}},
      {model::verb::Unpin{}, {{"aktion", "loesen"}}},
      {model::verb::Archive{}, {{"aktion", "archivieren"}}},
      {model::verb::Delete{}, {{"aktion", "loeschen"}}},
      {model::verb::DeleteForever{}, {{"aktion", "endgueltig"}}},
      {model::verb::Spam{}, {{"aktion", "spam"}}},
      {model::verb::NotSpam{}, {{"aktion", "kein_spam"}}},
      {model::verb::Move{"Archiv/2026"}, {{"aktion", "verschieben"}, {"ziel", "Archiv/2026"}}},
      {model::verb::Categories{{"B", "A"}}, {{"aktion", "kategorien"}, {"kategorien", {"B", "A"}}}},
      {model::verb::Categories{}, {{"aktion", "kategorien"}, {"kategorien", json::array()}}},
      {model::verb::Snooze{1500}, {{"aktion", "zurueckstellen"}, {"bis", "1970-01-01T00:00:01.500Z"}}},
      {model::verb::Snooze{}, {{"aktion", "zurueckstellen"}, {"bis", nullptr}}},
      {model::verb::FollowUp{}, {{"aktion", "nachverfolgen"}, {"nachverfolgung", nullptr}}},
      {model::verb::FollowUp{model::FollowUp{}},
       {{"aktion", "nachverfolgen"}, {"nachverfolgung", {{"erledigt", false}, {"faellig", nullptr}}}}},
      {model::verb::FollowUp{model::FollowUp{0, true}},
       {{"aktion", "nachverfolgen"},
        {"nachverfolgung", {{"erledigt", true}, {"faellig", "1970-01-01T00:00:00.000Z"}}}}},
  };
  OrbelaWorld world;
  auto client = world.client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra.dump());
    world.fake.clear();
    auto n = client.act(model::Action{"p1", "INBOX", {"t1", "t2"}, {}, c.verb});
    ASSERT_TRUE(n.has_value()) << n.error().message;
    EXPECT_EQ(*n, 2u);
    auto seen = world.to("/api/mail/aktion");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["method"], "POST");
    json want = c.extra;
    want["postfach_id"] = "p1";
    want["ordner"] = "INBOX";
    want["faeden"] = {"t1", "t2"};
    EXPECT_EQ(json::parse(seen[0]["body"].get<std::string>()), want);
  }

  // Single messages only: "ids" and no "faeden"; an unreadable answer counts 0.
  world.fake.clear();
  world.fake.script({{"path", "/api/mail/aktion"}, {"body", ""}, {"status", 200}});
  auto n = client.act(model::Action{"p1", "", {}, {"m1"}, model::verb::Flag{}});
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(*n, 0u);
  EXPECT_EQ(json::parse(world.to("/api/mail/aktion")[0]["body"].get<std::string>()),
            (json{{"aktion", "markieren"}, {"ids", {"m1"}}, {"ordner", ""}, {"postfach_id", "p1"}}));
}

TEST(OrbelaMail, Start) {
  const std::string calendars(postiva::orbela::CALENDARS);
  OrbelaWorld world;
  auto client = world.client();
  // No mailbox yet: the service answers 404.
  world.fake.set_state({{"mail_start", nullptr}});
  auto none = client.start();
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error(), backend::no_mailbox());

  world.fake.set_state({{"mail_start",
                         {{"ich", {{"id", "u1"}, {"name", "Ada"}, {"email", "ada@x"}, {"admin", "true"}}},
                          {"postfaecher", {json::object()}},
                          {"kategorien", {{{"name", "Kunde"}, {"farbe", 258}}, 3}},
                          {"grenzen", {{"empfaenger", 4294967297ull}, {"upload", -5}, {"anhang", 10}}},
                          {"hosting", {{"an", true}}}}}});
  // The calendar list fails: start still succeeds, without calendars.
  world.fake.script({{"path", calendars}, {"status", 500}, {"times", 0}});
  auto s = client.start();
  ASSERT_TRUE(s.has_value()) << s.error().message;
  EXPECT_EQ(s->me, (model::Me{"u1", "Ada", "ada@x", false}));
  EXPECT_EQ(s->mailboxes.size(), 1u);
  EXPECT_EQ(s->categories, (std::vector<model::Category>{{"Kunde", 2}, {"", 0}}));
  EXPECT_EQ(s->recipient_limit, 1u);
  EXPECT_EQ(s->upload_limit, 0u);
  EXPECT_EQ(s->attachment_limit, 10u);
  EXPECT_TRUE(s->hosting);
  EXPECT_TRUE(s->calendars.empty());

  // Apart from the calendars: the start data alone, in one request.
  EXPECT_TRUE(client.calendars_apart());
  world.fake.clear();  // the failing calendar list goes
  world.fake.script({{"path", calendars}, {"json", {{"kalender", {{{"id", "k1"}, {"name", "Mine"}}}}}}, {"times", 0}});
  const std::size_t asked = world.fake.requests_to(calendars).size();
  auto alone = client.start_without_calendars();
  ASSERT_TRUE(alone.has_value()) << alone.error().message;
  EXPECT_TRUE(alone->calendars.empty());
  EXPECT_EQ(alone->me, s->me);
  EXPECT_EQ(alone->categories, s->categories);
  EXPECT_EQ(world.fake.requests_to(calendars).size(), asked);
  auto whole = client.start();
  ASSERT_TRUE(whole.has_value());
  ASSERT_EQ(whole->calendars.size(), 1u);
  EXPECT_EQ(whole->calendars[0].id, "k1");
  EXPECT_EQ(world.fake.requests_to(calendars).size(), asked + 1);

  world.fake.set_state({{"mail_start", json::object()}});
  s = client.start();
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->recipient_limit, 0u);
  EXPECT_EQ(s->attachment_limit, 0u);
}

TEST(OrbelaMail, BodiesAndFiles) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.script({{"path", "/api/mail/nachrichten/m%2E1/inhalt"}, {"json", {{"html", ""}, {"text", "T"}}}});
  auto b = client.body("m.1");
  ASSERT_TRUE(b.has_value()) << b.error().message;
  EXPECT_EQ(b->html, std::optional<std::string>(""));
  EXPECT_EQ(b->text, "T");
  world.fake.script({{"path", "/api/mail/nachrichten/m1/inhalt"}, {"json", {{"anhaenge", {1, 2}}}}});
  b = client.body("m1");
  ASSERT_TRUE(b.has_value());
  EXPECT_FALSE(b->html.has_value());
  EXPECT_EQ(b->attachments.size(), 2u);

  world.fake.clear();
  world.fake.script({{"path", "/api/mail/nachrichten/m1/bild"}, {"body", "PNG"}});
  auto img = client.remote_image("m1", "https://bilder.example.org/a.png");
  ASSERT_TRUE(img.has_value()) << img.error().message;
  EXPECT_EQ(std::string(img->begin(), img->end()), "PNG");
  EXPECT_EQ(world.fake.requests().back()["target"],
            "/api/mail/nachrichten/m1/bild?u=https%3A%2F%2Fbilder%2Eexample%2Eorg%2Fa%2Epng");

  world.fake.script({{"path", "/api/mail/nachrichten/m1/anhaenge/a%2F1"}, {"body", "PDF"}});
  auto file = client.attachment("m1", "a/1");
  ASSERT_TRUE(file.has_value()) << file.error().message;
  EXPECT_EQ(std::string(file->begin(), file->end()), "PDF");
  world.fake.script({{"path", "/api/mail/nachrichten/m1/original"}, {"status", 404}});
  auto gone = client.original("m1");
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(gone.error(), backend::not_found());
}

// A lone surrogate escape (valid JSON) or a raw byte that is not UTF-8 costs that character,
// shown as U+FFFD, never the whole mail: body, subject, names and attachment names read on.
std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(OrbelaMail, OneBrokenCharacterCostsOnlyThatCharacter) {
  const std::string mark = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string bad;  // as it stands in the answer's text
  };
  const Case cases[] = {
      {"lone high half", "\\ud800"},
      {"lone low half", "\\udfff"},
      {"raw byte", "\xff"},
      {"raw byte cut from its sequence", "\xC3"},
  };
  OrbelaWorld world;
  auto client = world.client();
  for (const auto& c : cases) {
    world.fake.clear();
    const std::string body = "{\"text\":\"Hallo " + c.bad + " Welt\",\"html\":\"<p>a" + c.bad +
                             "b</p>\",\"anhaenge\":[{\"id\":\"a1\",\"name\":\"Bericht" + c.bad + ".pdf\"}]}";
    world.fake.script({{"path", "/api/mail/nachrichten/m1/inhalt"}, {"hex", hex(body)}});
    auto b = client.body("m1");
    ASSERT_TRUE(b.has_value()) << c.name << ": " << b.error().message;
    EXPECT_EQ(b->text, "Hallo " + mark + " Welt") << c.name;
    EXPECT_EQ(b->html, "<p>a" + mark + "b</p>") << c.name;
    ASSERT_EQ(b->attachments.size(), 1u) << c.name;
    EXPECT_EQ(b->attachments[0].name, "Bericht" + mark + ".pdf") << c.name;

    const std::string thread = "{\"nachrichten\":[{\"id\":\"m1\",\"betreff\":\"Angebot " + c.bad +
                               "\",\"von\":{\"name\":\"Ana " + c.bad + "\",\"adresse\":\"ana@example.org\"}}]}";
    world.fake.script({{"path", "/api/mail/postfaecher/p/faeden/t1"}, {"hex", hex(thread)}});
    auto messages = client.thread("p", "t1", "INBOX");
    ASSERT_TRUE(messages.has_value()) << c.name << ": " << messages.error().message;
    ASSERT_EQ(messages->size(), 1u) << c.name;
    EXPECT_EQ((*messages)[0].subject, "Angebot " + mark) << c.name;
    ASSERT_TRUE((*messages)[0].from.has_value()) << c.name;
    EXPECT_EQ((*messages)[0].from->name, "Ana " + mark) << c.name;
  }
}

TEST(OrbelaMail, DraftsAndSending) {
  OrbelaWorld world;
  auto client = world.client();
  model::Draft d;
  d.id = "d 1";
  d.mailbox_id = "p1";
  d.to = {{"A", "a@x"}};
  d.subject = "S";
  d.keep_attachments = true;
  ASSERT_TRUE(client.save_draft(d).has_value());
  auto saved = world.to("/api/mail/entwuerfe/d%201");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["method"], "PUT");
  EXPECT_EQ(json::parse(saved[0]["body"].get<std::string>()), postiva::orbela::draft_out(d));

  auto back = client.draft("d 1");
  ASSERT_TRUE(back.has_value()) << back.error().message;
  EXPECT_EQ(*back, d);

  ASSERT_TRUE(client.delete_draft("d 1").has_value());
  auto deleted = world.to("/api/mail/entwuerfe/d%201");
  ASSERT_EQ(deleted.size(), 3u);
  EXPECT_EQ(deleted[2]["method"], "DELETE");
  EXPECT_EQ(deleted[2]["body"], "{}");
  auto missing = client.draft("d 1");
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error(), backend::not_found());

  // Sending adds the editor's id and the draft's own; the 204 answer is not read.
  ASSERT_TRUE(client.send(d, "editor-7").has_value());
  auto sent = world.to("/api/mail/senden");
  ASSERT_EQ(sent.size(), 1u);
  json want = postiva::orbela::draft_out(d);
  want["client_id"] = "editor-7";
  want["entwurf_id"] = "d 1";
  EXPECT_EQ(json::parse(sent[0]["body"].get<std::string>()), want);

  world.fake.script({{"path", "/api/mail/nachrichten/m%2D1/zuruecknehmen"}, {"json", {{"id", "d9"}, {"betreff", "S"}}}});
  auto taken = client.cancel_send("p1", "m-1");
  ASSERT_TRUE(taken.has_value()) << taken.error().message;
  EXPECT_EQ(taken->id, "d9");
  EXPECT_EQ(world.to("/api/mail/nachrichten/m%2D1/zuruecknehmen")[0]["body"], "{}");
}

}  // namespace
}  // namespace postiva_test
