// A whole package with one master, two layouts and a slide: master decoration copied into each
// layout, placeholder frames inherited from layout and master, empty date placeholders dropped,
// group children placed, layout names and the colour map override.
#include <gtest/gtest.h>

#include <string>

#include "slidora/pptx/reader.h"
#include "support.h"

namespace slidora::pptx::read {
namespace {

const std::string kLayoutNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
const std::string kLayoutRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string layout_rels(const std::vector<std::pair<std::string, std::string>>& kind_target) {
  std::string s = "<Relationships>";
  int n = 0;
  for (const auto& [kind, target] : kind_target)
    s += "<Relationship Id=\"rId" + std::to_string(++n) + "\" Type=\"" + kLayoutRel + kind + "\" Target=\"" + target + "\"/>";
  return s + "</Relationships>";
}

std::string sp(int id, const std::string& ph, const std::string& xfrm, const std::string& text = "") {
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"s" + std::to_string(id) +
         "\"/><p:cNvSpPr/><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr><p:spPr>" + xfrm + "</p:spPr><p:txBody><a:bodyPr/>" +
         "<a:p>" + (text.empty() ? "" : "<a:r><a:t>" + text + "</a:t></a:r>") + "</a:p></p:txBody></p:sp>";
}

std::string xfrm(int x, int y, int w, int h, const std::string& extra = "") {
  return "<a:xfrm" + extra + "><a:off x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><a:ext cx=\"" +
         std::to_string(w) + "\" cy=\"" + std::to_string(h) + "\"/></a:xfrm>";
}

std::string part(const std::string& root, const std::string& tree, const std::string& attrs = "",
                 const std::string& after = "") {
  return "<p:" + root + kLayoutNs + attrs + "><p:cSld" + (root == "sldLayout" ? "" : "") + "><p:spTree>" + tree +
         "</p:spTree></p:cSld>" + after + "</p:" + root + ">";
}

Imported deck() {
  const std::string master = part(
      "sldMaster",
      sp(2, "<p:ph type=\"title\"/>", xfrm(127000, 127000, 1270000, 254000)) +
          sp(3, "<p:ph type=\"body\" idx=\"1\"/>", xfrm(0, 508000, 2540000, 2540000)) +
          sp(4, "", xfrm(0, 0, 12700, 12700), "Logo"),
      "", "<p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\"/><p:sldLayoutIdLst><p:sldLayoutId r:id=\"rId1\"/>"
          "<p:sldLayoutId r:id=\"rId2\"/></p:sldLayoutIdLst><p:txStyles><p:titleStyle><a:lvl1pPr algn=\"ctr\">"
          "<a:defRPr sz=\"4400\"/></a:lvl1pPr></p:titleStyle><p:bodyStyle><a:lvl1pPr><a:defRPr sz=\"2800\"/>"
          "</a:lvl1pPr></p:bodyStyle></p:txStyles>");
  const std::string layout1 = "<p:sldLayout" + kLayoutNs + "><p:cSld name=\"Titel und Inhalt\"><p:spTree>" +
                              sp(2, "<p:ph type=\"title\"/>", "") +
                              sp(3, "<p:ph idx=\"1\"/>", xfrm(254000, 254000, 127000, 127000), "Prompt") +
                              sp(5, "<p:ph type=\"dt\" idx=\"10\"/>", "") + "</p:spTree></p:cSld></p:sldLayout>";
  const std::string layout2 = "<p:sldLayout" + kLayoutNs + " showMasterSp=\"false\"><p:cSld><p:spTree>" +
                              sp(6, "", xfrm(0, 0, 12700, 12700), "Eigen") + "</p:spTree></p:cSld></p:sldLayout>";
  const std::string group =
      "<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"9\" name=\"g\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr>"
      "<a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"1270000\" cy=\"1270000\"/><a:chOff x=\"0\" y=\"0\"/>"
      "<a:chExt cx=\"2540000\" cy=\"2540000\"/></a:xfrm></p:grpSpPr>" +
      sp(10, "", xfrm(1270000, 1270000, 635000, 635000), "innen") + "</p:grpSp>";
  const std::string slide = part("sld",
                                 sp(2, "<p:ph type=\"title\"/>", "", "Hallo") + sp(3, "<p:ph idx=\"1\"/>", "", "Text") +
                                     sp(4, "<p:ph type=\"dt\" idx=\"10\"/>", "") +
                                     sp(5, "", xfrm(914400, 457200, 1828800, 914400, " rot=\"-5400000\"")) + group);
  return *read_package(testing::zip_of({
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", layout_rels({{"officeDocument", "ppt/presentation.xml"}})},
      {"ppt/presentation.xml", "<p:presentation" + kLayoutNs + "><p:sldMasterIdLst><p:sldMasterId r:id=\"rId1\"/>"
                               "</p:sldMasterIdLst><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId2\"/></p:sldIdLst>"
                               "</p:presentation>"},
      {"ppt/_rels/presentation.xml.rels", layout_rels({{"slideMaster", "slideMasters/m.xml"}, {"slide", "slides/s.xml"},
                                                       {"commentAuthors", "commentAuthors.xml"}})},
      {"ppt/commentAuthors.xml", "<p:cmAuthorLst" + kLayoutNs + "><p:cmAuthor id=\"0\" name=\"Ada\"/>"
                                 "<p:cmAuthor id=\"1\" name=\"Bo\"/></p:cmAuthorLst>"},
      {"ppt/slideMasters/m.xml", master},
      {"ppt/slideMasters/_rels/m.xml.rels", layout_rels({{"slideLayout", "../slideLayouts/l1.xml"},
                                                  {"slideLayout", "../slideLayouts/l2.xml"}})},
      {"ppt/slideLayouts/l1.xml", layout1},
      {"ppt/slideLayouts/_rels/l1.xml.rels", layout_rels({{"slideMaster", "../slideMasters/m.xml"}})},
      {"ppt/slideLayouts/l2.xml", layout2},
      {"ppt/slideLayouts/_rels/l2.xml.rels", layout_rels({{"slideMaster", "../slideMasters/m.xml"}})},
      {"ppt/slides/s.xml", slide},
      {"ppt/slides/_rels/s.xml.rels", layout_rels({{"slideLayout", "../slideLayouts/l1.xml"},
                                                   {"notesSlide", "../notesSlides/n.xml"},
                                                   {"comments", "../comments/c.xml"}})},
      {"ppt/notesSlides/n.xml", part("notes", sp(2, "<p:ph type=\"sldImg\"/>", "", "Bild") +
                                                  "<p:sp><p:nvSpPr><p:cNvPr id=\"3\" name=\"n\"/><p:cNvSpPr/><p:nvPr>"
                                                  "<p:ph type=\"body\" idx=\"1\"/></p:nvPr></p:nvSpPr><p:txBody>"
                                                  "<a:p><a:r><a:t>a</a:t></a:r></a:p><a:p><a:r><a:t>b</a:t></a:r><a:br/>"
                                                  "<a:fld type=\"x\"><a:t>c</a:t></a:fld></a:p></p:txBody></p:sp>")},
      {"ppt/comments/c.xml",
       "<p:cmLst" + kLayoutNs + "><p:cm authorId=\"0\" idx=\"1\" dt=\"2026-01-02\"><p:pos x=\"80\" y=\"16\"/>"
       "<p:text>Frage</p:text></p:cm><p:cm authorId=\"1\" idx=\"1\"><p:pos/><p:text>Antwort</p:text><p:extLst><p:ext>"
       "<p15:threadingInfo xmlns:p15=\"x\"><p15:parentCm authorId=\"0\" idx=\"1\"/></p15:threadingInfo></p:ext>"
       "</p:extLst></p:cm><p:cm authorId=\"0\" idx=\"2\"/></p:cmLst>"},
  }));
}

TEST(Layouts, MasterShapesPlaceholdersAndNames) {
  const Imported got = deck();
  const slidora::model::Deck& d = got.deck;
  ASSERT_EQ(d.layouts.size(), 2u);
  EXPECT_EQ(d.layouts[0].name, "Titel und Inhalt");
  EXPECT_EQ(d.layouts[1].name, "Layout 2");
  // Layout 1: the master's logo, then title and body; never the date placeholder.
  ASSERT_EQ(d.layouts[0].shapes.size(), 3u);
  EXPECT_EQ(d.layouts[0].shapes[0].name, "s4");
  EXPECT_EQ(d.layouts[0].shapes[1].frame, (slidora::model::Rect{10, 10, 100, 20}));  // the master title's frame
  // The prompt is dropped, its style kept.
  const slidora::model::TextBody& prompt = *d.layouts[0].shapes[2].text;
  ASSERT_EQ(prompt.paras.size(), 1u);
  EXPECT_TRUE(prompt.paras[0].runs.empty());
  // "false" is not "0": layout 2 keeps its own copy of the logo.
  ASSERT_EQ(d.layouts[1].shapes.size(), 2u);
  EXPECT_EQ(d.layouts[1].shapes[0].name, "s4");
  EXPECT_NE(d.layouts[1].shapes[0].id, d.layouts[0].shapes[0].id);
}

TEST(Slides, PlaceholderFramesGroupsAndRotation) {
  const Imported got = deck();
  const slidora::model::Slide& s = got.deck.slides.at(0);
  EXPECT_EQ(s.layout, got.deck.layouts[0].id);
  ASSERT_EQ(s.shapes.size(), 4u);  // the empty date placeholder gives nothing
  EXPECT_EQ(s.shapes[0].frame, (slidora::model::Rect{10, 10, 100, 20}));  // layout title has none: the master's
  EXPECT_EQ(s.shapes[0].placeholder->kind, slidora::model::PhKind::Title);
  EXPECT_EQ(s.shapes[1].frame, (slidora::model::Rect{20, 20, 10, 10}));  // the layout body's
  EXPECT_EQ(s.shapes[1].placeholder->kind, slidora::model::PhKind::Body);
  EXPECT_EQ(s.shapes[1].placeholder->idx, 1u);
  // Text styles from the master's title and body styles.
  EXPECT_EQ(s.shapes[0].text->paras[0].align(), slidora::model::Align::Center);
  EXPECT_EQ(s.shapes[0].text->paras[0].runs.at(0).style->size, 44.0f);
  EXPECT_EQ(s.shapes[1].text->paras[0].runs.at(0).style->size, 28.0f);
  EXPECT_FALSE(s.shapes[2].text->paras[0].end->size);  // not a placeholder: the deck's default style
  EXPECT_EQ(s.shapes[2].frame, (slidora::model::Rect{72, 36, 144, 72}));
  EXPECT_FLOAT_EQ(s.shapes[2].rot, 270);
  const auto* g = s.shapes[3].group();
  ASSERT_TRUE(g);
  ASSERT_EQ(g->members.size(), 1u);
  EXPECT_EQ(g->members[0].frame, (slidora::model::Rect{50, 50, 25, 25}));
}

TEST(Slides, NotesAndComments) {
  const Imported got = deck();
  const slidora::model::Slide& s = got.deck.slides.at(0);
  EXPECT_EQ(s.notes, "a\nb\nc");
  ASSERT_EQ(s.comments.size(), 1u);
  EXPECT_EQ(s.comments[0].author, "Ada");
  EXPECT_EQ(s.comments[0].text, "Frage");
  EXPECT_EQ(s.comments[0].date, "2026-01-02");
  EXPECT_FLOAT_EQ(s.comments[0].x, 10);
  EXPECT_FLOAT_EQ(s.comments[0].y, 2);
  ASSERT_EQ(s.comments[0].replies.size(), 1u);
  EXPECT_EQ(s.comments[0].replies[0].author, "Bo");
  // The comment without text is counted, not kept.
  const std::vector<std::pair<Loss, std::uint64_t>> want = {{Loss::Comments, 1}};
  EXPECT_EQ(got.losses, want);
}

}  // namespace
}  // namespace slidora::pptx::read
