// The service connection against the local fake: error sentences, the renewed attempt after a
// refused token, the request functions, path encoding and where the sign-in may go.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "plattform/log.h"

#include "orbela_connection_world.h"

namespace postiva_test {
namespace {

using postiva::backend::Error;
using postiva::backend::ErrorKind;
namespace orbela = postiva::orbela;
using json = nlohmann::json;

constexpr const char* PROBE = "/api/mail/probe";

struct StatusCase {
  const char* name;
  json script;  // path and method are added
  Error want;
};

TEST(OrbelaConnection, AnswersBecomeTheirErrors) {
  const std::vector<StatusCase> cases = {
      {"service sentence", {{"status", 500}, {"json", {{"error", "Das Postfach ist voll."}}}},
       postiva::backend::failed("Das Postfach ist voll.")},
      {"empty error stops the search", {{"status", 500}, {"json", {{"error", ""}, {"msg", "Nein."}}}},
       postiva::backend::failed(std::string(orbela::DID_NOT_WORK))},
      {"error not a text", {{"status", 500}, {"json", {{"error", 7}, {"msg", "Zu viele Anfragen."}}}},
       postiva::backend::failed("Zu viele Anfragen.")},
      {"message last", {{"status", 409}, {"json", {{"message", "Schon vorhanden."}}}},
       postiva::backend::failed("Schon vorhanden.")},
      {"array body", {{"status", 400}, {"json", json::array({"error"})}}, postiva::backend::failed(std::string(orbela::DID_NOT_WORK))},
      {"503 not json", {{"status", 503}, {"body", "<html>busy</html>"}}, postiva::backend::unavailable(std::string(orbela::NOT_AVAILABLE))},
      {"502 with sentence", {{"status", 502}, {"json", {{"msg", "Wartung bis 6 Uhr."}}}},
       postiva::backend::unavailable("Wartung bis 6 Uhr.")},
      {"504 empty", {{"status", 504}, {"body", ""}}, postiva::backend::unavailable(std::string(orbela::NOT_AVAILABLE))},
      {"404 whatever it says", {{"status", 404}, {"json", {{"error", "Weg."}}}}, postiva::backend::not_found()},
      {"401 twice", {{"status", 401}, {"json", {{"error", "Abgelaufen."}}}, {"times", 2}},
       postiva::backend::failed(std::string(orbela::SIGN_IN_REFUSED))},
      {"redirect not followed", {{"status", 302}, {"headers", {{"Location", "/api/mail/elsewhere"}}}},
       postiva::backend::failed(std::string(orbela::DID_NOT_WORK))},
      {"200 not json", {{"status", 200}, {"body", "{\"a\": "}}, postiva::backend::failed(std::string(orbela::UNEXPECTED))},
      {"204 empty", {{"status", 204}, {"body", ""}}, postiva::backend::failed(std::string(orbela::UNEXPECTED))},
      // Every time: the HTTP client may retry a kept connection that died on it.
      {"connection reset", {{"fault", "reset"}, {"times", 0}}, postiva::backend::unavailable(std::string(orbela::NOT_REACHABLE))},
  };
  OrbelaWorld world;
  auto client = world.client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.fake.clear();
    json s = c.script;
    s["method"] = "GET";
    s["path"] = PROBE;
    world.fake.script(s);
    auto got = client.get(PROBE);
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error(), c.want);
  }
  EXPECT_TRUE(world.to("/api/mail/elsewhere").empty());
}

TEST(OrbelaConnection, TransportFailuresAreUnavailable) {
  OrbelaWorld world;
  auto client = world.client();

  orbela::test_hooks::set_limits(0ms, 1000ms);
  world.fake.script({{"path", PROBE}, {"delay", 3}, {"json", json::object()}});
  auto slow = client.get(PROBE);
  ASSERT_FALSE(slow.has_value());
  EXPECT_EQ(slow.error(), postiva::backend::unavailable(std::string(orbela::TOO_SLOW)));
  orbela::test_hooks::set_limits(0ms, 0ms);

  // Over the limit: the client's own words, never the HTTP library's English.
  world.fake.script({{"path", PROBE}, {"fault", "oversize"}, {"size", orbela::MAX_ANSWER + 1}});
  auto big = client.bytes(PROBE);
  ASSERT_FALSE(big.has_value());
  EXPECT_EQ(big.error().kind, ErrorKind::Unavailable);
  EXPECT_EQ(big.error().message, postiva::backend::failed(std::string(orbela::TOO_LARGE)).message);
  EXPECT_EQ(big.error().message.find("exceeded"), std::string::npos);

  // Exactly at the limit is still read.
  world.fake.script({{"path", PROBE}, {"fault", "oversize"}, {"size", orbela::MAX_ANSWER}});
  auto full = client.bytes(PROBE);
  ASSERT_TRUE(full.has_value()) << full.error().message;
  EXPECT_EQ(full->size(), orbela::MAX_ANSWER);
}

// A service that never answers, sends its headers only or trickles a byte at a time is given
// up once the transfer stops making progress, and said to be too slow; the next request is
// answered as usual.
TEST(OrbelaConnection, ARequestWithoutProgressIsGivenUp) {
  OrbelaWorld world;
  auto client = world.client();
  orbela::test_hooks::set_stall_limit(300ms);
  orbela::test_hooks::set_limits(0ms, 20'000ms);  // a request only the whole limit ends fails the count
  const std::size_t before = orbela::stalled_requests();
  for (const char* fault : {"silent", "headers", "trickle"}) {
    world.fake.script({{"path", PROBE}, {"fault", fault}, {"every", 0.02}, {"for", 20}});
    auto got = client.bytes(PROBE);
    ASSERT_FALSE(got.has_value()) << fault;
    EXPECT_EQ(got.error(), postiva::backend::unavailable(std::string(orbela::TOO_SLOW))) << fault;
  }
  EXPECT_EQ(orbela::stalled_requests() - before, 3u);
  world.fake.script({{"path", PROBE}, {"body", "fine"}});
  auto fine = client.bytes(PROBE);
  ASSERT_TRUE(fine.has_value()) << fine.error().message;
  EXPECT_EQ(fine->size(), 4u);
  EXPECT_EQ(orbela::stalled_requests() - before, 3u);
  orbela::test_hooks::set_stall_limit(0ms);
  orbela::test_hooks::set_limits(0ms, 0ms);
}

TEST(OrbelaConnection, DeadServerIsNotReachable) {
  orbela::Agent agent("Postiva/0.1.0 (Linux)");
  std::string url;
  {
    OrbelaWorld world;  // started and stopped: its port is closed now
    url = world.fake.base() + PROBE;
  }
  auto got = agent.perform({"GET", url, {}, std::nullopt});
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(orbela::OrbelaBackend::offline(got.error()), postiva::backend::unavailable(std::string(orbela::NOT_REACHABLE)));
}

TEST(OrbelaConnection, RefusedTokenIsRenewedOnce) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.script({{"method", "GET"}, {"path", PROBE}, {"status", 401}, {"json", {{"error", "Abgelaufen."}}}});
  auto got = client.get(PROBE);
  ASSERT_TRUE(got.has_value()) << got.error().message;
  EXPECT_EQ((*got)["ok"], true);
  auto seen = world.to(PROBE);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_NE(seen[1]["headers"]["authorization"], "Bearer acc-seed");
  // The account renewed exactly once: it was told once about the refused token.
  EXPECT_EQ(world.fake.state()["refreshes"], 1);

  // Refused every time: two attempts, one more renewal, and the second answer stands.
  world.fake.clear();
  world.fake.script({{"path", PROBE}, {"status", 401}, {"json", {{"error", "Nein."}}}, {"times", 0}});
  auto refused = client.get(PROBE);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), postiva::backend::failed(std::string(orbela::SIGN_IN_REFUSED)));
  EXPECT_EQ(world.to(PROBE).size(), 2u);
  EXPECT_EQ(world.fake.state()["refreshes"], 2);
}

TEST(OrbelaConnection, SignedOutSendsNothing) {
  OrbelaWorld world;
  orbela::OrbelaBackend client(world.handle());
  auto got = client.get(PROBE);
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error(), postiva::backend::expired());
  auto sent = client.send_json("POST", PROBE, json::object());
  ASSERT_FALSE(sent.has_value());
  EXPECT_EQ(sent.error(), postiva::backend::expired());
  auto forked = client.fork();
  ASSERT_NE(forked, nullptr);
  EXPECT_TRUE(world.to(PROBE).empty());
}

TEST(OrbelaConnection, ForkedCopiesWorkSideBySide) {
  OrbelaWorld world;
  auto client = world.client();
  std::vector<std::unique_ptr<postiva::backend::Backend>> copies;
  for (int i = 0; i < 3; ++i) copies.push_back(client.fork());
  std::vector<std::thread> threads;
  std::vector<int> found(copies.size(), 0);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int n = 0; n < 4; ++n) {
        auto hits = copies[i]->search("t" + std::to_string(i), std::nullopt);
        if (hits) ++found[i];
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(found, std::vector<int>(copies.size(), 4));
  auto seen = world.to("/api/mail/suche");
  ASSERT_EQ(seen.size(), 12u);
  for (const auto& r : seen) EXPECT_EQ(r["headers"]["authorization"], "Bearer acc-seed");
}

TEST(OrbelaConnection, SendJsonMethodsAndBody) {
  const std::vector<std::pair<std::string, std::string>> methods = {
      {"POST", "POST"},     {"PUT", "PUT"},   {"PATCH", "PATCH"}, {"DELETE", "DELETE"},
      {"post", "POST"},     {"put", "POST"},  {"patch", "POST"},  {"delete", "POST"},
      {"GET", "POST"},
  };
  OrbelaWorld world;
  auto client = world.client();
  for (const auto& [name, want] : methods) {
    SCOPED_TRACE(name);
    world.fake.clear();
    auto got = client.send_json(name, PROBE, json{{"z", 1}, {"a", {{"y", true}, {"b", nullptr}}}});
    ASSERT_TRUE(got.has_value()) << got.error().message;
    auto seen = world.to(PROBE);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["method"], want);
    EXPECT_EQ(seen[0]["body"], "{\n  \"a\": {\n    \"b\": null,\n    \"y\": true\n  },\n  \"z\": 1\n}");
    EXPECT_EQ(seen[0]["headers"]["content-type"], "application/json; charset=utf-8");
    EXPECT_EQ(seen[0]["headers"]["user-agent"], "Postiva/0.1.0 (Linux)");
  }

  // Null goes out as {}; an empty or non-JSON answer is null, not a failure.
  world.fake.clear();
  world.fake.script({{"path", PROBE}, {"status", 204}, {"body", ""}});
  auto empty = client.send_json("DELETE", PROBE, nullptr);
  ASSERT_TRUE(empty.has_value()) << empty.error().message;
  EXPECT_TRUE(empty->is_null());
  EXPECT_EQ(world.to(PROBE)[0]["body"], "{}");
  world.fake.script({{"path", PROBE}, {"status", 200}, {"body", "ok"}});
  auto text = client.send_json("PUT", PROBE, json::object());
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->is_null());
}

TEST(OrbelaConnection, BytesComeUnchanged) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.script({{"path", PROBE}, {"body", "not json \xc3\xbc"}});
  auto got = client.bytes(PROBE);
  ASSERT_TRUE(got.has_value()) << got.error().message;
  EXPECT_EQ(std::string(got->begin(), got->end()), "not json \xc3\xbc");
}

TEST(OrbelaConnection, PathEncoding) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a b/\xc3\xbc", "a%20b%2F%C3%BC"},
      {"x.y-z_1", "x%2Ey%2Dz%5F1"},
      {"AZaz09", "AZaz09"},
      {"~?&=%+", "%7E%3F%26%3D%25%2B"},
      {std::string("\0\xff", 2), "%00%FF"},
      {"", ""},
  };
  for (const auto& [value, want] : cases) EXPECT_EQ(orbela::encode(value), want) << value;
}

// libcurl's result codes, read as the account client reads curl's exit codes.
TEST(OrbelaConnection, TransferFailuresBecomeTheirSentences) {
  using postiva::backend::failed;
  using postiva::backend::unavailable;
  struct Case {
    int code;  // libcurl's result code
    plattform::ErrorKind kind;
    postiva::backend::Error want;
  };
  const std::vector<Case> cases = {
      {7, plattform::ErrorKind::Offline, unavailable(std::string(orbela::NOT_REACHABLE))},
      {52, plattform::ErrorKind::Offline, unavailable(std::string(orbela::NOT_REACHABLE))},
      {28, plattform::ErrorKind::Timeout, unavailable(std::string(orbela::TOO_SLOW))},
      {63, plattform::ErrorKind::Failed, failed(std::string(orbela::TOO_LARGE))},
      {60, plattform::ErrorKind::Failed, failed(std::string(orbela::CONNECTION_FAILED))},
  };
  for (const Case& c : cases) {
    plattform::Error got = orbela::transport_failure(c.code, "detail");
    EXPECT_EQ(got.kind, c.kind) << c.code;
    EXPECT_EQ(got.message, c.want.message) << c.code;
  }
}

TEST(OrbelaConnection, ServiceSentence) {
  const std::vector<std::pair<json, std::optional<std::string>>> cases = {
      {json{{"error", "E"}, {"msg", "M"}, {"message", "S"}}, "E"},
      {json{{"error", nullptr}, {"msg", "M"}}, "M"},
      {json{{"error", json::object()}, {"message", "S"}}, "S"},
      {json{{"error", ""}, {"msg", "M"}}, std::nullopt},
      {json{{"msg", ""}, {"message", "S"}}, std::nullopt},
      {json{{"other", "x"}}, std::nullopt},
      {json::array({"error", "x"}), std::nullopt},
      {json("error"), std::nullopt},
  };
  for (const auto& [answer, want] : cases) EXPECT_EQ(orbela::sentence(answer), want) << answer.dump();
}

TEST(OrbelaConnection, SignInOnlyOverHttpsOrLoopback) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://mail.example.org/api", true},
      {"HTTPS://mail.example.org", true},
      {"http://127.0.0.1:8080/api", true},
      {"http://localhost/api", true},
      {"http://[::1]:9/api", true},
      {"http://mail.example.org/api", false},
      {"http://127.0.0.1.example.org/api", false},
      {"http://localhost@evil.example.org/", false},
      {"http://localhost.evil.example.org/", false},
      {"ftp://localhost/", false},
      {"mail.example.org", false},
  };
  for (const auto& [url, want] : cases) EXPECT_EQ(orbela::may_carry_token(url), want) << url;

  // The agent refuses before anything goes out.
  orbela::Agent agent("Postiva/0.1.0 (Linux)");
  auto got = agent.perform({"GET", "http://mail.example.org/api/mail/start", {"Authorization: Bearer t"}, std::nullopt});
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error().kind, plattform::ErrorKind::Failed);
}

std::mutex& logged_mutex = *new std::mutex;
std::string& logged = *new std::string;

void keep_log(std::string_view, plattform::log::Level, std::string_view message) {
  std::lock_guard lock(logged_mutex);
  logged.append(message).append("\n");
}

TEST(OrbelaConnection, BodiesAndQueriesStayOutOfTheLog) {
  plattform::log::set_filter("trace");
  plattform::log::set_sink(&keep_log);
  {
    std::string url;
    {
      OrbelaWorld gone;
      url = gone.fake.base() + "/api/mail/postfaecher/verbinden?q=suchwort-geheim";
    }
    orbela::Agent agent("Postiva/0.1.0 (Linux)");
    auto got = agent.perform({"POST", url, {"Authorization: Bearer token-geheim"}, R"({"passwort": "pw-geheim"})"});
    EXPECT_FALSE(got.has_value());

    OrbelaWorld world;
    auto client = world.client();
    world.fake.script({{"path", PROBE}, {"status", 500}, {"times", 0}});
    EXPECT_FALSE(client.send_json("POST", std::string(PROBE) + "?q=suchwort-geheim", json{{"passwort", "pw-geheim"}}));
  }
  plattform::log::set_sink(nullptr);
  plattform::log::set_filter("warn");
  std::lock_guard lock(logged_mutex);
  EXPECT_NE(logged.find("/api/mail/postfaecher/verbinden"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("geheim"), std::string::npos) << logged;
}

TEST(OrbelaConnection, AnswerTooDeepIsNotJson) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.script({{"path", PROBE}, {"body", std::string(100000, '[') + std::string(100000, ']')}});
  auto got = client.get(PROBE);
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error(), postiva::backend::failed(std::string(orbela::UNEXPECTED)));
}

}  // namespace
}  // namespace postiva_test
