// The file store as the window's file worker speaks it, against the local fake: each answer of
// the service becomes its result, the requests carry what the store needs, and entries and
// names from the service are read with care.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "slidora/i18n/i18n.h"
#include "orbela/orbela.h"
#include "orbela_fake/konto_world.h"

namespace orbela {
namespace {

using Json = nlohmann::json;

class Worker : public testing::Test {
 protected:
  orbela_fake::KontoWorld w{{"slidora", "Slidora", "1.0.0"}};
  konto::Konto k = w.signed_in();

  void script(const std::string& method, const std::string& path, Json s) {
    s["method"] = method;
    s["path"] = path;
    w.fake.script(s);
  }
};

// What a result says, as one comparable line.
std::string said(const Done& d) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, done::Listed>) {
          std::string out = "listed";
          for (const OrbelaFile& f : x.own) out += " " + f.id + "/" + f.name + "/v" + std::to_string(f.version);
          return out + (x.shared ? " shared " + std::to_string(x.shared->size()) : " shared failed");
        } else if constexpr (std::is_same_v<T, done::Opened>) {
          return "opened " + x.file.id + " " + x.bytes;
        } else if constexpr (std::is_same_v<T, done::Failed>) {
          return "failed " + x.error.message;
        } else if constexpr (std::is_same_v<T, done::Saved>) {
          return "saved " + x.file.id + "/" + x.file.name + "/v" + std::to_string(x.file.version);
        } else if constexpr (std::is_same_v<T, done::Conflict>) {
          return "conflict " + std::to_string(x.version);
        } else if constexpr (std::is_same_v<T, done::Refused>) {
          return "refused " + std::to_string(x.kind);
        } else {
          return "save failed " + x.error.message;
        }
      },
      d);
}

struct Case {
  const char* what;
  Json answer;  // the scripted answer
  std::string want;
};

TEST_F(Worker, EveryAnswerToAListBecomesItsResult) {
  const std::vector<Case> cases = {
      {"entries", {{"status", 200}, {"json", {{"dateien", {{{"id", "a"}, {"name", "A.pptx"}, {"version", 4}}, {{"id", "b"}}, {{"id", "c"}, {"name", "C.pptx"}}}}}}},
       "listed a/A.pptx/v4 c/C.pptx/v1 shared 0"},
      {"empty array", {{"status", 200}, {"json", {{"dateien", Json::array()}}}}, "listed shared 0"},
      {"no member", {{"status", 200}, {"json", Json::object()}}, "listed shared 0"},
      // A success that is no list is no empty list.
      {"not JSON", {{"status", 200}, {"body", "<html>"}}, std::string("failed ") + std::string(TRY_LATER)},
      {"service's words", {{"status", 500}, {"json", {{"error", "Wartung"}}}}, "failed Wartung"},
      {"blank words", {{"status", 500}, {"json", {{"error", "  "}, {"message", "Später"}}}}, "failed Später"},
      {"no words", {{"status", 502}, {"body", ""}}, std::string("failed ") + std::string(TRY_LATER)},
      {"suspended", {{"status", 423}, {"json", {{"error", "gesperrt"}}}}, std::string("failed ") + std::string(SUSPENDED)},
      {"no answer", {{"fault", "reset"}}, std::string("failed ") + std::string(UNREACHABLE)},
      // A list is read from a success only, whatever else the store might accept.
      {"precondition", {{"status", 412}, {"json", {{"dateien", Json::array()}}}}, std::string("failed ") + std::string(TRY_LATER)},
  };
  for (const Case& c : cases) {
    script("GET", "/api/dateien", c.answer);
    EXPECT_EQ(said(work(k, job::List{})), c.want) << c.what;
  }
}

TEST_F(Worker, EveryAnswerToAFetchBecomesItsResult) {
  const OrbelaFile file{"f/1", "A.pptx", "", 3};
  const std::vector<Case> cases = {
      {"content", {{"status", 200}, {"body", "PK-bytes"}}, "opened f/1 PK-bytes"},
      {"gone", {{"status", 404}, {"json", {{"error", "Datei unbekannt"}}}}, "failed Datei unbekannt"},
      {"suspended", {{"status", 423}}, std::string("failed ") + std::string(SUSPENDED)},
      {"no answer", {{"fault", "reset"}}, std::string("failed ") + std::string(UNREACHABLE)},
  };
  for (const Case& c : cases) {
    script("GET", "/api/dateien/f%2F1/inhalt", c.answer);
    EXPECT_EQ(said(work(k, job::Open{file})), c.want) << c.what;
  }
}

TEST_F(Worker, EveryAnswerToAnOverwriteBecomesItsResult) {
  const Json entry = {{"id", "f-1"}, {"name", "A.pptx"}, {"version", 8}};
  const std::vector<Case> cases = {
      {"stored", {{"status", 200}, {"json", entry}}, "saved f-1/A.pptx/v8"},
      {"stored, unreadable", {{"status", 200}, {"body", "ok"}}, std::string("save failed ") + std::string(NOT_ACCEPTED)},
      {"newer version", {{"status", 412}, {"json", {{"version", 11}}}}, "conflict 11"},
      {"newer version, untold", {{"status", 412}, {"body", ""}}, "conflict 8"},
      {"gone", {{"status", 404}}, "refused 2"},
      {"view only", {{"status", 403}, {"json", {{"code", "nur_ansehen"}, {"error", "Nur ansehen"}}}}, "refused 1"},
      {"other refusal", {{"status", 403}, {"json", {{"code", "kein_zugriff"}, {"error", "Kein Zugriff"}}}},
       "save failed Kein Zugriff"},
      {"suspended", {{"status", 423}, {"json", {{"error", "x"}}}}, std::string("save failed ") + std::string(SUSPENDED)},
      {"server error", {{"status", 500}}, std::string("save failed ") + std::string(TRY_LATER)},
      {"no answer", {{"fault", "reset"}}, std::string("save failed ") + std::string(UNREACHABLE)},
  };
  for (const Case& c : cases) {
    script("PUT", "/api/dateien/f-1/inhalt", c.answer);
    EXPECT_EQ(said(work(k, job::Save{"A.pptx", "deck", "f-1", 7, false})), c.want) << c.what;
  }
  // Nothing listens where the service should be.
  std::optional<konto::Konto> nobody = w.signed_in_unreachable();
  ASSERT_TRUE(nobody);
  const Done d = work(*nobody, job::Save{"A.pptx", "deck", "f-1", 7, false});
  EXPECT_EQ(said(d), std::string("save failed ") + std::string(UNREACHABLE));
  ASSERT_TRUE(std::holds_alternative<done::SaveFailed>(d));
  EXPECT_EQ(std::get<done::SaveFailed>(d).error.kind, plattform::ErrorKind::Offline);
}

// A failed upload carries its failure, worded only when shown: after a switch of the
// interface language it reads in the new one; the service's own words stay as they came.
TEST_F(Worker, AFailedUploadIsWordedInTheLanguageItIsShownIn) {
  struct Wording {
    const char* what;
    Json answer;
    std::string de, en;
  };
  const std::vector<Wording> cases = {
      {"server error", {{"status", 500}}, std::string(slidora::i18n::t_in(plattform::Lang::De, TRY_LATER)), std::string(TRY_LATER)},
      {"no answer", {{"fault", "reset"}}, std::string(slidora::i18n::t_in(plattform::Lang::De, UNREACHABLE)), std::string(UNREACHABLE)},
      {"suspended", {{"status", 423}}, std::string(slidora::i18n::t_in(plattform::Lang::De, SUSPENDED)), std::string(SUSPENDED)},
      {"stored, unreadable", {{"status", 200}, {"body", "ok"}}, std::string(slidora::i18n::t_in(plattform::Lang::De, NOT_ACCEPTED)),
       std::string(NOT_ACCEPTED)},
      {"service's words", {{"status", 500}, {"json", {{"error", "Wartung"}}}}, "Wartung", "Wartung"},
  };
  const plattform::Lang before = slidora::i18n::lang();
  for (const Wording& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.de, c.en == "Wartung" ? "" : c.en) << "the catalogue has no German row";
    slidora::i18n::set_lang(plattform::Lang::De);
    script("PUT", "/api/dateien/f-1/inhalt", c.answer);
    const Done d = work(k, job::Save{"A.pptx", "deck", "f-1", 7, false});
    const auto* failed = std::get_if<done::SaveFailed>(&d);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(slidora::i18n::words(failed->error), c.de);
    slidora::i18n::set_lang(plattform::Lang::En);
    EXPECT_EQ(slidora::i18n::words(failed->error), c.en);
  }
  slidora::i18n::set_lang(before);
}

TEST_F(Worker, EveryAnswerToANewFileBecomesItsResult) {
  const std::vector<Case> cases = {
      {"made", {{"status", 201}, {"json", {{"id", "n-1"}, {"name", "Neu.pptx"}}}}, "saved n-1/Neu.pptx/v1"},
      {"made, unreadable", {{"status", 201}, {"json", {{"id", 5}}}}, std::string("save failed ") + std::string(NOT_ACCEPTED)},
      {"refused", {{"status", 400}, {"json", {{"error", "Name fehlt"}}}}, "save failed Name fehlt"},
      // Only an overwrite knows a conflict.
      {"precondition", {{"status", 412}, {"json", {{"version", 3}}}}, std::string("save failed ") + std::string(TRY_LATER)},
      {"no answer", {{"fault", "reset"}}, std::string("save failed ") + std::string(UNREACHABLE)},
  };
  for (const Case& c : cases) {
    script("POST", "/api/dateien?app=slidora&name=Neu%20%26%20Alt.pptx", c.answer);
    EXPECT_EQ(said(work(k, job::Save{"Neu & Alt.pptx", "deck", std::nullopt, 0, false})), c.want) << c.what;
  }
}

TEST_F(Worker, OnlyACheckedOverwriteSendsItsVersion) {
  w.put_files({{"f-1", {{"name", "A.pptx"}, {"app", "slidora"}, {"version", 7}}}});
  EXPECT_EQ(said(work(k, job::Save{"A.pptx", "one", "f-1", 7, false})), "saved f-1/A.pptx/v8");
  EXPECT_EQ(said(work(k, job::Save{"A.pptx", "two", "f-1", 3, true})), "saved f-1/A.pptx/v9");
  EXPECT_EQ(said(work(k, job::Save{"B.pptx", "three", std::nullopt, 9, false})), "saved n-1/B.pptx/v1");
  const Json puts = w.fake.requests_to("/api/dateien/f-1/inhalt");
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[0]["headers"]["if-match"], "\"v7\"");
  EXPECT_FALSE(puts[1]["headers"].contains("if-match")) << "a forced save overwrites unchecked";
  const Json posts = w.fake.requests_to("/api/dateien");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_FALSE(posts[0]["headers"].contains("if-match"));
  for (const Json& r : {puts[0], puts[1], posts[0]}) {
    EXPECT_EQ(r["headers"]["content-type"], "application/octet-stream");
    EXPECT_EQ(r["headers"]["user-agent"], k.user_agent());
  }
  EXPECT_EQ(w.files()["f-1"]["inhalt"], orbela_fake::base64("two"));
}

TEST_F(Worker, ARefusedTokenIsReplacedOnceAndNoTokenIsTheSignInText) {
  script("GET", "/api/dateien", {{"status", 401}, {"times", 0}});
  EXPECT_EQ(said(work(k, job::List{})), std::string("failed ") + std::string(TRY_LATER));
  EXPECT_EQ(w.fake.requests_to("/api/dateien").size(), 2u) << "one repeat, then the answer stands";

  // A handle of a folder where nobody signed in.
  orbela_fake::KontoWorld empty{{"slidora", "Slidora", "1.0.0"}};
  konto::Konto nobody = empty.handle();
  const std::string got = said(work(nobody, job::List{}));
  EXPECT_EQ(got.rfind("failed ", 0), 0u);
  EXPECT_GT(got.size(), std::string("failed ").size()) << "a failure always has words";
  EXPECT_TRUE(empty.fake.requests_to("/api/dateien").empty()) << "no request without a token";
}

TEST_F(Worker, TheAccountSpeaksGermanOnlyForGermanAndEnglishOtherwise) {
  const std::vector<std::pair<plattform::Lang, plattform::Lang>> rows = {
      {plattform::Lang::De, plattform::Lang::De},
      {plattform::Lang::En, plattform::Lang::En},
      {plattform::Lang::Tr, plattform::Lang::En},
      {plattform::Lang::Pl, plattform::Lang::En},
  };
  for (const auto& [shown, account] : rows) {
    Orbela o = Orbela::with(k, nullptr, shown);
    EXPECT_EQ(o.konto.lang(), account) << plattform::code(shown);
    EXPECT_EQ(o.lang, shown);
  }
}

TEST_F(Worker, TheFileWorkerAnswersInTheOrderOfTheJobs) {
  Orbela o = Orbela::with(k, nullptr, plattform::Lang::De);
  script("GET", "/api/dateien", {{"status", 500}, {"json", {{"error", "eins"}}}});
  script("GET", "/api/dateien/x/inhalt", {{"status", 500}, {"json", {{"error", "zwei"}}}, {"delay", 0.3}});
  script("GET", "/api/dateien/y/inhalt", {{"status", 200}, {"body", "drei"}});
  ASSERT_TRUE(o.send(job::List{}));
  ASSERT_TRUE(o.send(job::Open{OrbelaFile{"x", "X.pptx", "", 1}}));
  ASSERT_TRUE(o.send(job::Open{OrbelaFile{"y", "Y.pptx", "", 1}}));
  std::vector<std::string> got;
  ASSERT_TRUE(orbela_fake::eventually([&] {
    for (const Done& d : o.take()) got.push_back(said(d));
    return got.size() == 3;
  }));
  EXPECT_EQ(got, (std::vector<std::string>{"failed eins", "failed zwei", "opened y drei"}));
}

// The ids of this process's threads that carry `name`.
std::set<std::string> threads_named(const std::string& name) {
  std::set<std::string> out;
  for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(t.path() / "comm");
    std::string comm;
    std::getline(in, comm);
    if (comm == name) out.insert(t.path().filename().string());
  }
  return out;
}

// Whether a thread of that name runs now that did not run before.
bool started(const std::set<std::string>& before, const std::string& name) {
  for (const std::string& id : threads_named(name))
    if (!before.contains(id)) return true;
  return false;
}

TEST_F(Worker, AccountActionsAndFileJobsRunOnTheWindowsOneWorker) {
  // The account client has threads of its own, and threads of earlier tests may still be ending.
  const auto before = threads_named("orbela");
  Orbela o = Orbela::with(k, nullptr, plattform::Lang::De);
  // A thread names itself once it runs.
  EXPECT_TRUE(orbela_fake::eventually([&] { return started(before, "orbela"); }));
  // Threads a worker starts (the transfer library's name lookups) carry its name while they
  // run: one worker is the count they leave.
  const auto one_more = [&] { return threads_named("orbela").size() == before.size() + 1; };
  EXPECT_TRUE(orbela_fake::eventually(one_more)) << "one worker per window";

  w.put_files({{"f-1", {{"name", "A.pptx"}, {"app", "slidora"}, {"inhalt", orbela_fake::base64("deck")}}}});
  ASSERT_TRUE(o.send(job::Open{OrbelaFile{"f-1", "A.pptx", "", 1}}));
  std::vector<std::string> got;
  ASSERT_TRUE(orbela_fake::eventually([&] {
    for (const Done& d : o.take()) got.push_back(said(d));
    return !got.empty();
  }));
  EXPECT_EQ(got, (std::vector<std::string>{"opened f-1 deck"}));

  // Switching the account signs out first, then a new sign-in begins.
  ASSERT_TRUE(o.signed_in());
  o.act(konto_ui::action::SwitchAccount{});
  ASSERT_TRUE(orbela_fake::eventually([&] { return o.konto.status().kind == konto::Status::Kind::SigningIn; }));
  o.act(konto_ui::action::CancelSignIn{});
  ASSERT_TRUE(orbela_fake::eventually([&] { return o.konto.status().kind == konto::Status::Kind::SignedOut; }));
  EXPECT_TRUE(orbela_fake::eventually(one_more)) << "the actions ran on the same worker";
}

TEST(OrbelaRecord, ReadsEntries) {
  struct Row {
    Json in;
    std::optional<OrbelaFile> want;
  };
  const std::vector<Row> rows = {
      {{{"id", "a"}, {"name", "A.pptx"}, {"version", 7}, {"geaendert_am", "2026-12-01T10:00:00Z"}},
       OrbelaFile{"a", "A.pptx", "2026-12-01T10:00:00Z", 7}},
      {{{"id", "a"}, {"name", "A.pptx"}}, OrbelaFile{"a", "A.pptx", "", 1}},
      {{{"id", "a"}, {"name", "A.pptx"}, {"version", -2}, {"geaendert_am", 5}}, OrbelaFile{"a", "A.pptx", "", 1}},
      {{{"id", "a"}, {"name", "A.pptx"}, {"version", 2.5}}, OrbelaFile{"a", "A.pptx", "", 1}},
      {{{"id", 4}, {"name", "A.pptx"}}, OrbelaFile{"4", "A.pptx", "", 1}},
      {{{"id", -4}, {"name", "A.pptx"}}, std::nullopt},
      {{{"id", "a"}}, std::nullopt},
      {Json::array(), std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(OrbelaFile::from_json(r.in), r.want) << r.in.dump();
}

TEST(OrbelaRecord, NamesFromTheStoreNeverBecomePaths) {
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"Bericht.pptx", "Bericht.pptx"},
      {"Bericht.PPTX", "Bericht.PPTX"},
      {"Deck.slidora", "Deck.slidora"},
      {"Bericht", "Bericht.pptx"},
      {"../../etc/passwd", "passwd.pptx"},
      {"a\\b\\..\\c.pptx", "c.pptx"},
      {"/abs/Plan.pptx", "Plan.pptx"},
      {"..", "Präsentation.pptx"},
      {"", "Präsentation.pptx"},
      {".hidden.pptx", "hidden.pptx"},
      {std::string("Zei\nle\x01.pptx"), "Zeile.pptx"},
  };
  for (const auto& [in, want] : rows) EXPECT_EQ(local_name(in), want) << in;
}

}  // namespace
}  // namespace orbela
