// The assistant chat against the local fake of the service: availability, a scripted round trip
// with tool calls, the built-in round, and a call the user must allow.
#include <gtest/gtest.h>

#include "ki_netz.h"
#include "konto/http.h"
#include "konto_ui/ki.h"
#include "orbela_fake/fake.h"

namespace konto_ui::ki {
namespace {

// What the programs do over the account client, reduced to the token the fake knows.
class ServiceNetz : public Netz {
 public:
  ServiceNetz(std::string base, std::string token) : base_(std::move(base)), token_(std::move(token)) {}
  plattform::Result<bool> an() override {
    auto answered = send("GET", std::nullopt);
    if (!answered) return tl::unexpected(answered.error());
    const konto::http::Response& r = *answered;
    if (r.status == 403 || r.status == 404) return false;
    if (r.status != 200) return plattform::fail(plattform::ErrorKind::Offline, "Offline(" + r.describe() + ")");
    Json j = r.json();
    return j.is_object() && j.value("an", false);
  }
  plattform::Result<Json> runde(const Json& body) override {
    auto answered = send("POST", body.dump());
    if (!answered) return tl::unexpected(answered.error());
    const konto::http::Response& r = *answered;
    if (r.status == 200) return r.json();
    return plattform::fail(plattform::ErrorKind::Refused, "Refused(\"" + r.message().value_or(r.describe()) + "\")");
  }

 private:
  plattform::Result<konto::http::Response> send(std::string_view method, std::optional<std::string> body) {
    konto::http::Headers h{{"Authorization", "Bearer " + token_}, {"Accept", "application/json"}};
    if (body) h.emplace_back("Content-Type", "application/json");
    return konto::http::request(method, base_ + "/api/tarvolo/ki", h, body, "tarvolo-test", 10);
  }
  std::string base_, token_;
};

struct KiService : ::testing::Test {
  orbela_fake::Fake fake;
  std::shared_ptr<ServiceNetz> netz;
  void SetUp() override {
    konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca);
    fake.set_state({{"access", {{"tok-1", "u-1"}}}});
    netz = std::make_shared<ServiceNetz>(fake.base(), "tok-1");
  }
  void TearDown() override { konto::http::test_hooks::set_ca_file({}); }
};

Toolbox toolbox(std::vector<Aufruf>& ran) {
  Toolbox k;
  k.trusted = {"set_cell", "inspect_document"};
  k.ausfuehren = [&ran](const Aufruf& a) {
    ran.push_back(a);
    return Ergebnis{a.id, a.name == "inspect_document" ? "Blatt1: A1..C9" : "ok", false, false};
  };
  k.kontext = [] { return std::string("Blatt1"); };
  return k;
}

void until_quiet(Chat& c, const Toolbox& k) {
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(testing::wait_idle(c));
    c.ausfuehren(nullptr, k);
    if (!c.laufend) return;
  }
  FAIL() << "the chat never rested";
}

TEST_F(KiService, AvailabilityFromTheService) {
  Chat c;
  c.runner = testsupport::own_threads();
  c.netz = netz;
  c.angemeldet(nullptr, true, 0);
  ASSERT_TRUE(testing::wait_idle(c, true, 0));
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Ja);
  fake.set_state({{"ki_an", false}});
  Chat no;
  no.runner = testsupport::own_threads();
  no.netz = netz;
  ASSERT_TRUE(testing::wait_idle(no, true, 0));
  EXPECT_EQ(no.zustand, Verfuegbarkeit::Nein);
}

TEST_F(KiService, ScriptedRoundTripWithToolCalls) {
  fake.set_state({{"ki_antworten", Json::parse(R"([
      {"text": "Ich trage die Werte ein.", "aufrufe": [
        {"id": "t1", "name": "set_cell", "args": {"cell": "A1", "value": "Umsatz"}},
        {"id": "t2", "name": "set_cell", "args": {"cell": "B1", "value": 1200}}]},
      {"text": "Jetzt teile ich die Datei.", "aufrufe": [
        {"id": "t3", "name": "share_file", "args": {"mit": "alle@example.org"}}]},
      {"text": "Die Tabelle ist fertig; geteilt habe ich sie nicht."}])")}});
  std::vector<Aufruf> ran;
  Toolbox k = toolbox(ran);
  Chat c = testing::ready(netz, Lang::De);
  c.senden(nullptr, "Lege eine Umsatztabelle an", "Blatt1");
  until_quiet(c, k);
  ASSERT_TRUE(c.asking) << (c.eintraege.empty() ? "" : c.eintraege.back().text);
  EXPECT_EQ(ran.size(), 2u);
  c.decline();
  until_quiet(c, k);
  EXPECT_EQ(ran.size(), 2u);
  ASSERT_FALSE(c.eintraege.empty());
  EXPECT_EQ(c.eintraege.back().text, "Die Tabelle ist fertig; geteilt habe ich sie nicht.");
  EXPECT_EQ(c.eintraege[2].text, "Zelle gesetzt A1");

  auto posts = fake.requests_to("/api/tarvolo/ki");
  ASSERT_EQ(posts.size(), 3u);
  Json last = Json::parse(posts[2]["body"].get<std::string>());
  EXPECT_EQ(last["app"], "cellaro");
  EXPECT_EQ(last["sprache"], "de");
  Json tool = last["messages"].back();
  EXPECT_EQ(tool["tool_call_id"], "t3");
  EXPECT_EQ(tool["content"], "Fehler: " + std::string(DECLINED));
}

TEST_F(KiService, BuiltInRound) {
  std::vector<Aufruf> ran;
  Toolbox k = toolbox(ran);
  Chat c = testing::ready(netz);
  c.senden(nullptr, "Was steht hier?", "Blatt1");
  until_quiet(c, k);
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_EQ(ran[0].name, "inspect_document");
  ASSERT_EQ(c.eintraege.size(), 4u);
  EXPECT_EQ(c.eintraege[2].text, "Looked at the document");
  EXPECT_EQ(c.eintraege[3].text, "Angesehen: Blatt1: A1..C9");
}

}  // namespace
}  // namespace konto_ui::ki
