// The deck file's JSON: numbers and strings as written, the generic reader's values and every
// syntax error with its place, the nesting limit, and the envelope of "deck.json".
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "plattform/json.h"

#include "slidora/model/json.h"

namespace slidora::model::json {
namespace {

std::string f32(float f) {
  std::string out;
  write_f32(out, f);
  return out;
}
std::string f64(double d) {
  std::string out;
  write_f64(out, d);
  return out;
}
std::string str(std::string_view s) {
  std::string out;
  write_string(out, s);
  return out;
}

TEST(JsonWrite, Float32Table) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, const char*> cases[] = {
      {1.0f, "1.0"},          {0.5f, "0.5"},
      {12.0f, "12.0"},        {1e13f, "1e+13"},
      {1e12f, "1000000000000.0"},
      {0.0000015f, "0.0000015"},  // exponent -6 is still plain
      {1e-6f, "0.000001"},    {1.5e-7f, "1.5e-7"},
      {0.0f, "0.0"},          {-0.0f, "-0.0"},
      {-2.5f, "-2.5"},        {0.1f, "0.1"},
      {7.2f, "7.2"},          {123456.7f, "123456.7"},
      {FLT_MAX, "3.4028235e+38"}, {-1.5e20f, "-1.5e+20"},
      {1e-45f, "1e-45"},      {nan, "null"},
      {inf, "null"},          {-inf, "null"},
  };
  for (const auto& [value, want] : cases) EXPECT_EQ(f32(value), want) << want;
}

TEST(JsonWrite, Float64Table) {
  const std::pair<double, const char*> cases[] = {
      {1.0, "1.0"},
      {0.0000015, "1.5e-6"},  // exponent -6 lies outside the plain range of 64-bit values
      {0.00001, "0.00001"},
      {0.1, "0.1"},
      {123.456, "123.456"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e+16"},
      {-0.0, "-0.0"},
      {5e-324, "5e-324"},
      {DBL_MAX, "1.7976931348623157e+308"},
      {0.30000000000000004, "0.30000000000000004"},
      {std::nan(""), "null"},
  };
  for (const auto& [value, want] : cases) EXPECT_EQ(f64(value), want) << want;
}

TEST(JsonWrite, Integers) {
  std::string out;
  write_u64(out, 0);
  out += ' ';
  write_u64(out, std::numeric_limits<std::uint64_t>::max());
  out += ' ';
  write_i64(out, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(out, "0 18446744073709551615 -9223372036854775808");
}

TEST(JsonWrite, EscapeTable) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain", R"("plain")"},
      {"a\"b", R"("a\"b")"},
      {"back\\slash", R"("back\\slash")"},
      {"\t\n\r\b\f", R"("\t\n\r\b\f")"},
      {std::string("\x1f\x1b\x0b", 3), R"("\u001f\u001b\u000b")"},
      {std::string("\0", 1), R"("\u0000")"},
      {"/ \x7f", "\"/ \x7f\""},
      {"\xC3\xA9 \xE2\x80\xA8", "\"\xC3\xA9 \xE2\x80\xA8\""},  // é and U+2028 as they are
  };
  for (const auto& [text, want] : cases) {
    EXPECT_EQ(str(text), want);
    auto back = parse(want);
    ASSERT_TRUE(back) << want << ": " << back.error().message;
    EXPECT_EQ(back->text, text);
  }
}

// Every ASCII byte, alone and among plain text, and well-formed text beyond ASCII: written as
// the kit's JSON writer writes the string.
TEST(JsonWrite, EachByteAsTheKitsWriterWritesIt) {
  std::vector<std::string> texts{"", "plain text", "\xC3\xA9t\xC3\xA9", "\xF0\x9F\x98\x80 smile"};
  for (int b = 0; b < 0x80; ++b) {
    const std::string c(1, static_cast<char>(b));
    texts.push_back(c);
    texts.push_back("ab" + c + "cd");
    texts.push_back(c + "x" + c);
  }
  for (const std::string& text : texts)
    EXPECT_EQ(str(text), plattform::write_json(plattform::OrderedJson(text))) << ::testing::PrintToString(text);
}

TEST(JsonWrite, IllFormedTextIsRepairedSoThatItReadsBack) {
  const std::pair<std::string, std::string> cases[] = {
      {"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // an encoded surrogate
      {"\xC3", "\"\xEF\xBF\xBD\""},
  };
  for (const auto& [text, want] : cases) {
    EXPECT_EQ(str(text), want);
    EXPECT_TRUE(parse(str(text)));
  }
}

TEST(JsonWrite, NarrowRoundsToNearestAndOverflowsToInfinity) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(narrow(1e39), inf);
  EXPECT_EQ(narrow(-1e39), -inf);
  EXPECT_EQ(narrow(static_cast<double>(FLT_MAX)), FLT_MAX);
  EXPECT_EQ(narrow(0x1.fffffefp127), FLT_MAX);  // below the midpoint to the next power of two
  EXPECT_EQ(narrow(0x1.ffffffp127), inf);       // the midpoint rounds to even: infinity
  EXPECT_EQ(narrow(0.1), 0.1f);
  EXPECT_TRUE(std::isnan(narrow(std::nan(""))));
}

TEST(JsonParse, NumberKinds) {
  struct Case {
    const char* text;
    Value::Kind kind;
    double value;
  };
  const Case cases[] = {
      {"0", Value::Kind::UInt, 0},
      {"18446744073709551615", Value::Kind::UInt, 18446744073709551615.0},
      {"18446744073709551616", Value::Kind::Float, 18446744073709551616.0},
      {"-1", Value::Kind::Int, -1},
      {"-9223372036854775808", Value::Kind::Int, -9223372036854775808.0},
      {"-9223372036854775809", Value::Kind::Float, -9223372036854775809.0},
      {"2.0", Value::Kind::Float, 2},
      {"1E2", Value::Kind::Float, 100},
      {"1e-400", Value::Kind::Float, 0},
      {"-0.0e+1", Value::Kind::Float, 0},
      {"0.001e-330", Value::Kind::Float, 0},
      {"1000e-330", Value::Kind::Float, 0},
      {"0.001e310", Value::Kind::Float, 1e307},
  };
  for (const Case& c : cases) {
    auto v = parse(c.text);
    ASSERT_TRUE(v) << c.text << ": " << v.error().message;
    EXPECT_EQ(v->kind, c.kind) << c.text;
    const double got = v->kind == Value::Kind::UInt  ? static_cast<double>(v->uint)
                       : v->kind == Value::Kind::Int ? static_cast<double>(v->sint)
                                                      : v->real;
    EXPECT_EQ(got, c.value) << c.text;
  }
  auto minus_zero = parse("-0");
  ASSERT_TRUE(minus_zero);
  EXPECT_EQ(minus_zero->kind, Value::Kind::Float);
  EXPECT_TRUE(std::signbit(minus_zero->real));
}

TEST(JsonParse, StringEscapesRead) {
  const std::pair<const char*, std::string> cases[] = {
      {R"("\u00e9\/")", "\xC3\xA9/"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\uFFFF")", "\xEF\xBF\xBF"},
      {R"("a\u0000b")", std::string("a\0b", 3)},
  };
  for (const auto& [text, want] : cases) {
    auto v = parse(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(v->text, want) << text;
  }
}

TEST(JsonParse, ObjectKeepsLastOccurrenceInKeyOrder) {
  auto v = parse(R"({"b":1,"a":2,"b":3,"A":4})");
  ASSERT_TRUE(v);
  ASSERT_EQ(v->members.size(), 3u);
  EXPECT_EQ(v->members[0].key, "A");
  EXPECT_EQ(v->members[1].key, "a");
  EXPECT_EQ(v->members[2].key, "b");
  EXPECT_EQ(v->members[2].value.uint, 3u);
}

// Objects in every order, with keys repeated anywhere: each key once, its last value, in
// ascending byte order.
TEST(JsonParse, ObjectMembersTable) {
  const std::vector<std::vector<std::pair<std::string, int>>> cases = {
      {},
      {{"a", 1}},
      {{"a", 1}, {"b", 2}, {"c", 3}},
      {{"c", 1}, {"b", 2}, {"a", 3}},
      {{"a", 1}, {"a", 2}},
      {{"a", 1}, {"b", 2}, {"a", 3}},
      {{"b", 1}, {"a", 2}, {"b", 3}, {"b", 4}},
      {{"x", 1}, {"x", 2}, {"x", 3}, {"x", 4}, {"x", 5}},
      {{"a", 1}, {"B", 2}, {"", 3}, {"aa", 4}, {"a", 5}, {"\xC3\xA9", 6}, {"A", 7}},
  };
  std::vector<std::vector<std::pair<std::string, int>>> all = cases;
  // Long ones, past the sort's short runs: descending, interleaved, repeated in blocks.
  std::vector<std::pair<std::string, int>> down, mixed, blocks;
  for (int i = 0; i < 40; ++i) {
    down.push_back({"k" + std::to_string(100 - i), i});
    mixed.push_back({"m" + std::to_string((i * 17) % 23), i});
    blocks.push_back({"b" + std::to_string(i % 5), i});
  }
  all.insert(all.end(), {down, mixed, blocks});
  for (const auto& members : all) {
    std::string text = "{";
    std::map<std::string, int> want;
    for (const auto& [key, value] : members) {
      if (text.size() > 1) text += ',';
      write_string(text, key);
      text += ':' + std::to_string(value);
      want[key] = value;
    }
    text += '}';
    auto v = parse(text);
    ASSERT_TRUE(v) << text;
    ASSERT_EQ(v->members.size(), want.size()) << text;
    std::size_t i = 0;
    for (const auto& [key, value] : want) {
      EXPECT_EQ(v->members[i].key, key) << text;
      EXPECT_EQ(v->members[i].value.uint, static_cast<std::uint64_t>(value)) << text;
      ++i;
    }
  }
}

TEST(JsonParse, SyntaxErrorTable) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "EOF while parsing a value at line 1 column 1"},
      {"   ", "EOF while parsing a value at line 1 column 4"},
      {"[1,", "EOF while parsing a value at line 1 column 4"},
      {"[1", "EOF while parsing a list at line 1 column 3"},
      {"[", "EOF while parsing a list at line 1 column 2"},
      {"{", "EOF while parsing an object at line 1 column 2"},
      {"{\"a\"", "EOF while parsing an object at line 1 column 5"},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 7"},
      {"\"abc", "EOF while parsing a string at line 1 column 5"},
      {"\"\\u12", "EOF while parsing a string at line 1 column 6"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"nul1", "expected ident at line 1 column 4"},
      {"tru", "EOF while parsing a value at line 1 column 4"},
      {"x", "expected value at line 1 column 1"},
      {"NaN", "expected value at line 1 column 1"},
      {"[\n1,\n  x]", "expected value at line 3 column 3"},
      {"\"\\x\"", "invalid escape at line 1 column 3"},
      {"\"\\u12g4\"", "invalid escape at line 1 column 6"},
      {"01", "invalid number at line 1 column 2"},
      {"-", "invalid number at line 1 column 2"},
      {"-a", "invalid number at line 1 column 2"},
      {"1.", "invalid number at line 1 column 3"},
      {"1.e5", "invalid number at line 1 column 3"},
      {"1e", "invalid number at line 1 column 3"},
      {"1e+", "invalid number at line 1 column 4"},
      {"[1e400]", "number out of range at line 1 column 2"},
      {"-1e400", "number out of range at line 1 column 1"},
      {"0.001e312", "number out of range at line 1 column 1"},
      {"1000e306", "number out of range at line 1 column 1"},
      {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
      {"\"\xC0\xAF\"", "invalid unicode code point at line 1 column 2"},      // overlong "/"
      {"\"\xED\xA0\x80\"", "invalid unicode code point at line 1 column 2"},  // a surrogate
      {"\"\xC3\"", "invalid unicode code point at line 1 column 2"},          // cut short
      {"\"a\x01\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"{\"a\":1,2:3}", "key must be a string at line 1 column 8"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 8"},
      {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 14"},
      {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
      {"\"\\ud800\\n\"", "unexpected end of hex escape at line 1 column 9"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1, }", "trailing comma at line 1 column 9"},
      {"1 2", "trailing characters at line 1 column 3"},
      {"{}}", "trailing characters at line 1 column 3"},
      {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},  // no byte-order mark
  };
  for (const auto& [text, want] : cases) {
    auto v = parse(text);
    ASSERT_FALSE(v) << text;
    EXPECT_EQ(v.error().message, want) << text;
    EXPECT_EQ(v.error().kind, plattform::ErrorKind::Syntax) << text;
  }
}

std::string nested(int levels, bool objects) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += objects ? "{\"k\":" : "[";
  s += "0";
  for (int i = 0; i < levels; ++i) s += objects ? "}" : "]";
  return s;
}

TEST(JsonParse, DepthLimit) {
  for (bool objects : {false, true}) {
    EXPECT_TRUE(parse(nested(127, objects))) << objects;
    auto deep = parse(nested(128, objects));
    ASSERT_FALSE(deep) << objects;
    const std::size_t column = objects ? 127 * 5 + 1 : 128;
    EXPECT_EQ(deep.error().message, "recursion limit exceeded at line 1 column " + std::to_string(column));
  }
  // A very deep text stops at the limit instead of exhausting the stack.
  EXPECT_FALSE(parse(std::string(1'000'000, '[')));
}

// [SECTION] The envelope

std::string envelope(std::string_view version, std::string_view deck = "{}") {
  return R"({"format":"slidora","version":)" + std::string(version) + R"(,"deck":)" + std::string(deck) + "}";
}

TEST(JsonDoc, ReadsTheEnvelope) {
  auto doc = Doc::deserialize(R"({"deck":[1,{"x":null}],"extra":{"a":[1,2,{"b":3}]},"version":1,"format":""})"
                              " \n\r\t");
  ASSERT_TRUE(doc) << doc.error().message;
  EXPECT_EQ(doc->format, "");
  EXPECT_EQ(doc->version, 1u);
  EXPECT_EQ(doc->deck.kind, Value::Kind::Array);
  EXPECT_EQ(doc->deck.items.size(), 2u);

  auto array = Doc::deserialize(R"(["other",0,{"a":1}])");
  ASSERT_TRUE(array) << array.error().message;
  EXPECT_EQ(array->format, "other");
  EXPECT_EQ(array->version, 0u);
  EXPECT_EQ(array->deck.members.size(), 1u);
}

TEST(JsonDoc, WritesTheEnvelope) {
  std::string out;
  Doc::serialize(out, [](std::string& o) { o += R"({"a":1})"; });
  EXPECT_EQ(out, R"({"format":"slidora","version":2,"deck":{"a":1}})");
  auto back = Doc::deserialize(out);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->version, Doc::CURRENT_VERSION);
}

TEST(JsonDoc, VersionTable) {
  struct Case {
    std::string version;
    const char* error;    // of reading, or nullptr
    const char* refusal;  // of the version test, or nullptr
  };
  const Case cases[] = {
      {"0", nullptr, nullptr},
      {"1", nullptr, nullptr},
      {"2", nullptr, nullptr},
      {"3", nullptr, "Die Datei wurde mit einer neueren Slidora-Version gesichert (Format 3)."},
      {"4294967295", nullptr,
       "Die Datei wurde mit einer neueren Slidora-Version gesichert (Format 4294967295)."},
      {"4294967296", "invalid value: integer `4294967296`, expected u32 at line 1 column 41", nullptr},
      {"-1", "invalid value: integer `-1`, expected u32 at line 1 column 33", nullptr},
      {"2.0", "invalid type: floating point `2.0`, expected u32 at line 1 column 34", nullptr},
      {"\"2\"", "invalid type: string \"2\", expected u32 at line 1 column 34", nullptr},
      {"null", "invalid type: null, expected u32 at line 1 column 35", nullptr},
  };
  for (const Case& c : cases) {
    auto doc = Doc::deserialize(envelope(c.version));
    if (c.error) {
      ASSERT_FALSE(doc) << c.version;
      EXPECT_EQ(doc.error().message, c.error);
      continue;
    }
    ASSERT_TRUE(doc) << c.version << ": " << doc.error().message;
    const auto refusal = check_version(*doc);
    EXPECT_EQ(refusal.has_value(), c.refusal != nullptr) << c.version;
    if (refusal && c.refusal) {
      EXPECT_EQ(refusal->message, c.refusal);
    }
  }
}

TEST(JsonDoc, ErrorTable) {
  const std::pair<std::string, const char*> cases[] = {
      {R"({"format":"slidora","version":2,"version":2,"deck":{}})", "duplicate field `version` at line 1 column 43"},
      {R"({"format":"a","format":"b","version":2,"deck":{}})", "duplicate field `format` at line 1 column 24"},
      {R"({"format":"slidora","version":2})", "missing field `deck` at line 1 column 33"},
      {R"({"deck":{},"version":2})", "missing field `format` at line 1 column 24"},
      {R"({})", "missing field `format` at line 1 column 3"},
      {R"({"format":1,"version":2,"deck":{}})", "invalid type: integer `1`, expected a string at line 1 column 12"},
      {R"(["slidora",2])", "invalid length 2, expected struct Doc with 3 elements at line 1 column 14"},
      {R"([])", "invalid length 0, expected struct Doc with 3 elements at line 1 column 3"},
      {R"(["slidora",2,{},1])", "trailing characters at line 1 column 17"},
      {R"(["slidora",2,{},])", "trailing comma at line 1 column 17"},
      {R"(["slidora",2.5,{}])", "invalid type: floating point `2.5`, expected u32 at line 1 column 15"},
      {R"(5)", "invalid type: integer `5`, expected struct Doc at line 1 column 2"},
      {R"("doc")", "invalid type: string \"doc\", expected struct Doc at line 1 column 6"},
      {envelope("2") + " x", "trailing characters at line 1 column 44"},
      {envelope("2") + "{}", "trailing characters at line 1 column 43"},
      {R"({"format":"a","junk":[1,],"version":2,"deck":{}})", "trailing comma at line 1 column 25"},
      {envelope("2", "[1 2]"), "expected `,` or `]` at line 1 column 43"},
      {"", "EOF while parsing a value at line 1 column 1"},
  };
  for (const auto& [text, want] : cases) {
    auto doc = Doc::deserialize(text);
    ASSERT_FALSE(doc) << text;
    EXPECT_EQ(doc.error().message, want) << text;
  }
}

TEST(JsonDoc, DepthCountsTheEnvelope) {
  // The envelope is the first level: a deck nested 126 deep makes 127 levels.
  auto ok = Doc::deserialize(envelope("2", nested(126, false)));
  EXPECT_TRUE(ok) << ok.error().message;
  auto deep = Doc::deserialize(envelope("2", nested(127, false)));
  ASSERT_FALSE(deep);
  EXPECT_TRUE(deep.error().message.starts_with("recursion limit exceeded at line 1 column ")) << deep.error().message;
  auto array = Doc::deserialize(R"(["",2,)" + nested(127, true) + "]");
  ASSERT_FALSE(array);
  EXPECT_TRUE(array.error().message.starts_with("recursion limit exceeded")) << array.error().message;
}

}  // namespace
}  // namespace slidora::model::json
