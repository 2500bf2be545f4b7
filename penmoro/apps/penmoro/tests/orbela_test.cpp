// The file-store client against the local fake: the records it reads, the requests it sends,
// one repeat after a refused token, the version precondition, the copies a refused save
// becomes, the answers of its threads, and the private local copies of downloads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "plattform/utf8.h"
#include "konto/update.h"
#include "orbela/orbela.h"
#include "orbela_world.h"
#include "plattform/files.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace orbela {
namespace {

using penmoro_test::eventually;
using penmoro_test::OrbelaWorld;
using Json = nlohmann::json;

// [SECTION] Records

TEST(OrbelaRecord, ReadsTheStoresFileRecords) {
  struct Case {
    Json in;
    std::optional<OrbelaFile> want;
  };
  const std::vector<Case> cases = {
      {{{"name", "Bericht"}, {"ext", ".DOCX"}, {"id", "f-1"}, {"version", 7}, {"geaendert_am", "2026-03-01T09:15:30Z"}},
       OrbelaFile{"f-1", "Bericht.DOCX", "2026-03-01T09:15:30Z", 7}},
      {{{"name", "bericht.docx"}, {"ext", "DOCX"}, {"id", 42}}, OrbelaFile{"42", "bericht.docx", "", 1}},
      {{{"name", "a"}, {"ext", "..."}, {"id", "x"}, {"updated_at", "2025-01-02T03:04"}},
       OrbelaFile{"x", "a", "2025-01-02T03:04", 1}},
      {{{"name", "a"}, {"id", "x"}, {"geaendert_am", 5}, {"updated_at", "2025-01-02"}, {"version", -3}},
       OrbelaFile{"x", "a", "2025-01-02", 1}},
      {{{"name", "a"}, {"id", -1}}, std::nullopt},
      {{{"name", "a"}, {"id", 4.5}}, std::nullopt},
      {{{"name", "a"}}, std::nullopt},
      {{{"name", 3}, {"id", "x"}}, std::nullopt},
      {Json::array(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(OrbelaFile::from_json(c.in), c.want) << c.in.dump();
  // The dialogs show the change time up to the minute.
  EXPECT_EQ(OrbelaFile::from_json(cases[0].in)->changed_shown(), "2026-03-01 09:15");
}

TEST(OrbelaRecord, ErrorTexts) {
  LangGuard de(plattform::Lang::De);
  EXPECT_EQ(error_text(403, R"({"error":"Nein."})"), "Nein.");
  EXPECT_EQ(error_text(500, R"({"error":""})"), "");
  EXPECT_EQ(error_text(502, "<html>"), "Orbela: 502");
  EXPECT_EQ(error_text(404, R"({"error":5})"), "Orbela: 404");
  EXPECT_EQ(error_text(0, ""), "Keine Verbindung zu Orbela.");
  // A refusal is an answer that came: no answer is the store's own failure, never a refusal.
  EXPECT_EQ(refusal(0, ""), (plattform::Error{plattform::ErrorKind::Refused, "Orbela: 0"}));
  EXPECT_EQ(refusal(0, R"({"error":"Nein."})"), (plattform::Error{plattform::ErrorKind::Refused, "Nein."}));
}

TEST(OrbelaRecord, CopyNamesLoseEveryDocxEnding) {
  LangGuard de(plattform::Lang::De);
  EXPECT_EQ(copy_name("Bericht.docx"), "Bericht (Kopie).docx");
  EXPECT_EQ(copy_name("a.docx.docx"), "a (Kopie).docx");
  EXPECT_EQ(copy_name("Plan.odt"), "Plan.odt (Kopie).docx");
  LangGuard en(plattform::Lang::En);
  EXPECT_EQ(copy_name("Bericht.docx"), "Bericht (Copy).docx");
}

// [SECTION] Requests against the fake

class Store : public testing::Test {
 protected:
  LangGuard de{plattform::Lang::De};
  OrbelaWorld w;
  konto::Konto k = w.signed_in();

  void script(const std::string& method, const std::string& path, Json s) {
    s["method"] = method;
    s["path"] = path;
    w.fake.script(s);
  }
  void put_file(const std::string& id, Json extra = Json::object()) {
    Json f = {{"name", "Bericht.docx"}, {"app", "penmoro"}, {"version", 7}, {"inhalt", "YWx0"}};
    f.update(extra);
    w.put_files({{id, f}});
  }
};

TEST_F(Store, ASaveOverVersionSevenSendsItsPreconditionAndIsRepeatedOnceAfterARefusedToken) {
  put_file("f-1");
  script("PUT", "/api/dateien/f-1/inhalt", {{"status", 401}});
  reply::Saved s = save_now(k, "neu", "Bericht.docx", Target{"f-1", 7}, 9);
  ASSERT_TRUE(s.file) << s.file.error();
  EXPECT_EQ(s.file->id, "f-1");
  EXPECT_EQ(s.file->version, 8u);
  EXPECT_FALSE(s.reason);
  EXPECT_EQ(s.tag, 9u);
  auto reqs = w.fake.requests_to("/api/dateien/f-1/inhalt");
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_NE(reqs[1]["headers"]["authorization"], "Bearer acc-seed");
  for (const Json& r : reqs) {
    EXPECT_EQ(r["headers"]["if-match"], "\"v7\"");
    EXPECT_EQ(r["headers"]["content-type"], "application/octet-stream");
    EXPECT_EQ(r["body"], "neu");
    EXPECT_EQ(r["headers"]["user-agent"], k.user_agent());
  }
  EXPECT_EQ(w.files()["f-1"]["inhalt"], "bmV1");
}

TEST_F(Store, RefusedSavesBecomeCopiesWithTheirReason) {
  struct Case {
    Json file;  // null: the file is gone
    CopyReason reason;
  };
  const std::vector<Case> cases = {
      {{{"version", 8}}, CopyReason::Conflict},
      {nullptr, CopyReason::Gone},
      {{{"recht", "ansehen"}}, CopyReason::ViewOnly},
  };
  for (const Case& c : cases) {
    if (c.file.is_null())
      w.put_files(Json::object());
    else
      put_file("f-1", c.file);
    reply::Saved s = save_now(k, "meins", "Bericht.docx", Target{"f-1", 7}, 3);
    ASSERT_TRUE(s.file) << s.file.error();
    EXPECT_EQ(s.reason, c.reason);
    EXPECT_NE(s.file->id, "f-1");
    EXPECT_EQ(s.file->name, "Bericht (Kopie).docx");
    Json kept = w.files()[s.file->id];
    EXPECT_EQ(kept["app"], "penmoro");
    EXPECT_EQ(kept["inhalt"], "bWVpbnM=");
    if (!c.file.is_null()) {
      EXPECT_EQ(w.files()["f-1"]["inhalt"], "YWx0") << "the original stays";
    }
  }
}

TEST_F(Store, AForbiddenSaveWithAnotherCodeIsAnErrorAndNoCopy) {
  put_file("f-1", {{"recht", "keins"}});
  reply::Saved s = save_now(k, "meins", "Bericht.docx", Target{"f-1", 7}, 3);
  ASSERT_FALSE(s.file);
  EXPECT_EQ(s.file.error(), (plattform::Error{plattform::ErrorKind::Refused, "You no longer have access to this file."}));
  EXPECT_FALSE(s.reason);
  EXPECT_EQ(w.files().size(), 1u);
}

TEST_F(Store, AnEmptySuccessKeepsTheIdAndCountsTheVersionOn) {
  script("PUT", "/api/dateien/f-9/inhalt", {{"status", 204}});
  reply::Saved s = save_now(k, "x", "Neu.docx", Target{"f-9", 1}, 0);
  ASSERT_TRUE(s.file);
  EXPECT_EQ(*s.file, (OrbelaFile{"f-9", "Neu.docx", "", 2}));
  EXPECT_EQ(w.fake.requests_to("/api/dateien/f-9/inhalt")[0]["headers"]["if-match"], "\"v1\"");
}

TEST_F(Store, ANewFileIsPostedUnderItsEncodedName) {
  reply::Saved s = save_now(k, "abc", "Plan & Ziel.docx", std::nullopt, 1);
  ASSERT_TRUE(s.file) << s.file.error();
  EXPECT_EQ(s.file->name, "Plan & Ziel.docx");
  auto reqs = w.fake.requests_to("/api/dateien");
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0]["target"], "/api/dateien?app=penmoro&name=Plan%20%26%20Ziel.docx");
  script("POST", "/api/dateien", {{"status", 201}, {"body", "{kaputt"}});
  EXPECT_FALSE(save_now(k, "abc", "x.docx", std::nullopt, 1).file);
  script("POST", "/api/dateien", {{"status", 201}, {"json", {{"ok", true}}}});
  EXPECT_EQ(save_now(k, "abc", "x.docx", std::nullopt, 1).file, plattform::fail(plattform::ErrorKind::Shape, "Orbela: 201"));
}

TEST_F(Store, ADownloadSucceedsOnlyOnTwoHundred) {
  put_file("f-1");
  auto got = download(k, OrbelaFile{"f-1", "Bericht.docx", "", 7});
  ASSERT_TRUE(got);
  EXPECT_EQ(got->bytes, "alt");
  script("GET", "/api/dateien/f-1/inhalt", {{"status", 204}});
  EXPECT_EQ(download(k, OrbelaFile{"f-1", "B", "", 1}), plattform::fail(plattform::ErrorKind::Refused, "Orbela: 204"));
  script("GET", "/api/dateien/f-1/inhalt", {{"fault", "reset"}});
  // No answer is the program's key, worded where it is shown.
  EXPECT_EQ(download(k, OrbelaFile{"f-1", "B", "", 1}),
            plattform::fail(plattform::ErrorKind::Offline, "No connection to Orbela.", "No connection to Orbela."));
}

TEST_F(Store, SignedOutRequestsSayTheSignInEnded) {
  konto::Konto out = konto::Konto::in_dir({"penmoro", "Penmoro", "1.0.0"}, w.dir.path / "leer",
                                          std::make_shared<penmoro_test::MemorySecrets>(), {});
  auto r = own_list(out);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), (plattform::Error{plattform::ErrorKind::SignedOut,
                                         "Ihre Anmeldung bei Orbela ist abgelaufen. Bitte melden Sie sich erneut an.",
                                         "Your Orbela sign-in has ended. Please sign in again."}));
}

TEST_F(Store, TheAssistantAndSharingGoThroughTheAccount) {
  konto::Konto out = konto::Konto::in_dir({"penmoro", "Penmoro", "1.0.0"}, w.dir.path / "leer",
                                          std::make_shared<penmoro_test::MemorySecrets>(), {});
  auto signed_out = ki_netz(out);
  EXPECT_EQ(signed_out.an(), plattform::fail(plattform::ErrorKind::SignedOut,
                                              "Ihre Anmeldung bei Orbela ist abgelaufen. Bitte melden Sie sich erneut an.",
                                              "Your Orbela sign-in has ended. Please sign in again."));
  script("GET", "/api/x", {{"status", 409}, {"json", {{"code", "version"}, {"error", "Neuere Fassung"}}}});
  TeilenNetz netz(k);
  EXPECT_EQ(netz.json("GET", "/api/x", std::nullopt),
            plattform::fail(plattform::ErrorKind::Refused, "Neuere Fassung"));
}

// [SECTION] The client's threads

TEST_F(Store, TwoListsGiveFourAnswersAndTheLastOfEachKindStays) {
  w.put_files({{"f-1", {{"name", "Eins.docx"}, {"app", "penmoro"}}}, {"c-1", {{"name", "Tabelle.xlsx"}}}});
  Orbela o = Orbela::with(k, nullptr);
  EXPECT_TRUE(o.poll().empty());
  o.list();
  o.list();
  EXPECT_EQ(o.pending, 4u);
  std::vector<CloudReply> got;
  ASSERT_TRUE(eventually([&] {
    for (auto& r : o.poll()) got.push_back(std::move(r));
    return got.size() == 4;
  }));
  EXPECT_EQ(o.pending, 0u);
  ASSERT_EQ(o.mine.size(), 1u);
  EXPECT_EQ(o.mine[0].name, "Eins.docx");
  EXPECT_TRUE(o.poll().empty());
}

TEST_F(Store, SaveAnswersCarryTheTagAndAFailedListKeepsTheOldOne) {
  Orbela o = Orbela::with(k, nullptr);
  o.mine = {OrbelaFile{"old", "Alt.docx", "", 1}};
  script("GET", "/api/dateien", {{"status", 500}});
  o.list();
  o.save("x", "Neu.docx", std::nullopt, 77);
  std::vector<CloudReply> got;
  ASSERT_TRUE(eventually([&] {
    for (auto& r : o.poll()) got.push_back(std::move(r));
    return got.size() == 3;
  }));
  bool saw_save = false;
  for (const CloudReply& r : got) {
    if (const auto* s = std::get_if<reply::Saved>(&r)) {
      saw_save = true;
      EXPECT_EQ(s->tag, 77u);
      EXPECT_TRUE(s->file);
    }
    if (const auto* l = std::get_if<reply::OwnList>(&r)) {
      EXPECT_EQ(l->files, plattform::fail(plattform::ErrorKind::Refused, "Orbela: 500"));
    }
  }
  EXPECT_TRUE(saw_save);
  ASSERT_EQ(o.mine.size(), 1u);
  EXPECT_EQ(o.mine[0].id, "old");
}

TEST_F(Store, ALookupThatFailsAnswersWithItsText) {
  Orbela o = Orbela::with(w.handle(), nullptr);
  o.use_email("keine adresse");
  std::vector<CloudReply> got;
  ASSERT_TRUE(eventually([&] {
    for (auto& r : o.poll()) got.push_back(std::move(r));
    return !got.empty();
  }));
  const auto* e = std::get_if<reply::EmailLookup>(&got[0]);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->error.has_value());
}

TEST(OrbelaUpdate, OffWhenTheVariableIsSetEvenEmpty) {
  OrbelaWorld w;
  Orbela o = Orbela::with(w.handle(), nullptr);
  ::setenv("TARVOLO_KEINE_UPDATES", "", 1);
  EXPECT_FALSE(o.check_update("https://127.0.0.1:9/feed"));
  ::unsetenv("TARVOLO_KEINE_UPDATES");
  EXPECT_EQ(o.pending, 0u);
}

TEST(OrbelaUpdate, TheDefaultFeedIsTheLinuxOne) {
  const std::string_view feed = konto::update::DEFAULT_FEED;
  EXPECT_EQ(feed.find("/mac/"), std::string_view::npos) << feed;
  EXPECT_NE(feed.find("/linux/"), std::string_view::npos) << feed;
}

TEST(OrbelaUpdate, OnlyANewerReleaseAnswersOnTheWorker) {
  ::unsetenv("TARVOLO_KEINE_UPDATES");
  OrbelaWorld w;
  const std::string path = "/orbela/download/linux/tarvolo-linux.xml";
  Orbela o = Orbela::with(w.handle(), nullptr);
  struct Case {
    std::string offered;
    bool answers;
  };
  for (const Case& c : {Case{"2026.1.5", false}, Case{"2027.1.5", true}}) {
    w.fake.set_state({{"update_fassung", c.offered}});
    ASSERT_TRUE(o.check_update(w.fake.base() + path));
    std::vector<CloudReply> got;
    ASSERT_TRUE(eventually([&] {
      for (auto& r : o.poll()) got.push_back(std::move(r));
      return o.pending == 0;
    }));
    if (!c.answers) {
      EXPECT_TRUE(got.empty()) << c.offered;
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    const auto* u = std::get_if<reply::Update>(&got[0]);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->own, "2026.11.28");
    EXPECT_EQ(u->offered, c.offered);
  }
  auto reqs = w.fake.requests_to(path);
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0]["headers"]["user-agent"], "Penmoro/1.0.0");
}

// [SECTION] Local copies

TEST(OrbelaLocal, NamesAreOneCleanComponent) {
  EXPECT_EQ(clean_name("Bericht.docx"), "Bericht.docx");
  EXPECT_EQ(clean_name("../../etc/passwd"), "passwd");
  EXPECT_EQ(clean_name("a\\b\nc.docx"), "b_c.docx");
  EXPECT_EQ(clean_name(".."), "Dokument.docx");
  EXPECT_EQ(clean_name(".bashrc"), "bashrc") << "never hidden";
  // A long name is cut between characters, never inside one.
  const std::string long_name = std::string(118, 'a') + "ğüş.docx";
  EXPECT_EQ(clean_name(long_name), std::string(118, 'a') + "ğü");
  EXPECT_TRUE(plattform::valid_utf8(clean_name(std::string(199, 'a') + "ğ.docx")));
  EXPECT_EQ(clean_name("x/"), "Dokument.docx");
  EXPECT_EQ(clean_name(""), "Dokument.docx");
}

TEST(OrbelaLocal, WritesNewPrivateFilesAndNeverFollowsALink) {
  testsupport::TempDir t("penmoro-local");
  const auto dir = t.path / "laden";
  auto a = write_local(dir, "../Bericht.docx", "eins");
  ASSERT_TRUE(a) << a.error();
  EXPECT_EQ(*a, dir / "Bericht.docx");
  struct stat st{};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  auto b = write_local(dir, "Bericht.docx", "zwei");
  ASSERT_TRUE(b);
  EXPECT_EQ(*b, dir / "Bericht (2).docx");
  EXPECT_EQ(testsupport::slurp(*a), "eins");
  // A link planted under the next name is left alone; the file goes beside it.
  ASSERT_EQ(::symlink((t.path / "ziel").c_str(), (dir / "Bericht (3).docx").c_str()), 0);
  auto c = write_local(dir, "Bericht.docx", "drei");
  ASSERT_TRUE(c);
  EXPECT_EQ(*c, dir / "Bericht (4).docx");
  EXPECT_FALSE(std::filesystem::exists(t.path / "ziel"));
  // A folder that is a link is refused.
  std::filesystem::create_directory(t.path / "echt");
  std::filesystem::create_directory_symlink(t.path / "echt", t.path / "link");
  EXPECT_FALSE(write_local(t.path / "link", "x.docx", "y"));
  // A disk that fills up leaves neither a half file nor the taken name.
  plattform::test_hooks::set_write_fault([](std::size_t) { return ENOSPC; });
  auto full = write_local(dir, "Voll.docx", "vier");
  plattform::test_hooks::set_write_fault(nullptr);
  EXPECT_FALSE(full);
  EXPECT_FALSE(std::filesystem::exists(dir / "Voll.docx"));
}

}  // namespace
}  // namespace orbela
