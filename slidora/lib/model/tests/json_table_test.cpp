// The descriptor tables themselves, on a record made for the test: keys with a neutral value
// and optional keys, in the object and the array form.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../src/json_internal.h"

namespace slidora::model::json {
namespace {

struct Sample {
  float width = 0;
  std::optional<std::string> label;
  std::vector<std::uint16_t> spans;
  bool hidden = false;
};

}  // namespace

template <>
struct Record<Sample> {
  static constexpr std::string_view name = "Sample";
  static constexpr std::array fields{field<&Sample::width>("width"), field<&Sample::label>("label"),
                                     field<&Sample::spans>("spans", Absent::Default),
                                     field<&Sample::hidden>("hidden", Absent::Default)};
};

namespace {

std::string sample(std::string_view text) {
  auto v = parse(text);
  if (!v) return "syntax: " + v.error().message;
  Sample s;
  s.label = "stale";
  s.spans = {9};
  s.hidden = true;
  if (auto r = read_record(std::move(*v), s); !r) return "error: " + r.error().message;
  std::string out;
  write_record(out, s);
  return out;
}

TEST(JsonRecordTable, MissingKeysTable) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"width":2})", R"({"width":2.0,"label":null,"spans":[],"hidden":false})"},
      {R"({"hidden":true,"width":1,"label":"a","spans":[1,2]})", R"({"width":1.0,"label":"a","spans":[1,2],"hidden":true})"},
      {R"({"label":"a"})", "error: missing field `width`"},
      {R"([3])", "error: invalid length 1, expected struct Sample with 4 elements"},  // optional, but not in arrays
      {R"([3,null])", R"({"width":3.0,"label":null,"spans":[],"hidden":false})"},
      {R"([3,"b",[7]])", R"({"width":3.0,"label":"b","spans":[7],"hidden":false})"},
      {R"([3,"b",[7],true,0])", "error: invalid length 5, expected fewer elements in array"},
      {R"([3,"b",[70000]])", "error: invalid value: integer `70000`, expected u16"},
      {R"("x")", "error: invalid type: string \"x\", expected struct Sample"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(sample(text), want) << text;
}

}  // namespace
}  // namespace slidora::model::json
