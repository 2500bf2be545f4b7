// Requests without the user's token: the service's public key, kept until the handle moves
// to another server, and what a missing or failing answer means.
#include <gtest/gtest.h>

#include "../src/inner.h"
#include "konto_support.h"

namespace konto {
namespace {

using namespace konto::testing;

const Error UNAVAILABLE{ErrorKind::Offline, "Orbela isn't available right now. Please try again in a few minutes.",
                        "Orbela isn't available right now. Please try again in a few minutes."};
const Error UNREACHABLE{ErrorKind::Offline, "Orbela can't be reached. Check the internet connection.",
                        "Orbela can't be reached. Check the internet connection."};

TEST(Service, TheKeyIsFetchedOnceAndAgainAfterASwitch) {
  World w;
  auto k = w.handle();
  auto& in = *k.inner();
  EXPECT_EQ(in.anon_key(), "anon-key-1");
  EXPECT_EQ(in.anon_key(), "anon-key-1");
  auto reqs = w.fake.requests_to("/api/konto-konfig");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["headers"]["user-agent"], "Cellaro/1.0.0 (Linux)");
  EXPECT_FALSE(reqs[0]["headers"].contains("authorization"));
  EXPECT_EQ(reqs[0]["headers"]["accept"], "*/*");  // curl's own, none of ours
  w.fake.set_state({{"anon_key", "anon-key-2"}});
  in.switch_to(Place{w.fake.base(), Origin{Origin::Kind::Company, "AB12CD", "F"}});
  EXPECT_EQ(in.anon_key(), "anon-key-2");
  EXPECT_EQ(w.fake.requests_to("/api/konto-konfig").size(), 2u);
}

TEST(Service, AnAnswerWithoutAKeyIsNoOrbela) {
  for (const nlohmann::json& body : {nlohmann::json::object(), nlohmann::json{{"anonKey", ""}}, nlohmann::json{{"anonKey", 5}}}) {
    World w;
    w.fake.script({{"method", "GET"}, {"path", "/api/konto-konfig"}, {"json", body}});
    auto k = w.handle();
    LogCapture log;
    EXPECT_EQ(k.inner()->anon_key(), tl::unexpected(UNAVAILABLE)) << body.dump();
    EXPECT_EQ(log.at(plattform::log::Level::Warn),
              std::vector<std::string>{"orbela: " + w.fake.base() + " sent no account key; is it an Orbela server?"});
    EXPECT_EQ(k.inner()->state.anon_key, std::nullopt);
    // The next call asks again.
    EXPECT_EQ(k.inner()->anon_key(), "anon-key-1");
  }
}

TEST(Service, OfflineTexts) {
  World w;
  auto k = w.handle();
  LogCapture log;
  EXPECT_EQ(k.inner()->offline(plattform::fail(plattform::ErrorKind::Offline, "no answer")), UNREACHABLE);
  EXPECT_EQ(k.inner()->offline(http::Response{503, R"({"message":"wartung"})"}), UNAVAILABLE);
  EXPECT_EQ(log.at(plattform::log::Level::Warn), (std::vector<std::string>{"orbela: HTTP 503 : wartung"}));
  w.fake.script({{"method", "GET"}, {"path", "/api/konto-konfig"}, {"status", 500}});
  EXPECT_EQ(k.inner()->anon_key(), tl::unexpected(UNAVAILABLE));
}

TEST(Service, RequestsAddTheJsonTypeAfterTheCallersHeaders) {
  World w;
  auto k = w.handle();
  auto r = k.inner()->request("POST", "/echo?x=1", {{"apikey", "k"}, {"X-Zwei", "2"}}, nlohmann::json{{"b", "ü"}}, 10);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 404);
  auto req = w.fake.requests_to("/echo")[0];
  EXPECT_EQ(req["target"], "/echo?x=1");
  EXPECT_EQ(req["headers"]["apikey"], "k");
  EXPECT_EQ(req["headers"]["content-type"], "application/json");
  EXPECT_EQ(req["body"], "{\"b\":\"ü\"}");
}

TEST(Service, CallbacksRunWithNoLockHeld) {
  World w;
  auto k = w.handle();
  std::atomic<int> calls{0};
  // A callback that asks the handle again would deadlock if a lock were held.
  k.on_change([&] {
    (void)k.status();
    (void)k.problem();
    (void)k.server();
    (void)k.choices();
    ++calls;
  });
  w.seed(3600);
  ASSERT_TRUE(eventually([&] { return calls > 0; }, 3s));
  k.sign_out();
  k.cancel_sign_in();
  EXPECT_GE(calls, 3);
  k.on_change(nullptr);
}

}  // namespace
}  // namespace konto
