// HTTP through curl against the local fake: statuses and bodies, the private configuration
// file, what the child's command line shows, failures and the answer readers.
#include "konto/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "orbela_fake/fake.h"
#include "plattform/dirs.h"
#include "support.h"
#include "testsupport/eventually.h"

namespace konto::http {
namespace {

using konto::testing::LogCapture;
using plattform::log::Level;
constexpr const char* UA = "Cellaro/1.0.0 (Linux)";

TEST(Http, GetAndPostReturnStatusAndBodyAndSendWhatWasAsked) {
  orbela_fake::Fake fake;
  fake.script({{"method", "GET"}, {"path", "/a"}, {"status", 203}, {"body", "hallo"}});
  fake.script({{"method", "POST"}, {"path", "/b"}, {"status", 201}, {"json", {{"ok", true}}}});
  auto get = request("GET", fake.base() + "/a?x=1", {{"X-Eins", "1"}, {"X-Zwei", "zwei"}}, std::nullopt, UA, 10);
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 203);
  EXPECT_EQ(get->body, "hallo");
  const std::string bytes("bin\0\xff\r\n\"ä", 10);
  auto post = request("POST", fake.base() + "/b", {{"Content-Type", "application/octet-stream"}}, bytes, UA, 10);
  ASSERT_TRUE(post);
  EXPECT_EQ(post->status, 201);
  EXPECT_EQ(post->json(), nlohmann::json({{"ok", true}}));

  auto reqs = fake.requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0]["method"], "GET");
  EXPECT_EQ(reqs[0]["target"], "/a?x=1");
  EXPECT_EQ(reqs[0]["headers"]["user-agent"], UA);
  EXPECT_EQ(reqs[0]["headers"]["x-eins"], "1");
  EXPECT_EQ(reqs[0]["headers"]["x-zwei"], "zwei");
  EXPECT_FALSE(reqs[0]["headers"].contains("expect"));
  EXPECT_EQ(reqs[0]["body"], "");
  EXPECT_EQ(reqs[1]["method"], "POST");
  EXPECT_EQ(reqs[1]["headers"]["content-length"], "10");
  EXPECT_EQ(reqs[1]["body"], nlohmann::json(std::string("bin\0\xef\xbf\xbd\r\n\"ä", 12)));
}

TEST(Http, AnEmptyBodyIsSentAndNoBodyIsNot) {
  orbela_fake::Fake fake;
  request("PUT", fake.base() + "/leer", {}, std::string(), UA, 10);
  request("DELETE", fake.base() + "/ohne", {}, std::nullopt, UA, 10);
  auto reqs = fake.requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0]["method"], "PUT");
  EXPECT_EQ(reqs[0]["headers"]["content-length"], "0");
  EXPECT_FALSE(reqs[1]["headers"].contains("content-length"));
}

TEST(Http, ErrorStatusesAndRedirectsComeBackAsAnswers) {
  orbela_fake::Fake fake;
  fake.script({{"path", "/weg"}, {"status", 302}, {"headers", {{"Location", "/anders"}}}, {"body", "moved"}});
  auto r = request("GET", fake.base() + "/weg", {}, std::nullopt, UA, 10);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 302);
  EXPECT_EQ(r->body, "moved");
  auto nf = request("GET", fake.base() + "/nichts", {}, std::nullopt, UA, 10);
  ASSERT_TRUE(nf);
  EXPECT_EQ(nf->status, 404);
  EXPECT_EQ(nf->body, "<html>not found</html>");
  EXPECT_TRUE(nf->json().is_null());
  EXPECT_EQ(nf->message(), std::nullopt);
  EXPECT_EQ(nf->describe(), "HTTP 404 : ");
  EXPECT_EQ(fake.requests_to("/anders").size(), 0u);
}

TEST(Http, UnreachableHostFailsOfflineWithOneWarningWithoutTheQuery) {
  LogCapture log;
  // A port that nobody listens on: bind one, note it, close it.
  std::string url;
  {
    orbela_fake::Fake fake;
    url = fake.base() + "/auth/v1/token?grant_type=refresh_token&geheim=1";
  }
  auto r = request("POST", url, {{"Authorization", "Bearer geheim-token"}}, std::string("{}"), UA, 5);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, plattform::ErrorKind::Offline);
  EXPECT_EQ(r.error().message.find("geheim"), std::string::npos);
  auto warnings = log.at(Level::Warn);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind("orbela: POST " + url.substr(0, url.find('?')) + ": ", 0), 0u) << warnings[0];
  EXPECT_EQ(warnings[0].find("geheim"), std::string::npos);
  EXPECT_EQ(log.lines()[0].target, "orbela_konto::http");
}

TEST(Http, ResetAndTimeOutFailOffline) {
  orbela_fake::Fake fake;
  fake.script({{"path", "/reset"}, {"fault", "reset"}});
  fake.script({{"path", "/langsam"}, {"delay", 3}, {"body", "spät"}});
  auto reset = request("GET", fake.base() + "/reset", {}, std::nullopt, UA, 10);
  ASSERT_FALSE(reset);
  EXPECT_EQ(reset.error().kind, plattform::ErrorKind::Offline);
  auto start = std::chrono::steady_clock::now();
  auto r = request("GET", fake.base() + "/langsam", {}, std::nullopt, UA, 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, plattform::ErrorKind::Offline);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

// Both transports (the command here, the library in the mail client) read curl's codes alike.
TEST(Http, TransferFailuresByCurlsCode) {
  using K = plattform::ErrorKind;
  const std::vector<std::pair<int, K>> cases = {{5, K::Offline},  {6, K::Offline},  {7, K::Offline},
                                                {18, K::Offline}, {52, K::Offline}, {55, K::Offline},
                                                {56, K::Offline}, {28, K::Timeout}, {63, K::TooLarge},
                                                {35, K::Failed},  {60, K::Failed},  {0, K::Failed}};
  for (const auto& [code, kind] : cases) EXPECT_EQ(transfer_failure(code), kind) << code;
}

TEST(Http, ALargeAnswerArrivesWhole) {
  orbela_fake::Fake fake;
  fake.script({{"path", "/gross"}, {"fault", "oversize"}, {"size", 3 << 20}});
  auto r = request("GET", fake.base() + "/gross", {}, std::nullopt, UA, 10);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, std::string(3 << 20, 'x'));
}

TEST(Http, UntrustedCertificateIsRefused) {
  orbela_fake::Fake fake;
  test_hooks::set_ca_file({});
  auto r = request("GET", fake.base() + "/api/konto-konfig", {}, std::nullopt, UA, 5);
  test_hooks::set_ca_file(orbela_fake::tls().ca);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, plattform::ErrorKind::Offline);
  EXPECT_EQ(fake.requests().size(), 0u);
}

// While the fake holds the answer back, the child's command line and its configuration
// file can be looked at.
TEST(Http, SecretsStayOffTheCommandLineAndTheConfigHoldsExactlyItsLines) {
  orbela_fake::Fake fake;
  fake.script({{"path", "/api/x"}, {"hold", "looked"}, {"body", "ok"}});
  const std::string url = fake.base() + "/api/x?code=geheim-code";
  auto pending = std::async(std::launch::async, [&] {
    return request("POST", url, {{"Authorization", "Bearer geheim-token"}, {"Odd", "a\"b\\c\nd"}},
                   std::string("geheim-body"), UA, 30);
  });
  std::vector<std::string> argv;
  (void)testsupport::eventually([&] {
    for (auto& a : konto::testing::children_argv())
      if (a.size() == 3 && a[1] == "--config") argv = a;
    return !argv.empty();
  });
  if (argv.size() != 3u) fake.release("looked");  // the answer need not wait for a failed test
  ASSERT_EQ(argv.size(), 3u);
  EXPECT_EQ(argv[0], "/usr/bin/curl");
  for (const auto& a : argv) EXPECT_EQ(a.find("geheim"), std::string::npos) << a;

  std::filesystem::path conf = argv[2];
  std::filesystem::path dir = conf.parent_path();
  EXPECT_EQ(conf.filename(), "request.conf");
  EXPECT_EQ(dir.parent_path(), plattform::runtime_dir());
  EXPECT_EQ(konto::testing::mode_of(dir), 0700u);
  EXPECT_EQ(konto::testing::mode_of(conf), 0600u);
  EXPECT_EQ(konto::testing::mode_of(dir / "upload"), 0600u);
  EXPECT_EQ(konto::testing::read(dir / "upload"), "geheim-body");
  const std::string expected =
      "url = \"" + url + "\"\n"
      "request = \"POST\"\n"
      "user-agent = \"Cellaro/1.0.0 (Linux)\"\n"
      "output = \"" + (dir / "body").string() + "\"\n"
      "write-out = \"%{http_code}\"\n"
      "connect-timeout = \"15\"\n"
      "max-time = \"30\"\n"
      "header = \"Expect:\"\n"
      "header = \"Authorization: Bearer geheim-token\"\n"
      "header = \"Odd: a\\\"b\\\\c d\"\n"
      "silent\n"
      "show-error\n"
      "data-binary = \"@" + (dir / "upload").string() + "\"\n"
      "cacert = \"" + orbela_fake::tls().ca.string() + "\"\n";
  EXPECT_EQ(konto::testing::read(conf), expected);

  fake.release("looked");
  auto r = pending.get();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "ok");
  EXPECT_FALSE(std::filesystem::exists(dir));
  EXPECT_EQ(fake.requests()[0]["headers"]["odd"], "a\"b\\c d");
}

TEST(Http, WithoutTheTestAuthorityTheConfigHasElevenLinesForAGet) {
  // Plain HTTP on the loopback address needs no authority.
  orbela_fake::Fake fake(false);
  test_hooks::set_ca_file({});
  fake.script({{"path", "/x"}, {"hold", "looked"}});
  auto pending = std::async(std::launch::async, [&] {
    return request("GET", fake.base() + "/x", {{"Accept", "application/json"}}, std::nullopt, UA, 30);
  });
  std::string conf;
  (void)testsupport::eventually([&] {
    for (auto& a : konto::testing::children_argv())
      if (a.size() == 3 && a[1] == "--config") conf = konto::testing::read(a[2]);
    return !conf.empty();
  });
  fake.release("looked");
  EXPECT_EQ(pending.get()->status, 200);
  test_hooks::set_ca_file(orbela_fake::tls().ca);
  EXPECT_EQ(std::count(conf.begin(), conf.end(), '\n'), 11);
  EXPECT_EQ(conf.find("data-binary"), std::string::npos);
  EXPECT_NE(conf.find("max-time = \"30\"\n"), std::string::npos);
}

TEST(Http, ConcurrentRequestsUseTheirOwnFoldersAndLeaveNothingBehind) {
  orbela_fake::Fake fake;
  auto run = plattform::runtime_dir();
  auto count = [&] {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(run))
      if (e.path().filename().string().rfind("orbela-konto-", 0) == 0) ++n;
    return n;
  };
  int before = count();
  std::vector<std::future<plattform::Result<Response>>> all;
  for (int i = 0; i < 4; ++i)
    all.push_back(std::async(std::launch::async, [&, i] {
      return request("GET", fake.base() + "/api/konto-konfig?n=" + std::to_string(i), {}, std::nullopt, UA, 10);
    }));
  for (auto& f : all) EXPECT_EQ(f.get()->status, 200);
  EXPECT_EQ(count(), before);
}

TEST(Http, PercentEncoding) {
  EXPECT_EQ(encode("a b&c=ü~"), "a%20b%26c%3D%C3%BC~");
  EXPECT_EQ(decode("a%20b%26c%3D%C3%BC~"), "a b&c=ü~");
  EXPECT_EQ(decode("100%"), "100%");
  EXPECT_EQ(decode("%zz"), "%zz");
  EXPECT_EQ(decode("a+b"), "a+b");
  EXPECT_EQ(decode("%41%4a%4A"), "AJJ");
  EXPECT_EQ(decode("%ff"), "\xEF\xBF\xBD");
  EXPECT_EQ(encode("-._~AZaz09/?#"), "-._~AZaz09%2F%3F%23");
  // The mail service's paths keep letters and digits only.
  EXPECT_EQ(encode("-._~AZaz09/ ü", Keep::Alnum), "%2D%2E%5F%7EAZaz09%2F%20%C3%BC");
}

TEST(Http, QuoteKeepsEveryValueOnItsLine) {
  EXPECT_EQ(quote("a\"b\\c\nd\te\rf"), "\"a\\\"b\\\\c d e f\"");
}

TEST(Http, LoggedUrlsEndBeforeQueryAndFragment) {
  EXPECT_EQ(loggable("https://h/p?code=1"), "https://h/p");
  EXPECT_EQ(loggable("https://h/p#email=a"), "https://h/p");
  EXPECT_EQ(loggable("https://h/p"), "https://h/p");
}

TEST(Response, Readers) {
  struct Case {
    std::uint16_t status;
    std::string body;
    std::optional<std::string> message;
    std::string describe;
  };
  for (const auto& c : std::vector<Case>{
           {401, R"({"error":"invalid_grant","error_description":"Token expired"})", "Token expired",
            "HTTP 401 invalid_grant: Token expired"},
           {0, "", std::nullopt, "HTTP 0 : "},
           {400, R"({"code":7,"error":"x"})", std::nullopt, "HTTP 400 : "},
           {400, R"({"message":"   ","msg":"  hallo  "})", "  hallo  ", "HTTP 400 :   hallo  "},
           {500, R"({"message":5,"error_description":"d"})", "d", "HTTP 500 : d"},
           {409, R"({"error_code":"c1","code":"c2","message":"m"})", "m", "HTTP 409 c1: m"},
           {500, R"(["message"])", std::nullopt, "HTTP 500 : "},
       }) {
    Response r{c.status, c.body};
    EXPECT_EQ(r.message(), c.message) << c.body;
    EXPECT_EQ(r.describe(), c.describe) << c.body;
  }
  EXPECT_TRUE((Response{200, "{kaputt"}.json().is_null()));
  EXPECT_EQ((Response{200, "[1]"}.json()), nlohmann::json::array({1}));
}

}  // namespace
}  // namespace konto::http
