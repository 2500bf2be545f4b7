// Decks as other programs write them, built here from their parts: placeholders that carry a
// shape style of theme references, embedded objects whose preview picture sits in the
// fallback branch, SmartArt with its drawn fallback shapes, and metafile pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <algorithm>
#include <chrono>
#include <memory>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "slidora/pptx/reader.h"
#include "slidora/pptx/write.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"
#include "support.h"

// A namespace of its own: the test files are compiled as one unit.
namespace slidora::pptx::read::foreign {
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
              const testing::Entries& more = {}, const ReadOptions& options = {}) {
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
  auto got = read_package(testing::zip_of(entries), options);
  EXPECT_TRUE(got) << got.error().message;
  return got ? std::move(*got) : Imported{};
}

// The colour as red, green, blue, whether the reader kept it as RGB or as a theme slot.
std::string rgb_of(const Imported& d, const slidora::model::Color& c) {
  slidora::model::Color::Rgb v{};
  if (const auto* rgb = std::get_if<slidora::model::Color::Rgb>(&c.v)) {
    v = *rgb;
  } else {
    const auto slot = static_cast<std::size_t>(std::get<slidora::model::Color::Theme>(c.v).slot);
    const auto& t = d.deck.theme.colors[slot];
    v = slidora::model::Color::Rgb{t[0], t[1], t[2], 255};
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
  for (const slidora::model::Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    const auto* fill = std::get_if<slidora::model::Fill::Solid>(&s.fill.v);
    ASSERT_TRUE(fill);
    EXPECT_EQ(rgb_of(d, fill->color), "4472C4");
    ASSERT_TRUE(s.line.color);
    EXPECT_EQ(rgb_of(d, *s.line.color), "4472C4");
    EXPECT_FLOAT_EQ(s.line.width, 1);
    ASSERT_TRUE(s.text);
    ASSERT_FALSE(s.text->paras[0].runs.empty());
    const slidora::model::RunStyle& run = s.text->paras[0].runs[0].style;
    ASSERT_TRUE(run.color);
    EXPECT_EQ(rgb_of(d, *run.color), "FFFFFF");  // the font reference's light text, not the master's dark
  }
  // The master's sizes stay under the style's colour.
  EXPECT_EQ(shapes[0].text->paras[0].runs[0].style->size, 44);
  EXPECT_EQ(shapes[1].text->paras[0].runs[0].style->size, 28);
}

TEST(ForeignDecks, APlaceholderWithoutStyleKeepsItsMastersText) {
  const Imported d = deck(sp(2, "<p:ph type=\"title\"/>", "Titel"));
  ASSERT_EQ(d.deck.slides.at(0).shapes.size(), 1u);
  const slidora::model::Shape& s = d.deck.slides[0].shapes[0];
  EXPECT_TRUE(std::holds_alternative<slidora::model::Fill::None>(s.fill.v));
  ASSERT_TRUE(s.text->paras[0].runs[0].style->color);
  EXPECT_EQ(rgb_of(d, *s.text->paras[0].runs[0].style->color), "000000");
}

std::uint64_t lost(const Imported& d, Loss kind) {
  for (const auto& [k, n] : d.losses)
    if (k == kind) return n;
  return 0;
}

// Just enough of each format for its first bytes to tell it.
std::string emf_bytes() {
  std::string b(88, '\0');
  b[0] = '\x01';
  b.replace(40, 4, " EMF");
  return b;
}
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(24, '\0');
const std::string kWmf = std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0');

// An embedded object as PowerPoint writes it: the object itself in a branch this reader does
// not take, the same object with its preview picture in the fallback.
std::string embedded_object(int id) {
  return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"Objekt " +
         std::to_string(id) + "\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm>"
         "<a:off x=\"1270000\" y=\"635000\"/><a:ext cx=\"2540000\" cy=\"1270000\"/></p:xfrm><a:graphic><a:graphicData "
         "uri=\"http://schemas.openxmlformats.org/presentationml/2006/ole\"><mc:AlternateContent><mc:Choice "
         "xmlns:v=\"urn:schemas-microsoft-com:vml\" Requires=\"v\"><p:oleObj name=\"Chart\" r:id=\"rId2\" "
         "progId=\"Excel.Chart.8\"><p:embed/></p:oleObj></mc:Choice><mc:Fallback><p:oleObj name=\"Chart\" r:id=\"rId2\" "
         "progId=\"Excel.Chart.8\"><p:embed/><p:pic><p:nvPicPr><p:cNvPr id=\"0\" name=\"\"/><p:cNvPicPr/><p:nvPr/>"
         "</p:nvPicPr><p:blipFill><a:blip r:embed=\"rId3\"/><a:stretch><a:fillRect/></a:stretch></p:blipFill><p:spPr>"
         "<a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"12700\" cy=\"12700\"/></a:xfrm><a:prstGeom prst=\"rect\"/></p:spPr>"
         "</p:pic></p:oleObj></mc:Fallback></mc:AlternateContent></a:graphicData></a:graphic></p:graphicFrame>";
}

TEST(ForeignDecks, AnEmbeddedObjectShowsThePreviewFromItsFallback) {
  for (const auto& [file, bytes, metafile] : std::vector<std::tuple<std::string, std::string, bool>>{
           {"image1.png", kPng, false}, {"image1.emf", emf_bytes(), true}}) {
    SCOPED_TRACE(file);
    const Imported d = deck(embedded_object(5), {{"oleObject", "../embeddings/o.bin"}, {"image", "../media/" + file}},
                            {{"ppt/embeddings/o.bin", "ole"}, {"ppt/media/" + file, bytes}});
    ASSERT_EQ(d.deck.slides.at(0).shapes.size(), 1u);
    const slidora::model::Shape& s = d.deck.slides[0].shapes[0];
    const auto* pic = std::get_if<slidora::model::Kind::Picture>(&s.kind.v);
    ASSERT_TRUE(pic);
    ASSERT_TRUE(d.deck.media.count(pic->media));
    EXPECT_EQ(*d.deck.media.at(pic->media), bytes);  // kept as it came, for saving
    // The frame's own place and name, not the preview's.
    EXPECT_EQ(s.name, "Objekt 5");
    EXPECT_FLOAT_EQ(s.frame.x, 100);
    EXPECT_FLOAT_EQ(s.frame.w, 200);
    EXPECT_FLOAT_EQ(s.frame.h, 100);
    EXPECT_EQ(lost(d, Loss::EmbeddedObjects), 1u);  // the object itself cannot be edited here
    EXPECT_EQ(lost(d, Loss::MetafilePictures), metafile ? 1u : 0u);
  }
}

std::string picture(int id, const std::string& rid) {
  return "<p:pic><p:nvPicPr><p:cNvPr id=\"" + std::to_string(id) + "\" name=\"Bild\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>"
         "<p:blipFill><a:blip r:embed=\"" + rid + "\"/></p:blipFill><p:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/>"
         "<a:ext cx=\"12700\" cy=\"12700\"/></a:xfrm></p:spPr></p:pic>";
}

// Metafiles are kept, and the loss notice names their format once per picture file.
TEST(ForeignDecks, MetafilePicturesAreNamedInTheLosses) {
  const Imported d = deck(picture(2, "rId2") + picture(3, "rId2") + picture(4, "rId3") + picture(5, "rId4") +
                              picture(6, "rId5"),
                          {{"image", "../media/a.emf"}, {"image", "../media/b.wmf"}, {"image", "../media/c.png"},
                           {"image", "../media/d"}},
                          {{"ppt/media/a.emf", emf_bytes()}, {"ppt/media/b.wmf", kWmf}, {"ppt/media/c.png", kPng},
                           {"ppt/media/d", std::string("\x01\x00\x09\x00", 4) + std::string(30, '\0')}});
  ASSERT_EQ(d.deck.slides.at(0).shapes.size(), 5u);
  for (const slidora::model::Shape& s : d.deck.slides[0].shapes) EXPECT_TRUE(std::holds_alternative<slidora::model::Kind::Picture>(s.kind.v));
  EXPECT_EQ(lost(d, Loss::MetafilePictures), 3u);
  EXPECT_EQ(loss_label(Loss::MetafilePictures), "pictures in EMF or WMF format");
}

// A converter that needs 46 s for each metafile, on a clock of the test's own: it stops when
// its run's time-out passes, as the real one is stopped.
struct SlowConverter {
  std::chrono::steady_clock::time_point now{};
  std::size_t runs = 0;
  std::chrono::milliseconds spent{0};

  std::shared_ptr<plattform::MetafileDrawings> drawings() {
    auto convert = [this](std::string_view, const plattform::MetafileOptions& o) -> plattform::Result<std::string> {
      ++runs;
      const auto took = std::min<std::chrono::milliseconds>(std::chrono::seconds(46), o.timeout);
      now += took;
      spent += took;
      if (took < std::chrono::seconds(46)) return plattform::fail(plattform::ErrorKind::Timeout, "stopped");
      return std::string("<svg/>");
    };
    auto draw = [this](std::string_view, plattform::MetafileFormat, int, int,
                       const plattform::MetafileOptions&) -> plattform::Result<plattform::DecodedPicture> {
      ++runs;
      return plattform::fail(plattform::ErrorKind::Damaged, "not drawn here");
    };
    return std::make_shared<plattform::MetafileDrawings>(plattform::METAFILE_BUDGET, convert, draw,
                                                         [this] { return now; });
  }
};

// Twenty metafiles that each take the converter 46 s share one budget: the import spends it
// once, names every picture it could not convert, and drawing them later converts nothing again.
TEST(ForeignDecks, SlowMetafilesShareOneBudgetAndAreNotConvertedAgain) {
  constexpr int kPictures = 20;
  std::string tree;
  std::vector<std::pair<std::string, std::string>> rels;
  testing::Entries media;
  for (int i = 0; i < kPictures; ++i) {
    tree += picture(10 + i, "rId" + std::to_string(2 + i));
    rels.emplace_back("image", "../media/p" + std::to_string(i) + ".emf");
    std::string bytes = emf_bytes();
    bytes[80] = static_cast<char>(i + 1);  // twenty different pictures
    media.emplace_back("ppt/media/p" + std::to_string(i) + ".emf", bytes);
  }
  SlowConverter slow;
  ReadOptions options;
  options.metafiles = slow.drawings();
  const Imported d = deck(tree, rels, media, options);
  EXPECT_LE(slow.spent, plattform::METAFILE_BUDGET);
  EXPECT_LE(slow.runs, 3u);
  ASSERT_EQ(d.undrawn.size(), static_cast<std::size_t>(kPictures));
  EXPECT_EQ(d.undrawn.front(), "p0.emf");
  EXPECT_EQ(d.undrawn.back(), "p19.emf");
  EXPECT_EQ(lost(d, Loss::MetafilePictures), 0u);  // named by file, not counted twice
  EXPECT_EQ(d.deck.metafiles, options.metafiles);

  // Drawn later, in any copy of the deck: the remembered answer, no converter run.
  const std::size_t runs = slow.runs;
  const slidora::model::Deck copy = d.deck;
  for (const auto& [name, bytes] : copy.media) {
    auto drawn = copy.metafiles->render(*bytes, 200, 100);
    ASSERT_FALSE(drawn);
    EXPECT_EQ(drawn.error().kind, plattform::ErrorKind::Timeout);
  }
  EXPECT_EQ(slow.runs, runs);
  EXPECT_LE(slow.spent, plattform::METAFILE_BUDGET);
}

std::string metafile_fixture(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path p = fs::path(TARVOLO_SOURCE_DIR) / "commora" / "lib" / "plattform" / "tests" / "picture" / "data" / name;
  std::ifstream in(p, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  EXPECT_FALSE(bytes.str().empty()) << name;
  return bytes.str();
}

// Metafiles the converters draw are no loss; they are kept byte for byte and saved unchanged.
TEST(ForeignDecks, DrawableMetafilesAreNotLostAndSavedUnchanged) {
  TESTSUPPORT_NEEDS(testsupport::have("emf2svg-conv") && testsupport::have("wmf2svg") &&
                    testsupport::have("rsvg-convert"))
      << "emf2svg, libwmf-bin or librsvg2-bin is not installed";
  const std::string emf = metafile_fixture("rect.emf"), wmf = metafile_fixture("rect.wmf");
  const Imported d = deck(picture(2, "rId2") + picture(3, "rId3") + picture(4, "rId4"),
                          {{"image", "../media/a.emf"}, {"image", "../media/b.wmf"}, {"image", "../media/c.emf"}},
                          {{"ppt/media/a.emf", emf}, {"ppt/media/b.wmf", wmf}, {"ppt/media/c.emf", emf.substr(0, 60)}});
  EXPECT_EQ(lost(d, Loss::MetafilePictures), 1u);  // only the truncated one
  auto saved = slidora::pptx::write::write_package(d.deck);
  ASSERT_TRUE(saved) << saved.error();
  auto again = read_package(*saved);
  ASSERT_TRUE(again) << again.error();
  std::vector<std::string> kept;
  for (const auto& [name, bytes] : again->deck.media) kept.push_back(bytes ? *bytes : std::string());
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> want{emf, wmf, emf.substr(0, 60)};
  std::sort(want.begin(), want.end());
  EXPECT_EQ(kept, want);
  EXPECT_EQ(lost(*again, Loss::MetafilePictures), 1u);
}

// SmartArt keeps no shape, even where the package carries its drawn fallback; the loss notice
// names it.
TEST(ForeignDecks, SmartArtIsNamedInTheLosses) {
  const std::string frame =
      "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"4\" name=\"Diagramm\"/><p:cNvGraphicFramePr/><p:nvPr/>"
      "</p:nvGraphicFramePr><p:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"2540000\" cy=\"1270000\"/></p:xfrm><a:graphic>"
      "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\"><dgm:relIds "
      "xmlns:dgm=\"http://schemas.openxmlformats.org/drawingml/2006/diagram\" r:dm=\"rId2\" r:lo=\"rId3\" r:qs=\"rId4\" "
      "r:cs=\"rId5\"/></a:graphicData></a:graphic></p:graphicFrame>";
  const std::string drawing =
      "<dsp:drawing xmlns:dsp=\"http://schemas.microsoft.com/office/drawing/2008/diagram\"" + kNs +
      "><dsp:spTree><dsp:sp modelId=\"{1}\"><dsp:nvSpPr><dsp:cNvPr id=\"0\" name=\"\"/><dsp:cNvSpPr/></dsp:nvSpPr>"
      "<dsp:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"12700\" cy=\"12700\"/></a:xfrm><a:prstGeom prst=\"rect\"/>"
      "</dsp:spPr><dsp:txBody><a:bodyPr/><a:p><a:r><a:t>Schritt</a:t></a:r></a:p></dsp:txBody></dsp:sp></dsp:spTree>"
      "</dsp:drawing>";
  const Imported d = deck(frame + sp(5, "", "daneben"),
                          {{"diagramData", "../diagrams/data1.xml"},
                           {"diagramLayout", "../diagrams/layout1.xml"},
                           {"diagramQuickStyle", "../diagrams/quickStyle1.xml"},
                           {"diagramColors", "../diagrams/colors1.xml"},
                           {"diagramDrawing", "../diagrams/drawing1.xml"}},
                          {{"ppt/diagrams/drawing1.xml", drawing}, {"ppt/diagrams/data1.xml", "<dgm:dataModel/>"}});
  ASSERT_EQ(d.deck.slides.at(0).shapes.size(), 1u);
  EXPECT_EQ(d.deck.slides[0].shapes[0].name, "s5");
  EXPECT_EQ(lost(d, Loss::SmartArt), 1u);
}

}  // namespace
}  // namespace slidora::pptx::read::foreign
