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
class DienstNetz : public Netz {
 public:
  DienstNetz(std::string base, std::string token) : base_(std::move(base)), token_(std::move(token)) {}
  plattform::Result<bool> an() override {
    auto r = send("GET", std::nullopt);
    if (r.status == 403 || r.status == 404) return false;
    if (r.status != 200) return plattform::fail(plattform::ErrorKind::Offline, "Offline(" + r.describe() + ")");
    Json j = r.json();
    return j.is_object() && j.value("an", false);
  }
  plattform::Result<Json> runde(const Json& body) override {
    auto r = send("POST", body.dump());
    if (r.status == 200) return r.json();
    return plattform::fail(plattform::ErrorKind::Refused, "Refused(\"" + r.message().value_or(r.describe()) + "\")");
  }

 private:
  konto::http::Response send(std::string_view method, std::optional<std::string> body) {
    konto::http::Headers h{{"Authorization", "Bearer " + token_}, {"Accept", "application/json"}};
    if (body) h.emplace_back("Content-Type", "application/json");
    return konto::http::request(method, base_ + "/api/tarvolo/ki", h, body, "tarvolo-test", 10);
  }
  std::string base_, token_;
};

struct KiDienst : ::testing::Test {
  orbela_fake::Fake fake;
  std::shared_ptr<DienstNetz> netz;
  void SetUp() override {
    konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca);
    fake.set_state({{"access", {{"tok-1", "u-1"}}}});
    netz = std::make_shared<DienstNetz>(fake.base(), "tok-1");
  }
  void TearDown() override { konto::http::test_hooks::set_ca_file({}); }
};

Werkzeugkasten kasten(std::vector<Aufruf>& gelaufen) {
  Werkzeugkasten k;
  k.frei = {"set_cell", "inspect_document"};
  k.ausfuehren = [&gelaufen](const Aufruf& a) {
    gelaufen.push_back(a);
    return Ergebnis{a.id, a.name == "inspect_document" ? "Blatt1: A1..C9" : "ok", false, false};
  };
  k.kontext = [] { return std::string("Blatt1"); };
  return k;
}

void bis_ruhe(Chat& c, const Werkzeugkasten& k) {
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(testing::warten(c));
    c.ausfuehren(nullptr, k);
    if (!c.laufend) return;
  }
  FAIL() << "the chat never rested";
}

TEST_F(KiDienst, AvailabilityFromTheService) {
  Chat c;
  c.netz = netz;
  c.angemeldet(nullptr, true, 0);
  ASSERT_TRUE(testing::warten(c, true, 0));
  EXPECT_EQ(c.zustand, Verfuegbarkeit::Ja);
  fake.set_state({{"ki_an", false}});
  Chat nein;
  nein.netz = netz;
  ASSERT_TRUE(testing::warten(nein, true, 0));
  EXPECT_EQ(nein.zustand, Verfuegbarkeit::Nein);
}

TEST_F(KiDienst, ScriptedRoundTripWithToolCalls) {
  fake.set_state({{"ki_antworten", Json::parse(R"([
      {"text": "Ich trage die Werte ein.", "aufrufe": [
        {"id": "t1", "name": "set_cell", "args": {"cell": "A1", "value": "Umsatz"}},
        {"id": "t2", "name": "set_cell", "args": {"cell": "B1", "value": 1200}}]},
      {"text": "Jetzt teile ich die Datei.", "aufrufe": [
        {"id": "t3", "name": "share_file", "args": {"mit": "alle@example.org"}}]},
      {"text": "Die Tabelle ist fertig; geteilt habe ich sie nicht."}])")}});
  std::vector<Aufruf> gelaufen;
  Werkzeugkasten k = kasten(gelaufen);
  Chat c = testing::bereit(netz, Lang::De);
  c.senden(nullptr, "Lege eine Umsatztabelle an", "Blatt1");
  bis_ruhe(c, k);
  ASSERT_TRUE(c.rueckfrage) << (c.eintraege.empty() ? "" : c.eintraege.back().text);
  EXPECT_EQ(gelaufen.size(), 2u);
  c.ablehnen();
  bis_ruhe(c, k);
  EXPECT_EQ(gelaufen.size(), 2u);
  ASSERT_FALSE(c.eintraege.empty());
  EXPECT_EQ(c.eintraege.back().text, "Die Tabelle ist fertig; geteilt habe ich sie nicht.");
  EXPECT_EQ(c.eintraege[2].text, "Zelle gesetzt A1");

  auto posts = fake.requests_to("/api/tarvolo/ki");
  ASSERT_EQ(posts.size(), 3u);
  Json letzte = Json::parse(posts[2]["body"].get<std::string>());
  EXPECT_EQ(letzte["app"], "cellaro");
  EXPECT_EQ(letzte["sprache"], "de");
  Json tool = letzte["messages"].back();
  EXPECT_EQ(tool["tool_call_id"], "t3");
  EXPECT_EQ(tool["content"], "Fehler: " + std::string(ABGELEHNT));
}

TEST_F(KiDienst, BuiltInRound) {
  std::vector<Aufruf> gelaufen;
  Werkzeugkasten k = kasten(gelaufen);
  Chat c = testing::bereit(netz);
  c.senden(nullptr, "Was steht hier?", "Blatt1");
  bis_ruhe(c, k);
  ASSERT_EQ(gelaufen.size(), 1u);
  EXPECT_EQ(gelaufen[0].name, "inspect_document");
  ASSERT_EQ(c.eintraege.size(), 4u);
  EXPECT_EQ(c.eintraege[2].text, "Looked at the document");
  EXPECT_EQ(c.eintraege[3].text, "Angesehen: Blatt1: A1..C9");
}

}  // namespace
}  // namespace konto_ui::ki
