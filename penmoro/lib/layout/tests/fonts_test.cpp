#include "layout/fonts.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace layout {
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

}  // namespace
}  // namespace layout
