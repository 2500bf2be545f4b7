#include "penmoro/layout/fonts.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fixture.h"

namespace penmoro::layout {
namespace {

struct FamilyCase {
  const char* name;
  bool bold, italic;
  const char* family;
  bool synthesize;
};

class FamilyTable : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(FamilyTable, ResolvesToFaceName) {
  const FamilyCase& c = GetParam();
  FamilyChoice got = testing::fonts().set.family(c.name, c.bold, c.italic);
  EXPECT_EQ(got.family, c.family);
  EXPECT_EQ(got.synthesize_italic, c.synthesize);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FamilyTable,
    ::testing::Values(
        FamilyCase{"JetBrains Mono", true, false, "JetBrains Mono#1", false},
        // Calibri is its metric-compatible stand-in, Carlito, with all four faces.
        FamilyCase{"Calibri", true, true, "Calibri#3", false},
        FamilyCase{"Arial", false, true, "Arial#2", false},
        FamilyCase{"Microsoft Sans Serif", false, false, "Times New Roman#0", false},
        FamilyCase{"Fira Code", false, false, "Courier New#0", false},
        FamilyCase{"Palatino Linotype", false, false, "Times New Roman#0", false},
        FamilyCase{"", false, false, "Arial#0", false},
        FamilyCase{"Comic Whatever", false, false, "Arial#0", false},
        FamilyCase{"Source Serif 4", true, true, "Source Serif 4#3", false},
        // The sans group prefers the office family.
        FamilyCase{"SOURCE SANS PRO", false, false, "Calibri#0", false}));

TEST(FontSet, DataFallsBackToClosestFace) {
  const FontSet& set = testing::fonts().set;
  const Faces& mono = set.families().at("JetBrains Mono");
  ASSERT_TRUE(mono[0]);
  EXPECT_EQ(set.data("JetBrains Mono#1"), mono[0]);
  const Faces& sans = set.families().at("Source Sans 3");
  ASSERT_FALSE(sans[3]);
  EXPECT_EQ(set.data("Source Sans 3#3"), sans[1]);
  EXPECT_EQ(set.data("Arial#+2"), set.families().at("Arial")[2]);
}

TEST(FontSet, DataRefusesBadNames) {
  const FontSet& set = testing::fonts().set;
  for (const char* name : {"Arial#7", "Arial#-1", "Arial#", "Arial", "Nofont#0", "Arial#1x"}) {
    EXPECT_FALSE(set.data(name)) << name;
  }
  EXPECT_EQ(set.data(""), set.families().at("Inter")[0]);
}

TEST(FontSet, LoadSkipsSystemRowsWithoutRegularFace) {
  FontSources s;
  s.builtin.push_back(FamilySource{"Carried", {{{"/nonexistent/a.ttf"}, {}, {}, {}}}});
  s.system.push_back(FamilySource{"Gone", {{{"/nonexistent/b.ttf"}, {}, {}, {}}}});
  FontSet set = FontSet::load(s);
  EXPECT_TRUE(set.has("Carried"));
  EXPECT_FALSE(set.has("Gone"));
  EXPECT_EQ(set.resolve("Gone"), "Source Sans 3");
}

// The machine's other families join the set with the file closest to each style; a style the
// family lacks stays absent, so that it is slanted, not taken from another width.
TEST(FontSet, InstalledFamiliesJoinWithTheirOwnFaces) {
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu";
  ASSERT_TRUE(std::filesystem::exists(dejavu + "/DejaVuSans.ttf"));
  const std::vector<FamilySource> found = FontSources::installed_in({dejavu});
  auto family = [&](const std::string& name) -> const FamilySource* {
    for (const FamilySource& f : found)
      if (f.family == name) return &f;
    return nullptr;
  };
  const FamilySource* sans = family("DejaVu Sans");
  ASSERT_TRUE(sans);
  EXPECT_EQ(sans->files[0], std::vector<std::string>{dejavu + "/DejaVuSans.ttf"});
  EXPECT_EQ(sans->files[1], std::vector<std::string>{dejavu + "/DejaVuSans-Bold.ttf"});
  EXPECT_EQ(sans->files[2], std::vector<std::string>{dejavu + "/DejaVuSans-Oblique.ttf"});
  EXPECT_EQ(sans->files[3], std::vector<std::string>{dejavu + "/DejaVuSans-BoldOblique.ttf"});
  EXPECT_TRUE(family("DejaVu Serif"));
  EXPECT_TRUE(family("DejaVu Sans Mono"));

  FontSources sources;
  sources.system = {FamilySource{"Arial", {}}};
  sources.installed = found;
  sources.installed.push_back(FamilySource{"Nowhere", {}});
  const FontSet set = FontSet::load(sources);
  EXPECT_TRUE(set.has("DejaVu Serif"));
  EXPECT_FALSE(set.has("Nowhere"));
  EXPECT_EQ(set.resolve("DejaVu Serif"), "DejaVu Serif");
  EXPECT_EQ(set.family("DejaVu Sans", true, true).family, "DejaVu Sans#3");
  EXPECT_FALSE(set.family("DejaVu Sans", true, true).synthesize_italic);
  ASSERT_TRUE(set.data("DejaVu Sans#1"));
  EXPECT_EQ(set.data("DejaVu Sans#1")->size(), std::filesystem::file_size(dejavu + "/DejaVuSans-Bold.ttf"));
}

// On this machine the set offers the families fontconfig knows, not only the office ones.
TEST(FontSet, TheSystemSetOffersTheInstalledFamilies) {
  const FontSet set = FontSet::load();
  EXPECT_TRUE(set.has("DejaVu Sans"));
  EXPECT_TRUE(set.has("Liberation Sans"));
  EXPECT_GT(set.names().size(), 20u);
}

TEST(FontSet, DefinitionsNameEveryFaceOfEveryFamily) {
  const FontSet& set = testing::fonts().set;
  FontDefinitions d = set.definitions();
  for (const auto& [family, faces] : set.families()) {
    for (unsigned n = 0; n < 4; ++n) {
      std::string name = face_name(family, n);
      ASSERT_TRUE(d.families.count(name)) << name;
      EXPECT_EQ(d.families[name].front(), name);
    }
  }
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two families from copies of installed fonts in a folder of the test's own.
struct CopiedFonts {
  testing::TempDir dir;
  std::filesystem::path sans = dir.path / "sans.ttf", bold = dir.path / "sans-bold.ttf", serif = dir.path / "serif.ttf";
  CopiedFonts() {
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", sans);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", bold);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", serif);
  }
  FontSet load() const {
    FontSources s;
    s.builtin.push_back(FamilySource{"Kopie", {{{sans.string()}, {bold.string()}, {}, {}}}});
    s.system.push_back(FamilySource{"Andere", {{{serif.string()}, {}, {}, {}}}});
    return FontSet::load(s);
  }
};

TEST(FontSet, ReadsAFaceWhenItIsFirstUsed) {
  CopiedFonts f;
  const std::vector<std::uint8_t> sans = file_bytes(f.sans);
  FontSet set = f.load();
  ASSERT_TRUE(set.has("Andere"));
  std::filesystem::remove(f.serif);
  ASSERT_TRUE(set.data("Kopie#0"));
  EXPECT_EQ(*set.data("Kopie#0"), sans);
  EXPECT_EQ(set.data("Kopie#2"), set.data("Kopie#0"));  // no italic: the regular face, read once
  EXPECT_FALSE(set.data("Andere#0")) << "a family not drawn yet holds no bytes";
  EXPECT_FALSE(set.family("Kopie", true, false).synthesize_italic);
}

// A face's file that has vanished or changed since start is not used: the family's closest
// face stands in, else the text engine's installed fonts; nothing crashes.
TEST(FontSet, FilesGoneOrChangedSinceStartFallBack) {
  struct Case {
    const char* name;
    void (*change)(const std::filesystem::path&);
  };
  const Case cases[] = {
      {"removed", [](const std::filesystem::path& p) { std::filesystem::remove(p); }},
      {"truncated", [](const std::filesystem::path& p) {
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
       }},
      {"cut to nothing", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 0); }},
      {"grown", [](const std::filesystem::path& p) { std::ofstream(p, std::ios::binary | std::ios::app) << "tail"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopiedFonts f;
    const std::vector<std::uint8_t> sans = file_bytes(f.sans);
    FontSet set = f.load();
    plattform::text::FontLibrary library;
    set.install(library);
    c.change(f.bold);
    c.change(f.serif);
    ASSERT_TRUE(set.data("Kopie#1"));
    EXPECT_EQ(*set.data("Kopie#1"), sans) << "the regular face stands in for the bold one";
    const plattform::text::FaceId bold = library.face("Kopie#1");
    EXPECT_EQ(library.font_data(bold).size(), sans.size());
    EXPECT_FALSE(set.data("Andere#0"));
    const plattform::text::FaceId other = library.face("Andere#0");
    EXPECT_TRUE(library.has_glyph(other, 'a'));
    EXPECT_FALSE(library.info(other).path.empty()) << "an installed font stands in";
  }
}

}  // namespace
}  // namespace penmoro::layout
