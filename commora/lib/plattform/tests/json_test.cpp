#include "plattform/json.h"

#include <optional>
#include <string>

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
