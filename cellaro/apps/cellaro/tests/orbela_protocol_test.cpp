// The file-store protocol of the cloud worker against the local fake: every status a request
// can meet, the exact requests sent, and the copies made when an update is refused.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "cellaro/doc/xlsx_seam.h"
#include "i18n/i18n.h"
#include "orbela/protocol.h"
#include "orbela_world.h"
#include "plattform/lang.h"
#include "plattform/log.h"

namespace orbela {
namespace {

using cellaro_test::OrbelaWorld;
using Json = nlohmann::json;

// A port on which nobody listens.
int closed_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(fd);
  return ntohs(a.sin_port);
}

job::Save save_job(double value, std::optional<std::string> id, std::uint64_t version) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Cell c;
  c.input = cellaro::kern::Input{cellaro::kern::Value::number(value)};
  wb.sheets[0].put(0, 0, c);
  cellaro::doc::Doc d = cellaro::doc::Doc::new_(std::move(wb));
  return job::Save{"Budget & Plan.xlsx", "Budget (Kopie).xlsx", std::move(id), d.book, d.calc, 42, version};
}

// The number in A1 of the workbook the store keeps under `id`.
std::optional<double> stored_a1(OrbelaWorld& w, const std::string& id) {
  Json files = w.files();
  if (!files.contains(id)) return std::nullopt;
  std::string b64 = files[id].value("inhalt", "");
  // The fake keeps the bytes in Base64; the download route gives them back raw.
  static constexpr char ALPHA[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  int bits = 0;
  std::uint32_t acc = 0;
  for (char ch : b64) {
    const char* p = std::strchr(ALPHA, ch);
    if (ch == '=' || p == nullptr || ch == '\0') continue;
    acc = acc << 6 | static_cast<std::uint32_t>(p - ALPHA);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((acc >> bits) & 0xff));
    }
  }
  auto wb = cellaro::doc::read_xlsx(bytes);
  if (!wb) return std::nullopt;
  const cellaro::kern::Cell* c = wb->sheets[0].cell(0, 0);
  if (c == nullptr) return std::nullopt;
  const auto* v = std::get_if<cellaro::kern::Value>(&c->input);
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->num();
}

class Protocol : public testing::Test {
 protected:
  void SetUp() override { plattform::set_interface_lang(plattform::Lang::De); }
  OrbelaWorld w;
  konto::Konto k = w.signed_in();
  Json files_to(const std::string& path) { return w.fake.requests_to(path); }
};

// [SECTION] Reading answers

TEST(OrbelaRead, FileEntries) {
  struct Case {
    Json in;
    std::optional<Remote> want;
  };
  const Case cases[] = {
      {{{"id", "a"}, {"name", "A.xlsx"}, {"version", 7}, {"geaendert_am", "2026-01-02T10:20:30Z"}},
       Remote{"a", "A.xlsx", "2026-01-02T10:20:30Z", 7}},
      {{{"id", "a"}, {"name", "A.xlsx"}}, Remote{"a", "A.xlsx", "", 1}},
      {{{"id", "a"}, {"name", "A.xlsx"}, {"version", -3}}, Remote{"a", "A.xlsx", "", 1}},
      {{{"id", "a"}, {"name", "A.xlsx"}, {"version", 2.5}}, Remote{"a", "A.xlsx", "", 1}},
      {{{"id", "a"}, {"name", "A.xlsx"}, {"version", "7"}, {"geaendert_am", 5}}, Remote{"a", "A.xlsx", "", 1}},
      {{{"id", "a"}, {"name", "A.xlsx"}, {"version", 0}}, Remote{"a", "A.xlsx", "", 0}},
      {{{"id", 3}, {"name", "A.xlsx"}}, Remote{"3", "A.xlsx", "", 1}},
      {{{"id", -3}, {"name", "A.xlsx"}}, std::nullopt},
      {{{"name", "A.xlsx"}}, std::nullopt},
      {{{"id", "a"}}, std::nullopt},
      {Json::array({"a"}), std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Remote::from_json(c.in), c.want) << c.in.dump();
  // From text, as the store sends it.
  EXPECT_EQ(Remote::from_json(Json::parse(R"({"id":"b","name":"B","version":18446744073709551615})"))->version,
            18446744073709551615ull);
}

TEST(OrbelaRead, Refusals) {
  plattform::set_interface_lang(plattform::Lang::De);
  struct Case {
    std::uint16_t status;
    std::string body;
    std::string want;
  };
  const Case cases[] = {
      {401, R"({"error":"nope"})", "Orbela hat die Anmeldung nicht angenommen."},
      {423, R"({"error":"nope"})", "Orbela hat Ihr Konto gesperrt. Bitte öffnen Sie Orbela."},
      {500, R"({"error":"Platte voll"})", "Platte voll"},
      {500, R"({"error":"   ","message":"Aus der Nachricht"})", "Aus der Nachricht"},
      {500, R"({"error":"   "})", "Orbela konnte das gerade nicht erledigen."},
      {502, "<html>Bad Gateway</html>", "Orbela konnte das gerade nicht erledigen."},
      {400, R"({"msg":"kurz"})", "kurz"},
  };
  for (const Case& c : cases) EXPECT_EQ(refusal({c.status, c.body}), c.want) << c.status << " " << c.body;
  plattform::set_interface_lang(plattform::Lang::En);
  EXPECT_EQ(refusal({423, ""}), "Orbela has locked your account. Please open Orbela.");
  plattform::set_interface_lang(plattform::Lang::De);
}

TEST(OrbelaRead, RequestShapes) {
  using namespace konto::dateien;
  EXPECT_EQ(if_match(7), "\"v7\"");
  EXPECT_EQ(if_match(7).size(), 4u);
  EXPECT_EQ(if_match(12).size(), 5u);
  EXPECT_EQ(new_file_path(APP_ID, "Budget & Plan.xlsx"), "/api/dateien?app=cellaro&name=Budget%20%26%20Plan.xlsx");
  EXPECT_EQ(content_path("a/b c"), "/api/dateien/a%2Fb%20c/inhalt");
  EXPECT_EQ(conflict_of(412, nullptr), Conflict::Newer);
  EXPECT_EQ(conflict_of(403, {{"code", "nur_ansehen"}}), Conflict::ViewOnly);
  EXPECT_EQ(conflict_of(403, {{"code", "anders"}}), std::nullopt);
  EXPECT_EQ(conflict_of(404, nullptr), Conflict::Gone);
  EXPECT_EQ(conflict_of(500, nullptr), std::nullopt);
}

// [SECTION] Listing and opening

TEST_F(Protocol, TheListHoldsTheOwnFilesInOrderAndTheSharedOnes) {
  w.put_files({{"a-1", {{"name", "Budget.xlsx"}, {"version", 3}, {"geaendert_am", "2026-01-02T10:20:30Z"}}},
               {"a-2", {{"name", "Text.docx"}, {"app", "penmoro"}}},
               {"a-3", {{"name", "Plan.xlsx"}}}});
  w.fake.set_state({{"geteilt", {{{"id", "s-1"}, {"name", "Von Eva.xlsx"}, {"version", 2}, {"besitzer", {{"name", "Eva"}}},
                                  {"recht", "bearbeiten"}}}}});
  auto answer = work(k, job::List{});
  ASSERT_TRUE(answer);
  auto* listed = std::get_if<done::Listed>(&*answer);
  ASSERT_NE(listed, nullptr);
  ASSERT_EQ(listed->own.size(), 2u);
  EXPECT_EQ(listed->own[0], (Remote{"a-1", "Budget.xlsx", "2026-01-02T10:20:30Z", 3}));
  EXPECT_EQ(listed->own[1].id, "a-3");
  ASSERT_TRUE(listed->shared);
  ASSERT_EQ(listed->shared->size(), 1u);
  EXPECT_EQ((*listed->shared)[0].besitzer, "Eva");
  Json asked = files_to("/api/dateien");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["target"], "/api/dateien?app=cellaro");
  EXPECT_EQ(asked[0]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_EQ(asked[0]["headers"]["user-agent"], k.user_agent());
}

TEST_F(Protocol, AListAnswerThatIsNoFileListGivesAnEmptyList) {
  for (Json body : {Json({{"dateien", "x"}}), Json({{"dateien", {{{"id", 1}}, {{"name", "n"}}}}})}) {
    w.fake.clear();
    if (body.is_string())
      w.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"status", 200}, {"body", body}});
    else
      w.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"status", 200}, {"json", body}});
    auto answer = work(k, job::List{});
    ASSERT_TRUE(answer && std::holds_alternative<done::Listed>(*answer)) << body.dump();
    EXPECT_TRUE(std::get<done::Listed>(*answer).own.empty()) << body.dump();
  }
  // A success that is no JSON at all is no empty list.
  w.fake.clear();
  w.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"status", 200}, {"body", "kein json"}});
  auto answer = work(k, job::List{});
  ASSERT_TRUE(answer && std::holds_alternative<done::Failed>(*answer));
  EXPECT_EQ(i18n::words(std::get<done::Failed>(*answer).error), "Orbela hat unerwartet geantwortet.");
}

TEST_F(Protocol, ARefusedTokenIsRetriedOnceWithAFreshOne) {
  w.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"status", 401}, {"json", {{"message", "JWT expired"}}}});
  auto answer = work(k, job::List{});
  ASSERT_TRUE(answer);
  EXPECT_TRUE(std::holds_alternative<done::Listed>(*answer));
  Json asked = files_to("/api/dateien");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[0]["headers"]["authorization"], asked[1]["headers"]["authorization"]);

  // Refused twice: the refusal is reported and there is no third try.
  w.fake.clear();
  w.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"status", 401}, {"times", 2}, {"json", nullptr}});
  answer = work(k, job::List{});
  ASSERT_TRUE(answer && std::holds_alternative<done::Failed>(*answer));
  EXPECT_EQ(i18n::words(std::get<done::Failed>(*answer).error), "Orbela hat die Anmeldung nicht angenommen.");
  EXPECT_EQ(files_to("/api/dateien").size(), 2u);
}

TEST_F(Protocol, OpeningDownloadsTheBytes) {
  w.put_files({{"f 1", {{"name", "Budget.xlsx"}, {"inhalt", "SGFsbG8="}}}});
  const Remote eva{"f 1", "Budget.xlsx", "", 3, "Eva", konto::dateien::Right::Edit};
  auto answer = work(k, job::Open{eva});
  ASSERT_TRUE(answer && std::holds_alternative<done::Opened>(*answer));
  const auto& opened = std::get<done::Opened>(*answer);
  EXPECT_EQ(opened.bytes, "Hallo");
  EXPECT_EQ(opened.file, eva) << "owner and right go with the file";
  Json asked = w.fake.requests_to("/api/dateien/f%201/inhalt");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["target"], "/api/dateien/f%201/inhalt");
}

TEST_F(Protocol, DownloadFailuresBecomeMessages) {
  struct Case {
    std::string name;
    Json script;  // none: the built-in route
    Json state;
    std::string want;
  };
  const Case cases[] = {
      {"unknown", nullptr, Json::object(), "This file is unknown."},
      {"locked", nullptr, {{"gesperrt", true}}, "Orbela hat Ihr Konto gesperrt. Bitte öffnen Sie Orbela."},
      {"server error", {{"status", 500}, {"json", {{"error", "Platte voll"}}}}, Json::object(), "Platte voll"},
      {"empty body", {{"status", 200}, {"body", ""}}, Json::object(), "Orbela hat unerwartet geantwortet."},
      {"precondition on a download", {{"status", 412}, {"json", {{"version", 9}}}}, Json::object(),
       "Orbela konnte das gerade nicht erledigen."},
  };
  for (const Case& c : cases) {
    w.fake.clear();
    w.fake.set_state({{"gesperrt", false}});
    w.put_files(Json::object());
    if (!c.state.empty()) w.fake.set_state(c.state);
    if (!c.script.is_null()) {
      Json s = c.script;
      s["method"] = "GET";
      s["path"] = "/api/dateien/x/inhalt";
      w.fake.script(s);
    }
    auto answer = work(k, job::Open{Remote{"x", "X.xlsx"}});
    ASSERT_TRUE(answer && std::holds_alternative<done::Failed>(*answer)) << c.name;
    EXPECT_EQ(i18n::words(std::get<done::Failed>(*answer).error), c.want) << c.name;
  }
  w.fake.set_state({{"gesperrt", false}});
}

TEST_F(Protocol, AClosedPortIsNotReachable) {
  const std::string dead = "https://127.0.0.1:" + std::to_string(closed_port());
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
  (void)w.secrets->save(dead, konto::store::Saved{"u-1", "ada@example.org", "Ada", "acc-x", "ref-x", now.count() + 3600});
  (void)konto::store::write_note(w.dir.path, dead, konto::store::Note{"u-1", "ada@example.org", "Ada"});
  konto::Options o;
  o.server = dead;
  o.prefer_app = false;
  o.opener = [](const std::string&) { return true; };
  konto::Konto gone = konto::Konto::in_dir({"cellaro", "Cellaro", "1.0.0"}, w.dir.path, w.secrets, o);
  ASSERT_TRUE(cellaro_test::eventually([&] { return gone.status().signed_in(); }));
  for (Job j : {Job{job::List{}}, Job{job::Open{Remote{"x", "X"}}}}) {
    auto answer = work(gone, j);
    ASSERT_TRUE(answer && std::holds_alternative<done::Failed>(*answer));
    EXPECT_EQ(i18n::words(std::get<done::Failed>(*answer).error), "Orbela ist gerade nicht erreichbar.");
  }
  auto saved = work(gone, save_job(1, std::string("x"), 1));
  ASSERT_TRUE(saved && std::holds_alternative<done::SaveFailed>(*saved));
  EXPECT_EQ(i18n::words(std::get<done::SaveFailed>(*saved).error), "Orbela ist gerade nicht erreichbar.");
}

TEST_F(Protocol, SignedOutAsksToSignIn) {
  konto::Konto out = w.handle();
  out.sign_out();
  ASSERT_TRUE(cellaro_test::eventually([&] { return !out.status().signed_in(); }));
  auto answer = work(out, save_job(1, std::nullopt, 1));
  ASSERT_TRUE(answer && std::holds_alternative<done::SaveFailed>(*answer));
  EXPECT_EQ(i18n::words(std::get<done::SaveFailed>(*answer).error), "Bitte melden Sie sich bei Orbela an.");
  EXPECT_EQ(std::get<done::SaveFailed>(*answer).doc_id, 42u);
}

// [SECTION] Saving

TEST_F(Protocol, ANewFileIsPostedUnderItsName) {
  auto answer = work(k, save_job(4, std::nullopt, 1));
  ASSERT_TRUE(answer && std::holds_alternative<done::Saved>(*answer));
  const auto& s = std::get<done::Saved>(*answer);
  EXPECT_EQ(s.doc_id, 42u);
  EXPECT_EQ(s.reason, std::nullopt);
  EXPECT_EQ(s.file.name, "Budget & Plan.xlsx");
  EXPECT_EQ(stored_a1(w, s.file.id), 4.0);
  Json asked = files_to("/api/dateien");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["method"], "POST");
  EXPECT_EQ(asked[0]["target"], "/api/dateien?app=cellaro&name=Budget%20%26%20Plan.xlsx");
  EXPECT_EQ(asked[0]["headers"]["content-type"], "application/octet-stream");
}

TEST_F(Protocol, AnUpdateSendsTheVersionItKnew) {
  w.put_files({{"f-7", {{"name", "Budget.xlsx"}, {"version", 7}}}});
  auto answer = work(k, save_job(5, std::string("f-7"), 7));
  ASSERT_TRUE(answer && std::holds_alternative<done::Saved>(*answer));
  const auto& s = std::get<done::Saved>(*answer);
  EXPECT_EQ(s.file, (Remote{"f-7", "Budget.xlsx", s.file.changed, 8}));
  EXPECT_EQ(s.reason, std::nullopt);
  EXPECT_EQ(stored_a1(w, "f-7"), 5.0);
  Json put = files_to("/api/dateien/f-7/inhalt");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0]["method"], "PUT");
  EXPECT_EQ(put[0]["headers"]["if-match"], "\"v7\"");
  EXPECT_EQ(put[0]["headers"]["content-type"], "application/octet-stream");
  EXPECT_EQ(put[0]["headers"]["authorization"], "Bearer acc-seed");
  EXPECT_TRUE(files_to("/api/dateien").empty());  // no copy
}

TEST_F(Protocol, ARefusedUpdateBecomesACopyWithItsReason) {
  struct Case {
    std::string name;
    Json file;    // the store's f-7; null: not there
    Json script;  // a scripted answer to the PUT, or null
    CopyReason want;
  };
  const Case cases[] = {
      {"newer version, told", {{"name", "B.xlsx"}, {"version", 9}}, nullptr, CopyReason::Newer},
      {"newer version, untold", {{"name", "B.xlsx"}, {"version", 7}}, {{"status", 412}, {"body", ""}}, CopyReason::Newer},
      {"view only", {{"name", "B.xlsx"}, {"version", 7}, {"recht", "ansehen"}}, nullptr, CopyReason::ViewOnly},
      {"gone", nullptr, nullptr, CopyReason::Gone},
  };
  for (const Case& c : cases) {
    w.fake.clear();
    w.put_files(c.file.is_null() ? Json::object() : Json{{"f-7", c.file}});
    if (!c.script.is_null()) {
      Json s = c.script;
      s["method"] = "PUT";
      s["path"] = "/api/dateien/f-7/inhalt";
      w.fake.script(s);
    }
    auto answer = work(k, save_job(6, std::string("f-7"), 7));
    ASSERT_TRUE(answer && std::holds_alternative<done::Saved>(*answer)) << c.name;
    const auto& s = std::get<done::Saved>(*answer);
    EXPECT_EQ(s.reason, c.want) << c.name;
    EXPECT_NE(s.file.id, "f-7") << c.name;
    EXPECT_EQ(s.file.name, "Budget (Kopie).xlsx") << c.name;
    EXPECT_EQ(stored_a1(w, s.file.id), 6.0) << c.name;  // the user's bytes are in the copy
    Json posted = files_to("/api/dateien");
    ASSERT_EQ(posted.size(), 1u) << c.name;
    EXPECT_EQ(posted[0]["target"], "/api/dateien?app=cellaro&name=Budget%20%28Kopie%29.xlsx") << c.name;
  }
}

TEST_F(Protocol, OtherRefusalsOfAnUpdateFailWithoutACopy) {
  struct Case {
    std::string name;
    Json script;
    bool locked;
    std::string want;
  };
  const Case cases[] = {
      {"forbidden for another reason", {{"status", 403}, {"json", {{"code", "anders"}, {"error", "Verboten"}}}}, false,
       "Verboten"},
      {"locked", nullptr, true, "Orbela hat Ihr Konto gesperrt. Bitte öffnen Sie Orbela."},
      {"answer no file entry", {{"status", 200}, {"body", "kein json"}}, false, "Orbela hat unerwartet geantwortet."},
      {"refused twice", {{"status", 401}, {"times", 2}, {"json", nullptr}}, false,
       "Orbela hat die Anmeldung nicht angenommen."},
  };
  for (const Case& c : cases) {
    w.fake.clear();
    w.fake.set_state({{"gesperrt", c.locked}});
    w.put_files({{"f-7", {{"name", "B.xlsx"}, {"version", 7}}}});
    if (!c.script.is_null()) {
      Json s = c.script;
      s["method"] = "PUT";
      s["path"] = "/api/dateien/f-7/inhalt";
      w.fake.script(s);
    }
    auto answer = work(k, save_job(6, std::string("f-7"), 7));
    ASSERT_TRUE(answer && std::holds_alternative<done::SaveFailed>(*answer)) << c.name;
    EXPECT_EQ(i18n::words(std::get<done::SaveFailed>(*answer).error), c.want) << c.name;
    EXPECT_EQ(std::get<done::SaveFailed>(*answer).doc_id, 42u) << c.name;
    EXPECT_TRUE(files_to("/api/dateien").empty()) << c.name;
  }
  w.fake.set_state({{"gesperrt", false}});
}

TEST_F(Protocol, AnUpdateRefusedOnceForItsTokenSavesWithoutAMessage) {
  w.put_files({{"f-7", {{"name", "B.xlsx"}, {"version", 7}}}});
  w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-7/inhalt"}, {"status", 401}, {"json", nullptr}});
  auto answer = work(k, save_job(8, std::string("f-7"), 7));
  ASSERT_TRUE(answer && std::holds_alternative<done::Saved>(*answer));
  EXPECT_EQ(std::get<done::Saved>(*answer).file.version, 8u);
  Json put = files_to("/api/dateien/f-7/inhalt");
  ASSERT_EQ(put.size(), 2u);
  EXPECT_EQ(put[1]["headers"]["if-match"], "\"v7\"");
}

// [SECTION] Secrets

std::mutex& logged_mutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& logged() {
  static std::vector<std::string> lines;
  return lines;
}
void keep_line(std::string_view target, plattform::log::Level, std::string_view message) {
  std::lock_guard l(logged_mutex());
  logged().push_back(std::string(target) + ": " + std::string(message));
}

TEST_F(Protocol, TokensAppearInNoLogLineAndNoMessage) {
  plattform::log::set_filter("trace");
  plattform::log::set_sink(keep_line);
  w.put_files({{"f-7", {{"name", "B.xlsx"}, {"version", 7}}}});
  w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-7/inhalt"}, {"status", 401}, {"json", nullptr}});
  w.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"status", 500}, {"body", "kaputt"}});
  std::vector<std::string> messages;
  for (Job j : {Job{save_job(1, std::string("f-7"), 7)}, Job{job::List{}}, Job{job::Open{Remote{"nix", "N"}}}}) {
    auto answer = work(k, j);
    ASSERT_TRUE(answer);
    std::visit([&](const auto& d) {
      if constexpr (requires { d.error; }) {
        messages.push_back(i18n::words(d.error));
        messages.push_back(d.error.message);
        messages.insert(messages.end(), d.error.args.begin(), d.error.args.end());
      }
    }, *answer);
  }
  plattform::log::set_sink(nullptr);
  plattform::log::set_filter("warn");
  std::vector<std::string> tokens{"acc-seed", "ref-seed"};
  const Json state = w.fake.state();
  for (const auto& [token, user] : state["access"].items()) tokens.push_back(token);
  for (const auto& [token, user] : state["refresh"].items()) tokens.push_back(token);
  ASSERT_GE(tokens.size(), 4u);  // the refused token was replaced
  ASSERT_GE(messages.size(), 4u);  // the list and the download failed
  std::lock_guard l(logged_mutex());
  for (const std::string& t : tokens) {
    for (const std::string& line : logged()) EXPECT_EQ(line.find(t), std::string::npos) << line;
    for (const std::string& m : messages) EXPECT_EQ(m.find(t), std::string::npos) << m;
  }
}

// [SECTION] Account jobs

TEST_F(Protocol, AccountJobsAnswerOnlyWhenALookupFails) {
  EXPECT_FALSE(work(k, job::ChooseCompany{5}));
  EXPECT_FALSE(work(k, job::CancelSignIn{}));
  EXPECT_FALSE(work(k, job::BrowserSignIn{}));
  w.fake.script({{"method", "POST"}, {"path", "/api/app/firma-suchen"}, {"status", 404}, {"json", nullptr}});
  auto answer = work(k, job::UseEmail{"ada@unbekannt.example"});
  ASSERT_TRUE(answer && std::holds_alternative<done::Failed>(*answer));
  const std::string m = i18n::words(std::get<done::Failed>(*answer).error);
  EXPECT_EQ(m.rfind("Zu dieser E-Mail-Adresse wurde keine Firma gefunden (", 0), 0u) << m;
  EXPECT_NE(m.find("(SignedIn)"), std::string::npos) << m;  // signed in: the lookup's own name for that failure
  EXPECT_FALSE(work(k, job::SignOut{}));
  EXPECT_TRUE(cellaro_test::eventually([&] { return !k.status().signed_in(); }));
}

}  // namespace
}  // namespace orbela
