// Mailbox administration: the readers and writers of mailboxes, folders, rules and the
// automatic reply, provider detection, and every operation against the fake.
#include <gtest/gtest.h>

#include "postiva/engine/orbela/admin.h"
#include "postiva/engine/orbela/wire.h"
#include "orbela_connection_world.h"
#include "print.h"

namespace postiva_test {
namespace {

using postiva::backend::Error;
using postiva::backend::ErrorKind;
namespace orbela = postiva::orbela;
namespace model = postiva::model;
using json = nlohmann::json;

// The error of a result; a success reads as an error no operation gives, so the test fails.
template <class T>
Error admin_error(const postiva::backend::Result<T>& result) {
  return result ? postiva::backend::failed("(succeeded)") : result.error();
}

TEST(OrbelaAdmin, MailboxFields) {
  struct Case {
    json object;
    std::function<void(const model::Mailbox&)> check;
  };
  const std::vector<Case> cases = {
      {json::object(), [](const model::Mailbox& m) { EXPECT_EQ(m, model::Mailbox{}); }},
      {json::array({1}), [](const model::Mailbox& m) { EXPECT_EQ(m, model::Mailbox{}); }},
      {{{"status", "aktiv"}}, [](const model::Mailbox& m) { EXPECT_FALSE(m.suspended); }},
      {{{"status", 1}}, [](const model::Mailbox& m) { EXPECT_FALSE(m.suspended); }},
      {{{"status", "gesperrt"}}, [](const model::Mailbox& m) { EXPECT_TRUE(m.suspended); }},
      {{{"art", "orbela"}}, [](const model::Mailbox& m) { EXPECT_FALSE(m.connected); }},
      {{{"art", true}}, [](const model::Mailbox& m) { EXPECT_FALSE(m.connected); }},
      {{{"art", "imap"}, {"anbieter", "GMX"}}, [](const model::Mailbox& m) {
         EXPECT_TRUE(m.connected);
         EXPECT_EQ(m.provider, "GMX");
       }},
      {{{"typ", "gemeinsam"}}, [](const model::Mailbox& m) { EXPECT_TRUE(m.shared); }},
      {{{"typ", "Gemeinsam"}}, [](const model::Mailbox& m) { EXPECT_FALSE(m.shared); }},
      {{{"kontingent_mb", 0}}, [](const model::Mailbox& m) { EXPECT_EQ(m.quota_mb, 0u); }},
      {{{"kontingent_mb", 4294967298ULL}}, [](const model::Mailbox& m) { EXPECT_EQ(m.quota_mb, 2u); }},
      {{{"kontingent_mb", -1}}, [](const model::Mailbox& m) { EXPECT_EQ(m.quota_mb, std::nullopt); }},
      {{{"kontingent_mb", 2.5}}, [](const model::Mailbox& m) { EXPECT_EQ(m.quota_mb, std::nullopt); }},
      {{{"belegt_bytes", 6000000000ULL}}, [](const model::Mailbox& m) { EXPECT_EQ(m.used_bytes, 6000000000ULL); }},
      {{{"belegt_bytes", -5}}, [](const model::Mailbox& m) { EXPECT_EQ(m.used_bytes, 0u); }},
      {{{"sync", {{"status", "fehler"}}}}, [](const model::Mailbox& m) { EXPECT_EQ(m.sync_error, ""); }},
      {{{"sync", {{"status", "fehler"}, {"fehler", "Passwort falsch"}}}},
       [](const model::Mailbox& m) { EXPECT_EQ(m.sync_error, "Passwort falsch"); }},
      {{{"sync", {{"status", "ok"}, {"fehler", "alt"}}}}, [](const model::Mailbox& m) { EXPECT_EQ(m.sync_error, std::nullopt); }},
      {{{"sync", "fehler"}}, [](const model::Mailbox& m) { EXPECT_EQ(m.sync_error, std::nullopt); }},
      {{{"abwesenheit", json::array({true})}}, [](const model::Mailbox& m) { EXPECT_EQ(m.absence, model::Absence{}); }},
      {{{"abwesenheit", {{"an", true}, {"von", "2025-03-01T07:00:00.000Z"}, {"bis", 0}, {"betreff", "Urlaub"},
                         {"text", "Bis bald"}, {"aktiv", true}}}},
       [](const model::Mailbox& m) {
         EXPECT_EQ(m.absence, (model::Absence{true, 1740812400000, 0, "Urlaub", "Bis bald", true}));
       }},
      {{{"absender", json::array({{{"adresse", "a@x"}, {"name", "A"}}, {{"name", "ohne"}}, 3})}},
       [](const model::Mailbox& m) { EXPECT_EQ(m.senders, (std::vector<model::Person>{{"A", "a@x"}})); }},
      {{{"ordner", json::array({"posteingang", {{"rolle", "posteingang"}, {"name", "Eingang"}, {"ungelesen", 3}, {"gesamt", -1}}})}},
       [](const model::Mailbox& m) {
         ASSERT_EQ(m.folders.size(), 2u);
         EXPECT_EQ(m.folders[0].key, "");
         EXPECT_EQ(m.folders[0].role, model::role_from_key(""));
         EXPECT_EQ(m.folders[1].key, "posteingang");
         EXPECT_EQ(m.folders[1].role, model::role_from_key("posteingang"));
         EXPECT_EQ(m.folders[1].name, "Eingang");
         EXPECT_EQ(m.folders[1].unread, 3u);
         EXPECT_EQ(m.folders[1].total, 0u);
       }},
      {{{"regeln", json::array({json::object(), 5})}},
       [](const model::Mailbox& m) {
         model::Rule plain;
         plain.enabled = true;
         EXPECT_EQ(m.rules, (std::vector<model::Rule>{plain, plain}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object.dump());
    c.check(orbela::mailbox(c.object));
  }
}

TEST(OrbelaAdmin, ConditionsAndActionsReadAndWriteBack) {
  EXPECT_EQ(orbela::condition({{"art", "von"}}), model::Condition(model::condition::From{""}));
  EXPECT_EQ(orbela::condition({{"art", "anhang"}, {"wert", "x"}}), model::Condition(model::condition::HasAttachment{}));
  EXPECT_EQ(orbela::condition_out(*orbela::condition({{"art", "anhang"}, {"wert", "x"}})),
            (json{{"art", "anhang"}, {"wert", ""}}));
  for (const json& bad : {json{{"art", "Von"}}, json{{"art", "sonst"}}, json{{"art", 1}}, json{{"wert", "x"}}, json("von")})
    EXPECT_EQ(orbela::condition(bad), std::nullopt) << bad.dump();

  const std::vector<std::pair<json, model::Condition>> conditions = {
      {{{"art", "von"}, {"wert", "chef@"}}, model::condition::From{"chef@"}},
      {{{"art", "an"}, {"wert", "team"}}, model::condition::To{"team"}},
      {{{"art", "betreff"}, {"wert", "Rechnung"}}, model::condition::Subject{"Rechnung"}},
      {{{"art", "text"}, {"wert", " Kündigung "}}, model::condition::Text{" Kündigung "}},
      {{{"art", "anhang"}, {"wert", ""}}, model::condition::HasAttachment{}},
      {{{"art", "wichtig"}, {"wert", ""}}, model::condition::Important{}},
      {{{"art", "nur_an_mich"}, {"wert", ""}}, model::condition::OnlyToMe{}},
      {{{"art", "in_cc"}, {"wert", ""}}, model::condition::InCc{}},
  };
  for (const auto& [object, value] : conditions) {
    EXPECT_EQ(orbela::condition(object), value) << object.dump();
    EXPECT_EQ(orbela::condition_out(value), object);
  }
  const std::vector<std::pair<json, model::RuleAction>> actions = {
      {{{"art", "verschieben"}, {"wert", "o-7"}}, model::rule_action::Move{"o-7"}},
      {{{"art", "gelesen"}, {"wert", ""}}, model::rule_action::MarkRead{}},
      {{{"art", "markieren"}, {"wert", ""}}, model::rule_action::Flag{}},
      {{{"art", "anheften"}, {"wert", ""}}, model::rule_action::Pin{}},
      {{{"art", "kategorie"}, {"wert", "Kunde"}}, model::rule_action::Category{"Kunde"}},
      {{{"art", "loeschen"}, {"wert", ""}}, model::rule_action::Delete{}},
      {{{"art", "weiterleiten"}, {"wert", "b@x"}}, model::rule_action::Forward{"b@x"}},
  };
  for (const auto& [object, value] : actions) {
    EXPECT_EQ(orbela::rule_action(object), value) << object.dump();
    EXPECT_EQ(orbela::rule_action_out(value), object);
  }

  auto r = orbela::rule({{"id", "r-1"}, {"name", "Kunden"}, {"an", false}, {"stopp", true},
                         {"bedingungen", json::array({{{"art", "von"}, {"wert", "k@"}}, {{"art", "Von"}}})},
                         {"aktionen", json::array({{{"art", "kategorie"}, {"wert", "Kunde"}}, 3, {{"art", "loeschen"}}})}});
  EXPECT_EQ(r, (model::Rule{"r-1", "Kunden", false, {model::condition::From{"k@"}},
                            {model::rule_action::Category{"Kunde"}, model::rule_action::Delete{}}, true}));
  EXPECT_EQ(orbela::rule(orbela::rule_out(r)), r);
  EXPECT_EQ(orbela::rule({{"an", "nein"}}).enabled, true);
}

TEST(OrbelaAdmin, Detection) {
  struct Case {
    json answer;
    model::Detected want;
  };
  const std::vector<Case> cases = {
      {{{"erlaubt", true}, {"anbieter", {{"art", "microsoft"}, {"name", ""}, {"hinweis", ""}}}},
       {std::nullopt, std::nullopt, true, true, false}},
      {{{"fehler", ""}, {"anbieter", {{"hinweis", "Bitte prüfen"}}}}, {std::nullopt, std::nullopt, false, false, false}},
      {{{"anbieter", {{"hinweis", "Bitte prüfen"}, {"name", "GMX"}, {"art", "imap"}}}},
       {"Bitte prüfen", "GMX", false, false, false}},
      {{{"fehler", "Nein."}, {"anbieter", {{"hinweis", "Bitte prüfen"}}}, {"erlaubt", "ja"}},
       {"Nein.", std::nullopt, false, false, false}},
      {{{"anbieter", nullptr}, {"microsoft", {{"verbunden", true}}}, {"erlaubt", true}},
       {std::nullopt, std::nullopt, true, false, true}},
      {{{"microsoft", true}}, {}},
      {json::array(), {}},
      {nullptr, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(orbela::detected(c.answer), c.want) << c.answer.dump();
}

TEST(OrbelaAdmin, AbsenceKeysAndTimes) {
  model::Absence a{true, std::nullopt, 0, "Urlaub", "Bis bald", true};
  EXPECT_EQ(orbela::json_body(orbela::absence_out(a)),
            "{\n  \"an\": true,\n  \"betreff\": \"Urlaub\",\n  \"bis\": \"1970-01-01T00:00:00.000Z\",\n"
            "  \"text\": \"Bis bald\",\n  \"von\": null\n}");
  EXPECT_EQ(orbela::absence_out({false, -1, 1740812400000, "", "", false}),
            (json{{"an", false}, {"von", "1969-12-31T23:59:59.999Z"}, {"bis", "2025-03-01T07:00:00.000Z"},
                  {"betreff", ""}, {"text", ""}}));
}

// [SECTION] Against the fake

json mailbox_state(const OrbelaWorld& world, const std::string& id) { return world.fake.state()["postfaecher"][id]; }

TEST(OrbelaAdmin, FoldersAreCreatedRenamedEmptiedAndDeleted) {
  OrbelaWorld world;
  auto client = world.client();
  auto made = client.create_folder("pf-1", " Projekte ");
  ASSERT_TRUE(made.has_value()) << made.error().message;
  EXPECT_EQ(made->name, " Projekte ");
  EXPECT_TRUE(made->key.starts_with("o-"));
  EXPECT_EQ(made->role, model::role_from_key(made->key));
  auto created = world.to("/api/mail/postfaecher/pf%2D1/ordner").at(0);
  EXPECT_EQ(created["method"], "POST");
  EXPECT_EQ(created["target"], "/api/mail/postfaecher/pf%2D1/ordner");
  EXPECT_EQ(json::parse(created["body"].get<std::string>()), (json{{"name", " Projekte "}}));

  ASSERT_TRUE(client.rename_folder("pf-1", made->key, "Projekte 2027").has_value());
  auto emptied = client.empty_folder("pf-1", "o-7");
  ASSERT_TRUE(emptied.has_value());
  EXPECT_EQ(*emptied, 4u);
  ASSERT_TRUE(client.delete_folder("pf-1", made->key).has_value());
  json folders = mailbox_state(world, "pf-1")["ordner"];
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[2]["gesamt"], 0);

  // The service's refusals and missing objects.
  EXPECT_EQ(admin_error(client.delete_folder("pf-1", "eingang")), postiva::backend::failed("Dieser Ordner kann nicht gelöscht werden."));
  EXPECT_EQ(admin_error(client.rename_folder("pf-1", "o-999", "x")), postiva::backend::not_found());
  EXPECT_EQ(admin_error(client.create_folder("pf-9", "x")), postiva::backend::not_found());
  EXPECT_EQ(world.to("/api/mail/postfaecher/pf%2D1/ordner/o%2D7/leeren").at(0)["target"],
            "/api/mail/postfaecher/pf%2D1/ordner/o%2D7/leeren");
}

TEST(OrbelaAdmin, CountsAndFoldersFromOddAnswers) {
  OrbelaWorld world;
  auto client = world.client();
  const std::string LEEREN = "/api/mail/postfaecher/pf%2D1/ordner/o%2D7/leeren";
  for (const auto& [script, want] : std::vector<std::pair<json, model::Count>>{
           {{{"json", {{"betroffen", 12}}}}, 12u},
           {{{"json", json::object()}}, 0u},
           {{{"body", "kein json"}}, 0u},
           {{{"json", {{"betroffen", -4}}}}, 0u},
           {{{"json", {{"betroffen", 4294967297ULL}}}}, 1u}}) {
    json s = script;
    s["path"] = LEEREN;
    world.fake.script(s);
    auto got = client.empty_folder("pf-1", "o-7");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, want) << script.dump();
  }
  world.fake.script({{"path", "/api/mail/postfaecher/pf%2D1/ordner"}, {"json", {{"ordner", {{"rolle", "eigener-1"}, {"name", "Belege"}}}}}});
  EXPECT_EQ(*client.create_folder("pf-1", "Belege"),
            (model::Folder{"eigener-1", model::role_from_key("eigener-1"), "Belege", 0, 0}));
  world.fake.script({{"path", "/api/mail/postfaecher/pf%2D1/ordner"}, {"body", ""}, {"status", 201}});
  EXPECT_EQ(*client.create_folder("pf-1", "Belege"), orbela::folder(nullptr));
}

TEST(OrbelaAdmin, RulesAbsenceSignatureAndCategoriesAreStored) {
  OrbelaWorld world;
  auto client = world.client();
  std::vector<model::Rule> rules = {
      {"r-1", "Chef", true, {model::condition::From{"chef@"}, model::condition::Important{}},
       {model::rule_action::Pin{}, model::rule_action::Move{"o-7"}}, true},
      {"", "Rest", false, {}, {model::rule_action::Forward{"b@x"}}, false}};
  ASSERT_TRUE(client.save_rules("pf-1", rules).has_value());
  auto ran = client.run_rules("pf-1");
  ASSERT_TRUE(ran.has_value());
  EXPECT_EQ(*ran, 6u);
  json stored = mailbox_state(world, "pf-1")["regeln"];
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(orbela::rule(stored[0]), rules[0]);
  EXPECT_EQ(orbela::rule(stored[1]), rules[1]);
  EXPECT_EQ(world.to("/api/mail/postfaecher/pf%2D1/regeln").at(0)["method"], "PUT");
  EXPECT_EQ(world.to("/api/mail/postfaecher/pf%2D1/regeln/anwenden").at(0)["body"], "{}");

  model::Absence away{true, 1740812400000, std::nullopt, "Urlaub", "Ab März zurück.", true};
  ASSERT_TRUE(client.save_absence("pf-1", away).has_value());
  away.active = false;
  EXPECT_EQ(orbela::mailbox({{"abwesenheit", mailbox_state(world, "pf-1")["abwesenheit"]}}).absence, away);
  EXPECT_FALSE(mailbox_state(world, "pf-1")["abwesenheit"].contains("aktiv"));

  ASSERT_TRUE(client.save_signature("pf-1", "Viele Grüße\nAda").has_value());
  EXPECT_EQ(mailbox_state(world, "pf-1")["signatur"], "Viele Grüße\nAda");
  EXPECT_EQ(json::parse(world.to("/api/mail/einstellungen").at(0)["body"].get<std::string>()),
            (json{{"signaturen", {{"pf-1", "Viele Grüße\nAda"}}}}));
  ASSERT_TRUE(client.save_categories({{"Kunde", 3}, {"Privat", 255}}).has_value());
  EXPECT_EQ(world.fake.state()["kategorien"], json::array({{{"name", "Kunde"}, {"farbe", 3}}, {{"name", "Privat"}, {"farbe", 255}}}));

  EXPECT_EQ(admin_error(client.save_rules("pf-9", rules)), postiva::backend::not_found());
  EXPECT_EQ(admin_error(client.run_rules("pf-9")), postiva::backend::not_found());
}

TEST(OrbelaAdmin, ConnectDetectAndDisconnect) {
  OrbelaWorld world;
  auto client = world.client();
  auto ms = client.detect("ada@outlook.com");
  ASSERT_TRUE(ms.has_value());
  EXPECT_EQ(*ms, (model::Detected{std::nullopt, "Microsoft", true, true, false}));
  auto gmx = client.detect("ada@gmx.de");
  EXPECT_EQ(*gmx, (model::Detected{"IMAP muss in GMX eingeschaltet sein.", "GMX", true, false, false}));
  auto no = client.detect("ada@verboten.example");
  EXPECT_EQ(*no, (model::Detected{"Diese Adresse darf nicht verbunden werden.", std::nullopt, false, false, false}));
  EXPECT_EQ(json::parse(world.to("/api/mail/konten/erkennen").at(0)["body"].get<std::string>()),
            (json{{"adresse", "ada@outlook.com"}}));

  ASSERT_TRUE(client.connect("ada@outlook.com", std::nullopt).has_value());
  ASSERT_TRUE(client.connect("ada@gmx.de", std::string()).has_value());
  EXPECT_EQ(admin_error(client.connect("ada@gmx.de", std::string("falsch"))), postiva::backend::failed("Das Passwort stimmt nicht."));
  auto sent = world.to("/api/mail/konten");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(json::parse(sent[0]["body"].get<std::string>()), (json{{"adresse", "ada@outlook.com"}, {"art", "microsoft"}}));
  EXPECT_EQ(json::parse(sent[1]["body"].get<std::string>()), (json{{"adresse", "ada@gmx.de"}, {"passwort", ""}}));

  json boxes = world.fake.state()["postfaecher"];
  ASSERT_EQ(boxes.size(), 3u);
  ASSERT_TRUE(client.disconnect("pf-1").has_value());
  EXPECT_EQ(world.to("/api/mail/konten/pf%2D1").at(0)["target"], "/api/mail/konten/pf%2D1");
  EXPECT_FALSE(world.fake.state()["postfaecher"].contains("pf-1"));
  EXPECT_EQ(admin_error(client.disconnect("pf-1")), postiva::backend::not_found());
}

TEST(OrbelaAdmin, FailuresOfTheConnectionPassThrough) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.script({{"path", "/api/mail/postfaecher/pf%2D1/regeln/anwenden"}, {"status", 503}, {"json", {{"error", "Wartung."}}}});
  EXPECT_EQ(admin_error(client.run_rules("pf-1")), postiva::backend::unavailable("Wartung."));
  world.fake.script({{"path", "/api/mail/konten/erkennen"}, {"status", 400}, {"json", {{"msg", "Keine Adresse."}}}});
  EXPECT_EQ(admin_error(client.detect("")), postiva::backend::failed("Keine Adresse."));
}

}  // namespace
}  // namespace postiva_test
