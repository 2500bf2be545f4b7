// JSON forms of tables, charts and text boxes: exact writing, strict reading, round trips.
#include <gtest/gtest.h>

#include <limits>

#include "../src/model_json_internal.h"
#include "cellaro/kern/model_json.h"

namespace cellaro::kern {
namespace {

using model::chart_from_json;
using model::table_from_json;
using model::text_box_from_json;

const char* TABLE =
    R"({"name":"Tabelle 1","area":{"r0":1,"c0":0,"r1":6,"c1":3},"header_rows":1,)"
    R"("header_cols":0,"footer_rows":0,"style":2,"banded":true,"title":true,"at":null})";

TEST(ModelJson, WritesTableInFieldOrder) {
  Table t{.name = Text("Tabelle 1"), .area = {1, 0, 6, 3}, .style = 2};
  EXPECT_EQ(model::to_json(t), TABLE);
  t.at = Point{10, 20.5f};
  EXPECT_NE(model::to_json(t).find(R"("at":[10,20.5]})"), std::string::npos);
}

TEST(ModelJson, WritesChartAndTextBox) {
  Chart c{.kind = ChartKind::Donut, .data = {0, 0, 4, 1}, .title = Text("Um\"satz"), .legend = false,
          .by_rows = true, .anchor = {2, 5}, .at = std::nullopt, .size = {400, 260.25f}};
  EXPECT_EQ(model::to_json(c),
            R"({"kind":"Donut","data":{"r0":0,"c0":0,"r1":4,"c1":1},"title":"Um\"satz",)"
            R"("legend":false,"by_rows":true,"anchor":{"row":2,"col":5},"at":null,"size":[400,260.25]})");
  TextBox b{.text = Text("Hallo"), .at = {0.1f, 3}, .width = std::numeric_limits<float>::infinity(),
            .size = 12, .bold = true};
  EXPECT_EQ(model::to_json(b), R"({"text":"Hallo","at":[0.1,3],"width":null,"size":12,"bold":true})");
  EXPECT_FALSE(text_box_from_json(model::to_json(b))) << "a non-finite width does not read back";
}

TEST(ModelJson, RoundTrips) {
  Chart c{.kind = ChartKind::Scatter, .data = {3, 1, 9, 4}, .title = Text("Ümlaut ✓"), .legend = true,
          .by_rows = false, .anchor = {7, 8}, .at = Point{1.5f, -2}, .size = {123.456f, 0.1f}};
  EXPECT_EQ(chart_from_json(model::to_json(c)).value(), c);
  Table t{.name = Text("T"), .area = {0, 0, 0, 0}, .header_rows = 2, .header_cols = 1, .footer_rows = 3,
          .style = 255, .banded = false, .title = false, .at = Point{3, 4}};
  EXPECT_EQ(table_from_json(model::to_json(t)).value(), t);
  TextBox b{.text = Text("x\ny"), .at = {1e-7f, 3e7f}, .width = 99.5f, .size = 8, .bold = false};
  EXPECT_EQ(text_box_from_json(model::to_json(b)).value(), b);
}

TEST(ModelJson, TableAt) {
  std::string without = R"({"name":"T","area":[0,0,1,1],"header_rows":1,"header_cols":0,)"
                        R"("footer_rows":0,"style":7,"banded":true,"title":true})";
  auto t = table_from_json(without);
  ASSERT_TRUE(t) << t.error().message;
  EXPECT_FALSE(t->at);
  EXPECT_EQ(t->style, 7);  // painted as style 1; stored as read
  auto with = table_from_json(std::string(without).insert(without.size() - 1, R"(,"at":[10,20])"));
  ASSERT_TRUE(with);
  EXPECT_EQ(with->at, (Point{10, 20}));
}

TEST(ModelJson, RefusesBadRecords) {
  struct Case {
    const char* what;
    std::string json;
    plattform::ErrorKind kind;
  };
  auto table = [](std::string_view from, std::string_view to) {
    std::string s = TABLE;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const Case cases[] = {
      {"style 256", table(R"("style":2)", R"("style":256)"), plattform::ErrorKind::BadNumber},
      {"negative header rows", table(R"("header_rows":1)", R"("header_rows":-1)"), plattform::ErrorKind::BadNumber},
      {"fractional footer", table(R"("footer_rows":0)", R"("footer_rows":0.5)"), plattform::ErrorKind::BadNumber},
      {"repeated name", table(R"("name":"Tabelle 1")", R"("name":"a","name":"b")"), plattform::ErrorKind::RepeatedKey},
      {"missing title", table(R"("title":true,)", ""), plattform::ErrorKind::MissingKey},
      {"banded as number", table(R"("banded":true)", R"("banded":1)"), plattform::ErrorKind::Shape},
      {"repeated key in the area", table(R"("r0":1)", R"("r0":1,"r0":2)"), plattform::ErrorKind::RepeatedKey},
      {"at of one number", table(R"("at":null)", R"("at":[1])"), plattform::ErrorKind::Shape},
      {"broken JSON", std::string(TABLE).substr(0, 30), plattform::ErrorKind::Syntax},
      {"short array form", R"(["T",[0,0,1,1],1,0,0,0,true,true])", plattform::ErrorKind::Shape},
  };
  for (const Case& c : cases) {
    auto r = table_from_json(c.json);
    ASSERT_FALSE(r) << c.what;
    EXPECT_EQ(r.error().kind, c.kind) << c.what << ": " << r.error().message;
    EXPECT_FALSE(r.error().message.empty());
  }
}

std::string chart_with_kind(std::string_view kind) {
  return std::string(R"({"kind":)") + std::string(kind) +
         R"(,"data":[0,0,3,1],"title":"","legend":true,"by_rows":false,"anchor":[0,3],"size":[400,260]})";
}

TEST(ModelJson, ChartKindForms) {
  EXPECT_EQ(chart_from_json(chart_with_kind(R"("Donut")"))->kind, ChartKind::Donut);
  EXPECT_EQ(chart_from_json(chart_with_kind(R"({"Pie":null})"))->kind, ChartKind::Pie);
  EXPECT_EQ(chart_from_json(chart_with_kind(R"("StackedColumn")"))->kind, ChartKind::StackedColumn);
  EXPECT_FALSE(chart_from_json(chart_with_kind(R"("donut")")));
  EXPECT_FALSE(chart_from_json(chart_with_kind(R"("Radar")")));
  EXPECT_FALSE(chart_from_json(chart_with_kind(R"({"Pie":1})")));
  EXPECT_FALSE(chart_from_json(chart_with_kind("3")));
  auto c = chart_from_json(chart_with_kind(R"("Line")"));
  ASSERT_TRUE(c);
  EXPECT_FALSE(c->at) << "a chart without at reads with none";
}

TEST(ModelJson, TextBoxNeedsAt) {
  EXPECT_FALSE(text_box_from_json(R"({"text":"a","width":1,"size":2,"bold":false})"));
  EXPECT_FALSE(text_box_from_json(R"({"text":"a","at":null,"width":1,"size":2,"bold":false})"));
  auto b = text_box_from_json(R"({"bold":true,"size":2,"width":1,"at":[5,6],"text":"a","extra":{"x":[1]}})");
  ASSERT_TRUE(b) << "keys in any order, unknown keys skipped";
  EXPECT_EQ(b->at, (Point{5, 6}));
  auto arr = text_box_from_json(R"(["a",[5,6],1,2,true])");
  ASSERT_TRUE(arr) << "the array form";
  EXPECT_EQ(*arr, *b);
}

TEST(ModelJson, AreasAndAnchorsStayOnTheSheet) {
  auto c = chart_from_json(
      R"({"kind":"Bar","data":{"r0":9,"c0":20000,"r1":2,"c1":1},"title":"","legend":true,)"
      R"("by_rows":false,"anchor":{"row":4000000000,"col":99999},"size":[1,1]})");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->data, (Area{2, 1, 9, addr::LAST_COL}));
  EXPECT_EQ(c->anchor, (Pos{addr::LAST_ROW, addr::LAST_COL}));
}

TEST(ModelJson, DeepNestingIsAnErrorNotACrash) {
  std::string deep = R"({"name":"T","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  auto r = table_from_json(deep);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind, plattform::ErrorKind::TooLarge);
}

}  // namespace
}  // namespace cellaro::kern
