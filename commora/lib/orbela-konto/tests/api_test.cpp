// Requests on the user's behalf against the fake: the token, one repeat after a 401, the
// assistant calls and the sharing requests with their error mapping and path checks.
#include <gtest/gtest.h>

#include "konto_support.h"
#include "konto/dateien.h"

namespace konto {
namespace {

using namespace konto::testing;

struct Api : SignedIn {};

TEST_F(Api, ARefusedTokenIsRefreshedAndTheRequestRepeatedOnce) {
  script("GET", "/api/echo", {{"status", 401}});
  auto r = k.api_json("GET", "/api/echo?app=cellaro");
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ((*r)["path"], "/api/echo");
  auto reqs = w.fake.requests_to("/api/echo");
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_NE(reqs[1]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_EQ(reqs[1]["target"], "/api/echo?app=cellaro");
  EXPECT_EQ(reqs[1]["headers"]["accept"], "application/json");
  EXPECT_FALSE(reqs[1]["headers"].contains("content-type"));
  EXPECT_EQ(w.fake.state()["refreshes"], 1);
}

TEST_F(Api, ASecondRefusalIsTheAnswer) {
  script("POST", "/api/x", {{"status", 401}, {"times", 2}, {"json", {{"error", "nein"}}}});
  auto r = k.api_json("POST", "/api/x", nlohmann::json{{"a", 1}});
  EXPECT_EQ(r, tl::unexpected(Error{ErrorKind::Refused, "nein"}));
  auto reqs = w.fake.requests_to("/api/x");
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[1]["body"], R"({"a":1})");
  EXPECT_EQ(reqs[1]["headers"]["content-type"], "application/json");
  script("GET", "/api/y", {{"status", 401}, {"times", 2}});
  EXPECT_EQ(k.api_json("GET", "/api/y"), tl::unexpected(Error{ErrorKind::Refused, "Orbela: 401", "Orbela: {}", {"401"}}));
}

TEST_F(Api, ErrorAnswers) {
  script("PUT", "/api/a", {{"status", 409}, {"json", {{"code", "version"}, {"error", "Neuere Fassung"}}}});
  EXPECT_EQ(k.api_json("PUT", "/api/a", nlohmann::json::object()), tl::unexpected(Error{ErrorKind::Refused, "Neuere Fassung"}));
  script("GET", "/api/b", {{"status", 502}});
  EXPECT_EQ(k.api_json("GET", "/api/b"), tl::unexpected(Error{ErrorKind::Refused, "Orbela: 502", "Orbela: {}", {"502"}}));
  script("GET", "/api/c", {{"status", 403}, {"json", {{"code", 5}, {"message", "verboten"}}}});
  EXPECT_EQ(k.api_json("GET", "/api/c"), tl::unexpected(Error{ErrorKind::Refused, "verboten"}));
  script("GET", "/api/d", {{"fault", "reset"}});
  EXPECT_EQ(k.api_json("GET", "/api/d"), tl::unexpected(Error{ErrorKind::Offline, "No connection to Orbela.", "No connection to Orbela."}));
  // An Orbela without the service says so by its code or knows no such route.
  script("GET", "/api/f", {{"status", 404}});
  EXPECT_EQ(k.api_json("GET", "/api/f"), tl::unexpected(Error{ErrorKind::NotFound, "Orbela: 404", "Orbela: {}", {"404"}}));
  script("GET", "/api/g", {{"status", 403}, {"json", {{"code", "app_sitzung"}, {"error", "whatever"}}}});
  EXPECT_EQ(k.api_json("GET", "/api/g"), tl::unexpected(Error{ErrorKind::NotFound, "whatever"}));
  script("GET", "/api/h", {{"status", 404}, {"json", {{"code", "x"}, {"error", "Not found"}}}});
  EXPECT_EQ(k.api_json("GET", "/api/h"), tl::unexpected(Error{ErrorKind::Refused, "Not found"}));
  script("GET", "/api/e", {{"body", "kein json"}});
  EXPECT_EQ(k.api_json("GET", "/api/e"), nlohmann::json());
}

TEST_F(Api, PathsThatCouldSteerTheTokenElsewhereAreNotSent) {
  for (const char* p : {"/apix", "/files", "api/x", "/api/../auth/v1/logout", "/api/./x", "/api/%2e%2E/x", "/api/x/..",
                        "/api/x#y", "/api/x?a=1?b", "/api/x y", "/api/a%2Fb/..%2F..", "/api/x\\..\\y", "/api/x\n"}) {
    EXPECT_EQ(k.api_json("GET", p), tl::unexpected(Error{ErrorKind::Invalid, "Orbela has no such address.", "Orbela has no such address."})) << p;
  }
  EXPECT_TRUE(w.fake.requests().empty());
  // An id that would climb out is refused even encoded; an ordinary encoded id is sent.
  EXPECT_FALSE(k.api_json("GET", "/api/dateien/" + http::encode("a/../b")));
  EXPECT_TRUE(w.fake.requests().empty());
  auto ok = k.api_json("GET", "/api/dateien/" + http::encode("Bericht 3/4.xlsx") + "?x=%3F");
  ASSERT_TRUE(ok) << ok.error().message;
  EXPECT_EQ(w.fake.requests()[0]["target"], "/api/dateien/Bericht%203%2F4.xlsx?x=%3F");
}

TEST_F(Api, SignedOutAndOfflineTokenFailures) {
  k.sign_out();
  EXPECT_EQ(k.api_json("GET", "/api/x"), tl::unexpected(Error{ErrorKind::SignedOut, "Please sign in to Orbela again.", "Please sign in to Orbela again."}));
  EXPECT_EQ(k.ki_an(), tl::unexpected(Error{ErrorKind::SignedOut, ""}));
  World v;
  v.seed(10);
  v.fake.script({{"method", "POST"}, {"path", "/auth/v1/token"}, {"status", 503}});
  auto h = v.handle();
  EXPECT_EQ(h.api_json("GET", "/api/x"),
            tl::unexpected(Error{ErrorKind::Offline, "Orbela isn't available right now. Please try again in a few minutes.", "Orbela isn't available right now. Please try again in a few minutes."}));
}

// What a caller offers (a retry, a sign-in, nothing) follows from the kind alone.
TEST_F(Api, FailuresAreToldApartByKindAlone) {
  struct Case {
    nlohmann::json script;
    ErrorKind kind;
  };
  for (const Case& c : std::vector<Case>{
           {{{"status", 403}, {"json", {{"error", "Nur Besitzer"}}}}, ErrorKind::Refused},
           {{{"status", 500}}, ErrorKind::Refused},
           {{{"fault", "reset"}}, ErrorKind::Offline},
           {{{"status", 404}}, ErrorKind::NotFound},
       }) {
    script("GET", "/api/k", c.script);
    auto r = k.api_json("GET", "/api/k");
    ASSERT_FALSE(r) << c.script;
    EXPECT_EQ(r.error().kind, c.kind) << c.script << " " << r.error();
  }
  k.sign_out();
  auto r = k.api_json("GET", "/api/k");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::SignedOut);
}

TEST_F(Api, AssistantAvailability) {
  EXPECT_EQ(k.ki_an(), true);
  struct Case { nlohmann::json script; tl::expected<bool, Error> want; };
  for (const auto& c : std::vector<Case>{
           {{{"status", 403}}, false},
           {{{"status", 404}}, false},
           {{{"json", {{"an", "true"}}}}, false},
           {{{"json", {{"an", 1}}}}, false},
           {{{"body", "kein json"}}, false},
           {{{"status", 500}, {"json", {{"error", "x"}, {"message", "kaputt"}}}},
            tl::unexpected(Error{ErrorKind::Offline, "HTTP 500 x: kaputt"})},
           {{{"fault", "reset"}}, tl::unexpected(konto::dateien::unreachable())}}) {
    script("GET", "/api/tarvolo/ki", c.script);
    EXPECT_EQ(k.ki_an(), c.want) << c.script.dump();
  }
}

TEST_F(Api, AssistantRounds) {
  auto r = k.ki_runde({{"nachrichten", {"hallo"}}});
  ASSERT_TRUE(r);
  EXPECT_EQ((*r)["anfrage"], (nlohmann::json{{"nachrichten", {"hallo"}}}));
  auto req = w.fake.requests_to("/api/tarvolo/ki").back();
  EXPECT_EQ(req["body"], R"({"nachrichten":["hallo"]})");
  EXPECT_EQ(req["headers"]["content-type"], "application/json");
  script("POST", "/api/tarvolo/ki", {{"status", 500}, {"json", {{"error", "  zu viel  "}}}});
  EXPECT_EQ(k.ki_runde({}), tl::unexpected(Error{ErrorKind::Refused, "  zu viel  "}));
  script("POST", "/api/tarvolo/ki", {{"status", 500}});
  EXPECT_EQ(k.ki_runde({}), tl::unexpected(Error{ErrorKind::Offline, "HTTP 500 : "}));
  script("POST", "/api/tarvolo/ki", {{"status", 429}, {"json", {{"message", "langsam"}}}});
  EXPECT_EQ(k.ki_runde({}), tl::unexpected(Error{ErrorKind::Refused, "langsam"}));
  script("POST", "/api/tarvolo/ki", {{"body", "kein json"}});
  EXPECT_EQ(k.ki_runde({}), nlohmann::json());
}

}  // namespace
}  // namespace konto
