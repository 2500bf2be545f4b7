// Every native deck and deck fragment kept in the tests reads and writes again to the bytes the
// program wrote for it before; the expected bytes live in tests/golden.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "slidora/model/deck.h"
#include "slidora/model/file.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "testsupport/files.h"

namespace slidora::model {
namespace {

const std::filesystem::path TESTS = std::filesystem::path(TARVOLO_TEST_DIR) / "tests";

std::string golden(const std::string& name) { return testsupport::slurp(TESTS / "golden" / name); }
std::string seed(const std::string& name) { return testsupport::slurp(TESTS / "fuzz/seeds" / name); }

template <class T>
std::string rewrite_doc(const std::string& text) {
  auto doc = json::Doc::deserialize(text);
  if (!doc) return "error: " + doc.error().message;
  auto value = json::deserialize<T>(std::move(doc->deck));
  if (!value) return "error: " + value.error().message;
  std::string out;
  json::Doc::serialize(out, [&](std::string& o) { json::serialize(o, *value); });
  return out;
}

template <class T>
std::string rewrite_bare(const std::string& text) {
  auto v = json::parse(text);
  if (!v) return "error: " + v.error().message;
  auto value = json::deserialize<T>(std::move(*v));
  if (!value) return "error: " + value.error().message;
  std::string out;
  json::serialize(out, *value);
  return out;
}

TEST(NativeBytes, DeckFileSavesToTheSameBytes) {
  const std::string bytes = seed("deck.slidora");
  ASSERT_FALSE(bytes.empty());
  auto deck = file::load(bytes);
  ASSERT_TRUE(deck) << deck.error().message;
  const std::string want = golden("deck.slidora");
  ASSERT_FALSE(want.empty());
  EXPECT_TRUE(file::save(*deck) == want);
}

TEST(NativeBytes, DeckFragmentsWriteTheSameBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"deck.json", rewrite_doc<Deck>(seed("deck.json"))},
      {"body.json", rewrite_doc<TextBody>(seed("body.json"))},
      {"fill.json", rewrite_bare<Fill>(seed("fill.json"))},
      {"line.json", rewrite_bare<Line>(seed("line.json"))},
      {"path.json", rewrite_bare<Path>(seed("path.json"))},
  };
  for (const auto& [name, got] : cases) {
    const std::string want = golden(name);
    ASSERT_FALSE(want.empty()) << name;
    EXPECT_EQ(got, want) << name;
  }
}

}  // namespace
}  // namespace slidora::model
