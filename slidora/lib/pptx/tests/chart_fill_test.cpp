// Chart parts and the own chart extension; fills, outlines, shadows and style references;
// pictures stored once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slidora/pptx/chart.h"
#include "slidora/pptx/fill.h"
#include "support.h"

namespace slidora::pptx::read {
namespace {

xml::El parsed(const std::string& text) {
  auto e = xml::parse(text);
  EXPECT_TRUE(e) << text;
  return e ? *e : xml::El{};
}

std::string chart_part(const std::string& type, const std::string& inner, const std::string& extra = "",
                       const std::string& ext = "") {
  return "<chartSpace><chart>" + extra + "<plotArea><" + type + ">" + inner + "</" + type + "></plotArea></chart>" +
         ext + "</chartSpace>";
}

std::string ser(const std::string& name, const std::vector<std::string>& values, const std::string& key = "val") {
  std::string pts;
  for (std::size_t i = 0; i < values.size(); ++i)
    pts += "<pt idx=\"" + std::to_string(i) + "\"><v>" + values[i] + "</v></pt>";
  return "<ser><tx><strRef><strCache><ptCount val=\"1\"/><pt idx=\"0\"><v>" + name + "</v></pt></strCache></strRef></tx>" +
         "<" + key + "><numRef><numCache><ptCount val=\"" + std::to_string(values.size()) + "\"/>" + pts +
         "</numCache></numRef></" + key + "></ser>";
}

std::vector<std::string> points_of(const std::string& text) {
  const xml::El e = parsed(text);
  return chart_points(&e);
}

TEST(Chart, KindsFlagsAndPoints) {
  using K = slidora::model::ChartKind;
  struct Case {
    std::string type, inner;
    K kind;
    bool stacked;
  } cases[] = {
      {"barChart", "<barDir val=\"bar\"/>", K::Bar, false},
      {"barChart", "", K::Column, false},
      {"surfaceChart", "", K::Column, false},
      {"lineChart", "<grouping val=\"percentStacked\"/>", K::Line, true},
      {"lineChart", "<grouping val=\"standard\"/>", K::Line, false},
      {"doughnutChart", "", K::Doughnut, false},
  };
  ColorCtx colors;
  for (const Case& k : cases) {
    auto c = chart(parsed(chart_part(k.type, k.inner)), colors);
    ASSERT_TRUE(c) << k.type;
    EXPECT_EQ(c->kind, k.kind) << k.type << k.inner;
    EXPECT_EQ(c->stacked, k.stacked) << k.type << k.inner;
  }
  EXPECT_FALSE(chart(parsed("<chartSpace><chart><plotArea/></chart></chartSpace>"), colors));

  EXPECT_EQ(points_of(("<val><numCache><ptCount val=\"3\"/><pt idx=\"0\"><v>1</v></pt><pt idx=\"2\"><v>3</v>"
                                 "</pt></numCache></val>")),
            (std::vector<std::string>{"1", "", "3"}));
  EXPECT_EQ(points_of(("<val><numCache><ptCount val=\"50000\"/><pt idx=\"20000\"><v>1</v></pt></numCache>"
                                 "</val>")).size(),
            10000u);
  EXPECT_EQ(points_of(("<cat><multiLvlStrRef><multiLvlStrCache><lvl><pt idx=\"0\"><v>a</v></pt></lvl>"
                                 "</multiLvlStrCache></multiLvlStrRef></cat>")),
            (std::vector<std::string>{"a"}));

  auto single = chart(parsed(chart_part("barChart", ser("Umsatz", {"1", "x", "2"}), "<title/><legend/>")), colors);
  ASSERT_TRUE(single);
  EXPECT_EQ(single->title, "Umsatz");
  EXPECT_TRUE(single->legend);
  ASSERT_EQ(single->series.size(), 1u);
  EXPECT_EQ(single->series[0].values, (std::vector<double>{1, 0, 2}));
}

TEST(Chart, OwnExtension) {
  ColorCtx colors;
  const std::string ext = "<extLst><ext uri=\"u\"><s:orbelaChart xmlns:s=\"urn:kelmont:slidora\"><s:orbelaCat v=\"a\"/>"
                          "<s:orbelaCat v=\"b\"/><s:orbelaSer name=\"eins\" v=\"1 2\"/><s:orbelaSer name=\"zwei\" v=\"3 4\"/>"
                          "</s:orbelaChart></ext></extLst>";
  auto pie = chart(parsed(chart_part("pieChart", ser("eins", {"1", "2"}), "", ext)), colors);
  ASSERT_TRUE(pie);
  ASSERT_EQ(pie->series.size(), 2u);
  EXPECT_EQ(pie->series[1].name, "zwei");
  // Edited elsewhere: the part's data stand.
  auto edited = chart(parsed(chart_part("pieChart", ser("eins", {"1", "5"}), "", ext)), colors);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->series.size(), 1u);

  const std::string scatter_ext =
      "<extLst><ext uri=\"u\"><s:orbelaChart xmlns:s=\"urn:kelmont:slidora\"><s:orbelaCat v=\"p\"/><s:orbelaCat v=\"q\"/>"
      "<s:orbelaSer name=\"x\" v=\"1 2\"/><s:orbelaSer name=\"y\" v=\"3 4\"/></s:orbelaChart></ext></extLst>";
  auto scatter_ser = "<ser><tx><v>y</v></tx><xVal><numLit><ptCount val=\"2\"/><pt idx=\"0\"><v>1</v></pt><pt idx=\"1\">"
                     "<v>2</v></pt></numLit></xVal><yVal><numLit><ptCount val=\"2\"/><pt idx=\"0\"><v>3</v></pt>"
                     "<pt idx=\"1\"><v>4</v></pt></numLit></yVal></ser>";
  auto plain = chart(parsed(chart_part("scatterChart", scatter_ser)), colors);
  ASSERT_TRUE(plain);
  ASSERT_EQ(plain->series.size(), 2u);
  EXPECT_EQ(plain->series[0].name, "X");
  auto own = chart(parsed(chart_part("scatterChart", scatter_ser, "", scatter_ext)), colors);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->categories, (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(own->series[0].name, "x");
}

class Fills : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = testing::zip_of({{"[Content_Types].xml", "<Types><Default Extension=\"PNG\" ContentType=\"image/png\"/>"
                                                      "</Types>"},
                              {"ppt/media/a.PNG", "\x89PNG-bytes"},
                              {"ppt/media/noext", "\xFF\xD8jpeg"}});
    auto pkg = Package::open(bytes_, budget_);
    ASSERT_TRUE(pkg);
    pkg_.emplace(std::move(*pkg));
    r_ = std::make_unique<R>(*pkg_);
    auto theme = std::make_shared<ThemeInfo>(fallback_theme());
    theme->fill_styles = {parsed("<solidFill><schemeClr val=\"phClr\"/></solidFill>"),
                          parsed("<gradFill><gsLst><gs pos=\"0\"><schemeClr val=\"phClr\"/></gs></gsLst></gradFill>")};
    theme->bg_fill_styles = {parsed("<noFill/>")};
    theme->line_styles = {parsed("<ln w=\"25400\"><solidFill><srgbClr val=\"00FF00\"/></solidFill></ln>")};
    rels_.by_id["rId1"] = Rel{"image", "ppt/media/a.PNG", false};
    rels_.by_id["rId2"] = Rel{"image", "ppt/media/noext", false};
    rels_.by_id["rId3"] = Rel{"image", "http://example.org/a.png", true};
    ctx_.rels = &rels_;
    ctx_.theme = theme;
  }
  std::string bytes_;
  plattform::ReadBudget budget_{plattform::ReadLimits{}};
  std::optional<Package> pkg_;
  std::unique_ptr<R> r_;
  Rels rels_;
  Ctx ctx_;
};

TEST_F(Fills, StyleReferencesGradientsAndPictures) {
  const slidora::model::Color accent(slidora::model::Color::Theme{slidora::model::Slot::Accent2, 0, 255});
  auto ref = [&](const std::string& idx) {
    return style_ref(*r_, parsed("<fillRef idx=\"" + idx + "\"><schemeClr val=\"accent2\"/></fillRef>"), ctx_);
  };
  EXPECT_EQ(ref("0"), slidora::model::Fill{slidora::model::Fill::None{}});
  EXPECT_EQ(ref("1"), (slidora::model::Fill{slidora::model::Fill::Solid{accent}}));
  EXPECT_EQ(ref("3"), (slidora::model::Fill{slidora::model::Fill::Solid{accent}}));  // beyond the list
  EXPECT_EQ(ref("1001"), slidora::model::Fill{slidora::model::Fill::None{}});
  EXPECT_TRUE(std::holds_alternative<slidora::model::Gradient>(ref("2")->v));

  auto grad = fill(*r_, parsed("<gradFill><gsLst><gs pos=\"100000\"><srgbClr val=\"000000\"/></gs><gs pos=\"0\">"
                               "<srgbClr val=\"FFFFFF\"/></gs><gs pos=\"50%\"><srgbClr val=\"808080\"/></gs>"
                               "<gs pos=\"120000\"><srgbClr val=\"FF0000\"/></gs></gsLst><lin ang=\"5400000\"/></gradFill>"),
                   ctx_);
  const auto& g = std::get<slidora::model::Gradient>(grad->v);
  std::vector<float> positions;
  for (const auto& s : g.stops) positions.push_back(s.first);
  EXPECT_EQ(positions, (std::vector<float>{0, 0.5f, 1, 1}));
  EXPECT_FLOAT_EQ(g.angle, 90);
  auto radial = fill(*r_, parsed("<gradFill><gsLst><gs pos=\"0\"><srgbClr val=\"000000\"/></gs></gsLst><path/></gradFill>"),
                     ctx_);
  EXPECT_TRUE(std::get<slidora::model::Gradient>(radial->v).radial);
  EXPECT_FLOAT_EQ(std::get<slidora::model::Gradient>(radial->v).angle, 0);
  EXPECT_EQ(fill(*r_, parsed("<pattFill><fgClr><srgbClr val=\"FF0000\"/></fgClr></pattFill>"), ctx_),
            (slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(255, 0, 0)}}));

  auto pic = [&](const std::string& id) { return fill(*r_, parsed("<blipFill><blip r:embed=\"" + id + "\"/></blipFill>"), ctx_); };
  auto a = pic("rId1"), again = pic("rId1"), jpeg = pic("rId2");
  ASSERT_TRUE(a && jpeg);
  EXPECT_EQ(a, again);
  EXPECT_TRUE(std::get<slidora::model::Fill::Picture>(a->v).media.ends_with(".png"));
  EXPECT_TRUE(std::get<slidora::model::Fill::Picture>(jpeg->v).media.ends_with(".jpeg"));
  EXPECT_EQ(r_->deck.media.size(), 2u);
  EXPECT_FALSE(pic("rId3"));
  EXPECT_FALSE(pic("rId9"));
}

TEST_F(Fills, OutlinesAndShadows) {
  auto styled = [&](const std::string& sp_pr, const std::string& style = "") {
    xml::El shape = parsed("<sp><spPr>" + sp_pr + "</spPr>" + style + "</sp>");
    slidora::model::Shape s;
    shape_style(*r_, shape, shape.child("spPr"), {}, shape.child("style"), ctx_, s);
    return s;
  };
  EXPECT_FLOAT_EQ(styled("<ln w=\"12700\"/>").line.width, 1);
  EXPECT_FLOAT_EQ(styled("<ln/>").line.width, 0.75f);
  const slidora::model::Shape bare = styled("");
  EXPECT_FLOAT_EQ(bare.line.width, 1);
  EXPECT_FALSE(bare.line.color);
  EXPECT_EQ(bare.fill, slidora::model::Fill{slidora::model::Fill::None{}});
  const std::string ln_ref = "<style><lnRef idx=\"1\"><schemeClr val=\"accent1\"/></lnRef></style>";
  EXPECT_TRUE(styled("", ln_ref).line.color);
  EXPECT_FALSE(styled("<ln><noFill/></ln>", ln_ref).line.color);
  const slidora::model::Line dashed = styled("<ln><prstDash val=\"sysDashDotDot\"/><headEnd type=\"arrow\"/></ln>").line;
  EXPECT_EQ(dashed.dash, slidora::model::Dash::DashDot);
  EXPECT_EQ(dashed.head, slidora::model::Arrow::Open);
  const slidora::model::Shape shadow = styled("<effectLst><outerShdw dir=\"2700000\" dist=\"12700\"/></effectLst>");
  ASSERT_TRUE(shadow.shadow);
  EXPECT_EQ(shadow.shadow->color, slidora::model::Color::rgb(0, 0, 0, 90));
  EXPECT_FLOAT_EQ(shadow.shadow->angle, 45);
  EXPECT_FLOAT_EQ(shadow.shadow->distance, 1);
}

}  // namespace
}  // namespace slidora::pptx::read
