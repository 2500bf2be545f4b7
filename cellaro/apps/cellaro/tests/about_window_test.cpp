// The about window's data: the fading of the grid, the list of linked libraries and the icon.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "about/about.h"
#include "app/icon.h"

namespace {

TEST(About, TheGridFadesFromTheCentre) {
  struct Case {
    float d, want;
  };
  for (const Case& c : {Case{0, 0.09f}, Case{85, 0.09f * 0.329877f}, Case{170, 0}, Case{400, 0}})
    EXPECT_NEAR(about::grid_alpha(c.d), c.want, 1e-4f) << c.d;
  EXPECT_GT(about::grid_alpha(150), 0.002f);
  EXPECT_LE(about::grid_alpha(165), 0.002f);  // skipped near the rim
}

TEST(About, TheAcknowledgementsNameWhatTheProgramLinks) {
  std::set<std::string> names;
  for (const about::Library& l : about::libraries()) {
    EXPECT_FALSE(l.licence.empty()) << l.name;
    EXPECT_FALSE(l.use.empty()) << l.name;
    names.insert(std::string(l.name));
  }
  for (const char* want : {"Dear ImGui", "SDL2", "FreeType", "HarfBuzz", "Fontconfig", "ICU", "minizip", "zlib",
                           "nlohmann/json", "tl::expected", "{fmt}", "cairo", "libpng", "libjpeg-turbo", "giflib",
                           "libwebp", "libtiff"})
    EXPECT_TRUE(names.count(want)) << want;
  EXPECT_FALSE(names.count("Expat"));  // only the fuzzing build uses it
  EXPECT_EQ(names.size(), about::libraries().size());
}

TEST(About, TheProgramIconDecodes) {
  const auto icon = app::decode_png(app::icon_png());
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width, 512);
  EXPECT_EQ(icon->height, 512);
  EXPECT_EQ(icon->rgba.size(), std::size_t{512} * 512 * 4);
}

}  // namespace
