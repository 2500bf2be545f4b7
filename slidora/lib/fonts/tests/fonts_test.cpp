// The font registry over a database of faces made by hand (families the machine lacks) and
// over a folder of real font files: substitutes, fallbacks, synthetic styles, the family list
// and the bytes of faces.
#include "slidora/fonts/fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "slidora/model/design.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace slidora::fonts {
namespace {

using plattform::text::FaceRecord;
using plattform::text::FontDb;
using plattform::text::FontStyle;

// A face held in memory whose bytes name it, so that tests see which face came back.
FaceRecord face(std::string family, int weight = 400, FontStyle style = FontStyle::Normal) {
  FaceRecord f;
  f.bytes = std::make_shared<const std::string>(family + "/" + std::to_string(weight) + "/" +
                                                std::to_string(int(style)));
  f.families = {{std::move(family), "en"}};
  f.weight = weight;
  f.style = style;
  return f;
}

Fonts fonts_of(const std::vector<FaceRecord>& faces) {
  FontDb db;
  for (const FaceRecord& f : faces) db.add(f);
  return Fonts(std::move(db));
}

std::string text_of(const Face& f) { return std::string(f.data->begin(), f.data->end()); }

TEST(Fonts, FamiliesSubstitutesAndFallbacks) {
  struct Case {
    std::vector<std::string> installed;
    std::string asked;
    std::string used;
  };
  const std::vector<Case> cases = {
      {{"Arial", "Helvetica Neue"}, "Arial", "Arial"},
      {{"Liberation Sans", "Helvetica Neue"}, "Arial", "Helvetica Neue"},
      {{"Liberation Sans", "Helvetica"}, "ARIAL", "Helvetica"},
      {{"Carlito", "Liberation Sans"}, "Calibri", "Carlito"},
      {{"Carlito", "Liberation Sans"}, "CALIBRI", "Carlito"},
      {{"Carlito", "Liberation Sans"}, "Calibri ", "Liberation Sans"},  // no key: general fallbacks
      {{"Carlito", "Liberation Sans"}, "calibri", "Carlito"},
      {{"Caladea", "Liberation Serif"}, "Cambria", "Caladea"},
      {{"Liberation Serif", "DejaVu Sans"}, "Georgia", "Liberation Serif"},
      {{"Liberation Mono", "DejaVu Sans"}, "Consolas", "Liberation Mono"},
      {{"DejaVu Sans", "Liberation Sans"}, "Gill Sans", "Liberation Sans"},  // none of its list: fallbacks
      {{"DejaVu Sans", "Arial"}, "Gill Sans", "Arial"},
      {{"DejaVu Sans"}, "Trebuchet MS", "DejaVu Sans"},
      {{"DejaVu Sans"}, "Verdana", "DejaVu Sans"},
      {{"Zeta", "Alpha"}, "Nirgends", "Zeta"},  // nothing fits: the first face with its first name
      {{"carlito"}, "Carlito", "Carlito"},      // the asked name, not the installed spelling
  };
  for (const Case& c : cases) {
    std::vector<FaceRecord> faces;
    for (const std::string& name : c.installed) faces.push_back(face(name));
    const Fonts fonts = fonts_of(faces);
    const std::optional<Face> got = fonts.face(c.asked, false, false);
    ASSERT_TRUE(got) << c.asked;
    EXPECT_EQ(got->family, c.used) << c.asked;
  }
  EXPECT_FALSE(fonts_of({}).face("Arial", false, false));
}

TEST(Fonts, StylesAndSyntheticFlags) {
  using enum FontStyle;
  const Fonts fonts = fonts_of({face("Nur", 400), face("Voll", 400), face("Voll", 700), face("Voll", 400, Italic),
                                face("Schraeg", 400), face("Schraeg", 400, Oblique), face("Halb", 400),
                                face("Halb", 600)});
  struct Case {
    std::string family;
    bool bold, italic;
    std::string bytes;
    bool synthetic_bold, synthetic_italic;
  };
  const std::vector<Case> cases = {
      {"Nur", true, false, "Nur/400/0", true, false},
      {"Nur", false, true, "Nur/400/0", false, true},
      {"Voll", true, false, "Voll/700/0", false, false},
      {"Voll", false, true, "Voll/400/1", false, false},
      {"Voll", true, true, "Voll/400/1", true, false},
      {"Schraeg", false, true, "Schraeg/400/2", false, false},  // an oblique face counts as slanted
      {"Halb", true, false, "Halb/600/0", false, false},        // 600 is bold enough
  };
  for (const Case& c : cases) {
    const std::optional<Face> f = fonts.face(c.family, c.bold, c.italic);
    ASSERT_TRUE(f) << c.family;
    EXPECT_EQ(text_of(*f), c.bytes) << c.family;
    EXPECT_EQ(f->bold, c.bold) << c.family;
    EXPECT_EQ(f->italic, c.italic) << c.family;
    EXPECT_EQ(f->synthetic_bold, c.synthetic_bold) << c.family << c.bold << c.italic;
    EXPECT_EQ(f->synthetic_italic, c.synthetic_italic) << c.family << c.bold << c.italic;
  }
  // The last resort takes the asked styles as synthetic.
  const std::optional<Face> any = fonts_of({face("Voll", 700, Italic)}).face("Nirgends", true, true);
  ASSERT_TRUE(any);
  EXPECT_TRUE(any->synthetic_bold && any->synthetic_italic);
}

// On a Debian machine none of the designs' own families is installed; each lands on one that is.
TEST(Fonts, DesignFontsOnDebian) {
  const Fonts fonts = fonts_of({face("DejaVu Sans"), face("Liberation Sans"), face("Liberation Serif"),
                                face("Liberation Mono"), face("Carlito"), face("Caladea")});
  const std::map<std::string, std::string> want = {
      {"Helvetica Neue", "Liberation Sans"}, {"Arial", "Liberation Sans"},   {"Georgia", "Liberation Serif"},
      {"Verdana", "Liberation Sans"},        {"Trebuchet MS", "Liberation Sans"}, {"Avenir Next", "Liberation Sans"},
      {"Gill Sans", "Liberation Sans"},
  };
  for (const slidora::model::templates::Design& d : slidora::model::templates::designs())
    for (std::string_view family : {d.heading_font, d.body_font}) {
      const std::optional<Face> f = fonts.face(family, false, false);
      ASSERT_TRUE(f) << family;
      ASSERT_TRUE(want.contains(std::string(family))) << family;
      EXPECT_EQ(f->family, want.at(std::string(family))) << family;
    }
}

TEST(Fonts, Has) {
  FaceRecord named = face("Mono");
  named.families.push_back({"Einfach", "de"});
  const Fonts fonts = fonts_of({named});
  EXPECT_TRUE(fonts.has("mono"));
  EXPECT_TRUE(fonts.has("EINFACH"));
  EXPECT_FALSE(fonts.has("Mono "));
  EXPECT_FALSE(fonts.has("Mon"));
}

TEST(Fonts, FamilyList) {
  const Fonts fonts = fonts_of({face("arial"), face("Zeta"), face("Arial"), face(".SF NS"), face("Arial", 700),
                                face("Arial"), face("Ärger"), face("alpha"), face("Beta")});
  EXPECT_EQ(fonts.families(), (std::vector<std::string>{"alpha", "arial", "Arial", "Beta", "Zeta", "Ärger"}));
}

TEST(Fonts, FaceBytesFromFilesReadOnceAndShared) {
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
  TESTSUPPORT_NEEDS(std::filesystem::exists(dejavu / "DejaVuSans.ttf")) << "DejaVu fonts are not installed";
  testsupport::TempDir dir("fonts");
  std::filesystem::create_directories(dir.path / "sub");
  std::filesystem::copy_file(dejavu / "DejaVuSans.ttf", dir.path / "sub" / "sans.ttf");
  std::filesystem::copy_file(dejavu / "DejaVuSans-Bold.ttf", dir.path / "sans-bold.ttf");
  const std::vector<std::filesystem::path> folders = {dir.path, dir.path / "missing"};
  const Fonts fonts = Fonts::scan(folders);
  EXPECT_EQ(fonts.families(), (std::vector<std::string>{"DejaVu Sans"}));

  // Calibri falls through its list and the general fallbacks to DejaVu Sans.
  std::optional<Face> regular, bold;
  std::thread other([&] { bold = fonts.face("Calibri", true, false); });
  regular = fonts.face("Calibri", false, false);
  other.join();
  ASSERT_TRUE(regular && bold);
  EXPECT_EQ(regular->family, "DejaVu Sans");
  EXPECT_EQ(regular->index, 0u);
  const std::string want = testsupport::slurp(dir.path / "sub" / "sans.ttf");
  EXPECT_EQ(std::string(regular->data->begin(), regular->data->end()), want);
  EXPECT_EQ(std::string(bold->data->begin(), bold->data->end()), testsupport::slurp(dir.path / "sans-bold.ttf"));
  EXPECT_FALSE(bold->synthetic_bold);
  // Cached: the same bytes, not a second copy, even after the file went away.
  std::filesystem::remove(dir.path / "sub" / "sans.ttf");
  const std::optional<Face> again = fonts.face("DejaVu Sans", false, false);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->data.get(), regular->data.get());
  // A face whose file cannot be read gives nothing.
  std::filesystem::remove(dir.path / "sans-bold.ttf");
  const Fonts stale = Fonts::scan(folders);
  EXPECT_TRUE(stale.families().empty());
}

TEST(Fonts, UnreadableFaceGivesNothing) {
  FaceRecord f = face("Weg");
  f.bytes.reset();
  f.path = "/nonexistent/weg.ttf";
  EXPECT_FALSE(fonts_of({f}).face("Weg", false, false));
}

TEST(Fonts, SystemFontsIncludeDebians) {
  TESTSUPPORT_NEEDS(std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) << "no DejaVu fonts";
  const Fonts fonts = Fonts::system();
  EXPECT_TRUE(fonts.has("DejaVu Sans"));
  const std::optional<Face> f = fonts.face("DejaVu Sans", true, false);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->family, "DejaVu Sans");
  EXPECT_FALSE(f->synthetic_bold);
  ASSERT_GT(f->data->size(), 4u);
}

}  // namespace
}  // namespace slidora::fonts
