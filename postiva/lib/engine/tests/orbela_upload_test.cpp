// Attachment uploads: the form byte for byte against a file written by hand, and the upload
// against the fake, which reads the form with a multipart parser of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "postiva/engine/orbela/upload.h"
#include "orbela_connection_world.h"

namespace postiva_test {
namespace {

using postiva::backend::Error;
namespace orbela = postiva::orbela;
namespace model = postiva::model;
using json = nlohmann::json;

constexpr const char* UPLOADS = "/api/mail/uploads";

std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

std::string read_binary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OrbelaUpload, TheFormMatchesTheOneWrittenByHand) {
  const std::string boundary = "----postivaABCDEFGHIJKLMNOPQRSTUV";
  // Binary content holding the boundary's own text: sent unchanged.
  auto content = bytes_of(std::string("%PDF-1.7\r\n\0\xff", 12) + boundary + "\r\n");
  std::string want = read_binary(std::string(ENGINE_TEST_DATA) + "/orbela_upload.form");
  ASSERT_FALSE(want.empty());
  EXPECT_EQ(orbela::upload_body(boundary, "Bericht \"Q1\"\r\n;\\ü.pdf", content), want);
}

TEST(OrbelaUpload, AnEmptyFileStillHasItsPart) {
  EXPECT_EQ(orbela::upload_body("B", "a.txt", {}),
            "--B\r\nContent-Disposition: form-data; name=\"datei\"; filename=\"a.txt\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n\r\n--B--\r\n");
}

TEST(OrbelaUpload, NamesInTheForm) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\"b", "a_b"}, {"a\rb\nc", "a_b_c"}, {"\r\n", "__"}, {"a\\b;c.txt", "a\\b;c.txt"},
      {"Grüße 🙂.pdf", "Grüße 🙂.pdf"}, {"", ""}, {"a'b\tc", "a'b\tc"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(orbela::form_name(in), out) << in;
}

TEST(OrbelaUpload, TheFakeReadsTheFileAsSent) {
  OrbelaWorld world;
  auto client = world.client();
  std::string content("Anfang\r\n------postiva\0\x01\xfe Ende", 30);
  auto got = client.upload("Angebot \"neu\"\n;ä.pdf", bytes_of(content));
  ASSERT_TRUE(got.has_value()) << got.error().message;
  json uploads = world.fake.state()["uploads"];
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0]["felder"], json::array({"datei"}));
  EXPECT_EQ(uploads[0]["dateiname"], "Angebot _neu__;ä.pdf");
  EXPECT_EQ(uploads[0]["inhalt"], orbela_fake::base64(content));
  EXPECT_TRUE(uploads[0]["expect"].is_null());
  EXPECT_EQ(*got, (model::Upload{uploads[0]["id"], "Angebot _neu__;ä.pdf", content.size()}));

  auto request = world.to(UPLOADS).at(0);
  EXPECT_EQ(request["method"], "POST");
  std::string type = request["headers"]["content-type"];
  ASSERT_TRUE(type.starts_with("multipart/form-data; boundary=----postiva"));
  EXPECT_EQ(type.size(), std::string("multipart/form-data; boundary=----postiva").size() + 22);

  // A second upload of the same file has a boundary of its own.
  ASSERT_TRUE(client.upload("b.bin", bytes_of(content)).has_value());
  EXPECT_NE(world.to(UPLOADS).at(1)["headers"]["content-type"], type);
}

TEST(OrbelaUpload, ARefusedTokenSendsTheSameFormAgain) {
  OrbelaWorld world;
  auto client = world.client();
  world.fake.script({{"path", UPLOADS}, {"status", 401}, {"json", {{"error", "Abgelaufen."}}}});
  auto got = client.upload("a.txt", bytes_of("hallo"));
  ASSERT_TRUE(got.has_value()) << got.error().message;
  auto requests = world.to(UPLOADS);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_NE(requests[0]["headers"]["authorization"], requests[1]["headers"]["authorization"]);
  EXPECT_EQ(requests[0]["body"], requests[1]["body"]);
  EXPECT_EQ(requests[0]["headers"]["content-type"], requests[1]["headers"]["content-type"]);
}

TEST(OrbelaUpload, AnswersWithoutAnIdAndRefusalsFail) {
  const std::vector<std::pair<json, Error>> cases = {
      {{{"status", 200}, {"body", "<html>ok</html>"}}, postiva::backend::failed(std::string(orbela::UNEXPECTED))},
      {{{"status", 200}, {"json", {{"name", "a.txt"}, {"groesse", 5}}}}, postiva::backend::failed(std::string(orbela::UNEXPECTED))},
      {{{"status", 200}, {"json", {{"id", 7}, {"name", "a.txt"}}}}, postiva::backend::failed(std::string(orbela::UNEXPECTED))},
      {{{"status", 413}, {"json", {{"error", "Die Datei ist zu groß."}}}}, postiva::backend::failed("Die Datei ist zu groß.")},
      {{{"status", 503}, {"body", ""}}, postiva::backend::unavailable(std::string(orbela::NOT_AVAILABLE))},
      {{{"status", 404}, {"body", ""}}, postiva::backend::not_found()},
  };
  OrbelaWorld world;
  auto client = world.client();
  for (const auto& [script, want] : cases) {
    SCOPED_TRACE(script.dump());
    json s = script;
    s["path"] = UPLOADS;
    world.fake.script(s);
    auto got = client.upload("a.txt", bytes_of("hallo"));
    ASSERT_FALSE(got.has_value());
    EXPECT_EQ(got.error(), want);
  }
  // The service's answer gives name and size; a mistyped size reads as 0.
  world.fake.script({{"path", UPLOADS}, {"json", {{"id", "u-9"}, {"name", "Anders.txt"}, {"groesse", -3}}}});
  auto got = client.upload("a.txt", bytes_of("hallo"));
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(*got, (model::Upload{"u-9", "Anders.txt", 0}));
}

}  // namespace
}  // namespace postiva_test
