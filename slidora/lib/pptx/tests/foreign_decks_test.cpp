// Decks as other programs write them, built here from their parts: placeholders that carry a
// shape style of theme references, embedded objects whose preview picture sits in the
// fallback branch, SmartArt with its drawn fallback shapes, and metafile pictures.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pptx/reader.h"
#include "support.h"

// A namespace of its own: the test files are compiled as one unit.
namespace pptx::read::foreign {
namespace {

const std::string kNs =
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

std::string rels(const std::vector<std::pair<std::string, std::string>>& kind_target) {
  std::string s = "<Relationships>";
  int n = 0;
  for (const auto& [kind, target] : kind_target)
    s += "<Relationship Id=\"rId" + std::to_string(++n) + "\" Type=\"" + kRel + kind + "\" Target=\"" + target + "\"/>";
  return s + "</Relationships>";
}

// Accent 1 is 4472C4, light 1 white; fill style 1 and line style 2 take the reference colour.
const std::string kTheme =
    "<a:theme" + kNs + "><a:themeElements><a:clrScheme name=\"c\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1>"
    "<a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1><a:dk2><a:srgbClr val=\"44546A\"/></a:dk2><a:lt2><a:srgbClr val=\"E7E6E6\"/>"
    "</a:lt2><a:accent1><a:srgbClr val=\"4472C4\"/></a:accent1><a:accent2><a:srgbClr val=\"ED7D31\"/></a:accent2>"
    "<a:accent3><a:srgbClr val=\"A5A5A5\"/></a:accent3><a:accent4><a:srgbClr val=\"FFC000\"/></a:accent4><a:accent5>"
    "<a:srgbClr val=\"5B9BD5\"/></a:accent5><a:accent6><a:srgbClr val=\"70AD47\"/></a:accent6><a:hlink>"
    "<a:srgbClr val=\"0563C1\"/></a:hlink><a:folHlink><a:srgbClr val=\"954F72\"/></a:folHlink></a:clrScheme>"
    "<a:fontScheme name=\"f\"><a:majorFont><a:latin typeface=\"Caladea\"/></a:majorFont><a:minorFont>"
    "<a:latin typeface=\"Carlito\"/></a:minorFont></a:fontScheme><a:fmtScheme name=\"s\"><a:fillStyleLst>"
    "<a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill>"
    "</a:fillStyleLst><a:lnStyleLst><a:ln w=\"6350\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln>"
    "<a:ln w=\"12700\"><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:ln></a:lnStyleLst>"
    "<a:bgFillStyleLst><a:solidFill><a:schemeClr val=\"phClr\"/></a:solidFill></a:bgFillStyleLst></a:fmtScheme>"
    "</a:themeElements></a:theme>";

std::string sp(int id, const std::string& ph, const std::string& text, const std::string& style = "",
               const std::string& geometry = "") {
  return "<p:sp><p:nvSpPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"s" + std::to_string(id) +
         "\"/><p:cNvSpPr/><p:nvPr>" + ph + "</p:nvPr></p:nvSpPr><p:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
         "<a:ext cx=\"1270000\" cy=\"635000\"/></a:xfrm>" + geometry + "</p:spPr>" + style +
         "<p:txBody><a:bodyPr/><a:p><a:r><a:t>" + text + "</a:t></a:r></a:p></p:txBody></p:sp>";
}

// One master (title and body placeholders whose text styles are dark), one layout, one slide
// holding `tree`; `slide_rels` and `more` are added to the slide's relationships and the package.
Imported deck(const std::string& tree, const std::vector<std::pair<std::string, std::string>>& slide_rels = {},
              const testing::Entries& more = {}) {
  const std::string master =
      "<p:sldMaster" + kNs + "><p:cSld><p:spTree>" + sp(2, "<p:ph type=\"title\"/>", "") +
      sp(3, "<p:ph type=\"body\" idx=\"1\"/>", "") +
      "</p:spTree></p:cSld><p:clrMap bg1=\"lt1\" tx1=\"dk1\" bg2=\"lt2\" tx2=\"dk2\"/><p:sldLayoutIdLst>"
      "<p:sldLayoutId r:id=\"rId1\"/></p:sldLayoutIdLst><p:txStyles><p:titleStyle><a:lvl1pPr><a:defRPr sz=\"4400\">"
      "<a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill></a:defRPr></a:lvl1pPr></p:titleStyle><p:bodyStyle>"
      "<a:lvl1pPr><a:defRPr sz=\"2800\"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill></a:defRPr></a:lvl1pPr>"
      "</p:bodyStyle></p:txStyles></p:sldMaster>";
  const std::string layout = "<p:sldLayout" + kNs + "><p:cSld><p:spTree>" + sp(2, "<p:ph type=\"title\"/>", "") +
                             sp(3, "<p:ph idx=\"1\"/>", "") + "</p:spTree></p:cSld></p:sldLayout>";
  std::vector<std::pair<std::string, std::string>> own{{"slideLayout", "../slideLayouts/l.xml"}};
  own.insert(own.end(), slide_rels.begin(), slide_rels.end());
  testing::Entries entries{
      {"[Content_Types].xml", "<Types><Default Extension=\"png\" ContentType=\"image/png\"/>"
                              "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
                              "<Default Extension=\"wmf\" ContentType=\"image/x-wmf\"/></Types>"},
      {"_rels/.rels", rels({{"officeDocument", "ppt/presentation.xml"}})},
      {"ppt/presentation.xml", "<p:presentation" + kNs + "><p:sldMasterIdLst><p:sldMasterId r:id=\"rId1\"/>"
                               "</p:sldMasterIdLst><p:sldIdLst><p:sldId id=\"256\" r:id=\"rId2\"/></p:sldIdLst>"
                               "</p:presentation>"},
      {"ppt/_rels/presentation.xml.rels",
       rels({{"slideMaster", "slideMasters/m.xml"}, {"slide", "slides/s.xml"}, {"theme", "theme/t.xml"}})},
      {"ppt/theme/t.xml", kTheme},
      {"ppt/slideMasters/m.xml", master},
      {"ppt/slideMasters/_rels/m.xml.rels", rels({{"slideLayout", "../slideLayouts/l.xml"}, {"theme", "../theme/t.xml"}})},
      {"ppt/slideLayouts/l.xml", layout},
      {"ppt/slideLayouts/_rels/l.xml.rels", rels({{"slideMaster", "../slideMasters/m.xml"}})},
      {"ppt/slides/s.xml", "<p:sld" + kNs + "><p:cSld><p:spTree>" + tree + "</p:spTree></p:cSld></p:sld>"},
      {"ppt/slides/_rels/s.xml.rels", rels(own)},
  };
  entries.insert(entries.end(), more.begin(), more.end());
  auto got = read_package(testing::zip_of(entries));
  EXPECT_TRUE(got) << got.error().message;
  return got ? std::move(*got) : Imported{};
}

// The colour as red, green, blue, whether the reader kept it as RGB or as a theme slot.
std::string rgb_of(const Imported& d, const model::Color& c) {
  model::Color::Rgb v{};
  if (const auto* rgb = std::get_if<model::Color::Rgb>(&c.v)) {
    v = *rgb;
  } else {
    const auto slot = static_cast<std::size_t>(std::get<model::Color::Theme>(c.v).slot);
    const auto& t = d.deck.theme.colors[slot];
    v = model::Color::Rgb{t[0], t[1], t[2], 255};
  }
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", v.r, v.g, v.b);
  return buf;
}

const std::string kStyle =
    "<p:style><a:lnRef idx=\"2\"><a:schemeClr val=\"accent1\"/></a:lnRef><a:fillRef idx=\"1\">"
    "<a:schemeClr val=\"accent1\"/></a:fillRef><a:effectRef idx=\"0\"><a:schemeClr val=\"accent1\"/></a:effectRef>"
    "<a:fontRef idx=\"minor\"><a:schemeClr val=\"lt1\"/></a:fontRef></p:style>";

TEST(ForeignDecks, AShapeStyleOnAPlaceholderGivesFillOutlineAndTextColour) {
  const Imported d = deck(sp(2, "<p:ph type=\"title\"/>", "Titel", kStyle) + sp(3, "<p:ph idx=\"1\"/>", "Inhalt", kStyle) +
                          sp(4, "", "Form", kStyle, "<a:prstGeom prst=\"rect\"/>"));
  ASSERT_EQ(d.deck.slides.size(), 1u);
  const auto& shapes = d.deck.slides[0].shapes;
  ASSERT_EQ(shapes.size(), 3u);
  for (const model::Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    const auto* fill = std::get_if<model::Fill::Solid>(&s.fill.v);
    ASSERT_TRUE(fill);
    EXPECT_EQ(rgb_of(d, fill->color), "4472C4");
    ASSERT_TRUE(s.line.color);
    EXPECT_EQ(rgb_of(d, *s.line.color), "4472C4");
    EXPECT_FLOAT_EQ(s.line.width, 1);
    ASSERT_TRUE(s.text);
    ASSERT_FALSE(s.text->paras[0].runs.empty());
    const model::RunStyle& run = s.text->paras[0].runs[0].style;
    ASSERT_TRUE(run.color);
    EXPECT_EQ(rgb_of(d, *run.color), "FFFFFF");  // the font reference's light text, not the master's dark
  }
  // The master's sizes stay under the style's colour.
  EXPECT_EQ(shapes[0].text->paras[0].runs[0].style.size, 44);
  EXPECT_EQ(shapes[1].text->paras[0].runs[0].style.size, 28);
}

TEST(ForeignDecks, APlaceholderWithoutStyleKeepsItsMastersText) {
  const Imported d = deck(sp(2, "<p:ph type=\"title\"/>", "Titel"));
  ASSERT_EQ(d.deck.slides.at(0).shapes.size(), 1u);
  const model::Shape& s = d.deck.slides[0].shapes[0];
  EXPECT_TRUE(std::holds_alternative<model::Fill::None>(s.fill.v));
  ASSERT_TRUE(s.text->paras[0].runs[0].style.color);
  EXPECT_EQ(rgb_of(d, *s.text->paras[0].runs[0].style.color), "000000");
}

}  // namespace
}  // namespace pptx::read::foreign
