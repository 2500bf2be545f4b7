// The company lookup: typed text checks, reading answers (bounded and cleaned), keeping the
// company in "orbela.json" and the handle's use_email / choose_company against the fake.
#include "konto/firma.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "../src/inner.h"
#include "konto_support.h"

namespace konto::firma {
namespace {

using namespace konto::testing;

TEST(Firma, EmailChecks) {
  const std::string local(254 - 1 - 10, 'a');  // local part + "@" + "example.de" = 254 bytes
  struct Case { std::string typed; std::optional<std::string> want; };
  for (const auto& c : std::vector<Case>{
           {"  Ada@Example.org ", "Ada@Example.org"},
           {"   ", std::nullopt},
           {"ada@example", std::nullopt},
           {"ada@.example.org", std::nullopt},
           {"ada@example..org", std::nullopt},
           {"ada@example.org.", std::nullopt},
           {"a da@example.org", std::nullopt},
           {"ada@exa\xC2\xA0mple.org", std::nullopt},
           {"@example.org", std::nullopt},
           {"ada@b@example.org", std::nullopt},
           {"ada,b@example.org", std::nullopt},
           {"<ada@example.org>", std::nullopt},
           {"ada\x01@example.org", std::nullopt},
           {"ada\xC2\x85@example.org", std::nullopt},
           {local + "@example.de", local + "@example.de"},
           {local + "a@example.de", std::nullopt},
       }) {
    EXPECT_EQ(email(c.typed), c.want) << c.typed;
  }
}

TEST(Firma, CodeChecks) {
  EXPECT_EQ(code("ab12cd"), "AB12CD");
  EXPECT_EQ(code("AB-12-CD"), "AB12CD");
  EXPECT_EQ(code(" ab-12 cd\t"), "AB12CD");
  EXPECT_EQ(code("ab12c"), std::nullopt);
  EXPECT_EQ(code("ab12cde"), std::nullopt);
  EXPECT_EQ(code("ab12c_"), std::nullopt);
  EXPECT_EQ(code("äb12cd"), std::nullopt);
}

TEST(Firma, AnswersByStatus) {
  auto r = [](std::uint16_t s, std::string body = "") { return answer(http::Response{s, std::move(body)}); };
  EXPECT_EQ(answer(plattform::fail(ErrorKind::Offline, "no answer")), tl::unexpected(error(ErrorKind::Offline)));
  // Messages name a failure as the lookup always has.
  const std::pair<ErrorKind, std::string_view> names[] = {
      {ErrorKind::Invalid, "Invalid"}, {ErrorKind::NotFound, "Unknown"},         {ErrorKind::TooLarge, "TooMany"},
      {ErrorKind::Offline, "Offline"}, {ErrorKind::Unavailable, "Unavailable"}, {ErrorKind::Exists, "SignedIn"}};
  for (auto [kind, name] : names) EXPECT_EQ(failure_name(kind), name);
  EXPECT_EQ(r(400), tl::unexpected(error(ErrorKind::Invalid)));
  EXPECT_EQ(r(404), tl::unexpected(error(ErrorKind::NotFound)));
  EXPECT_EQ(r(429), tl::unexpected(error(ErrorKind::TooLarge)));
  EXPECT_EQ(r(201, R"({"orbela":"https://a.de"})"), tl::unexpected(error(ErrorKind::Unavailable)));
  EXPECT_EQ(r(500), tl::unexpected(error(ErrorKind::Unavailable)));
  EXPECT_EQ(r(200, R"({"firmen":[]})"), tl::unexpected(error(ErrorKind::NotFound)));
  EXPECT_EQ(r(200, "kein json"), tl::unexpected(error(ErrorKind::NotFound)));
  EXPECT_EQ(r(200, R"({"orbela":"https://a.de","name":"A","firmencode":"ab-12-cd"})"),
            (Found{Found::Kind::One, {{"A", "https://a.de", "AB12CD"}}}));
  auto many = r(200, R"({"firmen":[{"orbela":"https://a.de"},{"orbela":"A.DE/"},{"orbela":"https://b.de:8443/x","name":"B"}]})");
  EXPECT_EQ(many, (Found{Found::Kind::Many, {{"a.de", "https://a.de", ""}, {"B", "https://b.de:8443/x", ""}}}));
}

TEST(Firma, DecodeIsBoundedAndCleansNames) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 25; ++i) list.push_back({{"orbela", "https://f" + std::to_string(i) + ".de"}});
  EXPECT_EQ(decode({{"firmen", list}}).size(), 20u);
  // Entries that give nothing do not count towards the cap.
  nlohmann::json mixed = {{{"orbela", "http://unsicher.de"}}, {{"orbela", 5}}, "x", {{"name", "n"}}, {{"orbela", "https://ok.de"}}};
  auto one_left = decode({{"firmen", mixed}});
  ASSERT_EQ(one_left.size(), 1u);
  EXPECT_EQ(one_left[0].server, "https://ok.de");
  auto f = one({{"orbela", "https://a.de/team"}, {"name", "  Fir\x1b[31mma\x07 \xC2\x9B" "GmbH\n "}, {"firmencode", "zu lang 1"}});
  ASSERT_TRUE(f);
  EXPECT_EQ(f->name, "Fir[31mma GmbH");
  EXPECT_EQ(f->code, "");
  std::string long_name;
  for (int i = 0; i < 130; ++i) long_name += "ä";
  EXPECT_EQ(one({{"orbela", "https://a.de"}, {"name", long_name}})->name, long_name.substr(0, 240));
  EXPECT_EQ(one({{"orbela", "https://a.de:5/x"}, {"name", "   "}})->name, "a.de:5");
  EXPECT_EQ(decode(nlohmann::json::array()), std::vector<Firma>{});
}

TEST(Firma, SaveKeepsOtherKeysAndDropsAnEmptyCode) {
  TempDir t;
  write(t / "orbela.json", R"({"eigen":[1,2],"firmencode":"AB12CD","server":"https://alt.de"})");
  ASSERT_TRUE(save(t.path, Firma{"Neu GmbH", "https://neu.de", ""}));
  EXPECT_EQ(read(t / "orbela.json"), "{\n  \"eigen\": [\n    1,\n    2\n  ],\n  \"firma\": \"Neu GmbH\",\n  \"server\": \"https://neu.de\"\n}");
  ASSERT_TRUE(save(t / "fehlt", Firma{"F", "https://f.de", "XY12AB"}));
  EXPECT_EQ(read(t / "fehlt" / "orbela.json"), "{\n  \"firma\": \"F\",\n  \"firmencode\": \"XY12AB\",\n  \"server\": \"https://f.de\"\n}");
}

struct Lookup : ::testing::Test {
  World w;
  Options opt() {
    auto o = w.options();
    o.server.reset();
    o.lookup = w.fake.base() + "/api/app/firma-suchen";
    return o;
  }
  void answer_with(const nlohmann::json& j, int status = 200) {
    w.fake.script({{"method", "POST"}, {"path", "/api/app/firma-suchen"}, {"status", status}, {"json", j}});
  }
};

TEST_F(Lookup, OneCompanyIsTakenAndTheHandleMovesToIt) {
  answer_with({{"orbela", w.fake.base()}, {"name", "Firma"}, {"firmencode", "AB12CD"}});
  auto k = w.handle(opt());
  auto found = k.use_email(" ada@example.org ");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->kind, Found::Kind::One);
  EXPECT_EQ(k.server(), w.fake.base());
  EXPECT_EQ(k.origin(), (Origin{Origin::Kind::Company, "AB12CD", "Firma"}));
  EXPECT_FALSE(k.looking_up());
  EXPECT_EQ(k.problem(), std::nullopt);
  EXPECT_EQ(read(w.dir / "orbela.json"),
            "{\n  \"firma\": \"Firma\",\n  \"firmencode\": \"AB12CD\",\n  \"server\": \"" + w.fake.base() + "\"\n}");
  auto reqs = w.fake.requests_to("/api/app/firma-suchen");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["body"], R"({"email":"ada@example.org"})");
  EXPECT_EQ(reqs[0]["headers"]["content-type"], "application/json");
  EXPECT_EQ(reqs[0]["headers"]["accept"], "application/json");
  EXPECT_EQ(reqs[0]["headers"]["user-agent"], "Cellaro/1.0.0 (Linux)");
  // The page of the next sign-in is prefilled with the address.
  std::mutex m;
  std::string page;
  auto o = opt();
  o.opener = [&](const std::string& url) { std::lock_guard l(m); page = url; return true; };
  auto h = w.handle(o);
  (void)h.use_email("ada@example.org");
  h.begin_sign_in(true, false);
  ASSERT_TRUE(eventually([&] { std::lock_guard l(m); return !page.empty(); }, 3s));
  std::lock_guard l(m);
  EXPECT_EQ(page.substr(page.find('#')), "#email=ada%40example.org");
  h.cancel_sign_in();
}

TEST_F(Lookup, SeveralCompaniesAreChoices) {
  answer_with({{"firmen", {{{"orbela", "https://a.example.org"}, {"name", "A"}},
                           {{"orbela", "https://b.example.org"}, {"name", "B"}}}}});
  auto k = w.handle(opt());
  auto found = k.use_email("AB-12-CD");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->kind, Found::Kind::Many);
  EXPECT_EQ(w.fake.requests_to("/api/app/firma-suchen")[0]["body"], R"({"email":"AB12CD"})");
  ASSERT_EQ(k.choices().size(), 2u);
  EXPECT_EQ(k.server(), DEFAULT_SERVER);
  auto chosen = k.choose_company(1);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->name, "B");
  EXPECT_TRUE(k.choices().empty());
  EXPECT_EQ(k.server(), "https://b.example.org");
  (void)k.use_email("AB-12-CD");
  EXPECT_EQ(k.choose_company(5), tl::unexpected(error(ErrorKind::Unavailable)));
  EXPECT_TRUE(k.choices().empty());
  EXPECT_EQ(k.problem(), error(ErrorKind::Unavailable).message);
}

// A window repaints its account panel when told of a change; the last word of a lookup must
// come after its result is in place, or the panel keeps its spinner until the next input.
TEST_F(Lookup, TheLastChangeToldOfALookupShowsItsResult) {
  struct Seen {
    bool looking_up;
    std::size_t choices;
    bool problem;
  };
  auto k = w.handle(opt());
  std::mutex m;
  std::vector<Seen> seen;
  k.on_change([&m, &seen, h = k] {
    Seen s{h.looking_up(), h.choices().size(), h.problem().has_value()};
    std::lock_guard l(m);
    seen.push_back(s);
  });
  answer_with({{"firmen", {{{"orbela", "https://a.example.org"}, {"name", "A"}},
                           {{"orbela", "https://b.example.org"}, {"name", "B"}}}}});
  ASSERT_TRUE(k.use_email("ada@example.org"));
  answer_with(nullptr, 404);
  ASSERT_FALSE(k.use_email("ada@example.org"));
  std::lock_guard l(m);
  ASSERT_GE(seen.size(), 4u);
  // Each lookup is told when it starts and once more when its result is there.
  bool told_start = false, told_choices = false;
  for (const Seen& s : seen) {
    told_start |= s.looking_up;
    told_choices |= !s.looking_up && s.choices == 2;
  }
  EXPECT_TRUE(told_start);
  EXPECT_TRUE(told_choices);
  EXPECT_FALSE(seen.back().looking_up);
  EXPECT_TRUE(seen.back().problem);
  EXPECT_EQ(seen.back().choices, 0u);
}

TEST_F(Lookup, FailuresBecomeProblemsAndNothingIsSentForNonsense) {
  auto k = w.handle(opt());
  EXPECT_EQ(k.use_email("ab12c"), tl::unexpected(error(ErrorKind::Invalid)));
  EXPECT_EQ(k.problem(), "Please enter your e-mail address.");
  EXPECT_TRUE(w.fake.requests().empty());
  answer_with(nullptr, 429);
  EXPECT_EQ(k.use_email("ada@example.org"), tl::unexpected(error(ErrorKind::TooLarge)));
  EXPECT_EQ(k.problem(), "Too many attempts. Please try again in a few minutes.");
  answer_with({{"firmen", nlohmann::json::array()}});
  EXPECT_EQ(k.use_email("ada@example.org"), tl::unexpected(error(ErrorKind::NotFound)));
  EXPECT_EQ(k.problem(), "We don\u2019t know this e-mail address. Please check the spelling or ask your Orbela administration.");
  EXPECT_FALSE(k.looking_up());
}

TEST_F(Lookup, WhileSignedInNothingIsLookedUp) {
  w.seed(3600);
  auto o = opt();
  o.server = w.fake.base();
  auto k = w.handle(o);
  ASSERT_TRUE(k.status().signed_in());
  EXPECT_EQ(k.use_email("ada@example.org"), tl::unexpected(error(ErrorKind::Exists)));
  EXPECT_EQ(k.choose_company(0), tl::unexpected(error(ErrorKind::Exists)));
  EXPECT_EQ(k.problem(), std::nullopt);
  EXPECT_TRUE(w.fake.requests_to("/api/app/firma-suchen").empty());
}

TEST(Leitstand, TheEnvironmentSetsTheLookupAddress) {
  World w;
  w.fake.script({{"method", "POST"}, {"path", "/api/app/firma-suchen"}, {"status", 404}, {"times", 0}});
  ::setenv("ORBELA_KONTO_DIR", w.dir.path.c_str(), 1);
  for (const std::string& value : {w.fake.base(), w.fake.base() + "/api/app/firma-suchen"}) {
    ::setenv("ORBELA_LEITSTAND", value.c_str(), 1);
    auto k = Konto::start({"cellaro", "Cellaro", "1.0.0"});
    EXPECT_EQ(k.use_email("ada@example.org"), tl::unexpected(error(ErrorKind::NotFound)));
  }
  EXPECT_EQ(w.fake.requests_to("/api/app/firma-suchen").size(), 2u);
  ::setenv("ORBELA_LEITSTAND", "http://unsicher.example.org", 1);
  {
    LogCapture log;
    auto k = Konto::start({"cellaro", "Cellaro", "1.0.0"});
    EXPECT_EQ(k.inner()->lookup, DEFAULT_LOOKUP);
  }
  ::unsetenv("ORBELA_LEITSTAND");
  ::unsetenv("ORBELA_KONTO_DIR");
}

}  // namespace
}  // namespace konto::firma
