#include "plattform/json.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using plattform::ErrorKind;
using plattform::parse_strict_json;

TEST(StrictJson, RefusesWhatTheLenientParserLetsPass) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<ErrorKind> fault;  // none: read
  };
  const Case cases[] = {
      {"plain object", R"({"a": 1, "b": [true, null, "x"], "c": {"d": 2.5}})", std::nullopt},
      {"same key in sibling objects", R"([{"a": 1}, {"a": 2}])", std::nullopt},
      {"same key at two depths", R"({"a": {"a": 1}})", std::nullopt},
      {"key given twice", R"({"a": 1, "a": 1})", ErrorKind::RepeatedKey},
      {"key given twice deep inside", R"({"x": [{"b": 1, "c": 2, "b": 3}]})", ErrorKind::RepeatedKey},
      {"key twice after a nested object", R"({"a": {"z": 1}, "a": 2})", ErrorKind::RepeatedKey},
      {"text after the value", R"({"a": 1} x)", ErrorKind::Syntax},
      {"second value", R"({} {})", ErrorKind::Syntax},
      {"cut short", R"({"a": [1, 2)", ErrorKind::Syntax},
      {"empty", "", ErrorKind::Syntax},
      {"broken UTF-8", "\"\xff\"", ErrorKind::Syntax},
      {"deeper than the limit", std::string(300, '[') + std::string(300, ']'), ErrorKind::TooLarge},
      {"very deep", std::string(100000, '[') + std::string(100000, ']'), ErrorKind::TooLarge},
  };
  for (const auto& c : cases) {
    auto got = parse_strict_json(c.text);
    if (!c.fault) {
      EXPECT_TRUE(got.has_value()) << c.name << ": " << (got ? "" : got.error().message);
    } else {
      ASSERT_FALSE(got.has_value()) << c.name;
      EXPECT_EQ(got.error().kind, *c.fault) << c.name << ": " << got.error().message;
    }
  }
}

TEST(StrictJson, KeepsEveryValueInPlaceAndTheDepthLimitIsExact) {
  auto got = parse_strict_json(R"({"a": [1, {"b": "x"}, [2, 3]], "c": -4, "d": 18446744073709551615})");
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, nlohmann::json::parse(R"({"a": [1, {"b": "x"}, [2, 3]], "c": -4, "d": 18446744073709551615})"));

  EXPECT_TRUE(parse_strict_json("[[[1]]]", 3));
  auto deep = parse_strict_json("[[[[1]]]]", 3);
  ASSERT_FALSE(deep);
  EXPECT_EQ(deep.error().kind, ErrorKind::TooLarge);
}

// The items of the streamed member reach the callback one by one, in order, and the document
// keeps everything else; the strict reader's faults hold for the items too.
TEST(StrictJsonItems, HandsOnEachItemAndKeepsTheRest) {
  std::vector<nlohmann::json> items;
  auto got = plattform::parse_strict_json_items(
      R"({"vor": 1, "termine": [{"a": [1, {"b": 2}]}, 3, "x", [4], {"termine": [5]}], "nach": {"termine": [6]}})",
      "termine", [&](nlohmann::json&& item) { items.push_back(std::move(item)); });
  ASSERT_TRUE(got) << got.error().message;
  EXPECT_EQ(*got, nlohmann::json::parse(R"({"vor": 1, "termine": [], "nach": {"termine": [6]}})"));
  EXPECT_EQ(items, (std::vector<nlohmann::json>{nlohmann::json::parse(R"({"a": [1, {"b": 2}]})"), 3, "x",
                                                 nlohmann::json::parse("[4]"),
                                                 nlohmann::json::parse(R"({"termine": [5]})")}));

  struct Case {
    const char* name;
    std::string text;
    ErrorKind fault;
  };
  const Case cases[] = {
      {"key twice inside an item", R"({"termine": [{"a": 1, "a": 2}]})", ErrorKind::RepeatedKey},
      {"the member twice", R"({"termine": [], "termine": [1]})", ErrorKind::RepeatedKey},
      {"cut inside an item", R"({"termine": [{"a": 1}, {"a")", ErrorKind::Syntax},
      {"too deep inside an item", R"({"termine": [)" + std::string(300, '[') + std::string(300, ']') + "]}",
       ErrorKind::TooLarge},
  };
  for (const auto& c : cases) {
    auto bad = plattform::parse_strict_json_items(c.text, "termine", [](nlohmann::json&&) {});
    ASSERT_FALSE(bad) << c.name;
    EXPECT_EQ(bad.error().kind, c.fault) << c.name;
  }
  // Not an object at the top, or no such member: read whole, nothing handed on.
  items.clear();
  auto plain = plattform::parse_strict_json_items(R"([{"termine": [1]}])", "termine",
                                                  [&](nlohmann::json&& item) { items.push_back(std::move(item)); });
  ASSERT_TRUE(plain);
  EXPECT_EQ(*plain, nlohmann::json::parse(R"([{"termine": [1]}])"));
  EXPECT_TRUE(items.empty());
}

// What cannot be text becomes U+FFFD and the rest of the text reads as it stood; whole pairs,
// other escapes and valid text are left alone (and valid text is not copied).
TEST(MendJson, ReplacesOnlyWhatCannotBeText) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> mended;  // none: nothing to mend
  };
  const Case cases[] = {
      {"plain", R"({"a": "Grüße \u00fc \\ud800"})", std::nullopt},
      {"whole pair", R"(["\ud83d\ude00"])", std::nullopt},
      {"upper-case pair", R"(["\uD83D\uDE00x"])", std::nullopt},
      {"lone high half", R"(["a\ud800b"])", R"(["a\ufffdb"])"},
      {"lone high half at the end", R"(["\uDBFF"])", R"(["\ufffd"])"},
      {"lone low half", R"(["\udc00"])", R"(["\ufffd"])"},
      {"two high halves, then a pair", R"(["\ud800\ud83d\ude00"])", R"(["\ufffd\ud83d\ude00"])"},
      {"high half before another escape", R"(["\ud800\n"])", R"(["\ufffd\n"])"},
      {"raw byte", "[\"a\xff" "b\"]", "[\"a\xEF\xBF\xBD" "b\"]"},
      {"cut sequence", "[\"\xC3\"]", "[\"\xEF\xBF\xBD\"]"},
      {"raw surrogate", "[\"\xED\xA0\x80\"]", "[\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"]"},
      {"byte and escape", "[\"\xff\\ud800\"]", "[\"\xEF\xBF\xBD\\ufffd\"]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plattform::mend_json_text(c.text), c.mended) << c.name;
    const std::string& readable = c.mended ? *c.mended : c.text;
    EXPECT_TRUE(parse_strict_json(readable).has_value()) << c.name;
  }
}

// Members stay in the order they were set, a 32-bit float keeps its own shortest digits, and a
// string that is not UTF-8 is written with U+FFFD instead of failing.
TEST(JsonWriter, KeepsOrderDigitsOfTheWidthAndRepairsText) {
  plattform::OrderedJson j;
  j["z"] = 1.1f;
  j["a"] = std::string("x\xff\"\n");
  j["m"] = plattform::OrderedJson::array({1, -2, true, nullptr});
  EXPECT_EQ(plattform::write_json(j), "{\"z\":1.1,\"a\":\"x\xEF\xBF\xBD\\\"\\n\",\"m\":[1,-2,true,null]}");
  EXPECT_EQ(plattform::write_json(plattform::OrderedJson::object({{"k", 0.5f}}), 2), "{\n  \"k\": 0.5\n}");
}

}  // namespace
