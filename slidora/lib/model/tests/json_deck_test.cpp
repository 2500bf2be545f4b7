// The deck's records as JSON: what each record writes, the keys that may be missing, the array
// forms, the errors, and the refusals of media names and table spans that do not fit.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "slidora/model/deck.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "testsupport/files.h"

namespace slidora::model::json {
namespace {

// What the text reads as, written again; or "error: " and the reading error.
template <class T>
std::string reread(std::string_view text) {
  auto v = parse(text);
  if (!v) return "syntax: " + v.error().message;
  auto value = deserialize<T>(std::move(*v));
  if (!value) return "error: " + value.error().message;
  std::string out;
  serialize(out, *value);
  return out;
}

const std::string THEME =
    R"({"name":"T","colors":[[0,0,0],[255,255,255],[1,2,3],[4,5,6],[7,8,9],[10,11,12],[13,14,15],)"
    R"([16,17,18],[19,20,21],[22,23,24],[25,26,27],[28,29,30]],"heading_font":"H","body_font":"B"})";
const std::string PROPS = R"({"title":"","author":"A","created":"","modified":"m"})";

std::string deck_text(const std::string& extra) {
  return R"({"width":960,"height":540,"theme":)" + THEME + R"(,"layouts":[],"slides":[],"props":)" + PROPS + extra +
         "}";
}

TEST(JsonDeck, DeckTable) {
  const std::string full = R"({"width":960.0,"height":540.0,"theme":)" + THEME +
                           R"(,"layouts":[],"slides":[],"props":)" + PROPS +
                           R"(,"show":{"looped":false,"kiosk":false},"sections":[],"next_id":7})";
  const std::pair<std::string, std::string> cases[] = {
      {deck_text(R"(,"next_id":7)"), full},  // show and sections take their defaults
      {deck_text(R"(,"next_id":7,"show":{"looped":true,"kiosk":true},"sections":[{"name":"S","first":3}],"x":[1])"),
       R"({"width":960.0,"height":540.0,"theme":)" + THEME + R"(,"layouts":[],"slides":[],"props":)" + PROPS +
           R"(,"show":{"looped":true,"kiosk":true},"sections":[{"name":"S","first":3}],"next_id":7})"},
      {deck_text(""), "error: missing field `next_id`"},
      {R"({"width":1,"height":1})", "error: missing field `theme`"},
      {deck_text(R"(,"next_id":12.0)"), "error: invalid type: floating point `12.0`, expected u64"},
      {deck_text(R"(,"next_id":1,"show":null)"), "error: invalid type: null, expected struct ShowSetup"},
      {"[960,540," + THEME + ",[],[]," + PROPS + ",null]", "error: invalid type: null, expected struct ShowSetup"},
      {"[960,540," + THEME + ",[],[]," + PROPS + "]", "error: invalid length 8, expected struct Deck with 9 elements"},
      {"[960,540," + THEME + ",[],[]," + PROPS + R"(,{"looped":false,"kiosk":false},[],7])", full},
      {"5", "error: invalid type: integer `5`, expected struct Deck"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(reread<Deck>(text), want) << text;
}

// A deck with every kind of shape, written by another program in our own key order, reads and
// writes back to the same text.
TEST(JsonDeck, SeedDeckWritesBackUnchanged) {
  const std::string text = testsupport::slurp(std::filesystem::path(TARVOLO_TEST_DIR) / "tests/fuzz/seeds/deck.json");
  ASSERT_FALSE(text.empty());
  auto doc = Doc::deserialize(text);
  ASSERT_TRUE(doc) << doc.error().message;
  auto deck = deserialize<Deck>(std::move(doc->deck));
  ASSERT_TRUE(deck) << deck.error().message;
  std::string out;
  Doc::serialize(out, [&](std::string& o) { serialize(o, *deck); });
  EXPECT_EQ(out, text);
}

TEST(JsonDeck, ThemeColorsTable) {
  const std::string triple = "[1,2,3]";
  auto colors = [&](int n, const std::string& last) {
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + (i == n - 1 ? last : triple);
    return s + "]";
  };
  auto theme = [](const std::string& c) { return R"({"name":"T","colors":)" + c + R"(,"heading_font":"H","body_font":"B"})"; };
  const std::pair<std::string, std::string> cases[] = {
      {theme(colors(12, triple)), theme(colors(12, triple))},
      {theme(colors(11, triple)), "error: invalid length 11, expected an array of length 12"},
      {theme(colors(13, triple)), "error: invalid length 13, expected fewer elements in array"},
      {theme(colors(12, "[1,2]")), "error: invalid length 2, expected an array of length 3"},
      {theme(colors(12, "[1,2,256]")), "error: invalid value: integer `256`, expected u8"},
      {theme(colors(12, "[1,2,1.0]")), "error: invalid type: floating point `1.0`, expected u8"},
      {R"({"name":"T","heading_font":"H","body_font":"B"})", "error: missing field `colors`"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(reread<Theme>(text), want) << text;
}

TEST(JsonDeck, MediaNamesOnlyInTheGeneratedForm) {
  auto with_picture = [](const std::string& media) {
    return deck_text(R"(,"next_id":1,"layouts":[{"id":1,"name":"L","background":{"Picture":{"media":")" + media +
                     R"(","tile":false}},"shapes":[]}])");
  };
  EXPECT_EQ(reread<Deck>(with_picture("00ff00ff00ff00ff.png")).rfind("{", 0), 0u);
  EXPECT_EQ(reread<Deck>(with_picture("00ff00ff00ff00ff.")).rfind("{", 0), 0u);
  for (const char* bad : {"../../etc/passwd", "/tmp/x.png", "00ff00ff00ff00ff.p/g", "00FF00FF00FF00FF.png",
                          "00ff00ff00ff00ff", "a.png", ""})
    EXPECT_EQ(reread<Deck>(with_picture(bad)), "error: invalid value: string \"" + std::string(bad) +
                                                   "\", expected a media name")
        << bad;
}

TEST(JsonSlide, SlideTable) {
  const std::string tr = R"({"kind":"Fade","dir":"Left","duration":0.5,"on_click":true,"after":null})";
  const std::string written = R"({"id":1,"layout":2,"background":null,"shapes":[],"notes":"n","transition":)" + tr +
                              R"(,"anims":[],"hidden":false,"comments":[]})";
  const std::pair<std::string, std::string> cases[] = {
      {R"({"id":1,"layout":2,"shapes":[],"notes":"n","transition":)" + tr +
           R"(,"anims":[],"hidden":false,"comments":[],"title":"x"})",
       written},
      {R"({"layout":2,"shapes":[],"notes":"n","transition":)" + tr + R"(,"anims":[],"hidden":false})",
       "error: missing field `id`"},
      {R"({"id":1,"layout":2,"shapes":[],"notes":"n","transition":)" + tr + R"(,"anims":[],"hidden":false})",
       "error: missing field `comments`"},
      {R"({"id":1,"layout":2,"shapes":[],"notes":"n","transition":null,"anims":[],"hidden":false,"comments":[]})",
       "error: invalid type: null, expected struct Transition"},
      {"[1,2,null,[],\"n\"," + tr + ",[],false]", "error: invalid length 8, expected struct Slide with 9 elements"},
      {"[1,2,null,[],\"n\"," + tr + ",[],false,[],0]", "error: invalid length 10, expected fewer elements in array"},
      {"[1,2,null,[],\"n\",[\"Fade\",\"Left\",0.5,true,null],[],false,[]]", written},
      {R"({"id":5.0})", "error: invalid type: floating point `5.0`, expected u64"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(reread<Slide>(text), want) << text;
}

TEST(JsonSlide, TransitionAnimCommentTable) {
  const std::pair<std::string, std::string> transitions[] = {
      {R"({"kind":{"Fade":null},"dir":"Left","duration":1,"on_click":true})",
       R"({"kind":"Fade","dir":"Left","duration":1.0,"on_click":true,"after":null})"},
      {R"({"kind":"Gallery","dir":"Down","duration":0,"on_click":false,"after":2})",
       R"({"kind":"Gallery","dir":"Down","duration":0.0,"on_click":false,"after":2.0})"},
      {R"({"kind":"fade","dir":"Left","duration":1,"on_click":true})",
       "error: unknown variant `fade`, expected one of `None`, `Fade`, `Push`, `Wipe`, `Cover`, `Reveal`, `Split`, "
       "`Zoom`, `Dissolve`, `Flip`, `Cut`, `Flash`, `RandomBars`, `Blinds`, `Checker`, `Comb`, `Circle`, "
       "`Diamond`, `Doors`, `Window`, `Gallery`"},
      {R"({"kind":{"Fade":1},"dir":"Left","duration":1,"on_click":true})",
       "error: invalid type: integer `1`, expected unit"},
      {R"({"kind":3,"dir":"Left","duration":1,"on_click":true})",
       "error: invalid type: integer `3`, expected string or map"},
  };
  for (const auto& [text, want] : transitions) EXPECT_EQ(reread<Transition>(text), want) << text;

  EXPECT_EQ(reread<Anim>(R"(["7","Exit","Teeter","Up","AfterPrevious",1,0])"),
            "error: invalid type: string \"7\", expected u64");
  EXPECT_EQ(reread<Anim>(R"([7,"Exit","Teeter","Up","AfterPrevious",1,0])"),
            R"({"shape":7,"class":"Exit","effect":"Teeter","dir":"Up","start":"AfterPrevious","duration":1.0,"delay":0.0})");

  const std::pair<std::string, std::string> comments[] = {
      {R"(["a","t",1,2,"d"])", R"({"author":"a","text":"t","x":1.0,"y":2.0,"date":"d","replies":[],"done":false})"},
      {R"(["a","t",1,2,"d",[["b","r","e"]]])",
       R"({"author":"a","text":"t","x":1.0,"y":2.0,"date":"d","replies":[{"author":"b","text":"r","date":"e"}],"done":false})"},
      {R"(["a","t",1,2])", "error: invalid length 4, expected struct Comment with 7 elements"},
      {R"({"author":"a","text":"t","x":1,"y":2,"date":"d","done":true})",
       R"({"author":"a","text":"t","x":1.0,"y":2.0,"date":"d","replies":[],"done":true})"},
  };
  for (const auto& [text, want] : comments) EXPECT_EQ(reread<Comment>(text), want) << text;
}

const std::string SHAPE_HEAD =
    R"({"id":3,"name":"S","frame":{"x":1.0,"y":2.0,"w":3.0,"h":4.0},"rot":0.0,"flip_h":false,"flip_v":false,)";
const std::string SHAPE_MID =
    R"("fill":"None","line":{"color":null,"width":1.0,"dash":"Solid","head":"None","tail":"None"},"shadow":null,)"
    R"("opacity":1.0,"text":null,"placeholder":null,"link":null,"alt":"","locked":false)";

std::string shape_with(const std::string& kind, const std::string& tail = "") {
  return SHAPE_HEAD + R"("kind":)" + kind + "," + SHAPE_MID + tail + "}";
}

TEST(JsonShape, ShapeTable) {
  const std::string geom = R"({"Geom":{"preset":"rect","adj":[]}})";
  const std::string line_mid = R"({"color":null,"width":1.0,"dash":"Solid","head":"None","tail":"None"})";
  const std::pair<std::string, std::string> cases[] = {
      {shape_with(geom), shape_with(geom)},  // neither hidden nor adjust written while neutral
      {shape_with(geom, R"(,"hidden":false,"adjust":{"brightness":-0.0,"contrast":0,"saturation":0,"grayscale":false})"),
       shape_with(geom)},
      {shape_with(geom, R"(,"hidden":true)"), shape_with(geom, R"(,"hidden":true)")},
      {shape_with(geom, R"(,"adjust":[0,0,0,true])"),
       shape_with(geom, R"(,"adjust":{"brightness":0.0,"contrast":0.0,"saturation":0.0,"grayscale":true})")},
      {shape_with(geom, R"(,"adjust":null)"), "error: invalid type: null, expected struct Adjust"},
      {shape_with(geom, R"(,"fill":null)"), "error: invalid type: null, expected string or map"},
      {shape_with(R"({"Group":[]})"), shape_with(R"({"Group":[]})")},
      {shape_with(R"("Group")"), "error: invalid type: unit variant, expected newtype variant"},
      {shape_with(R"("Geom")"), "error: invalid type: unit variant, expected struct variant"},
      {shape_with(R"({"Geom":{"preset":"rect"}})"), "error: missing field `adj`"},
      {shape_with(R"({"Geom":["rect",[]]})"), "error: invalid type: sequence, expected struct variant"},
      {shape_with(R"({"Media":{"media":"m","mime":"video/mp4"}})"),
       shape_with(R"({"Media":{"media":"m","mime":"video/mp4","poster":null}})")},
      {shape_with(R"({"Picture":{"media":"m","crop":[0.1,0,0]}})"),
       "error: invalid length 3, expected an array of length 4"},
      {shape_with(R"({"Blob":{}})"),
       "error: unknown variant `Blob`, expected one of `Geom`, `Path`, `Picture`, `Table`, `Chart`, `Group`, `Media`"},
      {R"([3,"S",[1,2,3,4],0,false,false,)" + geom + R"(,"None",)" + line_mid + R"(,null,1,null,null,null,"",false])",
       shape_with(geom)},
      {R"([3,"S",[1,2,3,4],0,false,false,)" + geom + R"(,"None",)" + line_mid + R"(,null,1,null,null,null,""])",
       "error: invalid length 15, expected struct Shape with 18 elements"},
      {R"({"id":-1})", "error: invalid value: integer `-1`, expected u64"},
      // a shadow always has its colour: one without is refused, not taken for no shadow
      {shape_with(geom, R"(,"shadow":{"blur":1,"distance":1,"angle":0})"), "error: missing field `color`"},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(reread<Shape>(text), want) << text;

  const std::string nested = shape_with(R"({"Group":[)" + shape_with(R"({"Group":[]})", R"(,"hidden":true)") + "]}");
  EXPECT_EQ(reread<Shape>(nested), nested);
  EXPECT_EQ(reread<Placeholder>(R"({"kind":{"Title":null},"idx":1})"), R"({"kind":"Title","idx":1})");
}

TEST(JsonTable, TableAndChartTable) {
  const std::string border = R"({"color":{"Rgb":[0,0,0,255]},"width":1.0,"dash":"Solid","head":"None","tail":"None"})";
  const std::string body =
      R"({"paras":[],"anchor":"Top","inset":[0.0,0.0,0.0,0.0],"wrap":true,"autofit":"None","scale":1.0,"vertical":false,"columns":1})";
  auto cell = [&](const std::string& rs, const std::string& cs) {
    return R"({"text":)" + body + R"(,"fill":"None","row_span":)" + rs + R"(,"col_span":)" + cs + "}";
  };
  auto table = [&](const std::string& rows, const std::string& tail = R"(,"first_col":false)") {
    return R"({"cols":[120.0,120.0],"rows":)" + rows + R"(,"border":)" + border + R"(,"header":true,"banded":true)" +
           tail + "}";
  };
  const std::string row2 = R"({"height":10.0,"cells":[)" + cell("1", "2") + "," + cell("0", "0") + "]}";
  const std::string row1 = R"({"height":10.0,"cells":[)" + cell("1", "1") + "]}";
  const std::pair<std::string, std::string> cases[] = {
      {table("[" + row2 + "]", ""), table("[" + row2 + "]")},
      {"[[120,120],[" + row2 + "]," + border + ",true,true]", table("[" + row2 + "]")},
      {"[[120,120],[" + row2 + "]," + border + ",true]", "error: invalid length 4, expected struct Table with 6 elements"},
      {table("[" + row1 + "]"), table("[" + row1 + "]")},  // fewer cells than columns: read as it stands
      {table(R"([{"height":1,"cells":[)" + cell("1.0", "1") + "]}]"),
       "error: invalid type: floating point `1.0`, expected u16"},
      {table(R"([{"height":1,"cells":[)" + cell("65536", "1") + "]}]"),
       "error: invalid value: integer `65536`, expected u16"},
      {table(R"([{"height":1,"cells":[)" + cell("-1", "1") + "]}]"),
       "error: invalid value: integer `-1`, expected u16"},
      // spans that reach past the table
      {table("[" + row1 + R"(,{"height":10.0,"cells":[)" + cell("2", "1") + "]}]"),
       "error: invalid value: integer `2`, expected a row span of at most 1"},
      {table("[" + std::string(R"({"height":10.0,"cells":[)") + cell("1", "3") + "," + cell("0", "0") + "]}]"),
       "error: invalid value: integer `3`, expected a column span of at most 2"},
      {table("[" + std::string(R"({"height":10.0,"cells":[)") + cell("0", "9") + "]}]"),
       table("[" + std::string(R"({"height":10.0,"cells":[)") + cell("0", "9") + "]}]")},  // covered: no reach
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(reread<Table>(text), want) << text;

  const std::string chart_written =
      R"({"kind":"Doughnut","categories":["a"],"series":[{"name":"s","values":[12.5,20.0],"color":null}],)"
      R"("title":null,"legend":true,"labels":false,"stacked":false})";
  const std::pair<std::string, std::string> charts[] = {
      {R"({"kind":"Doughnut","categories":["a"],"series":[{"name":"s","values":[12.5,20]}],"legend":true,"labels":false,"stacked":false})",
       chart_written},
      {R"(["Doughnut",["a"],[["s",[12.5,20],null]],null,true,false,false])", chart_written},
      {R"(["Doughnut",["a"],[["s",[12.5,20]]],null,true,false,false])",
       "error: invalid length 2, expected struct Series with 3 elements"},
      {R"({"kind":"doughnut"})",
       "error: unknown variant `doughnut`, expected one of `Column`, `Bar`, `Line`, `Area`, `Pie`, `Doughnut`, `Scatter`"},
  };
  for (const auto& [text, want] : charts) EXPECT_EQ(reread<Chart>(text), want) << text;
}

}  // namespace
}  // namespace slidora::model::json
