// The file store against the fake: the extra headers after the token, one repeat after a
// refused token, the content addresses, the file record, and the jobs with their failures.
#include <gtest/gtest.h>

#include "konto/dateien.h"
#include "konto_support.h"

namespace konto {
namespace {

using namespace konto::testing;

struct Dateien : SignedIn {};

TEST_F(Dateien, ARefusedTokenIsForgottenAndTheRequestGoesOnceMoreWithItsHeadersAndBody) {
  script("PUT", "/api/dateien/f-1/inhalt", {{"status", 401}});
  script("PUT", "/api/dateien/f-1/inhalt", {{"status", 204}});
  auto r = dateien::senden(k, "PUT", dateien::content_path("f-1"), std::string("bytes"),
                           {{"Content-Type", "application/octet-stream"}, {"If-Match", dateien::if_match(7)}}, 30);
  ASSERT_TRUE(r) << r.error().message;
  EXPECT_EQ(r->status, 204);
  auto reqs = w.fake.requests_to("/api/dateien/f-1/inhalt");
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_NE(reqs[1]["headers"]["authorization"], "Bearer acc-seed");
  for (const auto& q : reqs) {
    EXPECT_EQ(q["headers"]["if-match"], "\"v7\"");
    EXPECT_EQ(q["headers"]["content-type"], "application/octet-stream");
    EXPECT_EQ(q["body"], "bytes");
  }
  EXPECT_EQ(w.fake.state()["refreshes"], 1);
}

TEST_F(Dateien, ASecondRefusalIsReturnedAsItIs) {
  script("GET", "/api/dateien", {{"status", 401}, {"times", 3}});
  auto r = dateien::senden(k, "GET", "/api/dateien?app=penmoro", std::nullopt, {}, 30);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 401);
  EXPECT_EQ(w.fake.requests_to("/api/dateien").size(), 2u);
}

TEST_F(Dateien, WithoutAnyTokenNothingIsSent) {
  Konto out = Konto::in_dir(w.app, w.dir.path / "other", w.keychain, w.options());
  auto r = dateien::senden(out, "GET", "/api/dateien?app=penmoro", std::nullopt, {}, 30);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, ErrorKind::SignedOut);
  EXPECT_TRUE(w.fake.requests_to("/api/dateien").empty());
}

TEST(DateienPfade, IdsAndNamesStayInTheirPlace) {
  EXPECT_EQ(dateien::if_match(7), "\"v7\"");
  EXPECT_EQ(dateien::if_match(1).size(), 4u);
  EXPECT_EQ(dateien::content_path("f-1"), "/api/dateien/f-1/inhalt");
  EXPECT_EQ(dateien::content_path("../x?y"), "/api/dateien/..%2Fx%3Fy/inhalt");
  EXPECT_EQ(dateien::new_file_path("penmoro", "Bericht & Plan.docx"), "/api/dateien?app=penmoro&name=Bericht%20%26%20Plan.docx");
}

// [SECTION] The file record

TEST(DateienRecord, ReadsOwnAndSharedEntries) {
  using dateien::OrbelaFile;
  using dateien::Right;
  using Json = nlohmann::json;
  struct Case {
    Json in;
    std::optional<OrbelaFile> want;
  };
  const std::vector<Case> cases = {
      {{{"id", "f-1"}, {"name", "Plan.xlsx"}, {"version", 7}, {"geaendert_am", "2026-03-01T09:15:30Z"}},
       OrbelaFile{"f-1", "Plan.xlsx", "2026-03-01T09:15:30Z", 7}},
      {{{"name", "Bericht"}, {"ext", ".DOCX"}, {"id", 42}}, OrbelaFile{"42", "Bericht.DOCX", "", 1}},
      {{{"name", "bericht.docx"}, {"ext", "docx"}, {"id", "x"}, {"updated_at", "2025-01-02"}, {"version", -3}},
       OrbelaFile{"x", "bericht.docx", "2025-01-02", 1}},
      {{{"id", "s-1"}, {"name", "Deck.pptx"}, {"besitzer", {{"name", "Grace"}}}, {"recht", "bearbeiten"}},
       OrbelaFile{"s-1", "Deck.pptx", "", 1, "Grace", Right::Edit}},
      {{{"id", "s-2"}, {"name", "Deck.pptx"}, {"besitzer", {{"name", "Grace"}}}, {"recht", "ansehen"}},
       OrbelaFile{"s-2", "Deck.pptx", "", 1, "Grace", Right::View}},
      {{{"name", "a"}, {"id", -1}}, std::nullopt},
      {{{"name", "a"}, {"id", 4.5}}, std::nullopt},
      {{{"name", "a"}}, std::nullopt},
      {{{"name", 3}, {"id", "x"}}, std::nullopt},
      {Json::array(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(OrbelaFile::from_json(c.in), c.want) << c.in.dump();
  EXPECT_EQ((OrbelaFile{"f", "n", "2026-03-01T09:15:30Z"}).changed_shown(), "2026-03-01 09:15");
}

// [SECTION] Jobs against the fake

struct Store : SignedIn {
  dateien::Store store{"penmoro", 30};
  void put_files(nlohmann::json files) { w.fake.set_state({{"dateien", std::move(files)}}); }
  nlohmann::json files() { return w.fake.state()["dateien"]; }
};

TEST_F(Store, ListsTheProgramsOwnFilesOnly) {
  put_files({{"f-1", {{"name", "Brief.docx"}, {"app", "penmoro"}, {"version", 3}, {"geaendert_am", "2026-01-02T03:04:05Z"}}},
             {"f-2", {{"name", "Plan.xlsx"}, {"app", "cellaro"}}}});
  auto got = store.list(k);
  ASSERT_TRUE(got) << got.error();
  ASSERT_EQ(got->size(), 1u);
  EXPECT_EQ((*got)[0], (dateien::OrbelaFile{"f-1", "Brief.docx", "2026-01-02T03:04:05Z", 3}));
  EXPECT_EQ(w.fake.requests_to("/api/dateien")[0]["query"], "app=penmoro");
}

TEST_F(Store, OpensAFilesBytes) {
  put_files({{"f-1", {{"name", "Brief.docx"}, {"app", "penmoro"}, {"inhalt", "YWx0"}}}});
  auto got = store.open(k, "f-1");
  ASSERT_TRUE(got) << got.error();
  EXPECT_EQ(*got, "alt");
}

TEST_F(Store, FailuresCarryAKindAndTheirKey) {
  struct Case {
    nlohmann::json answer;
    ErrorKind kind;
    std::string key, message;
  };
  const std::vector<Case> cases = {
      {{{"status", 423}, {"json", {{"code", "gesperrt"}}}}, ErrorKind::Refused, std::string(dateien::LOCKED), std::string(dateien::LOCKED)},
      {{{"status", 500}, {"json", {{"error", "Kaputt."}}}}, ErrorKind::Refused, "", "Kaputt."},
      {{{"status", 500}, {"body", "<html>"}}, ErrorKind::Refused, std::string(dateien::TRY_LATER), std::string(dateien::TRY_LATER)},
      {{{"status", 200}, {"body", "<html>"}}, ErrorKind::Syntax, std::string(dateien::UNEXPECTED), std::string(dateien::UNEXPECTED)},
  };
  for (const Case& c : cases) {
    nlohmann::json s = c.answer;
    s["method"] = "GET";
    s["path"] = "/api/dateien";
    w.fake.script(s);
    auto got = store.list(k);
    ASSERT_FALSE(got) << c.answer.dump();
    EXPECT_EQ(got.error(), (plattform::Error{c.kind, c.message, c.key})) << c.answer.dump();
  }
  Konto out = Konto::in_dir(w.app, w.dir.path / "other", w.keychain, w.options());
  auto none = store.open(out, "f-1");
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().key, dateien::SIGN_IN);
  EXPECT_EQ(none.error().kind, ErrorKind::SignedOut);
}

TEST_F(Store, ASaveOverTheKnownVersionReplacesTheBytes) {
  put_files({{"f-1", {{"name", "Brief.docx"}, {"app", "penmoro"}, {"version", 7}, {"inhalt", "YWx0"}}}});
  dateien::Saved s = store.save(k, {"f-1", 7}, "neu");
  ASSERT_TRUE(s.file) << s.file.error();
  EXPECT_FALSE(s.conflict);
  EXPECT_EQ(s.file->id, "f-1");
  EXPECT_EQ(s.file->version, 8u);
  EXPECT_EQ(files()["f-1"]["inhalt"], "bmV1");
  EXPECT_EQ(w.fake.requests_to("/api/dateien/f-1/inhalt")[0]["headers"]["if-match"], "\"v7\"");
}

TEST_F(Store, AStaleVersionIsAConflictAndTheStoresBytesStay) {
  put_files({{"f-1", {{"name", "Brief.docx"}, {"app", "penmoro"}, {"version", 9}, {"inhalt", "YWx0"}}}});
  dateien::Saved s = store.save(k, {"f-1", 7}, "neu");
  ASSERT_FALSE(s.file);
  EXPECT_EQ(s.file.error(), (plattform::Error{ErrorKind::Refused, std::string(dateien::NEWER), std::string(dateien::NEWER)}));
  EXPECT_EQ(s.conflict, dateien::Conflict::Newer);
  EXPECT_EQ(s.current, 9u);
  EXPECT_EQ(files()["f-1"]["inhalt"], "YWx0");
  EXPECT_EQ(files().size(), 1u) << "no copy without a copy name";
}

TEST_F(Store, ARefusedUpdateWithACopyNameBecomesANewFile) {
  struct Case {
    nlohmann::json file;  // null: the file is gone
    dateien::Conflict conflict;
  };
  const std::vector<Case> cases = {
      {{{"version", 9}}, dateien::Conflict::Newer},
      {{{"recht", "ansehen"}}, dateien::Conflict::ViewOnly},
      {nullptr, dateien::Conflict::Gone},
  };
  for (const Case& c : cases) {
    nlohmann::json f = {{"name", "Brief.docx"}, {"app", "penmoro"}, {"version", 7}, {"inhalt", "YWx0"}};
    if (c.file.is_null())
      put_files(nlohmann::json::object());
    else
      f.update(c.file), put_files({{"f-1", f}});
    dateien::Saved s = store.save(k, {"f-1", 7}, "meins", std::string("Brief (Kopie).docx"));
    ASSERT_TRUE(s.file) << s.file.error();
    EXPECT_EQ(s.conflict, c.conflict);
    EXPECT_NE(s.file->id, "f-1");
    EXPECT_EQ(s.file->name, "Brief (Kopie).docx");
    EXPECT_EQ(files()[s.file->id]["inhalt"], "bWVpbnM=");
    EXPECT_EQ(files()[s.file->id]["app"], "penmoro");
    if (!c.file.is_null()) {
      EXPECT_EQ(files()["f-1"]["inhalt"], "YWx0") << "the original stays";
    }
  }
}

TEST_F(Store, AnotherForbiddenUpdateIsNoConflict) {
  put_files({{"f-1", {{"name", "Brief.docx"}, {"app", "penmoro"}, {"recht", "keins"}}}});
  dateien::Saved s = store.save(k, {"f-1", 1}, "neu", std::string("Kopie.docx"));
  ASSERT_FALSE(s.file);
  EXPECT_FALSE(s.conflict);
  EXPECT_EQ(s.file.error().message, "You no longer have access to this file.");
  EXPECT_EQ(files().size(), 1u);
}

TEST_F(Store, TheOwnersSaveWithoutTheCheckOverwritesANewerVersion) {
  put_files({{"f-1", {{"name", "Brief.docx"}, {"app", "penmoro"}, {"version", 9}}}});
  dateien::Saved s = store.save(k, {"f-1", 7, false}, "neu");
  ASSERT_TRUE(s.file) << s.file.error();
  EXPECT_EQ(s.file->version, 10u);
  EXPECT_FALSE(w.fake.requests_to("/api/dateien/f-1/inhalt")[0]["headers"].contains("if-match"));
}

TEST_F(Store, AProgramWordsItsOwnFailures) {
  dateien::Store own = store;
  own.words.status_words = true;
  script("GET", "/api/dateien", {{"status", 502}});
  auto got = own.list(k);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), (plattform::Error{ErrorKind::Refused, "Orbela: 502"}));
}

// One rule for every program; a program changes only its keys.
TEST(DateienWords, OneRefusalWithEachProgramsKeys) {
  dateien::Words status;
  status.status_words = true;
  status.not_json = {};
  status.no_record = {};
  dateien::Words own;
  own.not_accepted = {};
  own.locked = "Suspended.";
  own.try_later = "Later.";
  own.not_json = "Later.";
  own.no_record = "Not taken.";
  struct Case {
    const dateien::Words* words;
    ErrorKind kind;
    http::Response answer;
    plattform::Error want;
  };
  const dateien::Words kit;
  auto keyed = [](ErrorKind k, std::string_view key) { return plattform::Error{k, std::string(key), std::string(key)}; };
  const std::vector<Case> cases = {
      {&kit, ErrorKind::Refused, {401, R"({"error":"x"})"}, keyed(ErrorKind::Refused, dateien::NOT_ACCEPTED)},
      {&kit, ErrorKind::Refused, {423, ""}, keyed(ErrorKind::Refused, dateien::LOCKED)},
      {&kit, ErrorKind::Refused, {500, R"({"error":" "})"}, keyed(ErrorKind::Refused, dateien::TRY_LATER)},
      {&kit, ErrorKind::Refused, {500, R"({"message":"Voll."})"}, {ErrorKind::Refused, "Voll."}},
      {&kit, ErrorKind::Shape, {200, "{}"}, keyed(ErrorKind::Shape, dateien::UNEXPECTED)},
      {&own, ErrorKind::Refused, {401, R"({"error":"Nein."})"}, {ErrorKind::Refused, "Nein."}},
      {&own, ErrorKind::Refused, {423, R"({"error":"Nein."})"}, keyed(ErrorKind::Refused, "Suspended.")},
      {&own, ErrorKind::Refused, {500, ""}, keyed(ErrorKind::Refused, "Later.")},
      {&own, ErrorKind::Syntax, {200, "<"}, keyed(ErrorKind::Syntax, "Later.")},
      {&own, ErrorKind::Shape, {200, "{}"}, keyed(ErrorKind::Shape, "Not taken.")},
      {&status, ErrorKind::Refused, {500, R"({"error":""})"}, {ErrorKind::Refused, ""}},
      {&status, ErrorKind::Refused, {423, R"({"message":"Voll."})"}, {ErrorKind::Refused, "Orbela: 423"}},
      {&status, ErrorKind::Shape, {201, "{}"}, {ErrorKind::Shape, "Orbela: 201"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dateien::refusal(c.kind, c.answer, *c.words), c.want) << c.answer.status << " " << c.answer.body;
  // An answer that is no JSON: the key, or the reader's own words of where it stopped.
  const plattform::Error reader = dateien::refusal(ErrorKind::Syntax, {200, "<html>"}, status);
  EXPECT_EQ(reader.kind, ErrorKind::Syntax);
  EXPECT_TRUE(reader.key.empty());
  EXPECT_NE(reader.message.find("line 1"), std::string::npos) << reader.message;
  EXPECT_EQ(reader.message.find("json.exception"), std::string::npos) << reader.message;
}

TEST(DateienWords, NoAnswerAndNoTokenInEachProgramsKeys) {
  dateien::Words own;
  own.offline = "Away.";
  own.signed_out = "Ended.";
  own.account_words = true;
  EXPECT_EQ(dateien::unreachable(), (plattform::Error{ErrorKind::Offline, std::string(dateien::UNREACHABLE), std::string(dateien::UNREACHABLE)}));
  EXPECT_EQ(dateien::unreachable(own), (plattform::Error{ErrorKind::Offline, "Away.", "Away."}));
  const plattform::Error bare{ErrorKind::SignedOut, ""};
  const plattform::Error said{ErrorKind::Unavailable, "Busy."};
  EXPECT_EQ(dateien::signed_out(said), (plattform::Error{ErrorKind::Unavailable, std::string(dateien::SIGN_IN), std::string(dateien::SIGN_IN)}));
  EXPECT_EQ(dateien::signed_out(bare, own), (plattform::Error{ErrorKind::SignedOut, "Ended.", "Ended."}));
  EXPECT_EQ(dateien::signed_out(said, own), said);
}

TEST_F(Store, AnUnreachableStoreSaysSoInTheProgramsKey) {
  dateien::Store own = store;
  own.words.offline = "Away.";
  script("GET", "/api/dateien", {{"fault", "reset"}});
  auto got = own.list(k);
  ASSERT_FALSE(got);
  EXPECT_EQ(got.error(), (plattform::Error{ErrorKind::Offline, "Away.", "Away."}));
}

// A refused update names its conflict by status, and a 403 only with the view-only code.
TEST(DateienConflict, ByStatusAndCode) {
  using Json = nlohmann::json;
  const Json view_only = {{"code", "nur_ansehen"}};
  EXPECT_EQ(dateien::conflict_of(412, Json()), dateien::Conflict::Newer);
  EXPECT_EQ(dateien::conflict_of(403, view_only), dateien::Conflict::ViewOnly);
  EXPECT_EQ(dateien::conflict_of(403, Json{{"code", "anders"}}), std::nullopt);
  EXPECT_EQ(dateien::conflict_of(403, Json()), std::nullopt);
  EXPECT_EQ(dateien::conflict_of(404, Json()), dateien::Conflict::Gone);
  EXPECT_EQ(dateien::conflict_of(500, view_only), std::nullopt);
}

}  // namespace
}  // namespace konto
