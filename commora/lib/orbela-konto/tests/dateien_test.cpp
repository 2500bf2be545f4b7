// The file store's shared request against the fake: the extra headers after the token, one
// repeat after a refused token, and the content addresses.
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

}  // namespace
}  // namespace konto
