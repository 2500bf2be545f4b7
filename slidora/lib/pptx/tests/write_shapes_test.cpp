// Shapes as the writer puts them into a slide: ids, groups, pictures, geometry, outlines,
// fills, text bodies, tables and charts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "slidora/pptx/write_parts.h"
#include "slidora/pptx/xml.h"
#include "write_sample.h"

namespace slidora::pptx::write {
namespace {

using slidora::model::Color;
using slidora::model::Shape;

using testing::count;
using testing::has;

struct Fixture {
  slidora::model::Deck deck;
  Package pkg;
  PartCtx ctx{"3", deck, pkg};
};

std::string tree(Fixture& f, const std::vector<Shape>& shapes, bool layout = false) {
  std::string out;
  write_sp_tree(f.ctx, out, shapes, layout);
  return out;
}

TEST(WriteShapes, EmptyGroupUsesUpItsId) {
  Fixture f;
  Shape group = Shape::geom(2, "G", {0, 0, 10, 10}, "rect");
  group.kind.v = slidora::model::Kind::Group{};
  const std::string out = tree(f, {Shape::geom(1, "A", {}, "rect"), group, Shape::geom(3, "B", {}, "rect")});
  EXPECT_TRUE(has(out, "<p:cNvPr id=\"2\" name=\"A\"/>"));
  EXPECT_TRUE(has(out, "<p:cNvPr id=\"4\" name=\"B\"/>"));
  EXPECT_FALSE(has(out, "grpSp>"));
  EXPECT_EQ(f.ctx.ids.size(), 2u);
  EXPECT_EQ(f.ctx.anim_ids.size(), 2u);
}

TEST(WriteShapes, GroupFrameFromMembersAndOpacityFolded) {
  Fixture f;
  Shape group = Shape::geom(1, "G", {0, 0, 0, 0}, "rect");
  slidora::model::Kind::Group g;
  g.members.push_back(Shape::geom(2, "M1", {10, 10, 20, 20}, "rect"));
  g.members.push_back(Shape::geom(3, "M2", {50, 5, 10, 10}, "rect"));
  g.members[0].fill.v = slidora::model::Fill::Solid{Color::rgb(1, 2, 3)};
  g.members[0].opacity = 0.5f;
  group.kind.v = g;
  group.opacity = 0.5f;
  const std::string out = tree(f, {group});
  EXPECT_TRUE(has(out, "<a:xfrm><a:off x=\"127000\" y=\"63500\"/><a:ext cx=\"635000\" cy=\"317500\"/>"
                       "<a:chOff x=\"127000\" y=\"63500\"/><a:chExt cx=\"635000\" cy=\"317500\"/></a:xfrm>"))
      << out;
  EXPECT_TRUE(has(out, "<a:srgbClr val=\"010203\"><a:alpha val=\"25098\"/></a:srgbClr>")) << out;  // byte 64
  // Members are animated through their top-level group.
  EXPECT_EQ(f.ctx.anim_ids.at(2), 2u);
  EXPECT_EQ(f.ctx.anim_ids.at(3), 2u);
  EXPECT_EQ(f.ctx.ids.at(3), 4u);
  EXPECT_EQ(f.ctx.alpha, 1.0f);
}

TEST(WriteShapes, MissingPictureBecomesRectangle) {
  Fixture f;
  Shape pic = Shape::geom(1, "P", {0, 0, 10, 10}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{"gone.png", {}};
  pic.fill.v = slidora::model::Fill::Solid{Color::rgb(9, 9, 9)};
  const std::string out = tree(f, {pic});
  EXPECT_TRUE(has(out, "<p:sp>"));
  EXPECT_TRUE(has(out, "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:solidFill>"));
  EXPECT_TRUE(f.ctx.rels.empty());
}

TEST(WriteShapes, SamePictureTwiceOneRelationship) {
  Fixture f;
  f.deck.media["a.png"] = std::make_shared<const std::string>("png");
  Shape pic = Shape::geom(1, "P", {0, 0, 10, 10}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{"a.png", {}};
  Shape pic2 = pic;
  pic2.id = 2;
  pic2.opacity = 0.25f;
  const std::string out = tree(f, {pic, pic2});
  EXPECT_EQ(f.ctx.rels.size(), 1u);
  EXPECT_TRUE(has(out, "<a:blip r:embed=\"rId1\"/>"));
  EXPECT_TRUE(has(out, "<a:blip r:embed=\"rId1\"><a:alphaModFix amt=\"25000\"/></a:blip>"));
  EXPECT_EQ(f.pkg.files.size(), 1u);
  EXPECT_EQ(f.pkg.defaults.at("png"), "image/png");
}

TEST(WriteShapes, LocksTextBoxAndPlaceholders) {
  Fixture f;
  Shape plain = Shape::geom(1, "A", {}, "ellipse");
  Shape locked = plain;
  locked.locked = true;
  EXPECT_TRUE(has(tree(f, {plain}), "<p:cNvSpPr></p:cNvSpPr>"));
  EXPECT_TRUE(has(tree(f, {locked}), "<p:cNvSpPr><a:spLocks noMove=\"1\" noResize=\"1\"/></p:cNvSpPr>"));
  EXPECT_EQ(locks_element("a:spLocks", slidora::model::PhKind::Body, true, {}),
            "<a:spLocks noGrp=\"1\" noMove=\"1\" noResize=\"1\"/>");
  Shape box = testing::text_shape(1, "x", {});
  EXPECT_TRUE(has(tree(f, {box}), "<p:cNvSpPr txBox=\"1\">"));
  std::string nv;
  write_nv_pr(nv, slidora::model::Placeholder{slidora::model::PhKind::Body, 1});
  write_nv_pr(nv, slidora::model::Placeholder{slidora::model::PhKind::Title, 0});
  EXPECT_EQ(nv, "<p:nvPr><p:ph idx=\"1\"/></p:nvPr><p:nvPr><p:ph type=\"title\"/></p:nvPr>");
}

TEST(WriteShapes, PlaceholderPromptOnLayoutsOnly) {
  Fixture f;
  Shape ph = testing::text_shape(1, "Eigener Titel", {});
  ph.placeholder = slidora::model::Placeholder{slidora::model::PhKind::Title, 0};
  const std::string layout = tree(f, {ph}, true);
  EXPECT_TRUE(has(layout, "Klicken Sie, um Titel hinzuzufügen"));
  EXPECT_FALSE(has(layout, "Eigener Titel"));
  EXPECT_TRUE(has(layout, "<a:lstStyle><a:lvl1pPr"));
  const std::string slide = tree(f, {ph}, false);
  EXPECT_TRUE(has(slide, "Eigener Titel"));
  Shape empty = Shape::geom(2, "E", {}, "rect");
  empty.placeholder = slidora::model::Placeholder{slidora::model::PhKind::Body, 1};
  EXPECT_TRUE(has(tree(f, {empty}, true), "<a:lstStyle/><a:p>"));
}

TEST(WriteShapes, ConnectorAndHyperlinks) {
  Fixture f;
  Shape line = Shape::geom(1, "L", {0, 0, 10, 0}, "line");
  line.link = "a b.html";
  const std::string out = tree(f, {line});
  EXPECT_TRUE(has(out, "<p:cxnSp><p:nvCxnSpPr><p:cNvPr id=\"2\" name=\"L\"><a:hlinkClick r:id=\"rId1\"/></p:cNvPr>"));
  ASSERT_EQ(f.ctx.rels.size(), 1u);
  EXPECT_EQ(f.ctx.rels[0].target, "a%20b.html");
  EXPECT_TRUE(f.ctx.rels[0].external);
  Shape arc = Shape::geom(2, "A", {}, "arc");
  EXPECT_TRUE(has(tree(f, {arc}), "<p:sp>"));
  Shape empty_link = Shape::geom(3, "E", {}, "rect");
  empty_link.link = "";
  empty_link.hidden = true;
  empty_link.alt = "Beschreibung";
  Fixture fresh;
  EXPECT_TRUE(has(tree(fresh, {empty_link}), "<p:cNvPr id=\"2\" name=\"E\" descr=\"Beschreibung\" hidden=\"1\"/>"));
  EXPECT_TRUE(fresh.ctx.rels.empty());
}

TEST(WriteShapes, Transform) {
  struct Case {
    float rot;
    bool has_rot;
    std::string text;
  };
  const Case cases[] = {{360, false, ""}, {-360, false, ""}, {-90, true, " rot=\"16200000\""},
                        {359.5f, true, " rot=\"21570000\""}, {-0.00001f, false, ""}};
  for (const auto& c : cases) {
    Shape s = Shape::geom(1, "S", {-10, 0, -5, 1}, "rect");
    s.rot = c.rot;
    std::string out;
    write_xfrm(out, "a:xfrm", s, false);
    EXPECT_EQ(out, "<a:xfrm" + c.text + "><a:off x=\"-127000\" y=\"0\"/><a:ext cx=\"0\" cy=\"12700\"/></a:xfrm>")
        << c.rot;
  }
}

TEST(WriteGeometry, Presets) {
  EXPECT_EQ(preset_geometry("flowChartData", {}), "<a:prstGeom prst=\"flowChartInputOutput\"><a:avLst></a:avLst></a:prstGeom>");
  EXPECT_EQ(preset_geometry("myShape", {5}),
            "<a:prstGeom prst=\"rect\"><a:avLst><a:gd name=\"adj1\" fmla=\"val 5\"/></a:avLst></a:prstGeom>");
  EXPECT_TRUE(has(preset_geometry("roundRect", {16667}), "<a:gd name=\"adj\" fmla=\"val 16667\"/>"));
  EXPECT_TRUE(has(preset_geometry("roundRect", {1, 2}), "name=\"adj2\""));
  EXPECT_TRUE(has(preset_geometry("wedgeRectCallout", {1}), "name=\"adj1\""));
  EXPECT_EQ(preset_geometry("rect", {NAN, 5000}),
            "<a:prstGeom prst=\"rect\"><a:avLst><a:gd name=\"adj2\" fmla=\"val 5000\"/></a:avLst></a:prstGeom>");
}

TEST(WriteGeometry, CustomPaths) {
  slidora::model::Path p;
  p.segs = {{slidora::model::Seg::Line{0.5f, 0}}, {slidora::model::Seg::Line{1, 1}}, {slidora::model::Seg::Close{}}};
  p.fill = false;
  slidora::model::Path q;
  q.segs = {{slidora::model::Seg::Close{}}, {slidora::model::Seg::Cubic{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}}};
  q.stroke = false;
  const std::string out = custom_geometry({p, q});
  EXPECT_TRUE(has(out, "<a:path w=\"100000\" h=\"100000\" fill=\"none\"><a:moveTo><a:pt x=\"50000\" y=\"0\"/></a:moveTo>"
                       "<a:lnTo><a:pt x=\"100000\" y=\"100000\"/></a:lnTo><a:close/></a:path>"))
      << out;
  EXPECT_TRUE(has(out, "<a:path w=\"100000\" h=\"100000\" stroke=\"0\"><a:moveTo><a:pt x=\"10000\" y=\"20000\"/>"
                       "</a:moveTo><a:cubicBezTo>"))
      << out;
}

TEST(WriteOutline, Lines) {
  slidora::model::Line none;
  none.color = Color::rgb(1, 1, 1);
  none.width = 0;
  slidora::model::Line colourless;
  slidora::model::Line wide;
  wide.color = Color::rgb(0, 0, 0);
  wide.width = 2000;
  wide.dash = slidora::model::Dash::Dot;
  wide.head = slidora::model::Arrow::Open;
  wide.tail = slidora::model::Arrow::Oval;
  std::string out;
  write_line(out, "a:ln", none, 1);
  write_line(out, "a:ln", colourless, 1);
  EXPECT_EQ(out, "<a:ln><a:noFill/></a:ln><a:ln><a:noFill/></a:ln>");
  out.clear();
  write_line(out, "a:lnL", wide, 1);
  EXPECT_EQ(out, "<a:lnL w=\"20116800\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill><a:prstDash "
                 "val=\"sysDot\"/><a:round/><a:headEnd type=\"arrow\"/><a:tailEnd type=\"oval\"/></a:lnL>");
}

TEST(WriteOutline, ShadowDirection) {
  Fixture f;
  for (auto [deg, dir] : {std::pair{-45.0f, "18900000"}, std::pair{360.0f, "0"}}) {
    Shape s = Shape::geom(1, "S", {}, "rect");
    s.shadow = slidora::model::Shadow{Color::rgb(0, 0, 0), 4, 3, deg};
    std::string out;
    write_sp_pr(f.ctx, out, s, "");
    EXPECT_TRUE(has(out, "<a:outerShdw blurRad=\"50800\" dist=\"38100\" dir=\"" + std::string(dir) + "\"")) << out;
  }
}

TEST(WriteFill, Gradients) {
  Fixture f;
  auto fill = [&](slidora::model::Gradient g) {
    std::string out;
    write_fill(f.ctx, out, slidora::model::Fill{g}, 1);
    return out;
  };
  const std::string none = fill({});
  EXPECT_TRUE(has(none, "<a:gs pos=\"0\"><a:srgbClr val=\"FFFFFF\"/></a:gs><a:gs pos=\"100000\"><a:srgbClr "
                        "val=\"FFFFFF\"/></a:gs>"));
  const std::string one = fill({{{0.3f, Color::rgb(255, 0, 0)}}, -90, false});
  EXPECT_TRUE(has(one, "<a:gs pos=\"30000\"><a:srgbClr val=\"FF0000\"/></a:gs><a:gs pos=\"100000\"><a:srgbClr "
                       "val=\"FF0000\"/></a:gs>"));
  EXPECT_TRUE(has(one, "<a:lin ang=\"16200000\" scaled=\"0\"/>"));
  EXPECT_TRUE(has(fill({{}, 360, false}), "<a:lin ang=\"0\" scaled=\"0\"/>"));
  EXPECT_TRUE(has(fill({{}, 0, true}), "<a:path path=\"circle\">"));
  std::string missing;
  write_fill(f.ctx, missing, slidora::model::Fill{slidora::model::Fill::Picture{"none.png", false}}, 1);
  EXPECT_EQ(missing, "<a:noFill/>");
}

TEST(WriteFill, BlipAdjustments) {
  EXPECT_EQ(blip_element("rId2", {}, 1), "<a:blip r:embed=\"rId2\"/>");
  EXPECT_EQ(blip_element("rId2", {0.2f, 0, 0, false}, 1),
            "<a:blip r:embed=\"rId2\"><a:lum bright=\"20000\" contrast=\"0\"/></a:blip>");
  EXPECT_EQ(blip_element("rId2", {0, 0, -1.5f, true}, 0.25f),
            "<a:blip r:embed=\"rId2\"><a:grayscl/><a:hsl hue=\"0\" sat=\"-100000\" lum=\"0\"/><a:alphaModFix "
            "amt=\"25000\"/></a:blip>");
}

TEST(WriteText, FieldsBreaksAndDefaults) {
  Fixture f;
  slidora::model::TextBody body;
  body.paras[0].runs = {{"Seite \u2039#\u203A", {}}, {"\u2039#\u203A\u2039#\u203A", {}}, {"a\vb", {}}, {"", {}}};
  std::string out;
  write_text_body(f.ctx, out, "p:txBody", body, std::nullopt);
  EXPECT_TRUE(has(out, "<a:t>Seite </a:t>"));
  EXPECT_TRUE(has(out, "<a:fld id=\"{00000001-5C1E-4D2A-9E61-A71A50000001}\" type=\"slidenum\">"));
  EXPECT_TRUE(has(out, "{00000003-5C1E-4D2A-9E61-A71A50000003}"));
  EXPECT_EQ(f.pkg.field_count, 3u);
  EXPECT_TRUE(has(out, "<a:t>3</a:t></a:fld>"));
  EXPECT_TRUE(has(out, "<a:t>a</a:t></a:r><a:br><a:rPr"));
  EXPECT_TRUE(has(out, "</a:br><a:r><a:rPr lang=\"de-DE\" sz=\"1800\" b=\"0\" i=\"0\" u=\"none\" strike=\"noStrike\" "
                       "dirty=\"0\"><a:latin typeface=\"+mn-lt\"/></a:rPr><a:t>b</a:t>"));

  slidora::model::TextBody empty;
  empty.paras.clear();
  out.clear();
  write_text_body(f.ctx, out, "p:txBody", empty, std::nullopt);
  EXPECT_TRUE(has(out, "<a:p><a:pPr marL=\"0\" indent=\"0\" lvl=\"0\" algn=\"l\"><a:lnSpc><a:spcPct val=\"100000\"/>"
                       "</a:lnSpc><a:spcBef><a:spcPts val=\"0\"/></a:spcBef><a:spcAft><a:spcPts val=\"0\"/></a:spcAft>"
                       "<a:buNone/></a:pPr><a:endParaRPr lang=\"de-DE\" sz=\"1800\""))
      << out;
}

TEST(WriteText, BodyAndRunProperties) {
  Fixture f;
  f.ctx.alpha = 0.5f;
  slidora::model::TextBody body;
  body.set_columns(40);
  body.set_autofit(slidora::model::Autofit::Shrink);
  body.set_scale(0.004f);
  body.paras[0].set_bullet(slidora::model::Bullet{slidora::model::Bullet::Char{U'\x01'}});
  slidora::model::RunStyle st;
  st.size = 0.5f;
  st.font = "";
  st.color = Color::rgb(255, 0, 0);
  st.caps = true;
  st.spacing = NAN;
  st.baseline = -25;
  st.link = "http://x";
  body.paras[0].runs = {{"x", st}};
  std::string out;
  write_text_body(f.ctx, out, "p:txBody", body, std::nullopt);
  EXPECT_TRUE(has(out, "numCol=\"16\""));
  EXPECT_TRUE(has(out, "<a:normAutofit fontScale=\"1000\"/>"));
  EXPECT_TRUE(has(out, "<a:buChar char=\"\u2022\"/>"));
  EXPECT_TRUE(has(out, "sz=\"100\" b=\"0\" i=\"0\" u=\"none\" strike=\"noStrike\" cap=\"all\" spc=\"0\" "
                       "baseline=\"-25000\" dirty=\"0\"><a:solidFill><a:srgbClr val=\"FF0000\"><a:alpha "
                       "val=\"50196\"/></a:srgbClr></a:solidFill><a:latin typeface=\"+mn-lt\"/><a:hlinkClick "
                       "r:id=\"rId1\"/>"))
      << out;
  body.set_columns(1);
  body.set_scale(1);
  body.paras[0].set_bullet(slidora::model::Bullet{slidora::model::Bullet::Number{"nonsense"}});
  body.paras[0].runs[0].style.change([&](slidora::model::RunStyle& rs) { rs.size = 5000; });
  out.clear();
  write_text_body(f.ctx, out, "p:txBody", body, std::nullopt);
  EXPECT_FALSE(has(out, "numCol"));
  EXPECT_TRUE(has(out, "<a:normAutofit/>"));
  EXPECT_TRUE(has(out, "<a:buAutoNum type=\"arabicPeriod\"/>"));
  EXPECT_TRUE(has(out, "sz=\"400000\""));
}

TEST(WriteTable, GridSpansAndBlankCells) {
  Fixture f;
  Shape s = Shape::geom(1, "T", {0, 0, 100, 100}, "rect");
  slidora::model::Table t;
  t.cols = {100, 200};
  slidora::model::Row r0, r1;
  r0.cells.resize(3);
  r0.cells[0].row_span = 2;
  r0.cells[0].col_span = 2;
  r0.cells[2].col_span = 5;
  r1.cells.resize(1);
  t.rows = {r0, r1};
  s.kind.v = t;
  std::string out;
  write_table(f.ctx, out, s);
  EXPECT_TRUE(has(out, "<a:gridCol w=\"1270000\"/><a:gridCol w=\"2540000\"/><a:gridCol w=\"1905000\"/>"));
  EXPECT_TRUE(has(out, "<a:tc gridSpan=\"2\" rowSpan=\"2\">"));
  EXPECT_TRUE(has(out, "<a:tc hMerge=\"1\">"));
  EXPECT_TRUE(has(out, "<a:tc vMerge=\"1\">"));
  EXPECT_TRUE(has(out, "<a:tc hMerge=\"1\" vMerge=\"1\">"));
  EXPECT_FALSE(has(out, "gridSpan=\"5\""));
  EXPECT_TRUE(has(out, "marL=\"91440\" marR=\"91440\" marT=\"45720\" marB=\"45720\" anchor=\"t\""));
  EXPECT_TRUE(has(out, "<a:lnL><a:noFill/></a:lnL><a:lnR><a:noFill/></a:lnR>"));
  slidora::model::Table empty;
  s.kind.v = empty;
  out.clear();
  write_table(f.ctx, out, s);
  EXPECT_TRUE(has(out, "<a:gridCol w=\"1270000\"/></a:tblGrid></a:tbl>"));
}

slidora::model::Shape chart_shape(slidora::model::Chart c) {
  Shape s = Shape::geom(1, "C", {0, 0, 100, 100}, "rect");
  s.kind.v = std::move(c);
  return s;
}

TEST(WriteChart, KindsSeriesAndExtension) {
  Fixture f;
  slidora::model::Chart pie;
  pie.kind = slidora::model::ChartKind::Pie;
  pie.series = {{"S1", {1}, {}}, {"S2", {2}, {}}, {"S3", {NAN}, Color::rgb(1, 2, 3)}};
  std::string out;
  write_chart_part(f.ctx, out, chart_shape(pie), 2);
  ASSERT_EQ(f.pkg.files.size(), 1u);
  const std::string& part = f.pkg.files[0].second;
  EXPECT_EQ(f.pkg.files[0].first, "ppt/charts/chart1.xml");
  auto count = [](const std::string& s, std::string_view what) {
    std::size_t n = 0;
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count(part, "<c:ser>"), 1u);
  EXPECT_EQ(count(part, "<sl:orbelaSer "), 3u);
  EXPECT_TRUE(has(part, "<sl:orbelaSer name=\"S3\" v=\"NaN\"><a:solidFill>"));
  EXPECT_TRUE(has(part, "<c:autoTitleDeleted val=\"1\"/>"));
  EXPECT_TRUE(has(out, "r:id=\"rId1\"/></a:graphicData></a:graphic></p:graphicFrame>"));
  EXPECT_TRUE(xml::parse(part));

  slidora::model::Chart scatter;
  scatter.kind = slidora::model::ChartKind::Scatter;
  scatter.series = {{"S1", {5, 7}, {}}};
  out.clear();
  write_chart_part(f.ctx, out, chart_shape(scatter), 3);
  EXPECT_EQ(f.pkg.files.back().first, "ppt/charts/chart2.xml");
  EXPECT_EQ(f.ctx.rels.back().target, "../charts/chart2.xml");
  const std::string& sc = f.pkg.files.back().second;
  EXPECT_TRUE(has(sc, "<c:xVal><c:numRef><c:f>Tabelle1!$A$2:$A$3</c:f><c:numCache><c:formatCode>General</c:formatCode>"
                      "<c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt><c:pt idx=\"1\"><c:v>2</c:v>"))
      << sc;
  EXPECT_TRUE(has(sc, "<c:yVal><c:numRef><c:f>Tabelle1!$B$2:$B$3</c:f>"));

  slidora::model::Chart col;
  col.kind = slidora::model::ChartKind::Column;
  col.categories = {"A", "B", "C"};
  col.series = {{"S", {1, NAN}, {}}};
  for (int i = 0; i < 6; ++i) col.series.push_back({"T", {}, {}});
  f.ctx.alpha = 0.6f;
  out.clear();
  write_chart_part(f.ctx, out, chart_shape(col), 4);
  const std::string& cc = f.pkg.files.back().second;
  EXPECT_TRUE(has(cc, "<c:cat><c:strRef><c:f>Tabelle1!$A$2:$A$4</c:f><c:strCache><c:ptCount val=\"3\"/>"));
  EXPECT_TRUE(has(cc, "<c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>1</c:v></c:pt></c:numCache>"));
  EXPECT_TRUE(has(cc, "<c:spPr><a:solidFill><a:schemeClr val=\"accent1\"><a:lumMod val=\"70000\"/><a:alpha "
                      "val=\"60000\"/></a:schemeClr></a:solidFill></c:spPr>"))
      << cc;
  EXPECT_FALSE(has(cc, "orbelaChart"));
  EXPECT_EQ(column_letters(27), "AA");
  EXPECT_EQ(column_letters(28), "AB");
}

}  // namespace
}  // namespace slidora::pptx::write
