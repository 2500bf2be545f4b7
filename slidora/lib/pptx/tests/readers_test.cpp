// The part readers on small XML pieces: free-form paths, text bodies, transitions and
// animations, tables, the loss scans, and a whole package with master, layout and slide for
// placeholder inheritance and group placement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "slidora/pptx/geometry.h"
#include "slidora/pptx/reader.h"
#include "slidora/pptx/scan.h"
#include "slidora/pptx/shapes.h"
#include "slidora/pptx/text_body.h"
#include "slidora/pptx/timing.h"
#include "support.h"

namespace slidora::pptx::read {
namespace {

const std::string kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

xml::El tree(const std::string& text) {
  auto e = xml::parse(text);
  EXPECT_TRUE(e) << text;
  return e ? *e : xml::El{};
}

TEST(CustomGeometry, ArcsCurvesAndRefusedPoints) {
  // A quarter arc from (100, 50) around (50, 50) ends at (50, 100).
  auto quarter = cust_geom(tree("<custGeom><pathLst><path w=\"100\" h=\"100\"><moveTo><pt x=\"100\" y=\"50\"/></moveTo>"
                              "<arcTo wR=\"50\" hR=\"50\" stAng=\"0\" swAng=\"5400000\"/></path></pathLst></custGeom>"),
                           1, 1);
  ASSERT_EQ(quarter.size(), 1u);
  ASSERT_EQ(quarter[0].segs.size(), 2u);
  const auto& c = std::get<slidora::model::Seg::Cubic>(quarter[0].segs[1].v);
  EXPECT_NEAR(c.x, 0.5, 1e-6);
  EXPECT_NEAR(c.y, 1.0, 1e-6);

  struct Case {
    std::string path;
    std::size_t paths, segs;
  } cases[] = {
      {"<path w=\"10\" h=\"10\"><moveTo><pt x=\"0\" y=\"5\"/></moveTo><arcTo wR=\"5\" hR=\"5\" stAng=\"0\" "
       "swAng=\"21600000\"/></path>",
       1, 5},  // a full circle: four pieces
      {"<path><moveTo><pt x=\"0\" y=\"5\"/></moveTo><arcTo wR=\"5\" hR=\"5\" swAng=\"2160000000\"/></path>", 1, 17},
      {"<path><moveTo><pt x=\"1\" y=\"1\"/></moveTo></path>", 1, 1},
      {"<path/>", 0, 0},
      // Points that are no finite number refuse the path.
      {"<path w=\"10\" h=\"10\"><moveTo><pt x=\"infinity\" y=\"0\"/></moveTo></path>", 0, 0},
      {"<path w=\"10\" h=\"10\"><moveTo><pt x=\"nan\" y=\"0\"/></moveTo><lnTo><pt x=\"1\" y=\"1\"/></lnTo></path>", 0, 0},
      {"<path w=\"10\" h=\"10\"><moveTo><pt x=\"1e308\" y=\"0\"/></moveTo><lnTo><pt x=\"2e308\" y=\"1\"/></lnTo></path>",
       0, 0},
  };
  for (const Case& k : cases) {
    auto got = cust_geom(tree("<custGeom><pathLst>" + k.path + "</pathLst></custGeom>"), 100, 100);
    ASSERT_EQ(got.size(), k.paths) << k.path;
    if (k.paths) {
      EXPECT_EQ(got[0].segs.size(), k.segs) << k.path;
    }
  }
}

TEST(CustomGeometry, GuideFormulas) {
  Guides g;
  struct Case {
    std::string formula;
    double want;
  } cases[] = {
      {"*/ w 1 0", 200}, {"+/ 10 20 0", 30}, {"pin 0 150 100", 100}, {"pin 100 150 0", 100},
      {"?: -1 5 7", 7},  {"max 3 9", 9},     {"sin 1 2", 0},         {"", 0},
  };
  for (const Case& k : cases) EXPECT_EQ(guide_formula(k.formula, g, 200, 100), k.want) << k.formula;
  g["w"] = 7;
  EXPECT_EQ(guide_value("w", g, 200, 100), 7);
}

TEST(TextBody, PropertiesAndParagraphs) {
  const Ctx ctx;
  auto body = [&](const std::string& inner, const std::vector<const xml::El*>& inherited = {}) {
    xml::El e = tree("<txBody>" + inner + "</txBody>");
    return text_body(e.children, {}, ctx, inherited);
  };
  const xml::El inherited = tree("<bodyPr lIns=\"91440\" anchor=\"ctr\"/>");
  auto b = body("<bodyPr numCol=\"20\"><normAutofit fontScale=\"62500\"/></bodyPr>", {&inherited});
  EXPECT_FLOAT_EQ(b.inset()[0], 7.2f);
  EXPECT_EQ(b.anchor(), slidora::model::Anchor::Middle);
  EXPECT_EQ(b.columns(), 16);
  EXPECT_EQ(b.autofit(), slidora::model::Autofit::Shrink);
  EXPECT_FLOAT_EQ(b.scale(), 0.625f);
  for (auto [cols, want] : std::vector<std::pair<std::string, int>>{{"0", 1}, {"-2", 1}, {"3", 3}})
    EXPECT_EQ(body("<bodyPr numCol=\"" + cols + "\"/>").columns(), want) << cols;

  auto p = body("<bodyPr/><a:p><a:pPr lvl=\"12\"><a:spcBef><a:spcPct val=\"50000\"/></a:spcBef></a:pPr>"
                "<a:r><a:rPr sz=\"2000\"/><a:t>a\vb</a:t></a:r><a:br/><a:r><a:t>c</a:t></a:r>"
                "<a:fld type=\"slidenum\"><a:t>7</a:t></a:fld><a:fld type=\"datetime\"><a:t>1.1.</a:t></a:fld></a:p>");
  ASSERT_EQ(p.paras.size(), 1u);
  EXPECT_EQ(p.paras[0].level(), 8);
  EXPECT_FLOAT_EQ(p.paras[0].space_before(), 12);
  std::vector<std::string> runs;
  for (const auto& r : p.paras[0].runs) runs.push_back(r.text);
  EXPECT_EQ(runs, (std::vector<std::string>{"a\u2028b", "\u2028", "c", "\u2039#\u203A", "1.1."}));
  EXPECT_EQ(body("<bodyPr/><lstStyle/>").paras.size(), 1u);
}

slidora::model::Transition transition_of(const std::string& inner) {
  const std::string slide = "<p:sld" + kNs + "><p:cSld><p:spTree/></p:cSld>" + inner + "</p:sld>";
  auto bytes = testing::zip_of({
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/"
                      "officeDocument/2006/relationships/officeDocument\" Target=\"ppt/presentation.xml\"/>"
                      "</Relationships>"},
      {"ppt/presentation.xml", "<p:presentation" + kNs + "><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/>"
                               "</p:sldIdLst></p:presentation>"},
      {"ppt/_rels/presentation.xml.rels",
       "<Relationships><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
       "relationships/slide\" Target=\"slides/slide1.xml\"/></Relationships>"},
      {"ppt/slides/slide1.xml", slide},
  });
  auto got = read_package(bytes);
  EXPECT_TRUE(got);
  if (!got || got->deck.slides.empty()) return {};
  return got->deck.slides[0].transition;
}

TEST(TextBody, BodiesOfOneReadTakeTheStylesTheyInterned) {
  // More styles than the memo keeps, repeats after being pushed out, and a NaN that equals
  // nothing: each comes back as the entry interning it alone gives.
  using slidora::model::RunStyle;
  auto sized = [](float pt) {
    RunStyle s;
    s.size = pt;
    return s;
  };
  RunStyle bold;
  bold.bold = true;
  RunStyle font;
  font.font = "Arial";
  RunStyle other_font;
  other_font.font = "Arimo";
  const RunStyle nan = sized(std::nanf(""));
  std::vector<RunStyle> order{bold, bold, font, other_font, font, bold, RunStyle{}};
  for (int i = 0; i < 12; ++i) order.push_back(sized(10.0f + static_cast<float>(i)));
  for (const RunStyle& s : {bold, font, other_font, sized(10), sized(21), nan, nan, sized(21)}) order.push_back(s);
  TextMemo memo;
  std::vector<slidora::model::Style> kept;  // as the deck holds them
  for (std::size_t i = 0; i < order.size(); ++i) {
    const slidora::model::Style got = memo.styles.get(order[i]);
    const slidora::model::Style alone(order[i]);
    if (order[i] == order[i]) {
      EXPECT_EQ(got.index(), alone.index()) << i;
      EXPECT_TRUE(got == order[i]) << i;
    } else {
      EXPECT_FALSE(got == alone) << i;
    }
    kept.push_back(got);
  }
  EXPECT_FALSE(kept[kept.size() - 2] == kept[kept.size() - 3]) << "a NaN style is not found again";

  // Bodies read one after another through one memo are what each body read alone is.
  const Ctx ctx;
  const std::string bodies[] = {
      "<a:p><a:r><a:rPr b=\"1\"/><a:t>a</a:t></a:r><a:r><a:rPr sz=\"2000\"/><a:t>b</a:t></a:r></a:p>",
      "<a:p><a:pPr algn=\"ctr\"/><a:r><a:rPr sz=\"2000\"/><a:t>c</a:t></a:r><a:endParaRPr i=\"1\"/></a:p>",
      "<bodyPr anchor=\"b\"/><a:p><a:r><a:rPr b=\"1\"/><a:t>d</a:t></a:r></a:p>"
      "<a:p><a:pPr lvl=\"1\"/><a:r><a:t>e</a:t></a:r></a:p>",
      "<a:p><a:r><a:rPr sz=\"nan\"/><a:t>f</a:t></a:r></a:p>",
      "<a:p><a:r><a:rPr b=\"1\"/><a:t>g</a:t></a:r></a:p>",
  };
  TextMemo shared;
  for (const std::string& inner : bodies) {
    xml::El e = tree("<txBody" + kNs + ">" + inner + "</txBody>");
    const slidora::model::TextBody through = text_body(e.children, {}, ctx, {}, &shared);
    const slidora::model::TextBody alone = text_body(e.children, {}, ctx, {});
    ASSERT_EQ(through.paras.size(), alone.paras.size()) << inner;
    EXPECT_EQ(through.format.index(), alone.format.index()) << inner;
    for (std::size_t i = 0; i < alone.paras.size(); ++i) {
      const slidora::model::Para& t = through.paras[i];
      const slidora::model::Para& a = alone.paras[i];
      EXPECT_EQ(t.format.index(), a.format.index()) << inner;
      EXPECT_TRUE(t.end.get() == a.end.get()) << inner;
      ASSERT_EQ(t.runs.size(), a.runs.size()) << inner;
      for (std::size_t j = 0; j < a.runs.size(); ++j) {
        EXPECT_EQ(t.runs[j].text, a.runs[j].text) << inner;
        EXPECT_TRUE(t.runs[j].style.get() == a.runs[j].style.get()) << inner;
      }
    }
  }
}

TEST(Slides, Transitions) {
  using K = slidora::model::TransitionKind;
  using D = slidora::model::Dir;
  struct Case {
    std::string xml;
    K kind;
    D dir;
    float duration;
  } cases[] = {
      {"", K::None, D::Left, 0.7f},
      {"<p:transition><p:push dir=\"u\"/></p:transition>", K::Push, D::Up, 0.5f},
      {"<p:transition spd=\"slow\"><p:wipe/></p:transition>", K::Wipe, D::Left, 1.0f},
      {"<p:transition><p:blinds dir=\"vert\"/></p:transition>", K::Blinds, D::Up, 0.5f},
      {"<p:transition><p:split orient=\"horz\"/></p:transition>", K::Split, D::Up, 0.5f},
      {"<p:transition><p:split orient=\"vert\"/></p:transition>", K::Split, D::Left, 0.5f},
      {"<p:transition spd=\"med\"><p:fade/></p:transition>", K::Fade, D::Left, 0.75f},
      {"<mc:AlternateContent xmlns:mc=\"m\"><mc:Choice Requires=\"p14\"><p:transition dur=\"2000\"><p14:vortex "
       "xmlns:p14=\"x\"/></p:transition></mc:Choice><mc:Fallback><p:transition spd=\"slow\"><p:fade/>"
       "</p:transition></mc:Fallback></mc:AlternateContent>",
       K::Fade, D::Left, 2.0f},
      {"<p:transition dur=\"120000\"><p:cut/></p:transition>", K::Cut, D::Left, 60.0f},
  };
  for (const Case& k : cases) {
    auto t = transition_of(k.xml);
    EXPECT_EQ(t.kind, k.kind) << k.xml;
    EXPECT_EQ(t.dir, k.dir) << k.xml;
    EXPECT_FLOAT_EQ(t.duration, k.duration) << k.xml;
  }
  auto adv = transition_of("<p:transition advClick=\"0\" advTm=\"5000\"><p:fade/></p:transition>");
  EXPECT_FALSE(adv.on_click);
  EXPECT_EQ(adv.after, 5.0f);
}

std::string effect(const std::string& cls, int preset, const std::string& spid, const std::string& extra = "",
                   const std::string& target_child = "") {
  return "<p:par><p:cTn presetClass=\"" + cls + "\" presetID=\"" + std::to_string(preset) + "\" nodeType=\"clickEffect\"" +
         extra + "><p:childTnLst><p:animEffect><p:cBhvr><p:cTn dur=\"500\"/><p:tgtEl><p:spTgt spid=\"" + spid + "\">" +
         target_child + "</p:spTgt></p:tgtEl></p:cBhvr></p:animEffect></p:childTnLst></p:cTn></p:par>";
}

TEST(Timing, MainSequenceAndLosses) {
  const IdMap ids{{{"2", 10}, {"3", 11}, {"4", 12}}};
  const std::unordered_set<std::uint64_t> shown{10, 11};
  auto run = [&](const std::string& effects, bool main = true) {
    Tally t;
    xml::El root = tree("<sld><timing><tnLst><par><cTn nodeType=\"tmRoot\"><childTnLst><seq><cTn nodeType=\"" +
                      std::string(main ? "mainSeq" : "interactiveSeq") + "\"><childTnLst>" + effects +
                      "</childTnLst></cTn></seq></childTnLst></cTn></par></tnLst></timing></sld>");
    auto anims = timing(root, ids, shown, t);
    return std::pair{anims, t[Loss::Animations]};
  };
  auto [two, none] = run(effect("entr", 2, "2", " presetSubtype=\"4\"") + effect("entr", 10, "3"));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].effect, slidora::model::Effect::Fly);
  EXPECT_EQ(two[0].dir, slidora::model::Dir::Down);
  EXPECT_EQ(two[1].effect, slidora::model::Effect::Fade);
  EXPECT_FLOAT_EQ(two[0].duration, 0.5f);
  EXPECT_EQ(none, 0u);

  struct Case {
    std::string effects;
    std::size_t anims;
    std::uint64_t lost;
  } cases[] = {
      {effect("entr", 3, "2"), 1, 1},          // unknown entrance preset: Fade, counted
      {effect("exit", 10, "2"), 1, 0},         // Fade Out: the entrance's number
      {effect("exit", 3, "2"), 1, 1},          // unknown exit preset: Pulse, counted
      {effect("emph", 10, "2"), 1, 1},         // emphasis keeps its own numbers: Pulse, counted
      {effect("path", 0, "2"), 0, 1},          // motion path
      {effect("entr", 10, "4"), 0, 1},         // shape the slide does not show
      {effect("entr", 10, "9"), 0, 1},         // shape the slide does not have
      {effect("entr", 10, "2", "", "<p:txEl/>") + effect("entr", 10, "2", "", "<p:txEl/>") +
           effect("entr", 10, "2", "", "<p:txEl/>"),
       1, 3},                                  // a build by paragraph
  };
  for (const Case& k : cases) {
    auto [anims, lost] = run(k.effects);
    EXPECT_EQ(anims.size(), k.anims) << k.effects;
    EXPECT_EQ(lost, k.lost) << k.effects;
  }
  auto [no_main, lost] = run(effect("entr", 10, "2") + effect("entr", 10, "3"), false);
  EXPECT_TRUE(no_main.empty());
  EXPECT_EQ(lost, 2u);
}

TEST(Scan, ShapesTablesAndLinks) {
  Rels rels;
  rels.by_id["rId1"] = Rel{"hyperlink", "https://example.org", true};
  rels.by_id["rId2"] = Rel{"slide", "ppt/slides/slide2.xml", false};
  auto bytes = testing::zip_of({{"[Content_Types].xml", "<Types/>"}});
  plattform::ReadBudget budget{plattform::ReadLimits{}};
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  auto scan = [&](const std::string& shapes, bool skip = false) {
    Tally t;
    scan_shapes(tree("<spTree" + kNs + ">" + shapes + "</spTree>"), *pkg, rels, skip, t);
    return t;
  };
  const std::string ph_glow = "<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"\"/><p:cNvSpPr/><p:nvPr><p:ph/></p:nvPr></p:nvSpPr>"
                              "<p:spPr><a:effectLst><a:glow/></a:effectLst></p:spPr></p:sp>";
  struct Case {
    std::string shapes;
    bool skip;
    Loss kind;
    std::uint64_t n;
  } cases[] = {
      {"<p:sp><p:spPr><a:effectLst><a:outerShdw/></a:effectLst></p:spPr></p:sp>", false, Loss::Effects, 0},
      {ph_glow, false, Loss::Effects, 1},
      {ph_glow, true, Loss::Effects, 0},
      {"<p:sp><p:spPr><a:scene3d><a:camera prst=\"orthographicFront\"/></a:scene3d></p:spPr></p:sp>", false,
       Loss::Effects, 0},
      {"<p:sp><p:spPr><a:scene3d><a:camera prst=\"perspectiveFront\"/></a:scene3d></p:spPr></p:sp>", false,
       Loss::Effects, 1},
      {"<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"\"><a:hlinkClick r:id=\"rId1\"/></p:cNvPr></p:nvSpPr></p:sp>", false,
       Loss::SlideActions, 0},
      {"<p:sp><p:nvSpPr><p:cNvPr id=\"2\" name=\"\"><a:hlinkClick r:id=\"rId2\" action=\"ppaction://hlinksldjump\"/>"
       "</p:cNvPr></p:nvSpPr></p:sp>",
       false, Loss::SlideActions, 1},
      {"<p:sp><p:txBody><a:bodyPr><a:prstTxWarp prst=\"textArchUp\"/></a:bodyPr><a:p><a:fld type=\"datetime\"/>"
       "<a:fld type=\"slidenum\"/></a:p></p:txBody></p:sp>",
       false, Loss::Fields, 1},
      {"<p:sp><p:txBody><a:p><mc:AlternateContent xmlns:mc=\"m\"><mc:Choice><a14:m xmlns:a14=\"x\"><m:oMathPara "
       "xmlns:m=\"y\"/></a14:m></mc:Choice></mc:AlternateContent></a:p></p:txBody></p:sp>",
       false, Loss::Math, 1},
      {"<p:graphicFrame><p:nvGraphicFramePr/><a:graphic><a:graphicData><a:tbl><a:tblPr><a:tableStyleId>"
       "{5c22544a-7ee6-4342-b048-85bdc9fd1c3a}</a:tableStyleId></a:tblPr></a:tbl></a:graphicData></a:graphic>"
       "</p:graphicFrame>",
       false, Loss::TableStyles, 0},
      {"<p:graphicFrame><p:nvGraphicFramePr/><a:graphic><a:graphicData><a:tbl><a:tr><a:tc><a:tcPr><a:lnL w=\"1\">"
       "<a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:lnL></a:tcPr></a:tc><a:tc><a:tcPr/></a:tc>"
       "<a:tc><a:tcPr><a:lnL w=\"2\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:lnL></a:tcPr></a:tc>"
       "</a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>",
       false, Loss::TableStyles, 1},
      {"<p:graphicFrame><p:nvGraphicFramePr/><a:graphic><a:graphicData><dgm:relIds xmlns:dgm=\"d\"/></a:graphicData>"
       "</a:graphic></p:graphicFrame>",
       false, Loss::SmartArt, 1},
      {"<p:graphicFrame><p:nvGraphicFramePr/><a:graphic><a:graphicData><c:chart xmlns:c=\"c\" r:id=\"rId9\"/>"
       "</a:graphicData></a:graphic></p:graphicFrame>",
       false, Loss::Charts, 1},
      {"<mc:AlternateContent xmlns:mc=\"m\"><mc:Choice Requires=\"p999\"><p:contentPart/></mc:Choice><mc:Fallback>"
       "<p:sp/></mc:Fallback></mc:AlternateContent>",
       false, Loss::Ink, 1},
  };
  for (const Case& k : cases) EXPECT_EQ(scan(k.shapes, k.skip)[k.kind], k.n) << k.shapes;
}

TEST(Table, SpansWidthsStyleAndBorder) {
  auto bytes = testing::zip_of({{"[Content_Types].xml", "<Types/>"}});
  plattform::ReadBudget budget{plattform::ReadLimits{}};
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  R r(*pkg);
  const Ctx ctx;
  const std::string cell = "<a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:t>x</a:t></a:r></a:p></a:txBody></a:tc>";
  auto styled = table(r,
                      tree("<a:tbl" + kNs + "><a:tblPr firstRow=\"1\" bandRow=\"1\"><a:tableStyleId>{X}</a:tableStyleId>"
                           "</a:tblPr><a:tblGrid><a:gridCol w=\"1270000\"/><a:gridCol w=\"1270000\"/></a:tblGrid>"
                           "<a:tr h=\"127000\"><a:tc gridSpan=\"2\"><a:txBody><a:p/></a:txBody><a:tcPr marL=\"0\"/></a:tc>"
                           "<a:tc hMerge=\"1\"/></a:tr><a:tr>" + cell + cell + "</a:tr><a:tr>" + cell + cell + cell +
                           "</a:tr></a:tbl>"),
                      slidora::model::Rect{0, 0, 300, 100}, ctx);
  ASSERT_EQ(styled.rows.size(), 3u);
  EXPECT_EQ(styled.cols, (std::vector<float>{100, 100, 100}));
  for (const auto& row : styled.rows) EXPECT_EQ(row.cells.size(), 3u);
  EXPECT_EQ(styled.rows[0].cells[0].col_span, 2);
  EXPECT_EQ(styled.rows[0].cells[1].col_span, 0);
  EXPECT_FLOAT_EQ(styled.rows[0].height, 10);
  EXPECT_FLOAT_EQ(styled.rows[0].cells[0].text.inset()[0], 0);
  EXPECT_FLOAT_EQ(styled.rows[0].cells[0].text.inset()[1], 3.6f);
  // Cells with the same margins and anchor share one body format; a cell of its own holds another.
  EXPECT_EQ(styled.rows[1].cells[0].text.format.index(), styled.rows[2].cells[1].text.format.index());
  EXPECT_NE(styled.rows[0].cells[0].text.format.index(), styled.rows[1].cells[0].text.format.index());
  EXPECT_FLOAT_EQ(styled.rows[1].cells[0].text.inset()[0], 7.2f);
  auto bright = [&](std::size_t row) {
    const auto& fill = std::get<slidora::model::Fill::Solid>(styled.rows[row].cells[0].fill.v);
    return std::get<slidora::model::Color::Theme>(fill.color.v).bright;
  };
  EXPECT_FLOAT_EQ(bright(0), 0);
  EXPECT_FLOAT_EQ(bright(1), 0.6f);
  EXPECT_FLOAT_EQ(bright(2), 0.8f);
  EXPECT_TRUE(styled.border.color);
  ASSERT_FALSE(styled.rows[1].cells[0].text.paras[0].runs.empty());
  EXPECT_FALSE(styled.rows[1].cells[0].text.paras[0].runs[0].style->bold);

  auto plain = table(r, tree("<a:tbl" + kNs + "><a:tr>" + cell + "<a:tc><a:tcPr><a:lnT w=\"12700\"/><a:lnB w=\"25400\">"
                             "<a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></a:lnB></a:tcPr></a:tc></a:tr></a:tbl>"),
                     slidora::model::Rect{0, 0, 200, 100}, ctx);
  EXPECT_TRUE(std::holds_alternative<slidora::model::Fill::None>(plain.rows[0].cells[0].fill.v));
  EXPECT_FLOAT_EQ(plain.border.width, 2);
  EXPECT_EQ(plain.border.color, slidora::model::Color::rgb(255, 0, 0));
}

// A table style with its first column on keeps that column bold in the direct formats the
// style is written out as, beside its header row and its bands; without it, no cell is bold.
TEST(Table, TheStylesFirstColumnStaysBold) {
  auto bytes = testing::zip_of({{"[Content_Types].xml", "<Types/>"}});
  plattform::ReadBudget budget{plattform::ReadLimits{}};
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  R r(*pkg);
  const Ctx ctx;
  const std::string cell = "<a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:t>x</a:t></a:r></a:p></a:txBody></a:tc>";
  const std::string rows = "<a:tblGrid><a:gridCol w=\"1270000\"/><a:gridCol w=\"1270000\"/></a:tblGrid><a:tr>" + cell + cell +
                           "</a:tr><a:tr>" + cell + cell + "</a:tr><a:tr>" + cell + cell + "</a:tr></a:tbl>";
  for (const bool first_col : {true, false}) {
    const std::string flags = std::string("firstRow=\"1\" bandRow=\"1\" firstCol=\"") + (first_col ? "1" : "0") + "\"";
    auto t = table(r, tree("<a:tbl" + kNs + "><a:tblPr " + flags + "><a:tableStyleId>{X}</a:tableStyleId></a:tblPr>" + rows),
                   slidora::model::Rect{0, 0, 200, 60}, ctx);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.first_col, first_col);
    for (std::size_t i = 1; i < 3; ++i) {
      ASSERT_FALSE(t.rows[i].cells[0].text.paras[0].runs.empty());
      EXPECT_EQ(t.rows[i].cells[0].text.paras[0].runs[0].style->bold.value_or(false), first_col) << "row " << i;
      EXPECT_FALSE(t.rows[i].cells[1].text.paras[0].runs[0].style->bold.value_or(false)) << "row " << i;
    }
    EXPECT_TRUE(t.rows[0].cells[1].text.paras[0].runs[0].style->bold.value_or(false)) << "the header row";
  }
}

// The cells of a table share the merged levels of their chain: the header row, the first
// column and a cell with a list style of its own each keep theirs, in any order of cells.
TEST(Table, CellsOnOneChainShareItsLevelsAndNoOtherCellsLevels) {
  auto bytes = testing::zip_of({{"[Content_Types].xml", "<Types/>"}});
  plattform::ReadBudget budget{plattform::ReadLimits{}};
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  R r(*pkg);
  const Ctx ctx;
  const std::string plain = "<a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:t>x</a:t></a:r></a:p></a:txBody></a:tc>";
  const std::string own = "<a:tc><a:txBody><a:bodyPr/><a:lstStyle><a:lvl1pPr><a:defRPr sz=\"3000\"/></a:lvl1pPr>"
                          "</a:lstStyle><a:p><a:r><a:t>x</a:t></a:r></a:p></a:txBody></a:tc>";
  struct Case {
    std::vector<std::vector<bool>> own;  // rows of cells, true for a cell with its own list style
  } cases[] = {
      {{{false, true, false}, {false, true, false}, {false, false, false}}},
      {{{true, false, false}, {true, false, true}, {false, false, false}}},
      {{{false, false, true}, {false, false, false}, {false, true, false}}},
  };
  for (const Case& k : cases) {
    for (const bool first_col : {true, false}) {
      std::string xml = "<a:tbl" + kNs + "><a:tblPr firstRow=\"1\" firstCol=\"" + (first_col ? "1" : "0") +
                        "\"><a:tableStyleId>{X}</a:tableStyleId></a:tblPr><a:tblGrid><a:gridCol w=\"1270000\"/>"
                        "<a:gridCol w=\"1270000\"/><a:gridCol w=\"1270000\"/></a:tblGrid>";
      for (const auto& row : k.own) {
        xml += "<a:tr>";
        for (const bool o : row) xml += o ? own : plain;
        xml += "</a:tr>";
      }
      const auto t = table(r, tree(xml + "</a:tbl>"), slidora::model::Rect{0, 0, 300, 60}, ctx);
      ASSERT_EQ(t.rows.size(), k.own.size());
      for (std::size_t i = 0; i < k.own.size(); ++i)
        for (std::size_t j = 0; j < k.own[i].size(); ++j) {
          ASSERT_FALSE(t.rows[i].cells[j].text.paras[0].runs.empty());
          const slidora::model::RunStyle& s = *t.rows[i].cells[j].text.paras[0].runs[0].style;
          const std::string where = "row " + std::to_string(i) + ", cell " + std::to_string(j);
          EXPECT_EQ(s.size == std::optional<float>(30.0f), k.own[i][j]) << where;
          EXPECT_EQ(s.bold.value_or(false), i == 0 || (first_col && j == 0)) << where;
          EXPECT_EQ(s.color.has_value(), i == 0) << where;
        }
    }
  }
  // A table read after the deck's text styles changed takes the new ones.
  for (const float pt : {20.0f, 40.0f}) {
    Lvl sized;
    sized.run.size = pt;
    auto levels = std::make_shared<Levels>();
    levels->fill(sized);
    r.default_text_style = levels;
    const auto t = table(r, tree("<a:tbl" + kNs + "><a:tr>" + plain + plain + "</a:tr></a:tbl>"),
                         slidora::model::Rect{0, 0, 200, 20}, ctx);
    ASSERT_FALSE(t.rows[0].cells[1].text.paras[0].runs.empty());
    EXPECT_EQ(t.rows[0].cells[1].text.paras[0].runs[0].style->size, std::optional<float>(pt));
  }
}

// A cell's one paragraph and that paragraph's one run lie inside the cell: a table of many
// cells spends no allocation on them. More paragraphs or runs go to the heap and read alike.
TEST(Table, ACellsOneParagraphAndRunLieInsideIt) {
  auto bytes = testing::zip_of({{"[Content_Types].xml", "<Types/>"}});
  plattform::ReadBudget budget{plattform::ReadLimits{}};
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  R r(*pkg);
  const Ctx ctx;
  struct Case {
    const char* body;
    std::string text;
    bool paras_inside, runs_inside;
  };
  const Case cases[] = {
      {"<a:p><a:r><a:t>Zelle</a:t></a:r></a:p>", "Zelle", true, true},
      {"<a:p><a:r><a:t>Ze</a:t></a:r><a:r><a:rPr b=\"1\"/><a:t>lle</a:t></a:r></a:p>", "Zelle", true, false},
      {"<a:p><a:r><a:t>eins</a:t></a:r></a:p><a:p><a:r><a:t>zwei</a:t></a:r></a:p>", "eins\nzwei", false, true},
      {"<a:p/>", "", true, true},
  };
  for (const Case& c : cases) {
    auto t = table(r, tree("<a:tbl" + kNs + "><a:tr><a:tc><a:txBody><a:bodyPr/>" + c.body +
                           "</a:txBody></a:tc></a:tr></a:tbl>"),
                   slidora::model::Rect{0, 0, 100, 20}, ctx);
    ASSERT_EQ(t.rows.size(), 1u) << c.body;
    const slidora::model::TextBody& text = t.rows[0].cells[0].text;
    EXPECT_EQ(text.plain(), c.text) << c.body;
    EXPECT_EQ(text.paras.inside(), c.paras_inside) << c.body;
    EXPECT_EQ(text.paras[0].runs.inside(), c.runs_inside) << c.body;
    EXPECT_FLOAT_EQ(text.inset()[0], 7.2f) << c.body;
    // A copy, as undo keeps one, is as compact.
    const slidora::model::TextBody copy = text;
    EXPECT_EQ(copy, text) << c.body;
    EXPECT_EQ(copy.paras.inside(), c.paras_inside) << c.body;
  }
}

TEST(ShapeTree, NestingIsBounded) {
  auto bytes = testing::zip_of({{"[Content_Types].xml", "<Types/>"}});
  plattform::ReadBudget budget{plattform::ReadLimits{}};
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  const std::string box = "<p:sp><p:nvSpPr><p:cNvPr id=\"1\" name=\"box\"/></p:nvSpPr><p:spPr/></p:sp>";
  auto nested = [&](int depth) {
    std::string xml = box;
    for (int i = 0; i < depth; ++i)
      xml = "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"9\" name=\"g\"/></p:nvGrpSpPr>" + xml + "</p:grpSp>";
    return "<p:spTree" + kNs + ">" + box + xml + "</p:spTree>";
  };
  auto depth_of = [](const slidora::model::Shape& s) {
    int d = 0;
    for (const slidora::model::Shape* at = &s; at->group(); at = &at->group()->members.front()) ++d;
    return d;
  };
  for (auto [depth, kept] : std::vector<std::pair<int, bool>>{{10, true}, {kMaxGroupDepth, true}, {90, false}}) {
    R r(*pkg);
    IdMap ids;
    auto got = shapes(r, tree(nested(depth)), Ctx{}, Mode::Slide, Source{}, Placement{}, ids);
    ASSERT_EQ(got.size(), kept ? 2u : 1u) << depth;
    if (kept) {
      EXPECT_EQ(depth_of(got[1]), depth);
    }
    EXPECT_EQ(r.losses[Loss::DamagedParts], kept ? 0u : 1u) << depth;
  }
}

TEST(ShapeTree, CountIsBounded) {
  auto bytes = testing::zip_of({{"[Content_Types].xml", "<Types/>"}});
  plattform::ReadBudget budget{plattform::ReadLimits{}};
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  std::string xml = "<p:spTree" + kNs + ">";
  for (std::uint64_t i = 0; i < kMaxShapes + 5; ++i) xml += "<p:sp><p:nvSpPr/></p:sp>";
  xml += "</p:spTree>";
  R r(*pkg);
  IdMap ids;
  auto got = shapes(r, tree(xml), Ctx{}, Mode::Slide, Source{}, Placement{}, ids);
  EXPECT_EQ(got.size(), kMaxShapes);
  EXPECT_EQ(r.losses[Loss::DamagedParts], 5u);
}

TEST(ShapeTree, PicturesMediaAndOpacity) {
  auto bytes = testing::zip_of({{"[Content_Types].xml", "<Types><Default Extension=\"png\" ContentType=\"image/png\"/>"
                                                        "<Default Extension=\"mp4\" ContentType=\"video/mp4\"/></Types>"},
                                {"ppt/media/a.png", "\x89PNG"},
                                {"ppt/media/v.mp4", "video"}});
  plattform::ReadBudget budget{plattform::ReadLimits{}};
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  Rels rels;
  rels.by_id["rImg"] = Rel{"image", "ppt/media/a.png", false};
  rels.by_id["rVid"] = Rel{"media", "ppt/media/v.mp4", false};
  rels.by_id["rExt"] = Rel{"video", "http://example.org/v.mp4", true};
  Ctx ctx;
  ctx.rels = &rels;
  auto pic = [&](const std::string& nv_pr, const std::string& blip_inner, const std::string& src,
                 const std::string& sp_pr) {
    R r(*pkg);
    IdMap ids;
    const std::string xml = "<p:spTree" + kNs + "><p:pic><p:nvPicPr><p:cNvPr id=\"2\" name=\"p\"/><p:cNvPicPr/><p:nvPr>" +
                            nv_pr + "</p:nvPr></p:nvPicPr><p:blipFill><a:blip r:embed=\"rImg\">" + blip_inner +
                            "</a:blip>" + src + "</p:blipFill><p:spPr>" + sp_pr + "</p:spPr></p:pic></p:spTree>";
    auto got = shapes(r, tree(xml), ctx, Mode::Slide, Source{}, Placement{}, ids);
    EXPECT_EQ(got.size(), 1u) << xml;
    return std::pair{got.empty() ? slidora::model::Shape{} : got[0], r.losses[Loss::Effects]};
  };
  auto [cropped, none] = pic("", "", "<a:srcRect l=\"10000\" r=\"10%\"/>", "");
  const auto& picture = std::get<slidora::model::Kind::Picture>(cropped.kind.v);
  EXPECT_FLOAT_EQ(picture.crop[0], 0.1f);
  EXPECT_FLOAT_EQ(picture.crop[2], 0.1f);
  EXPECT_EQ(none, 0u);

  auto [ellipse, e0] = pic("", "", "<a:srcRect l=\"10000\"/>", "<a:prstGeom prst=\"ellipse\"/>");
  EXPECT_EQ(std::get<slidora::model::Kind::Geom>(ellipse.kind.v).preset, "ellipse");
  EXPECT_TRUE(std::holds_alternative<slidora::model::Fill::Picture>(ellipse.fill.v));

  auto [video, v0] = pic("<p:extLst><p:ext><p14:media xmlns:p14=\"x\" r:embed=\"rVid\"/></p:ext></p:extLst>", "", "", "");
  const auto& clip = std::get<slidora::model::Kind::Media>(video.kind.v);
  EXPECT_EQ(clip.mime, "video/mp4");
  EXPECT_TRUE(clip.poster);
  auto [linked, l0] = pic("<a:videoFile r:link=\"rExt\"/>", "", "", "");
  EXPECT_TRUE(std::holds_alternative<slidora::model::Kind::Picture>(linked.kind.v));

  auto [half, kept] = pic("", "<a:alphaModFix amt=\"50000\"/>", "", "");
  EXPECT_FLOAT_EQ(half.opacity, 0.5f);
  EXPECT_EQ(kept, 0u);
  auto [lined, lost] = pic("", "<a:alphaModFix amt=\"50000\"/>", "",
                           "<a:ln w=\"12700\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>");
  EXPECT_FLOAT_EQ(lined.opacity, 0.5f);
  EXPECT_EQ(lost, 1u);  // an opaque outline cannot be carried
}

}  // namespace
}  // namespace slidora::pptx::read
