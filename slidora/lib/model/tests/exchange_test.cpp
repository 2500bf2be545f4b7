// Shapes as exchange values: the value form's text, reading it back (every field kind, bad
// values, hostile payloads), the pasteboard text of a copy, the media that travel.
#include "slidora/model/exchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "plattform/base64.h"
#include "support.h"
#include "testsupport/files.h"

namespace slidora::model::exchange {
namespace {

using testing::plain_body;

Shape text_shape(std::uint64_t id, std::string name, const std::vector<std::string>& paras) {
  Shape s = Shape::geom(id, std::move(name), {10, 20, 100, 40}, "rect");
  s.text = plain_body(paras);
  return s;
}

Cell cell(std::string text, std::uint16_t row_span = 1, std::uint16_t col_span = 1) {
  Cell c;
  c.text = plain_body({std::move(text)});
  c.row_span = row_span;
  c.col_span = col_span;
  return c;
}

Shape table_shape(std::uint64_t id, std::vector<std::vector<Cell>> rows) {
  Shape s = Shape::geom(id, "Tabelle " + std::to_string(id), {0, 0, 200, 80}, "rect");
  Table t;
  for (auto& cells : rows) {
    t.rows.push_back(Row{20, std::move(cells)});
  }
  for (std::size_t i = 0; i < (t.rows.empty() ? 0 : t.rows[0].cells.size()); ++i) t.cols.push_back(50);
  s.kind.v = std::move(t);
  return s;
}

Shape group_of(std::uint64_t id, std::vector<Shape> members) {
  Shape g = Shape::geom(id, "Gruppe " + std::to_string(id), {0, 0, 300, 300}, "rect");
  g.kind.v = Kind::Group{std::move(members)};
  return g;
}

Shape picture(std::uint64_t id, std::string media) {
  Shape s = Shape::geom(id, "Bild " + std::to_string(id), {5, 5, 50, 50}, "rect");
  s.kind.v = Kind::Picture{std::move(media), {0.1f, 0, 0, 0.25f}};
  return s;
}

// A shape that uses every kind of field the tree has.
Shape rich_shape() {
  Shape text = text_shape(2, "Textfeld 2", {"Erste Zeile", "Zweite"});
  Para& p = text.text->paras[0];
  p.set_bullet(Bullet{Bullet::Char{U'→'}});
  p.set_level(3);
  p.set_align(Align::Justify);
  p.runs[0].style.change([&](slidora::model::RunStyle& st) { st.baseline = -25; });
  p.runs[0].style.change([&](slidora::model::RunStyle& st) { st.color = Color(Color::Theme{Slot::Accent3, -0.25f, 200}); });
  p.runs[0].style.change([&](slidora::model::RunStyle& st) { st.font = "+mn-lt"; });
  text.text->paras[1].set_bullet(Bullet{Bullet::Number{"arabicPeriod"}});
  text.text->set_anchor(Anchor::Middle);
  text.text->set_autofit(Autofit::Shrink);
  text.shadow = Shadow{Color::rgb(1, 2, 3, 4), 4, 3, 45};
  text.placeholder = Placeholder{PhKind::Subtitle, 70000};
  text.link = "https://example.org/";
  text.hidden = true;
  text.adjust = Adjust{0.1f, -0.2f, 0.3f, true};
  text.fill.v = Gradient{{{0, Color::rgb(255, 0, 0)}, {1, Color(Color::Theme{Slot::Lt2, 0.5f, 255})}}, 90, true};
  text.line = Line{Color::rgb(0, 0, 0), 2.5f, Dash::LongDash, Arrow::Stealth, Arrow::Oval};

  Shape path = Shape::geom(3, "Freihand 3", {1, 1, 2, 2}, "rect");
  path.kind.v = Kind::Path{
      {Path{{Seg{Seg::Move{0, 0}}, Seg{Seg::Cubic{1, 2, 3, 4, 5, 6}}, Seg{Seg::Line{7, 8}}, Seg{Seg::Close{}}},
            false,
            true}}};
  path.fill.v = Fill::Picture{"0000000000000001.png", true};

  Shape table = table_shape(4, {{cell("a", 1, 2), cell("", 0, 0)}, {cell("b"), cell("c")}});
  std::get<Table>(table.kind.v).first_col = true;

  Shape chart = Shape::geom(5, "Diagramm 5", {0, 0, 10, 10}, "rect");
  Chart c;
  c.kind = ChartKind::Doughnut;
  c.categories = {"Q1", "Q2"};
  c.series = {Series{"Umsatz", {1.0000000001, -2.5}, Color::rgb(9, 9, 9)}};
  c.title = "Titel";
  c.legend = true;
  chart.kind.v = c;

  Shape media = Shape::geom(6, "Video 6", {0, 0, 10, 10}, "rect");
  media.kind.v = Kind::Media{"clip.mp4", "video/mp4", "poster.png"};

  return group_of(1, {text, path, table, chart, media, picture(7, "0000000000000002.jpg")});
}

std::string payload_of(std::string_view shapes, std::string_view media = "[]") {
  return R"({"media":)" + std::string(media) + R"(,"shapes":)" + std::string(shapes) + "}";
}

// [SECTION] The value form

TEST(ExchangeValue, RendersKeysInByteOrderWithWidenedFloats) {
  Shape s = Shape::geom(7, "Rechteck 7", {0.1f, 2, 3, 4}, "rect");
  EXPECT_EQ(render(json_value(s)), R"({"alt":"","fill":"None","flip_h":false,"flip_v":false,)"
                                   R"("frame":{"h":4.0,"w":3.0,"x":0.10000000149011612,"y":2.0},"id":7,)"
                                   R"("kind":{"Geom":{"adj":[],"preset":"rect"}},)"
                                   R"("line":{"color":null,"dash":"Solid","head":"None","tail":"None","width":1.0},)"
                                   R"("link":null,"locked":false,"name":"Rechteck 7","opacity":1.0,"placeholder":null,)"
                                   R"("rot":0.0,"shadow":null,"text":null})");
  // The native writer, for the same shape, keeps its short digits and its field order.
  std::string native;
  json::serialize(native, s);
  EXPECT_NE(native.find(R"("frame":{"x":0.1,"y":2.0,"w":3.0,"h":4.0})"), std::string::npos) << native;
}

TEST(ExchangeValue, WritesHiddenAndAdjustOnlyWhenSetAndNotFiniteAsNull) {
  Shape s = Shape::geom(1, "R", {}, "rect");
  s.rot = std::numeric_limits<float>::quiet_NaN();
  s.opacity = std::numeric_limits<float>::infinity();
  s.hidden = true;
  s.adjust.grayscale = true;
  s.text = plain_body({"x"});
  s.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.baseline = -33; });
  const std::string text = render(json_value(s));
  EXPECT_NE(text.find(R"("rot":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("opacity":null)"), std::string::npos);
  EXPECT_NE(text.find(R"("hidden":true)"), std::string::npos);
  EXPECT_NE(text.find(R"("adjust":{"brightness":0.0,"contrast":0.0,"grayscale":true,"saturation":0.0})"),
            std::string::npos);
  EXPECT_NE(text.find(R"("baseline":-33)"), std::string::npos);
  // Every key of a run style is present, null where nothing is set, in byte order.
  EXPECT_NE(text.find(R"("style":{"baseline":-33,"bold":null,"caps":null,"color":null,"font":null,)"
                      R"("highlight":null,"italic":null,"link":null,"size":null,"spacing":null,)"
                      R"("strike":null,"underline":null})"),
            std::string::npos)
      << text;

  const auto baseline = json_value(s.text->paras[0].runs[0].style);
  ASSERT_EQ(baseline.kind, json::Value::Kind::Object);
  EXPECT_EQ(baseline.members[0].value.kind, json::Value::Kind::Int);
  EXPECT_EQ(json_value(Color::rgb(1, 2, 3)).members[0].value.items[0].kind, json::Value::Kind::UInt);
  EXPECT_EQ(render(json_value(Slot::FollowedLink)), R"("FollowedLink")");
  EXPECT_EQ(render(json_value(Seg{Seg::Close{}})), R"("Close")");
  EXPECT_EQ(render(json_value(Seg{Seg::Move{0.5f, 1}})), R"({"Move":[0.5,1.0]})");
  EXPECT_EQ(render(json_value(Fill{})), R"("None")");

  Shape plain = Shape::geom(1, "R", {}, "rect");
  const std::string neutral = render(json_value(plain));
  EXPECT_EQ(neutral.find("hidden"), std::string::npos);
  EXPECT_EQ(neutral.find("adjust"), std::string::npos);
}

TEST(ExchangeValue, EveryTypeReadsBackWhatItWrote) {
  const Shape s = rich_shape();
  const Shape& text = s.group()->members[0];
  const auto& members = s.group()->members;
  const Table& table = std::get<Table>(members[2].kind.v);
  const Chart& chart = std::get<Chart>(members[3].kind.v);

  const auto again = [](const auto& x) {
    using T = std::decay_t<decltype(x)>;
    auto r = from_json_value<T>(json_value(x));
    EXPECT_TRUE(r) << r.error().message;
    return r ? *r == x : false;
  };
  EXPECT_TRUE(again(s));
  EXPECT_TRUE(again(s.frame));
  EXPECT_TRUE(again(text.line));
  EXPECT_TRUE(again(*text.shadow));
  EXPECT_TRUE(again(text.adjust));
  EXPECT_TRUE(again(*text.placeholder));
  EXPECT_TRUE(again(std::get<Gradient>(text.fill.v)));
  EXPECT_TRUE(again(table));
  EXPECT_TRUE(again(table.rows[0]));
  EXPECT_TRUE(again(table.rows[0].cells[0]));
  EXPECT_TRUE(again(chart.series[0]));
  EXPECT_TRUE(again(chart));
  EXPECT_TRUE(again(*text.text));
  EXPECT_TRUE(again(text.text->paras[0]));
  EXPECT_TRUE(again(text.text->paras[0].runs[0]));
  EXPECT_TRUE(again(text.text->paras[0].runs[0].style));
  EXPECT_TRUE(again(std::get<Kind::Path>(members[1].kind.v).paths[0]));
  EXPECT_TRUE(again(*text.text->paras[0].runs[0].style->color));
  EXPECT_TRUE(again(text.fill));
  EXPECT_TRUE(again(members[5].kind));
  EXPECT_TRUE(again(text.text->paras[1].bullet()));
  EXPECT_TRUE(again(std::get<Kind::Path>(members[1].kind.v).paths[0].segs[1]));
  EXPECT_TRUE(again(Slot::Accent6));
  EXPECT_TRUE(again(Dash::DashDot));
  EXPECT_TRUE(again(Arrow::Diamond));
  EXPECT_TRUE(again(PhKind::Footer));
  EXPECT_TRUE(again(ChartKind::Scatter));
  EXPECT_TRUE(again(Align::Right));
  EXPECT_TRUE(again(Anchor::Bottom));
  EXPECT_TRUE(again(Autofit::Resize));
  EXPECT_TRUE(again(std::vector<Shape>{s, picture(9, "x.png")}));
  EXPECT_TRUE(again(std::vector<MediaPair>{{"a.png", "QUJD"}, {"b_c-1.jpg", ""}}));
  // A series keeps its 64-bit values.
  EXPECT_EQ(std::get<Chart>(from_json_value<Shape>(json_value(members[3]))->kind.v).series[0].values[0], 1.0000000001);
}

// [SECTION] Reading shapes

// A rendered shape with one key's text replaced (or removed, for an empty replacement).
constexpr std::string_view BASE =
    R"({"alt":"","fill":"None","flip_h":false,"flip_v":false,"frame":{"h":4.0,"w":3.0,"x":1.0,"y":2.0},)"
    R"("id":7,"kind":{"Geom":{"adj":[],"preset":"rect"}},)"
    R"("line":{"color":null,"dash":"Solid","head":"None","tail":"None","width":1.0},)"
    R"("link":null,"locked":false,"name":"R","opacity":1.0,"placeholder":null,"rot":0.0,"shadow":null,"text":null})";

std::string with(std::string_view from, std::string_view to) {
  std::string s(BASE);
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// The base shape with another kind.
std::string with_kind(std::string_view kind) { return with(R"({"Geom":{"adj":[],"preset":"rect"}})", kind); }

constexpr std::string_view BORDER = R"("border":{"width":1,"dash":"Solid","head":"None","tail":"None"})";

// The whole text body of the base shape, with one part replaced.
std::string with_text(std::string_view from, std::string_view to) {
  std::string body = R"({"anchor":"Top","autofit":"None","columns":1,"inset":[1,2,3,4],"paras":[{"align":"Left",)"
                     R"("bullet":"None","end":{},"indent":0,"level":0,"line_spacing":1,"margin":0,)"
                     R"("runs":[{"style":{},"text":"Hallo"}],"space_after":0,"space_before":0}],)"
                     R"("scale":1,"vertical":false,"wrap":true})";
  const std::size_t at = body.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) body.replace(at, from.size(), to);
  return with(R"("text":null)", R"("text":)" + body);
}

std::string with_seg(std::string_view seg) {
  return with(R"("kind":{"Geom":{"adj":[],"preset":"rect"}})",
              R"("kind":{"Path":{"paths":[{"fill":true,"stroke":true,"segs":[)" + std::string(seg) + "]}]}}");
}

// The base shape as an array of `n` elements, in declaration order.
std::string as_array(std::size_t n) {
  const std::vector<std::string> fields = {"7",
                                           R"("R")",
                                           R"({"x":1,"y":2,"w":3,"h":4})",
                                           "0",
                                           "false",
                                           "false",
                                           R"({"Geom":{"preset":"rect","adj":[]}})",
                                           R"("None")",
                                           R"({"width":1,"dash":"Solid","head":"None","tail":"None"})",
                                           "null",
                                           "1",
                                           "null",
                                           "null",
                                           "null",
                                           R"("")",
                                           "false",
                                           "true",
                                           R"({"brightness":0.5,"contrast":0,"saturation":0,"grayscale":false})",
                                           "0"};
  std::string out = "[";
  for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + fields[i];
  return out + "]";
}

struct ShapeCase {
  std::string what;
  std::string shape;
  bool reads;
};

TEST(ExchangeRead, ShapeForms) {
  const ShapeCase cases[] = {
      {"as written", std::string(BASE), true},
      {"an extra key", with(R"("id":7,)", R"("comment":[1,{"x":null}],"id":7,)"), true},
      {"a key that differs in case", with(R"("id":7,)", R"("ID":7,)"), false},
      {"hidden null", with(R"("id":7,)", R"("hidden":null,"id":7,)"), false},
      {"hidden true", with(R"("id":7,)", R"("hidden":true,"id":7,)"), true},
      {"without alt", with(R"("alt":"",)", ""), false},
      {"without the optional keys",
       R"({"alt":"","fill":"None","flip_h":false,"flip_v":false,"frame":{"h":4,"w":3,"x":1,"y":2},"id":7,)"
       R"("kind":{"Geom":{"adj":[],"preset":"rect"}},"line":{"dash":"Solid","head":"None","tail":"None","width":1},)"
       R"("locked":false,"name":"R","opacity":1,"rot":0})",
       true},
      {"array of 18", as_array(18), true},
      {"array of 17", as_array(17), true},
      {"array of 16", as_array(16), true},
      {"array of 15", as_array(15), false},
      {"array of 19", as_array(19), false},
      {"a number as an integer", with(R"("rot":0.0)", R"("rot":5)"), true},
      {"an integer as a whole float", with(R"("id":7)", R"("id":7.0)"), false},
      {"a negative id", with(R"("id":7)", R"("id":-1)"), false},
      {"an id past 64 bits", with(R"("id":7)", R"("id":18446744073709551616)"), false},
      {"a rotation of null", with(R"("rot":0.0)", R"("rot":null)"), false},
      {"a rotation as text", with(R"("rot":0.0)", R"("rot":"0")"), false},
      {"a boolean as 0", with(R"("locked":false)", R"("locked":0)"), false},
      {"a name as a number", with(R"("name":"R")", R"("name":5)"), false},
      {"a geometry as an array", with_kind(R"({"Geom":[[],"rect"]})"), false},
      {"a gradient as an object",
       with(R"("fill":"None")", R"("fill":{"Gradient":{"angle":0,"radial":false,"stops":[[0,{"Rgb":[1,2,3,4]}]]}})"),
       true},
      {"a colour named without its bytes",
       with(R"("fill":"None")", R"("fill":{"Gradient":{"angle":0,"radial":false,"stops":[[0,"Rgb"]]}})"), false},
      {"a gradient as an array", with(R"("fill":"None")", R"("fill":{"Gradient":[[[0.5,{"Rgb":[1,2,3,4]}]],0,false]})"),
       true},
      {"a gradient stop of three",
       with(R"("fill":"None")", R"("fill":{"Gradient":[[[0.5,{"Rgb":[1,2,3,4]},1]],0,false]})"), false},
      {"a picture crop of three", with_kind(R"({"Picture":{"crop":[0,0,0],"media":"a.png"}})"), false},
      {"a picture crop of four", with_kind(R"({"Picture":{"crop":[0,0,0,1e50],"media":"a.png"}})"), true},
      {"a colour byte of 256", with(R"("color":null)", R"("color":{"Rgb":[256,0,0,0]})"), false},
      {"a theme colour", with(R"("color":null)", R"("color":{"Theme":{"alpha":3,"bright":-1,"slot":"Dk2"}})"), true},
      {"an unknown slot", with(R"("color":null)", R"("color":{"Theme":{"alpha":3,"bright":-1,"slot":"Dk3"}})"), false},
      {"an unknown dash", with(R"("dash":"Solid")", R"("dash":"solid")"), false},
      {"a placeholder index past 32 bits",
       with(R"("placeholder":null)", R"("placeholder":{"idx":4294967296,"kind":"Body"})"), false},
      {"a placeholder", with(R"("placeholder":null)", R"("placeholder":["Footer",4294967295])"), true},
      {"a shadow without colour",
       with(R"("shadow":null)", R"("shadow":{"angle":0,"blur":0,"color":null,"distance":0})"), false},
      {"a text body", with_text("", ""), true},
      {"a level of 256", with_text(R"("level":0)", R"("level":256)"), false},
      {"a level of 255", with_text(R"("level":0)", R"("level":255)"), true},
      {"a bullet of two characters", with_text(R"("bullet":"None")", R"("bullet":{"Char":"ab"})"), false},
      {"a bullet of one character", with_text(R"("bullet":"None")", R"("bullet":{"Char":"\u2192"})"), true},
      {"a number bullet", with_text(R"("bullet":"None")", R"("bullet":{"Number":"arabicPeriod"})"), true},
      {"a number bullet without a scheme", with_text(R"("bullet":"None")", R"("bullet":"Number")"), false},
      {"a run style of twelve nulls",
       with_text(R"("style":{})", R"("style":[null,null,null,null,null,null,null,null,null,null,null,null])"), true},
      {"a run style of eleven",
       with_text(R"("style":{})", R"("style":[null,null,null,null,null,null,null,null,null,null,null])"), false},
      {"a run style of null", with_text(R"("style":{})", R"("style":null)"), false},
      {"a baseline below -32768", with_text(R"("style":{})", R"("style":{"baseline":-32769})"), false},
      {"an inset of five", with_text(R"("inset":[1,2,3,4])", R"("inset":[1,2,3,4,5])"), false},
      {"columns of 256", with_text(R"("columns":1)", R"("columns":256)"), false},
      {"the segment Close", with_seg(R"("Close")"), true},
      {"Close with null", with_seg(R"({"Close":null})"), true},
      {"Close with 0", with_seg(R"({"Close":0})"), false},
      {"a bare Move", with_seg(R"("Move")"), false},
      {"Move with two", with_seg(R"({"Move":[1,2]})"), true},
      {"Move with three", with_seg(R"({"Move":[1,2,3]})"), false},
      {"Move with one", with_seg(R"({"Move":[1]})"), false},
      {"Move with none", with_seg(R"({"Move":[]})"), false},
      {"Cubic with six", with_seg(R"({"Cubic":[1,2,3,4,5,6]})"), true},
      {"Move and Line in one", with_seg(R"({"Line":[1,2],"Move":[1,2]})"), false},
      {"an empty segment", with_seg(R"({})"), false},
      {"a lower-case segment", with_seg(R"("move")"), false},
      {"a segment as a number", with_seg("0"), false},
      {"a table",
       with_kind(R"({"Table":{"banded":false,)" + std::string(BORDER) + R"(,"cols":[5],"header":true,"rows":[]}})"),
       true},
      {"a table whose span leaves it",
       with_kind(
           R"({"Table":{"banded":false,)" + std::string(BORDER) +
           R"(,"cols":[5],"header":true,)"
           R"("rows":[{"height":1,"cells":[{"col_span":1,"fill":"None","row_span":2,)"
           R"("text":{"anchor":"Top","autofit":"None","columns":1,"inset":[0,0,0,0],"paras":[],)"
           R"("scale":1,"vertical":false,"wrap":true}}]}]}})"),
       false},
      {"a chart with a title of null",
       with_kind(R"({"Chart":{"categories":["a"],"kind":"Pie","labels":false,"legend":true,)"
                 R"("series":[{"name":"s","values":[1,2.5,-3]}],"stacked":false,"title":null}})"),
       true},
      {"a media clip without poster", with_kind(R"({"Media":{"media":"a.mp4","mime":"video/mp4"}})"), true},
      {"a group of one", with_kind(R"({"Group":[)" + std::string(BASE) + "]}"), true},
      {"a group holding a bad shape", with_kind(R"({"Group":[{"id":1}]})"), false},
      {"a shape as a string", R"("Shape")", false},
      {"a shape as null", "null", false},
  };
  for (const ShapeCase& c : cases) {
    const auto pasted = read_payload(payload_of("[" + c.shape + "]"));
    ASSERT_TRUE(pasted) << c.what;
    EXPECT_EQ(pasted->shapes.size(), c.reads ? 1u : 0u) << c.what << ": " << c.shape;
  }
}

TEST(ExchangeRead, WhatTheReadShapesHold) {
  auto one = [](const std::string& shape) {
    const auto pasted = read_payload(payload_of("[" + shape + "]"));
    EXPECT_TRUE(pasted && pasted->shapes.size() == 1) << shape;
    return pasted && pasted->shapes.size() == 1 ? pasted->shapes[0] : Shape{};
  };
  const Shape optional_gone = one(
      R"({"alt":"a","fill":"None","flip_h":false,"flip_v":true,"frame":[1,2,3,4],"id":9,)"
      R"("kind":{"Geom":{"adj":[0.5],"preset":"ellipse"}},"line":{"width":2,"dash":"Dot","head":"None","tail":"Open"},)"
      R"("locked":true,"name":"E","opacity":0.5,"rot":45})");
  EXPECT_EQ(optional_gone.id, 9u);
  EXPECT_EQ(optional_gone.frame, (Rect{1, 2, 3, 4}));
  EXPECT_FALSE(optional_gone.shadow || optional_gone.text || optional_gone.placeholder || optional_gone.link);
  EXPECT_FALSE(optional_gone.hidden);
  EXPECT_TRUE(optional_gone.adjust.neutral());
  EXPECT_FALSE(optional_gone.line.color);
  EXPECT_EQ(optional_gone.line.tail, Arrow::Open);

  EXPECT_EQ(one(with(R"("rot":0.0)", R"("rot":5)")).rot, 5.0f);
  EXPECT_EQ(one(with(R"("rot":0.0)", R"("rot":1e39)")).rot, std::numeric_limits<float>::infinity());
  EXPECT_EQ(one(with(R"("name":"R")", R"("name":"A","name":"B")")).name, "B");
  EXPECT_EQ(one(with(R"("id":7,)", R"("hidden":true,"id":7,)")).hidden, true);
  const Shape array16 = one(as_array(16));
  EXPECT_FALSE(array16.hidden);
  EXPECT_TRUE(array16.adjust.neutral());
  const Shape array18 = one(as_array(18));
  EXPECT_TRUE(array18.hidden);
  EXPECT_EQ(array18.adjust.brightness, 0.5f);
  const Shape bullet = one(with_text(R"("bullet":"None")", R"("bullet":{"Char":"\u2192"})"));
  EXPECT_EQ(std::get<Bullet::Char>(bullet.text->paras[0].bullet().v).c, U'→');
  const Shape styled = one(with_text(R"("style":{})", R"("style":{"bold":true,"baseline":-300})"));
  EXPECT_EQ(styled.text->paras[0].runs[0].style->baseline, -300);
  EXPECT_EQ(styled.text->paras[0].runs[0].style->bold, true);
  EXPECT_FALSE(styled.text->paras[0].runs[0].style->size);
}

TEST(ExchangeRead, PayloadsAndTheirLists) {
  const std::string good = std::string(BASE);
  const std::string bad = with(R"("alt":"",)", "");
  struct Case {
    std::string what;
    std::string text;
    bool parses;
    std::size_t shapes;
    std::size_t media;
  };
  const Case cases[] = {
      {"three good shapes", payload_of("[" + good + "," + good + "," + good + "]"), true, 3, 0},
      {"the second of three bad", payload_of("[" + good + "," + bad + "," + good + "]", R"([["a.png","QQ=="]])"), true,
       0, 1},
      {"shapes that are no list", payload_of(good), true, 0, 0},
      {"no shapes", R"({"media":[["a.png",""]]})", true, 0, 1},
      {"a list at the top", "[" + good + "]", true, 0, 0},
      {"a string at the top", R"("slidora")", true, 0, 0},
      {"white space after it", payload_of("[" + good + "]") + " \n\r\t", true, 1, 0},
      {"a character after it", payload_of("[" + good + "]") + " x", false, 0, 0},
      {"not JSON", "shapes", false, 0, 0},
      {"empty", "", false, 0, 0},
      {"cut short", payload_of("[" + good + "]").substr(0, 100), false, 0, 0},
      {"repeated lists, the last winning", R"({"shapes":[],"shapes":[)" + good + "]}", true, 1, 0},
      {"media pairs", payload_of("[]", R"([["a.png","QUJD"],["b-1_x.JPG",""]])"), true, 0, 2},
      {"a media pair of one", payload_of("[" + good + "]", R"([["a.png","QUJD"],["b.png"]])"), true, 1, 0},
      {"a media pair of three", payload_of("[]", R"([["a.png","QUJD",""]])"), true, 0, 0},
      {"media data as a number", payload_of("[]", R"([["a.png",5]])"), true, 0, 0},
      {"media as an object", payload_of("[]", R"({"a.png":"QUJD"})"), true, 0, 0},
      {"a media name with a slash", payload_of("[" + good + "]", R"([["media/a.png","QUJD"]])"), true, 1, 0},
      {"a media name going up", payload_of("[]", R"([["../../a.png","QUJD"]])"), true, 0, 0},
      {"a media name that hides", payload_of("[]", R"([[".a.png","QUJD"]])"), true, 0, 0},
      {"an empty media name", payload_of("[]", R"([["","QUJD"]])"), true, 0, 0},
      {"a media name with a NUL", payload_of("[]", R"([["a\u0000.png","QUJD"]])"), true, 0, 0},
      {"a media name of 256 bytes", payload_of("[]", R"([[")" + std::string(256, 'a') + R"(",""]])"), true, 0, 0},
      {"a media name of 255 bytes", payload_of("[]", R"([[")" + std::string(255, 'a') + R"(",""]])"), true, 0, 1},
  };
  for (const Case& c : cases) {
    const auto pasted = read_payload(c.text);
    ASSERT_EQ(pasted.has_value(), c.parses) << c.what;
    if (!pasted) continue;
    EXPECT_EQ(pasted->shapes.size(), c.shapes) << c.what;
    EXPECT_EQ(pasted->media.size(), c.media) << c.what;
  }
}

std::string nested_groups(int depth) {
  std::string s(BASE);
  for (int i = 0; i < depth; ++i) s = with_kind(R"({"Group":[)" + s + "]}");
  return s;
}

TEST(ExchangeRead, DeepAndLargeTextsAreRefusedUnread) {
  // Each group adds three levels (shape, kind, list) to the payload's two.
  EXPECT_EQ(read_payload(payload_of("[" + nested_groups(40) + "]"))->shapes.size(), 1u);
  EXPECT_FALSE(read_payload(payload_of("[" + nested_groups(41) + "]")));
  EXPECT_FALSE(read_payload(std::string(128, '[') + std::string(128, ']')));
  EXPECT_TRUE(read_payload(std::string(127, '[') + std::string(127, ']')));

  std::string many = "[0";
  for (std::size_t i = 0; i < MAX_VALUES; ++i) many += ",0";
  many += ']';
  EXPECT_FALSE(read_payload(many));
  EXPECT_FALSE(parse_bounded("[1,2,3]", 3));
  EXPECT_TRUE(parse_bounded("[1,2]", 3));
  // Commas and brackets inside strings are not values.
  EXPECT_TRUE(parse_bounded(R"(["[,{,\",[", 1])", 3));
}

TEST(ExchangeRead, TheFuzzSeedsRead) {
  const std::filesystem::path seeds = std::filesystem::path(TARVOLO_TEST_DIR) / "tests/fuzz/exchange_seeds";
  const std::pair<std::string, std::size_t> want[] = {{"array.json", 1}, {"plain.json", 1}, {"rich.json", 1}};
  for (const auto& [name, count] : want) {
    const auto pasted = read_payload(testsupport::slurp(seeds / name));
    ASSERT_TRUE(pasted) << name;
    EXPECT_EQ(pasted->shapes.size(), count) << name;
    EXPECT_EQ(pasted->media.size(), 1u - (name == "plain.json")) << name;
  }
  const auto rich = read_payload(testsupport::slurp(seeds / "rich.json"));
  ASSERT_TRUE(rich && rich->shapes.size() == 1 && rich->shapes[0].group());
  EXPECT_EQ(rich->shapes[0].group()->members.size(), 6u);
}

// [SECTION] Copy

TEST(ExchangeCopy, ClipboardText) {
  const auto upper = [](const std::string& name) { return "EN " + name; };
  Shape blank_text = text_shape(9, "Leer 9", {" ", "\xC2\xA0"});
  Shape grouped = group_of(10, {text_shape(11, "A", {"innen"}), table_shape(12, {{cell("x"), cell("y")}})});
  grouped.text = plain_body({"außen"});
  struct Case {
    std::string what;
    std::vector<Shape> shapes;
    std::string want;
  };
  const Case cases[] = {
      {"one text", {text_shape(1, "T", {"Hallo", "Welt"})}, "Hallo\nWelt"},
      {"two texts in copy order", {text_shape(2, "B", {"zwei"}), text_shape(1, "A", {"eins"})}, "zwei\neins"},
      {"breaks become line feeds",
       {text_shape(1, "T",
                   {"a\vb\xE2\x80\xA8"
                    "c"})},
       "a\nb\nc"},
      {"a text is taken untrimmed", {text_shape(1, "T", {"  mitte  "})}, "  mitte  "},
      {"blank texts give nothing", {blank_text, text_shape(1, "T", {"x"})}, "x"},
      {"only blank texts give names",
       {blank_text, Shape::geom(3, "Ellipse 3", {}, "ellipse")},
       "EN Leer 9\nEN Ellipse 3"},
      {"a table gives its rows",
       {table_shape(4, {{cell("a", 1, 2), cell("covered", 0, 0), cell("b\nc")}, {cell("d"), cell("e"), cell("f")}})},
       "a\tb c\nd\te\tf"},
      {"an empty table gives empty rows and no names",
       {table_shape(5, {{cell(""), cell("")}, {cell(""), cell("")}})},
       "\t\n\t"},
      {"a group gives its own text, then its members'", {grouped}, "außen\ninnen\nx\ty"},
      {"names of the top level only", {group_of(6, {Shape::geom(7, "Innen 7", {}, "rect")})}, "EN Gruppe 6"},
      {"an empty name", {Shape::geom(8, "", {}, "rect")}, "EN "},
  };
  for (const Case& c : cases) EXPECT_EQ(clipboard_text(c.shapes, upper), c.want) << c.what;
  // Without a translator the names stand as they are.
  const std::vector<Shape> named{Shape::geom(3, "Ellipse 3", {}, "ellipse")};
  EXPECT_EQ(clipboard_text(named, nullptr), "Ellipse 3");
}

TEST(ExchangeCopy, MediaTravelWhenTheShapesNameThem) {
  Deck deck;
  deck.media["0000000000000001.png"] = std::make_shared<const std::string>("eins");
  deck.media["0000000000000002.jpg"] = std::make_shared<const std::string>("zwei");
  deck.media["0000000000000003.gif"] = std::make_shared<const std::string>("drei");
  deck.media["0000000000000003.gif.bak"] = std::make_shared<const std::string>("vier");
  // The group's member shows the jpg; a text run merely mentions the gif's name.
  const std::vector<Shape> shapes{
      group_of(1, {picture(2, "0000000000000002.jpg")}),
      text_shape(3, "T", {"siehe 0000000000000003.gif"}),
  };
  const std::vector<MediaPair> want{{"0000000000000002.jpg", plattform::base64::encode("zwei")}, {"0000000000000003.gif", plattform::base64::encode("drei")}};
  EXPECT_EQ(travelling_media(shapes, deck), want);
  EXPECT_TRUE(travelling_media(std::vector<Shape>{text_shape(1, "T", {"x"})}, deck).empty());
}

TEST(ExchangeCopy, CopyAndReadBack) {
  Deck deck;
  deck.media["0000000000000002.jpg"] = std::make_shared<const std::string>(std::string("\0\xff\x10jpeg", 7));
  deck.media["0000000000000009.png"] = std::make_shared<const std::string>("unused");
  Slide slide;
  slide.shapes = {rich_shape(), text_shape(20, "Textfeld 20", {"Notiz"}),
                  Shape::geom(21, "R", {0.1f, 0, 1, 1}, "rect")};

  const std::vector<std::uint64_t> none{99, 98};
  EXPECT_FALSE(copy(deck, slide, none, nullptr));

  // Selection order, a group member found inside its group, unknown ids skipped.
  const std::vector<std::uint64_t> ids{21, 99, 7, 1};
  const auto copied = copy(deck, slide, ids, nullptr);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->text, "Erste Zeile\nZweite\na\nb\tc");
  EXPECT_TRUE(copied->payload.starts_with(R"({"media":[["0000000000000002.jpg","AP8QanBlZw=="]],"shapes":[{"alt":"")"))
      << copied->payload.substr(0, 200);
  EXPECT_NE(copied->payload.find(R"("x":0.10000000149011612)"), std::string::npos);

  const auto pasted = read_payload(copied->payload);
  ASSERT_TRUE(pasted);
  EXPECT_EQ(pasted->shapes, selected_shapes(slide, ids));
  ASSERT_EQ(pasted->shapes.size(), 3u);
  EXPECT_EQ(pasted->shapes[0].frame.x, 0.1f);
  EXPECT_EQ(pasted->shapes[1].id, 7u);
  EXPECT_EQ(pasted->media, (std::vector<MediaPair>{{"0000000000000002.jpg", "AP8QanBlZw=="}}));
  EXPECT_EQ(plattform::base64::decode(pasted->media[0].second), *deck.media["0000000000000002.jpg"]);

  // A rotation that was not finite travels as null, and then no shape of the copy reads.
  slide.shapes[1].rot = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::uint64_t> both{1, 20};
  const auto broken = copy(deck, slide, both, nullptr);
  ASSERT_TRUE(broken);
  EXPECT_NE(broken->payload.find(R"("rot":null)"), std::string::npos);
  const auto none_read = read_payload(broken->payload);
  ASSERT_TRUE(none_read);
  EXPECT_TRUE(none_read->shapes.empty());
  EXPECT_EQ(none_read->media.size(), 1u);
}

}  // namespace
}  // namespace slidora::model::exchange
