// The commands' small helpers: link addresses, time stamps, size steps, picture names.
#include <gtest/gtest.h>

#include "slidora/doc/utils.h"

namespace {

TEST(Utils, LinkAddresses) {
  const std::pair<const char*, const char*> cases[] = {
      {"  orbela.de ", "https://orbela.de"},
      {"anna@orbela.de", "mailto:anna@orbela.de"},
      {"anna@orbela.de/x", "https://anna@orbela.de/x"},
      {"anna @orbela.de", "https://anna @orbela.de"},
      {"tel:+4930123", "tel:+4930123"},
      {"#3", "#3"},
      {"ftp://a/b", "ftp://a/b"},
      {"   ", ""},
      {"MAILTO:anna@orbela.de", "mailto:MAILTO:anna@orbela.de"},
  };
  for (const auto& [typed, stored] : cases) EXPECT_EQ(slidora::doc::link_address(typed), stored) << typed;
}

TEST(Utils, StepSizes) {
  const struct {
    float size, larger, smaller;
  } cases[] = {{10.5f, 11, 10}, {10.505f, 11, 10}, {12, 14, 11}, {80, 88, 72}, {85, 93, 80}, {8, 9, 7}, {1.5f, 8, 1}, {0.5f, 8, 1}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(slidora::doc::step_size(true, c.size), c.larger) << c.size;
    EXPECT_FLOAT_EQ(slidora::doc::step_size(false, c.size), c.smaller) << c.size;
  }
}

TEST(Utils, PicturePaths) {
  const struct {
    const char* path;
    bool picture, refused;
  } cases[] = {{"/a/Foto.PNG", true, false}, {"/a/.png", false, false}, {"bild.heic", false, true},
               {"scan.pdf", false, false},   {"/a/b/..", false, false},  {"x.tar.JPEG", true, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(slidora::doc::is_picture_path(c.path), c.picture) << c.path;
    EXPECT_EQ(slidora::doc::is_unsupported_picture_path(c.path), c.refused) << c.path;
  }
}


TEST(Utils, UtcStamps) {
  EXPECT_EQ(slidora::doc::utc_stamp(5), "1970-01-01T00:00:05Z");
  EXPECT_EQ(slidora::doc::utc_stamp(-100), "1970-01-01T00:00:00Z");
  EXPECT_EQ(slidora::doc::utc_stamp(1772701620), "2026-03-05T09:07:00Z");
}

}  // namespace
