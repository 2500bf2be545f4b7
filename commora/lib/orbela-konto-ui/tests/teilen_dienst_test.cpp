// The sharing requests against the local fake of the service: loading, sharing, changing a
// right, removing, the shared-with-me list, and the service's refusals.
#include <gtest/gtest.h>

#include "fake_netz.h"
#include "konto/http.h"
#include "konto_ui/geteilt.h"
#include "konto_ui/teilen.h"
#include "konto_ui/teilen_ansicht.h"
#include "orbela_fake/fake.h"

namespace konto_ui::teilen {
namespace {

// What the programs do over the account client, reduced to the token the fake knows.
class ServiceNetz : public Netz {
 public:
  ServiceNetz(std::string base, std::string token) : base_(std::move(base)), token_(std::move(token)) {}
  tl::expected<Json, plattform::Error> json(std::string_view method, std::string_view path, const std::optional<Json>& body) override {
    konto::http::Headers h{{"Authorization", "Bearer " + token_}, {"Accept", "application/json"}};
    std::optional<std::string> payload;
    if (body) {
      h.emplace_back("Content-Type", "application/json");
      payload = body->dump();
    }
    auto answered = konto::http::request(method, base_ + std::string(path), h, payload, "tarvolo-test", 10);
    if (!answered) return plattform::fail(plattform::ErrorKind::Offline, "No connection to Orbela.");
    const konto::http::Response& r = *answered;
    if (r.status >= 200 && r.status < 300) return r.json();
    Json j = r.json();
    const bool coded = j.is_object() && j.contains("code") && j["code"].is_string();
    const bool no_service = coded ? j["code"] == "app_sitzung" : r.status == 404;
    return plattform::fail(no_service ? plattform::ErrorKind::NotFound : plattform::ErrorKind::Refused,
                           r.message().value_or("Orbela: " + std::to_string(r.status)));
  }

 private:
  std::string base_, token_;
};

struct ServiceTest : ::testing::Test {
  orbela_fake::Fake fake;
  std::shared_ptr<ServiceNetz> netz;
  void SetUp() override {
    konto::http::test_hooks::set_ca_file(orbela_fake::tls().ca);
    fake.set_state({{"access", {{"tok-1", "u-1"}}}});
    netz = std::make_shared<ServiceNetz>(fake.base(), "tok-1");
  }
  void TearDown() override { konto::http::test_hooks::set_ca_file({}); }
};

TEST_F(ServiceTest, LoadShareChangeRemove) {
  Dialog d = Dialog::neu(netz, "f-1", "local name", Lang::En, nullptr, testsupport::own_threads());
  ASSERT_TRUE(testing::wait_idle(d, std::chrono::seconds(20)));
  ASSERT_TRUE(d.geladen) << d.fehler.value_or("");
  EXPECT_EQ(d.datei_name, "Plan 2027.xlsx");
  EXPECT_TRUE(d.freigaben.empty());
  ASSERT_EQ(d.kandidaten.size(), 5u);
  EXPECT_EQ(d.kandidaten[1].zeile, "Channel · 12 people");

  d.auswahl = {{"p-3", false}, {"r-2", true}};
  share_click(d, nullptr);
  ASSERT_TRUE(d.frage);  // a chat is chosen
  confirmed(d, nullptr);
  ASSERT_TRUE(testing::wait_idle(d, std::chrono::seconds(20)));
  ASSERT_EQ(d.freigaben.size(), 2u) << d.fehler.value_or("");
  EXPECT_EQ(d.meldung, "Shared");
  EXPECT_EQ(d.freigaben[1].zeile, "Channel · 12 people");
  EXPECT_EQ(shown_candidates(d).size(), 3u);

  right_chosen(d, nullptr, 0, true);  // a person: at once
  ASSERT_TRUE(testing::wait_idle(d, std::chrono::seconds(20)));
  EXPECT_TRUE(d.freigaben[0].bearbeiten);

  remove_click(d, 0);
  confirmed(d, nullptr);
  ASSERT_TRUE(testing::wait_idle(d, std::chrono::seconds(20)));
  ASSERT_EQ(d.freigaben.size(), 1u);
  EXPECT_EQ(d.freigaben[0].name, "Vertrieb");
  EXPECT_EQ(d.meldung, "Access removed");

  auto put = fake.requests_to("/api/dateien/f-1/freigaben");
  bool saw_body = false;
  for (const auto& r : put)
    if (r["method"] == "PUT" && r["body"] == R"({"empfaenger":[{"art":"person","id":"p-3"},{"art":"raum","id":"r-2"}],"recht":"ansehen"})")
      saw_body = true;
  EXPECT_TRUE(saw_body);
}

TEST_F(ServiceTest, Refusals) {
  Dialog unknown = Dialog::neu(netz, "f-404", "x", Lang::De, nullptr, testsupport::own_threads());
  ASSERT_TRUE(testing::wait_idle(unknown, std::chrono::seconds(20)));
  EXPECT_FALSE(unknown.geladen);
  EXPECT_EQ(unknown.fehler, "This file is unknown.");

  fake.script({{"method", "GET"}, {"path", "/api/dateien/f-1/freigaben"}, {"status", 404}, {"json", Json::object()}});
  Dialog old = Dialog::neu(netz, "f-1", "x", Lang::De, nullptr, testsupport::own_threads());
  ASSERT_TRUE(testing::wait_idle(old, std::chrono::seconds(20)));
  EXPECT_EQ(old.fehler, "Dieses Orbela kann Dateien noch nicht teilen.");

  auto stale = std::make_shared<ServiceNetz>(fake.base(), "tok-unknown");
  Dialog signed_out = Dialog::neu(stale, "f-1", "x", Lang::En, nullptr, testsupport::own_threads());
  ASSERT_TRUE(testing::wait_idle(signed_out, std::chrono::seconds(20)));
  EXPECT_EQ(signed_out.fehler, "JWT expired");

  Dialog d = Dialog::neu(netz, "f-1", "x", Lang::En, nullptr, testsupport::own_threads());
  ASSERT_TRUE(testing::wait_idle(d, std::chrono::seconds(20)));
  d.entziehen(nullptr, "p-77", false);
  ASSERT_TRUE(testing::wait_idle(d, std::chrono::seconds(20)));
  EXPECT_EQ(d.fehler, "No such share");
  EXPECT_FALSE(d.meldung);
}

TEST_F(ServiceTest, SharedWithMe) {
  auto empty = geteilt_laden(*netz, "cellaro");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  fake.set_state({{"geteilt", Json::parse(R"([{"id": "g-1", "name": "Budget.xlsx", "version": 3,
      "geaendert_am": "2026-12-01T09:30:12Z", "besitzer": {"name": "Grace Hopper"}, "recht": "bearbeiten",
      "ueber": [{"titel": "Team Nord"}]}])")}});
  auto list = geteilt_laden(*netz, "cellaro");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].zeile(Lang::De), "Geteilt von Grace Hopper · Bearbeiten · über Team Nord");
  EXPECT_EQ(fake.requests_to("/api/dateien/geteilt").back()["target"], "/api/dateien/geteilt?app=cellaro");
  fake.script({{"method", "GET"}, {"path", "/api/dateien/geteilt"}, {"status", 403},
               {"json", {{"code", "app_sitzung"}, {"message", "no app session"}}}});
  auto none = geteilt_laden(*netz, "cellaro");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace konto_ui::teilen
