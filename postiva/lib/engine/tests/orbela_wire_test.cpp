// The mail objects on the wire: readers that never fail and the draft writer.
#include <gtest/gtest.h>

#include "postiva/engine/orbela/wire.h"
#include "print.h"

namespace {

namespace orbela = postiva::orbela;
namespace model = postiva::model;
using json = nlohmann::json;

TEST(OrbelaWire, Times) {
  const std::vector<std::pair<json, std::optional<model::Time>>> cases = {
      {json(3600000), 3600000},
      {json("1970-01-01T02:00:00+01:00"), 3600000},
      {json("1970-01-01T01:00:01.5+01:00"), 1500},
      {json("1970-01-01T00:00:01.500999Z"), 1500},
      {json("1969-12-31T23:59:59.999Z"), -1},
      {json(-1), -1},
      {json(3600000.0), std::nullopt},
      {json(std::uint64_t{1} << 63), std::nullopt},
      {json("1970-01-01 00:00:00"), std::nullopt},
      {json("1970-02-30T00:00:00Z"), std::nullopt},
      {json("1970-01-01T00:00:00"), std::nullopt},
      {json("gestern"), std::nullopt},
      {json(true), std::nullopt},
      {json(nullptr), std::nullopt},
  };
  for (const auto& [value, want] : cases) EXPECT_EQ(orbela::millis(value), want) << value.dump();

  EXPECT_EQ(orbela::time_text(1500), "1970-01-01T00:00:01.500Z");
  EXPECT_EQ(orbela::time_text(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(orbela::time_text(-1), "1969-12-31T23:59:59.999Z");
  EXPECT_EQ(orbela::time_text(std::numeric_limits<model::Time>::max()), "");
  EXPECT_EQ(orbela::time_text(std::numeric_limits<model::Time>::min()), "");
}

TEST(OrbelaWire, Persons) {
  json list = json::array({{{"name", "Ohne Adresse"}}, {{"adresse", "a@x.de"}}, {{"adresse", 5}, {"name", "N"}},
                           "b@x.de", {{"adresse", "c@x.de"}, {"name", "C"}}});
  auto got = orbela::persons(list);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (model::Person{"", "a@x.de"}));
  EXPECT_EQ(got[1], (model::Person{"C", "c@x.de"}));
  auto t = orbela::thread(json{{"von", {{"name", "Ohne Adresse"}}}});
  EXPECT_FALSE(t.from.has_value());
}

TEST(OrbelaWire, ThreadDefaults) {
  auto none = orbela::thread(json("kein Objekt"));
  EXPECT_EQ(none, model::Thread{});
  const std::vector<std::pair<json, model::Count>> counts = {
      {json(0), 1}, {json(nullptr), 1}, {json(3), 3}, {json(-2), 1}, {json(2.5), 1}};
  for (const auto& [value, want] : counts) EXPECT_EQ(orbela::thread(json{{"anzahl", value}}).count, want) << value;
  auto t = orbela::thread(json{{"ungelesen", 4294967297ull}, {"am", 3600000.0}, {"zurueckgestellt_bis", "bald"},
                               {"wichtigkeit", "Hoch"}, {"markiert", 1}, {"kategorien", {"Kunde", 3, "Privat"}}});
  EXPECT_EQ(t.unread, 1u);
  EXPECT_EQ(t.date, 0);
  EXPECT_FALSE(t.snoozed_until.has_value());
  EXPECT_EQ(t.importance, model::Importance::Normal);
  EXPECT_FALSE(t.flagged);
  EXPECT_EQ(t.categories, (std::vector<std::string>{"Kunde", "Privat"}));
}

TEST(OrbelaWire, MessageParts) {
  struct Case {
    const char* name;
    json value;
    std::function<void(const model::Message&)> check;
  };
  const std::vector<Case> cases = {
      {"no delivery", {{"zustellung", nullptr}}, [](const model::Message& m) { EXPECT_FALSE(m.delivery); }},
      {"empty delivery", {{"zustellung", json::object()}},
       [](const model::Message& m) { EXPECT_EQ(m.delivery, model::Delivery{}); }},
      {"waiting", {{"zustellung", {{"status", "wartet"}}}},
       [](const model::Message& m) { EXPECT_EQ(m.delivery->status, model::DeliveryStatus::Pending); }},
      {"planned", {{"zustellung", {{"status", "geplant"}, {"fehler", {{{"adresse", "x@y"}}, 3}}}}},
       [](const model::Message& m) {
         EXPECT_EQ(m.delivery->status, model::DeliveryStatus::Pending);
         EXPECT_EQ(m.delivery->failed, (std::vector<std::pair<std::string, std::string>>{{"x@y", ""}, {"", ""}}));
       }},
      {"unverified", {{"auth", {{"spf", "softfail"}, {"dmarc", "fail"}}}},
       [](const model::Message& m) { EXPECT_TRUE(m.unverified); }},
      {"spf alone", {{"auth", {{"spf", "fail"}}}}, [](const model::Message& m) { EXPECT_FALSE(m.unverified); }},
      {"spf other", {{"auth", {{"spf", "none"}, {"dmarc", "fail"}}}},
       [](const model::Message& m) { EXPECT_FALSE(m.unverified); }},
      {"spam flag", {{"spam", true}}, [](const model::Message& m) { EXPECT_FALSE(m.spam); }},
      {"spam object", {{"spam", {{"ist", true}}}}, [](const model::Message& m) { EXPECT_TRUE(m.spam); }},
      {"outgoing", {{"eigen", false}, {"richtung", "aus"}}, [](const model::Message& m) { EXPECT_TRUE(m.own); }},
      {"incoming", {{"richtung", "ein"}}, [](const model::Message& m) { EXPECT_FALSE(m.own); }},
      {"follow-up other kind", {{"nachverfolgung", 5}},
       [](const model::Message& m) { EXPECT_EQ(m.follow_up, model::FollowUp{}); }},
      {"follow-up", {{"nachverfolgung", {{"faellig", 1500}, {"erledigt", true}}}},
       [](const model::Message& m) { EXPECT_EQ(m.follow_up, (model::FollowUp{1500, true})); }},
      {"invite without end", {{"einladung", {{"art", "anfrage"}, {"beginn", 1}}}},
       [](const model::Message& m) { EXPECT_FALSE(m.invite); }},
      {"invite wrong case", {{"einladung", {{"art", "Anfrage"}, {"beginn", 1}, {"ende", 2}}}},
       [](const model::Message& m) { EXPECT_FALSE(m.invite); }},
      {"invite", {{"einladung", {{"art", "absage"}, {"titel", "T"}, {"beginn", 1}, {"ende", "1970-01-01T00:00:00.002Z"},
                                 {"organisator", {{"adresse", "o@x"}}}, {"antwort", "zugesagt"}, {"serie", true}}}},
       [](const model::Message& m) {
         ASSERT_TRUE(m.invite);
         EXPECT_EQ(m.invite->kind, model::InviteKind::Cancel);
         EXPECT_EQ(m.invite->end, 2);
         EXPECT_EQ(m.invite->organizer, (model::Person{"", "o@x"}));
         EXPECT_EQ(m.invite->response, model::Response::Accepted);
         EXPECT_TRUE(m.invite->series);
       }},
      {"attachments kept", {{"anhaenge", {7, {{"id", "a"}, {"groesse", -5}}, {{"groesse", 12.5}}}}},
       [](const model::Message& m) {
         ASSERT_EQ(m.attachments.size(), 3u);
         EXPECT_EQ(m.attachments[0], model::Attachment{});
         EXPECT_EQ(m.attachments[1].size, 0u);
         EXPECT_EQ(m.attachments[2].size, 0u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check(orbela::message(c.value));
  }
}

TEST(OrbelaWire, DraftRead) {
  auto d = orbela::draft(json{{"bezug", {{"art", "allen"}}}});
  EXPECT_TRUE(d.keep_attachments);
  ASSERT_TRUE(d.reference);
  EXPECT_EQ(*d.reference, (model::Reference{"", model::ReferenceKind::ReplyAll}));
  EXPECT_FALSE(orbela::draft(json{{"bezug", nullptr}}).reference);
  EXPECT_FALSE(orbela::draft(json{{"anhaenge_mitnehmen", false}}).keep_attachments);
  EXPECT_TRUE(orbela::draft(json{{"anhaenge_mitnehmen", "nein"}}).keep_attachments);
  EXPECT_EQ(orbela::draft(json::array()).id, "");
}

TEST(OrbelaWire, DraftWrittenAndReadBack) {
  model::Draft d;
  d.id = "d1";
  d.mailbox_id = "p1";
  d.from = "ich@x.de";
  d.to = {{"An", "an@x.de"}, {"Leer", ""}};
  d.subject = "Betreff";
  d.text = "Hallo";
  d.attachments = {{"u1", "a.pdf", 12}};
  d.importance = model::Importance::Low;
  d.send_at = -1;
  d.keep_attachments = true;
  json out = orbela::draft_out(d);
  EXPECT_EQ(out.dump(),
            R"({"an":[{"adresse":"an@x.de","name":"An"},{"adresse":"","name":"Leer"}],)"
            R"("anhaenge":[{"groesse":12,"id":"u1","name":"a.pdf"}],"anhaenge_mitnehmen":true,"bcc":[],)"
            R"("betreff":"Betreff","bezug":null,"cc":[],"lesebestaetigung":false,"ohne_signatur":false,)"
            R"("postfach_id":"p1","senden_am":"1969-12-31T23:59:59.999Z","text":"Hallo","von":"ich@x.de",)"
            R"("wichtigkeit":"niedrig","zitat":true})");
  d.send_at.reset();
  d.reference = model::Reference{"m1", model::ReferenceKind::Forward};
  out = orbela::draft_out(d);
  EXPECT_TRUE(out["senden_am"].is_null());
  EXPECT_EQ(out["bezug"], (json{{"art", "weiter"}, {"nachricht_id", "m1"}}));

  // Read back: everything but the id survives, the person with an empty address too.
  auto back = orbela::draft(out);
  model::Draft want = d;
  want.id.clear();
  EXPECT_EQ(back, want);
}

TEST(OrbelaWire, Accessors) {
  EXPECT_EQ(orbela::text(json{{"a", 1}}, "a"), "");
  EXPECT_EQ(orbela::text(json::array(), "a"), "");
  EXPECT_EQ(orbela::strings(json("x")), std::vector<std::string>{});
  EXPECT_EQ(orbela::reply(std::nullopt), model::Response::Open);
  EXPECT_EQ(orbela::reply("vorbehalt"), model::Response::Tentative);
  EXPECT_EQ(orbela::reply("abgesagt"), model::Response::Declined);
  EXPECT_EQ(orbela::reply("Zugesagt"), model::Response::Open);
}

}  // namespace
