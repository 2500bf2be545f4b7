// What the gallery's recent column shows for a path.
#include "gallery/gallery.h"

#include <gtest/gtest.h>

namespace {

TEST(Gallery, RecentEntriesShowNameOverFolderWithHomeShortened) {
  struct Case {
    const char* path;
    const char* home;
    gallery::Shown shown;
  } cases[] = {
      {"/Users/me/Docs/Plan.docx", "/Users/me", {"Plan.docx", "~/Docs"}},
      {"/Plan.docx", "/Users/me", {"Plan.docx", "/"}},
      {"/Users/me/Docs/Plan.docx", nullptr, {"Plan.docx", "/Users/me/Docs"}},
      {"/Users/me/Docs/Plan.docx", "", {"Plan.docx", "/Users/me/Docs"}},
      {"/Users/me/Docs/Plan.docx", "/Users/me\xFF", {"Plan.docx", "/Users/me/Docs"}},
      // Every occurrence, without overlaps.
      {"/a/a/a/x.md", "/a", {"x.md", "~~~"}},
      {"/h/B\xFFricht.docx", "/h", {"B\xEF\xBF\xBDricht.docx", "~"}},
  };
  for (const Case& c : cases) EXPECT_EQ(gallery::shown(c.path, c.home), c.shown) << c.path;
}

TEST(Gallery, HomeShortening) {
  EXPECT_EQ(gallery::home_short("/home/eva/home/eva", "/home/eva"), "~~");
  EXPECT_EQ(gallery::home_short("/srv/eva", "/home/eva"), "/srv/eva");
  EXPECT_EQ(gallery::home_short("aaa", "aa"), "~a");
}

}  // namespace
