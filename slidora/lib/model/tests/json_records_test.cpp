// The records and enumerations as JSON: what each reads from its object and array forms, what it
// writes back, and the error texts of reading them from the generic value.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "slidora/model/shape.h"
#include "slidora/model/text.h"

namespace slidora::model::json {
namespace {

// The text read as T and written again, or "error: " and the reading error.
template <class T>
std::string again(std::string_view text) {
  auto v = parse(text);
  if (!v) return "syntax: " + v.error().message;
  auto r = deserialize<T>(std::move(*v));
  if (!r) return "error: " + r.error().message;
  std::string out;
  serialize(out, *r);
  return out;
}

template <class T>
T read(std::string_view text) {
  auto v = parse(text);
  EXPECT_TRUE(v) << text;
  auto r = deserialize<T>(std::move(*v));
  EXPECT_TRUE(r) << text << ": " << r.error().message;
  return r ? *r : T{};
}

struct RecordCase {
  std::string (*run)(std::string_view);
  std::string text;
  std::string want;  // empty: written back as it was read
};

void check(const RecordCase& c) {
  const std::string got = c.run(c.text);
  EXPECT_EQ(got, c.want.empty() ? c.text : c.want) << c.text;
  EXPECT_EQ(got.find(" at line "), std::string::npos) << "record errors carry no place: " << got;
}

constexpr std::string_view SLOTS =
    "one of `Dk1`, `Lt1`, `Dk2`, `Lt2`, `Accent1`, `Accent2`, `Accent3`, `Accent4`, `Accent5`, `Accent6`, "
    "`Link`, `FollowedLink`";

TEST(JsonPaint, Table) {
  const std::string red = R"({"Rgb":[255,0,0,255]})";
  const RecordCase cases[] = {
      {again<Color>, R"({"Rgb":[0,128,255,255]})", ""},
      {again<Color>, R"({"Theme":{"slot":"Accent1","bright":0.4,"alpha":255}})", ""},
      {again<Color>, R"({"Theme":{"alpha":128,"x":[1,{}],"bright":-1,"slot":{"Lt2":null}}})",
       R"({"Theme":{"slot":"Lt2","bright":-1.0,"alpha":128}})"},
      {again<Color>, R"({"Rgb":[255,0,0]})", "error: invalid length 3, expected an array of length 4"},
      {again<Color>, R"({"Rgb":[255,0,0,255,0]})", "error: invalid length 5, expected fewer elements in array"},
      {again<Color>, R"({"Rgb":[256,0,0,255]})", "error: invalid value: integer `256`, expected u8"},
      {again<Color>, R"({"Rgb":[1.5,0,0,255]})", "error: invalid type: floating point `1.5`, expected u8"},
      {again<Color>, R"({"Rgb":[-1,0,0,255]})", "error: invalid value: integer `-1`, expected u8"},
      {again<Color>, R"({"Rgb":"x"})", "error: invalid type: string \"x\", expected an array of length 4"},
      {again<Color>, R"("#ff0000")", "error: unknown variant `#ff0000`, expected one of `Rgb`, `Theme`"},
      {again<Color>, R"({"rgb":[1,2,3,4]})", "error: unknown variant `rgb`, expected one of `Rgb`, `Theme`"},
      {again<Color>, R"("Rgb")", "error: invalid type: unit variant, expected newtype variant"},
      {again<Color>, R"("Theme")", "error: invalid type: unit variant, expected struct variant"},
      {again<Color>, R"({"Rgb":[1,2,3,4],"Theme":{}})", "error: invalid value: map, expected map with a single key"},
      {again<Color>, R"({})", "error: invalid value: map, expected map with a single key"},
      {again<Color>, R"({"Theme":{"slot":"Accent2","alpha":255}})", "error: missing field `bright`"},
      {again<Color>, R"({"Theme":["Accent2",0,255]})", "error: invalid type: sequence, expected struct variant"},
      {again<Color>, R"(5)", "error: invalid type: integer `5`, expected string or map"},
      {again<Color>, R"(null)", "error: invalid type: null, expected string or map"},
      {again<Color>, R"([255,0,0,255])", "error: invalid type: sequence, expected string or map"},
      {again<Slot>, R"("Accent1")", ""},
      {again<Slot>, R"({"Accent1":null})", R"("Accent1")"},
      {again<Slot>, R"("accent1")", "error: unknown variant `accent1`, expected " + std::string(SLOTS)},
      {again<Slot>, R"({"Accent1":5})", "error: invalid type: integer `5`, expected unit"},
      {again<Slot>, R"({"Accent1":null,"Dk1":null})", "error: invalid value: map, expected map with a single key"},
      {again<Fill>, R"("None")", ""},
      {again<Fill>, R"({"None":null})", R"("None")"},
      {again<Fill>, R"({"None":1})", "error: invalid type: integer `1`, expected unit"},
      {again<Fill>, R"({"Solid":)" + red + "}", ""},
      {again<Fill>, R"("Solid")", "error: invalid type: unit variant, expected newtype variant"},
      {again<Fill>,
       R"({"Gradient":{"stops":[[0.0,{"Rgb":[255,255,255,255]}],[1.0,{"Theme":{"slot":"Accent1","bright":0.0,"alpha":255}}]],"angle":90.0,"radial":false}})",
       ""},
      {again<Fill>, R"({"Gradient":[[],45,true]})", R"({"Gradient":{"stops":[],"angle":45.0,"radial":true}})"},
      {again<Fill>, R"({"Gradient":[[],45]})", "error: invalid length 2, expected struct Gradient with 3 elements"},
      {again<Fill>, R"({"Gradient":"x"})", "error: invalid type: string \"x\", expected struct Gradient"},
      {again<Fill>, R"({"Gradient":{"stops":[[0.5]],"angle":0,"radial":false}})",
       "error: invalid length 1, expected a tuple of size 2"},
      {again<Fill>, R"({"Gradient":{"stops":[[0.5,)" + red + R"(,1]],"angle":0,"radial":false}})",
       "error: invalid length 3, expected fewer elements in array"},
      {again<Fill>, R"({"Gradient":{"stops":[5],"angle":0,"radial":false}})",
       "error: invalid type: integer `5`, expected a tuple of size 2"},
      {again<Fill>, R"({"Gradient":{"stops":{},"angle":0,"radial":false}})",
       "error: invalid type: map, expected a sequence"},
      {again<Fill>, R"({"Gradient":{"stops":[["a",null]],"angle":0,"radial":false}})",
       "error: invalid type: string \"a\", expected f32"},
      {again<Fill>, R"({"Picture":{"media":"image1.png","tile":true}})", ""},
      {again<Fill>, R"({"Picture":["image1.png",true]})", "error: invalid type: sequence, expected struct variant"},
      {again<Fill>, R"({"Picture":{"media":"a"}})", "error: missing field `tile`"},
      {again<Fill>, R"("Pattern")",
       "error: unknown variant `Pattern`, expected one of `None`, `Solid`, `Gradient`, `Picture`"},
      {again<Line>, R"({"width":1,"dash":"Solid","head":"None","tail":"None"})",
       R"({"color":null,"width":1.0,"dash":"Solid","head":"None","tail":"None"})"},
      {again<Line>, R"({"color":)" + red + R"(,"width":0.75,"dash":"LongDash","head":"Oval","tail":"Stealth"})", ""},
      {again<Line>, R"([null])", "error: invalid length 1, expected struct Line with 5 elements"},
      {again<Line>, R"([null,1.0,"Solid","None","Triangle"])",
       R"({"color":null,"width":1.0,"dash":"Solid","head":"None","tail":"Triangle"})"},
      {again<Line>, R"([null,1.0,"Solid","None","Triangle",0])", "error: invalid length 6, expected fewer elements in array"},
      {again<Line>, R"({"color":null})", "error: missing field `width`"},
      {again<Line>, R"({"width":1,"dash":"dot","head":"None","tail":"None"})",
       "error: unknown variant `dot`, expected one of `Solid`, `Dot`, `Dash`, `DashDot`, `LongDash`"},
      {again<Line>, R"({"width":1,"dash":"Dot","head":"Arc","tail":"None"})",
       "error: unknown variant `Arc`, expected one of `None`, `Triangle`, `Open`, `Stealth`, `Diamond`, `Oval`"},
      {again<Line>, R"("Solid")", "error: invalid type: string \"Solid\", expected struct Line"},
      {again<Shadow>, R"({"color":)" + red + R"(,"blur":4.0,"distance":3.0,"angle":45.0})", ""},
      {again<Shadow>, "[" + red + ",4,3,45]", R"({"color":)" + red + R"(,"blur":4.0,"distance":3.0,"angle":45.0})"},
      {again<Shadow>, "[" + red + ",4,3]", "error: invalid length 3, expected struct Shadow with 4 elements"},
      // Keys are taken in ascending byte order: "angle" is reported before "color".
      {again<Shadow>, R"({"color":5,"blur":0,"distance":0,"angle":"x"})",
       "error: invalid type: string \"x\", expected f32"},
      {again<Shadow>, R"({"blur":0,"distance":0,"angle":0})", "error: missing field `color`"},
      // A repeated key inside a record: the last value counts.
      {again<Shadow>, R"({"color":)" + red + R"(,"blur":true,"blur":2,"distance":0,"angle":0})",
       R"({"color":)" + red + R"(,"blur":2.0,"distance":0.0,"angle":0.0})"},
  };
  for (const RecordCase& c : cases) check(c);
}

TEST(JsonPaint, NumbersIntoFloatFields) {
  const Shadow s = read<Shadow>(R"({"color":{"Rgb":[0,0,0,255]},"blur":2,"distance":1e39,"angle":-0.25})");
  EXPECT_EQ(s.blur, 2.0f);
  EXPECT_EQ(s.distance, std::numeric_limits<float>::infinity());
  EXPECT_EQ(s.angle, -0.25f);
  // Not finite is written as null, which a required number refuses on reading.
  std::string out;
  serialize(out, s);
  EXPECT_EQ(again<Shadow>(out), "error: invalid type: null, expected f32");
}

constexpr std::string_view EMPTY_STYLE =
    R"({"font":null,"size":null,"bold":null,"italic":null,"underline":null,"strike":null,"color":null,)"
    R"("highlight":null,"baseline":null,"spacing":null,"caps":null,"link":null})";

TEST(JsonText, DefaultBodyIsWrittenInFull) {
  std::string out;
  serialize(out, TextBody{});
  EXPECT_EQ(out, R"({"paras":[{"runs":[],"align":"Left","level":0,"bullet":"None","margin":0.0,"indent":0.0,)"
                 R"("space_before":0.0,"space_after":0.0,"line_spacing":1.0,"end":)" +
                     std::string(EMPTY_STYLE) +
                     R"(}],"anchor":"Top","inset":[7.2,3.6,7.2,3.6],"wrap":true,"autofit":"None","scale":1.0,)"
                     R"("vertical":false,"columns":1})");
  EXPECT_EQ(read<TextBody>(out), TextBody{});
}

std::string para(std::string_view overrides) {
  std::string p = R"({"runs":[],"align":"Left","level":0,"bullet":"None","margin":0,"indent":0,"space_before":0,)"
                  R"("space_after":0,"line_spacing":1,"end":{})";
  if (!overrides.empty()) p += "," + std::string(overrides);
  return p + "}";
}

TEST(JsonText, Table) {
  const std::string style = std::string(EMPTY_STYLE);
  const auto styled = [&](std::string_view key, std::string_view value) {
    std::string s = style;
    const std::size_t at = s.find("\"" + std::string(key) + "\":null");
    s.replace(at + key.size() + 3, 4, value);
    return s;
  };
  const RecordCase cases[] = {
      {again<RunStyle>, "{}", style},
      {again<RunStyle>, R"({"bold":true})", styled("bold", "true")},
      {again<RunStyle>, R"({"size":18})", styled("size", "18.0")},
      {again<RunStyle>, R"({"size":null,"junk":{"a":[1]}})", style},
      {again<RunStyle>, R"({"baseline":30})", styled("baseline", "30")},
      {again<RunStyle>, R"({"baseline":-25})", styled("baseline", "-25")},
      {again<RunStyle>, R"({"baseline":2.5})", "error: invalid type: floating point `2.5`, expected i16"},
      {again<RunStyle>, R"({"baseline":40000})", "error: invalid value: integer `40000`, expected i16"},
      {again<RunStyle>, R"({"baseline":-40000})", "error: invalid value: integer `-40000`, expected i16"},
      {again<RunStyle>, R"({"bold":"x"})", "error: invalid type: string \"x\", expected a boolean"},
      {again<RunStyle>, R"({"font":"+mn-lt","color":{"Theme":{"slot":"Dk1","bright":0,"alpha":255}}})",
       styled("color", R"({"Theme":{"slot":"Dk1","bright":0.0,"alpha":255}})").replace(8, 4, "\"+mn-lt\"")},
      {again<RunStyle>, "[null,null,null,null,null,null,null,null,null,null,null]",
       "error: invalid length 11, expected struct RunStyle with 12 elements"},
      {again<slidora::model::Run>, R"(["hi",{}])", R"({"text":"hi","style":)" + style + "}"},
      {again<slidora::model::Run>, "{\"text\":\"a\\u000bb\xE2\x80\xA8\",\"style\":" + style + "}", ""},
      {again<slidora::model::Run>, R"({"style":{}})", "error: missing field `text`"},
      {again<Para>, para(""), R"({"runs":[],"align":"Left","level":0,"bullet":"None","margin":0.0,"indent":0.0,)"
                              R"("space_before":0.0,"space_after":0.0,"line_spacing":1.0,"end":)" + style + "}"},
      {again<Para>, R"({"runs":[],"level":0})", "error: missing field `align`"},
      {again<Para>, R"({"runs":[],"align":"Left","level":0,"bullet":"None","margin":0,"indent":0,"space_before":0,)"
                    R"("space_after":0,"line_spacing":1})",
       "error: missing field `end`"},
      {again<Para>, para(R"("end":null)"), "error: invalid type: null, expected struct RunStyle"},
      {again<Para>, para(R"("level":256)"), "error: invalid value: integer `256`, expected u8"},
      {again<Para>, para(R"("level":-1)"), "error: invalid value: integer `-1`, expected u8"},
      {again<Para>, para(R"("level":2.0)"), "error: invalid type: floating point `2.0`, expected u8"},
      {again<Para>, para(R"("align":"center")"),
       "error: unknown variant `center`, expected one of `Left`, `Center`, `Right`, `Justify`"},
      {again<Para>, para(R"("runs":{})"), "error: invalid type: map, expected a sequence"},
      {again<Bullet>, R"("None")", ""},
      {again<Bullet>, R"({"None":null})", R"("None")"},
      {again<Bullet>, R"({"None":1})", "error: invalid type: integer `1`, expected unit"},
      {again<Bullet>, "{\"Char\":\"\xE2\x80\xA2\"}", ""},
      {again<Bullet>, R"({"Char":"\""})", ""},
      {again<Bullet>, "{\"Char\":\"\xF0\x9F\x98\x80\"}", ""},
      {again<Bullet>, R"({"Number":"romanUcPeriod"})", ""},
      {again<Bullet>, R"("Char")", "error: invalid type: unit variant, expected newtype variant"},
      {again<Bullet>, R"({"Char":""})", "error: invalid value: string \"\", expected a character"},
      {again<Bullet>, R"({"Char":"ab"})", "error: invalid value: string \"ab\", expected a character"},
      {again<Bullet>, R"({"Char":5})", "error: invalid type: integer `5`, expected a character"},
      {again<Bullet>, R"({"Number":5})", "error: invalid type: integer `5`, expected a string"},
      {again<Bullet>, R"({"Disc":null})", "error: unknown variant `Disc`, expected one of `None`, `Char`, `Number`"},
      {again<Align>, R"({"Center":null})", R"("Center")"},
      {again<Anchor>, R"("Bottom")", ""},
      {again<Autofit>, R"("Shrink")", ""},
      {again<Autofit>, R"(["Shrink"])", "error: invalid type: sequence, expected string or map"},
  };
  for (const RecordCase& c : cases) check(c);
}

std::string body(std::string_view overrides) {
  std::string b = R"({"paras":[],"anchor":"Top","inset":[7,4,7,4],"wrap":true,"autofit":"None","scale":1,)"
                  R"("vertical":false,"columns":1,"x":[{"y":null}])";
  if (!overrides.empty()) b += "," + std::string(overrides);
  return b + "}";
}

TEST(JsonText, BodyTable) {
  const RecordCase cases[] = {
      {again<TextBody>, body(""),
       R"({"paras":[],"anchor":"Top","inset":[7.0,4.0,7.0,4.0],"wrap":true,"autofit":"None","scale":1.0,)"
       R"("vertical":false,"columns":1})"},
      {again<TextBody>, body(R"("columns":255)"),
       R"({"paras":[],"anchor":"Top","inset":[7.0,4.0,7.0,4.0],"wrap":true,"autofit":"None","scale":1.0,)"
       R"("vertical":false,"columns":255})"},
      {again<TextBody>, body(R"("columns":1.5)"), "error: invalid type: floating point `1.5`, expected u8"},
      {again<TextBody>, body(R"("inset":[7,4,7])"), "error: invalid length 3, expected an array of length 4"},
      {again<TextBody>, body(R"("inset":[7,4,7,4,1])"), "error: invalid length 5, expected fewer elements in array"},
      {again<TextBody>, body(R"("inset":7)"), "error: invalid type: integer `7`, expected an array of length 4"},
      {again<TextBody>, body(R"("paras":null)"), "error: invalid type: null, expected a sequence"},
      {again<TextBody>, R"({"anchor":"Top"})", "error: missing field `paras`"},
      {again<TextBody>, "7", "error: invalid type: integer `7`, expected struct TextBody"},
  };
  for (const RecordCase& c : cases) check(c);
  EXPECT_TRUE(read<TextBody>(body("")).paras.empty());  // no paragraph is added
}

TEST(JsonText, ReadsTheFieldsIntoTheModel) {
  const Para p = read<Para>(para(R"("runs":[["x",{"baseline":-25,"bold":true}]],"level":3,"bullet":{"Char":"-"})"));
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_EQ(p.runs[0].text, "x");
  EXPECT_EQ(p.runs[0].style->baseline, std::optional<std::int16_t>(-25));
  EXPECT_EQ(p.runs[0].style->bold, std::optional<bool>(true));
  EXPECT_FALSE(p.runs[0].style->italic);
  EXPECT_EQ(p.level(), 3);
  EXPECT_EQ(p.bullet(), Bullet{Bullet::Char{U'-'}});
}

TEST(JsonText, MarkerThatIsNoCharacterIsWrittenAsReplacement) {
  std::string out;
  serialize(out, Bullet{Bullet::Char{0xD800}});
  EXPECT_EQ(out, "{\"Char\":\"\xEF\xBF\xBD\"}");
  EXPECT_EQ(read<Bullet>(out), Bullet{Bullet::Char{0xFFFD}});
}

constexpr std::string_view SQUARE =
    R"({"segs":[{"Move":[0.0,0.0]},{"Line":[1.0,0.0]},{"Line":[1.0,1.0]},{"Line":[0.0,1.0]},"Close"],)"
    R"("fill":true,"stroke":true})";

TEST(JsonPath, Table) {
  const RecordCase cases[] = {
      {again<Path>, std::string(SQUARE), ""},
      {again<Seg>, R"({"Move":[0,1]})", R"({"Move":[0.0,1.0]})"},
      {again<Seg>, R"({"Cubic":[-0.25,1.5,0,0,1,1]})", R"({"Cubic":[-0.25,1.5,0.0,0.0,1.0,1.0]})"},
      {again<Seg>, R"({"Move":[0.5]})", "error: invalid length 1, expected tuple variant Seg::Move with 2 elements"},
      {again<Seg>, R"({"Cubic":[1,2,3]})", "error: invalid length 3, expected tuple variant Seg::Cubic with 6 elements"},
      {again<Seg>, R"({"Line":[0,0,0]})", "error: invalid length 3, expected fewer elements in array"},
      {again<Seg>, R"({"Cubic":[]})", "error: invalid type: unit value, expected tuple variant Seg::Cubic"},
      {again<Seg>, R"({"Line":[]})", "error: invalid type: unit value, expected tuple variant Seg::Line"},
      {again<Seg>, R"({"Move":{"x":0}})", "error: invalid type: map, expected tuple variant"},
      {again<Seg>, R"({"Move":[null,1]})", "error: invalid type: null, expected f32"},
      {again<Seg>, R"("Move")", "error: invalid type: unit variant, expected tuple variant"},
      {again<Seg>, R"("Cubic")", "error: invalid type: unit variant, expected tuple variant"},
      {again<Seg>, R"("Close")", ""},
      {again<Seg>, R"({"Close":null})", R"("Close")"},
      {again<Seg>, R"({"Close":[]})", "error: invalid type: sequence, expected unit"},
      {again<Seg>, R"({"Move":[0,0],"Line":[1,1]})", "error: invalid value: map, expected map with a single key"},
      {again<Seg>, R"({"Arc":[1]})", "error: unknown variant `Arc`, expected one of `Move`, `Line`, `Cubic`, `Close`"},
      {again<Seg>, R"(true)", "error: invalid type: boolean `true`, expected string or map"},
      {again<Path>, R"({"segs":[],"fill":true})", "error: missing field `stroke`"},
      {again<Path>, R"({"segs":[],"fill":false,"stroke":false})", ""},
      {again<Path>, R"([[],true,false])", R"({"segs":[],"fill":true,"stroke":false})"},
      {again<Path>, R"([[],true])", "error: invalid length 2, expected struct Path with 3 elements"},
      {again<Path>, R"([[],true,false,1])", "error: invalid length 4, expected fewer elements in array"},
      {again<Path>, R"(5)", "error: invalid type: integer `5`, expected struct Path"},
      {again<Path>, R"({"segs":"Close","fill":true,"stroke":true})",
       "error: invalid type: string \"Close\", expected a sequence"},
      {again<Path>, R"({"segs":[],"fill":1,"stroke":true})", "error: invalid type: integer `1`, expected a boolean"},
  };
  for (const RecordCase& c : cases) check(c);
  const Path square = read<Path>(SQUARE);
  ASSERT_EQ(square.segs.size(), 5u);
  EXPECT_EQ(square.segs[2], (Seg{Seg::Line{1, 1}}));
  EXPECT_EQ(square.segs[4], Seg{Seg::Close{}});
}

}  // namespace
}  // namespace slidora::model::json
