// The presentation part and the theme, from python-pptx's test files and from small packages
// built here: main part search, slide size, theme, default text style, properties, show
// settings, slides, sections and what is counted as lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "slidora/model/design.h"
#include "slidora/model/file.h"
#include "slidora/pptx/reader.h"
#include "support.h"

namespace slidora::pptx::read {
namespace {

namespace fs = std::filesystem;
using slidora::model::Color;
using slidora::model::Slot;

std::optional<fs::path> corpus() {
  return fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "pptx" / "python-pptx";
}

std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using testing::zip_of;

const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string kPml = "application/vnd.openxmlformats-officedocument.presentationml.";

std::string rels(const std::vector<std::pair<std::string, std::string>>& id_kind_target) {
  std::string s = "<Relationships>";
  int n = 0;
  for (const auto& [kind, target] : id_kind_target)
    s += "<Relationship Id=\"rId" + std::to_string(++n) + "\" Type=\"" + kRelNs + "/" + kind + "\" Target=\"" +
         target + "\"/>";
  return s + "</Relationships>";
}

class Corpus : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = corpus();
    ASSERT_TRUE(fs::is_directory(*dir_)) << "python-pptx test files not found at " << *dir_;
  }
  Imported read(const std::string& name) {
    auto got = read_package(file_bytes(*dir_ / name));
    EXPECT_TRUE(got) << name << ": " << (got ? "" : got.error().message);
    return got ? std::move(*got) : Imported{};
  }
  std::optional<fs::path> dir_;
};

TEST_F(Corpus, PresentationPropertiesAndTheme) {
  Imported got = read("test.pptx");  // no package relationships: found through content types
  const slidora::model::Deck& d = got.deck;
  EXPECT_EQ(d.width, 720.0f);
  EXPECT_EQ(d.height, 540.0f);
  EXPECT_EQ(d.theme.name, "Office Theme");
  EXPECT_EQ(d.theme.heading_font, "Calibri");
  EXPECT_EQ(d.theme.body_font, "Calibri");
  EXPECT_EQ(d.theme.colors[static_cast<std::size_t>(Slot::Dk1)], (Rgb3{0, 0, 0}));  // a system colour
  EXPECT_EQ(d.theme.colors[static_cast<std::size_t>(Slot::Lt1)], (Rgb3{255, 255, 255}));
  EXPECT_EQ(d.theme.colors[static_cast<std::size_t>(Slot::Accent1)], (Rgb3{0x4F, 0x81, 0xBD}));
  EXPECT_EQ(d.props.title, "Presentation");
  EXPECT_EQ(d.props.author, "python-pptx");
  EXPECT_EQ(d.props.created, "2012-11-17T11:07:40Z");
  EXPECT_EQ(d.slides.size(), 1u);
  // Every layout of the first master, in its order; the slide links the one it names.
  ASSERT_EQ(d.layouts.size(), 11u);
  EXPECT_EQ(d.layouts[0].name, "Title Slide");
  EXPECT_EQ(d.slides[0].layout, d.layouts[0].id);
}

TEST_F(Corpus, MastersListStyles) {
  auto bytes = file_bytes(*dir_ / "test.pptx");
  plattform::ReadBudget budget;
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  auto master = pkg->xml("ppt/slideMasters/slideMaster1.xml");
  ASSERT_TRUE(master);
  Ctx ctx;
  ctx.theme = std::make_shared<const ThemeInfo>(read_theme(*pkg, "ppt/theme/theme1.xml"));
  Levels body = list_style(master->path({"txStyles", "bodyStyle"}), ctx);
  EXPECT_EQ(body[0].margin, 27.0f);
  EXPECT_EQ(body[0].indent, -27.0f);
  EXPECT_EQ(body[0].bullet, slidora::model::Bullet{slidora::model::Bullet::Char{U'•'}});
  EXPECT_EQ(body[0].space_before, Spacing{Spacing::Proportion{0.2f}});
  EXPECT_EQ(body[0].run.size, 32.0f);
  EXPECT_EQ(body[0].run.font, "+mn-lt");
  EXPECT_EQ(body[0].run.color, Color(Color::Theme{Slot::Dk1, 0, 255}));
  EXPECT_EQ(body[1].bullet, slidora::model::Bullet{slidora::model::Bullet::Char{U'–'}});
  EXPECT_EQ(body[1].run.size, 28.0f);
  Levels title = list_style(master->path({"txStyles", "titleStyle"}), ctx);
  EXPECT_EQ(title[0].align, slidora::model::Align::Center);

  auto presentation = pkg->xml("ppt/presentation.xml");
  ASSERT_TRUE(presentation);
  Levels defaults = list_style(presentation->child("defaultTextStyle"), ctx);
  EXPECT_EQ(defaults[0].margin, 0.0f);
  EXPECT_EQ(defaults[1].margin, 36.0f);
  EXPECT_EQ(defaults[8].run.size, 18.0f);
  EXPECT_EQ(defaults[0].align, slidora::model::Align::Left);
}

TEST_F(Corpus, FirstMasterGivesTheDeckTheme) {
  Imported got = read("prs-slide-masters.pptx");
  EXPECT_EQ(got.deck.theme.name, "Slide Master 1");
}

TEST_F(Corpus, EveryFileReads) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(*dir_)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".pptx" && ext != ".pptm") continue;
    ++files;
    auto got = read_package(file_bytes(entry.path()));
    EXPECT_TRUE(got) << entry.path().filename() << ": " << (got ? "" : got.error().message);
  }
  EXPECT_GT(files, 40);
}

// Read from its file part by part, a deck is the one its bytes give, with the same losses.
TEST_F(Corpus, EveryFileReadsFromItsFileAsFromItsBytes) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(*dir_)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".pptx" && ext != ".pptm") continue;
    ++files;
    auto from_bytes = read_package(file_bytes(entry.path()));
    auto from_file = read_package_file(entry.path());
    ASSERT_EQ(bool(from_file), bool(from_bytes)) << entry.path().filename();
    if (!from_bytes) continue;
    EXPECT_EQ(slidora::model::file::save(from_file->deck), slidora::model::file::save(from_bytes->deck))
        << entry.path().filename();
    EXPECT_EQ(from_file->losses, from_bytes->losses) << entry.path().filename();
  }
  EXPECT_GT(files, 40);
}

// A package of a presentation part and whatever else a test adds.
std::string package(const std::string& presentation, std::vector<std::pair<std::string, std::string>> more = {},
                    const std::string& main_type = kPml + "presentation.main+xml") {
  std::vector<std::pair<std::string, std::string>> entries = {
      {"[Content_Types].xml",
       "<Types><Override PartName=\"/ppt/main.xml\" ContentType=\"" + main_type + "\"/></Types>"},
      {"ppt/main.xml", "<p:presentation xmlns:p=\"urn:p\" xmlns:r=\"" + kRelNs + "\">" + presentation +
                           "</p:presentation>"},
  };
  for (auto& e : more) entries.push_back(std::move(e));
  return zip_of(entries);
}

TEST(ReadPresentation, MainPartByContentType) {
  for (const std::string type : {"presentation", "template", "slideshow"}) {
    auto got = read_package(package("", {}, kPml + type + ".main+xml"));
    EXPECT_TRUE(got) << type;
  }
  auto macro = read_package(package("", {}, "application/vnd.ms-powerpoint.presentation.macroEnabled.main+xml"));
  ASSERT_FALSE(macro);
  EXPECT_EQ(failure_of(macro.error()), Failure::NotPresentation);
  // A missing officeDocument target falls back to the content types.
  auto fallback = read_package(package("", {{"_rels/.rels", rels({{"officeDocument", "ppt/gone.xml"}})}}));
  EXPECT_TRUE(fallback);
}

TEST(ReadPresentation, SlideSize) {
  struct Case {
    std::string size;
    float w, h;
  };
  const Case cases[] = {
      {"<p:sldSz cx=\"12192000\" cy=\"6858000\"/>", 960, 540},
      {"<p:sldSz cx=\"9144000\" cy=\"6858000\"/>", 720, 540},
      {"<p:sldSz cx=\"0\" cy=\"5143500\"/>", 960, 405},
      {"<p:sldSz cx=\"wide\" cy=\"12700\"/>", 960, 540},
      {"", 960, 540},
  };
  for (const Case& c : cases) {
    auto got = read_package(package(c.size));
    ASSERT_TRUE(got) << c.size;
    EXPECT_EQ(got->deck.width, c.w) << c.size;
    EXPECT_EQ(got->deck.height, c.h) << c.size;
  }
}

TEST(ReadPresentation, SlidesSectionsShowAndLosses) {
  const std::string list =
      "<p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/><p:sldId id=\"257\" r:id=\"rId9\"/>"
      "<p:sldId id=\"258\" r:id=\"rId2\"/><p:sldId id=\"259\"/><p:sldId id=\"260\" r:id=\"rId3\"/></p:sldIdLst>"
      "<p:custShowLst><p:custShow/><p:custShow/></p:custShowLst>"
      "<p:embeddedFontLst><p:embeddedFont/></p:embeddedFontLst>"
      "<p:extLst><p:ext><p14:sectionLst xmlns:p14=\"urn:p14\">"
      "<p14:section name=\"Intro\"><p14:sldIdLst><p14:sldId id=\"258\"/><p14:sldId id=\"256\"/></p14:sldIdLst></p14:section>"
      "<p14:section name=\"Empty\"><p14:sldIdLst/></p14:section>"
      "<p14:section name=\"Lost\"><p14:sldIdLst><p14:sldId id=\"257\"/></p14:sldIdLst></p14:section>"
      "</p14:sectionLst></p:ext></p:extLst>";
  auto got = read_package(package(
      list, {{"ppt/_rels/main.xml.rels",
              rels({{"slide", "slides/slide1.xml"}, {"slide", "slides/slide2.xml"}, {"slide", "slides/slide3.xml"},
                    {"presProps", "presProps.xml"}})},
             {"ppt/presProps.xml", "<p:presentationPr><p:showPr loop=\"on\"><p:kiosk/></p:showPr></p:presentationPr>"}}));
  ASSERT_TRUE(got) << got.error().message;
  const slidora::model::Deck& d = got->deck;
  ASSERT_EQ(d.slides.size(), 3u);
  ASSERT_EQ(d.sections.size(), 1u);
  EXPECT_EQ(d.sections[0].name, "Intro");
  EXPECT_EQ(d.sections[0].first, d.slides[1].id);
  EXPECT_TRUE(d.show.looped);
  EXPECT_TRUE(d.show.kiosk);
  ASSERT_EQ(d.layouts.size(), 1u);
  EXPECT_EQ(d.layouts[0].name, "Leer");
  const std::vector<std::pair<Loss, std::uint64_t>> want = {
      {Loss::EmptySections, 2}, {Loss::CustomShows, 2}, {Loss::EmbeddedFonts, 1},
      // Two entries without a slide, and the three slide parts the package lacks.
      {Loss::DamagedParts, 5}};
  EXPECT_EQ(got->losses, want);
}

// A macro-enabled file says its macros are left out, whether its main part names them or the
// part only lies in the archive; a file without them does not.
TEST(ReadPresentation, MacrosAreNamedAsLeftOut) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> more;
    bool macros;
  } cases[] = {
      {"named", {{"ppt/_rels/main.xml.rels", rels({{"vbaProject", "vbaProject.bin"}})}, {"ppt/vbaProject.bin", "VBA"}}, true},
      {"only there", {{"ppt/vbaProject.bin", "VBA"}}, true},
      {"none", {}, false},
  };
  for (const auto& c : cases) {
    auto got = read_package(package("", c.more));
    ASSERT_TRUE(got) << c.what << ": " << got.error().message;
    const bool named = std::find(got->losses.begin(), got->losses.end(), std::pair<Loss, std::uint64_t>{Loss::Macros, 1}) !=
                       got->losses.end();
    EXPECT_EQ(named, c.macros) << c.what;
  }
}

// A slide part that the list names more than once (here once in another case) is read for
// every entry, also after the reader is done with the first of them.
TEST(ReadPresentation, SlideNamedTwiceIsReadForEachEntry) {
  const std::string slide =
      "<p:sld xmlns:p=\"urn:p\" xmlns:a=\"urn:a\"><p:cSld><p:spTree><p:sp><p:txBody><a:p><a:r><a:t>Hallo</a:t>"
      "</a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
  const std::string list =
      "<p:sldIdLst><p:sldId id=\"256\" r:id=\"rId1\"/><p:sldId id=\"257\" r:id=\"rId2\"/>"
      "<p:sldId id=\"258\" r:id=\"rId1\"/><p:sldId id=\"259\" r:id=\"rId3\"/></p:sldIdLst>";
  auto got = read_package(package(
      list, {{"ppt/_rels/main.xml.rels",
              rels({{"slide", "slides/slide1.xml"}, {"slide", "slides/slide2.xml"}, {"slide", "slides/SLIDE1.xml"}})},
             {"ppt/slides/slide1.xml", slide},
             {"ppt/slides/slide2.xml", slide},
             {"ppt/slides/_rels/slide1.xml.rels", rels({{"notesSlide", "../notesSlides/notes1.xml"}})},
             {"ppt/notesSlides/notes1.xml",
              "<p:notes xmlns:p=\"urn:p\" xmlns:a=\"urn:a\"><p:cSld><p:spTree><p:sp><p:nvSpPr><p:nvPr>"
              "<p:ph type=\"body\"/></p:nvPr></p:nvSpPr><p:txBody><a:p><a:r><a:t>Notiz</a:t></a:r></a:p>"
              "</p:txBody></p:sp></p:spTree></p:cSld></p:notes>"}}));
  ASSERT_TRUE(got) << got.error().message;
  const slidora::model::Deck& d = got->deck;
  ASSERT_EQ(d.slides.size(), 4u);
  for (std::size_t i = 0; i < d.slides.size(); ++i) {
    ASSERT_EQ(d.slides[i].shapes.size(), 1u) << i;
    ASSERT_TRUE(d.slides[i].shapes[0].text) << i;
    EXPECT_EQ(d.slides[i].shapes[0].text->plain(), "Hallo") << i;
    // Only slide1's relationships lead to the notes; slide 2 has none.
    EXPECT_EQ(d.slides[i].notes, i == 1 ? "" : "Notiz") << i;
  }
  EXPECT_TRUE(got->losses.empty());
}

TEST(ReadPresentation, ThemeFallbacksAndColourMap) {
  const std::string theme =
      "<a:theme xmlns:a=\"urn:a\"><a:themeElements><a:clrScheme>"
      "<a:dk1><a:prstClr val=\"navy\"/></a:dk1><a:lt1><a:schemeClr val=\"accent1\"/></a:lt1><a:dk2/>"
      "</a:clrScheme><a:fontScheme><a:minorFont><a:latin typeface=\"Calibri\"/></a:minorFont></a:fontScheme>"
      "<a:fmtScheme><a:fillStyleLst><a:solidFill/><a:gradFill/></a:fillStyleLst></a:fmtScheme>"
      "</a:themeElements></a:theme>";
  const std::string master =
      "<p:sldMaster><p:clrMap bg1=\"dk1\" tx1=\"lt1\"/></p:sldMaster>";
  auto got = read_package(package(
      "<p:sldMasterIdLst><p:sldMasterId r:id=\"rId1\"/></p:sldMasterIdLst>"
      "<p:defaultTextStyle><a:lvl1pPr xmlns:a=\"urn:a\"><a:defRPr><a:solidFill><a:schemeClr val=\"tx1\"/>"
      "</a:solidFill></a:defRPr></a:lvl1pPr></p:defaultTextStyle>",
      {{"ppt/_rels/main.xml.rels", rels({{"slideMaster", "slideMasters/m.xml"}})},
       {"ppt/slideMasters/m.xml", master},
       {"ppt/slideMasters/_rels/m.xml.rels", rels({{"theme", "../theme/t.xml"}})},
       {"ppt/theme/t.xml", theme}}));
  ASSERT_TRUE(got) << got.error().message;
  const slidora::model::Theme& t = got->deck.theme;
  EXPECT_EQ(t.name, "Orbela");  // no name attribute
  EXPECT_EQ(t.heading_font, "Calibri");  // the body font when there is no major font
  EXPECT_EQ(t.colors[0], (Rgb3{0, 0, 0x80}));
  EXPECT_EQ(t.colors[1], (Rgb3{0xFF, 0xFF, 0xFF}));  // a theme reference keeps the fallback
  EXPECT_EQ(t.colors[2], (Rgb3{0x24, 0x36, 0x4B}));

  plattform::ReadBudget budget;
  const std::string bytes = package("", {{"ppt/theme/t.xml", theme}});
  auto pkg = Package::open(bytes, budget);
  ASSERT_TRUE(pkg);
  ThemeInfo info = read_theme(*pkg, "ppt/theme/t.xml");
  EXPECT_EQ(info.fill_styles.size(), 2u);
  EXPECT_TRUE(info.line_styles.empty());
  ThemeInfo none = read_theme(*pkg, "");
  EXPECT_EQ(none.model_theme(), slidora::model::templates::theme(slidora::model::templates::design("Orbela")));
  R r(*pkg);
  EXPECT_EQ(r.theme("ppt/theme/t.xml"), r.theme("ppt/theme/t.xml"));  // read once
}

}  // namespace
}  // namespace slidora::pptx::read
