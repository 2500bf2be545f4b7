// What the gallery's recent column shows for a path, and the templates' miniature pages.
#include "gallery/gallery.h"

#include <gtest/gtest.h>

#include <algorithm>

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

using gallery::Mark;

int count(const std::vector<Mark>& marks, Mark::Shape shape, look::Color colour) {
  return static_cast<int>(std::count_if(marks.begin(), marks.end(),
                                        [&](const Mark& m) { return m.shape == shape && m.colour == colour; }));
}

// Each sketch starts 16 points in, stays on the page and uses only its scheme's colours: text
// lines 3 points high, round bullets of radius 1.6 and table cells with lines inside them.
TEST(Gallery, TemplateSketches) {
  using S = Mark::Shape;
  EXPECT_TRUE(gallery::sketch(0).empty());
  EXPECT_TRUE(gallery::sketch(4).empty());
  struct Want {
    std::uint32_t kind;
    bool title_bar;
    int bullets, cells;
  } cases[] = {{1, false, 0, 0}, {2, true, 3, 0}, {3, true, 0, 8}};
  for (const Want& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::vector<Mark> marks = gallery::sketch(c.kind);
    ASSERT_FALSE(marks.empty());
    float left = gallery::CARD_WIDTH;
    for (const Mark& m : marks) {
      const bool dot = m.shape == S::Dot;
      left = std::min(left, dot ? m.x - m.w : m.x);
      EXPECT_LE(dot ? m.x + m.w : m.x + m.w, gallery::CARD_WIDTH - gallery::SKETCH_LEFT);
      EXPECT_LE(m.y + m.h, gallery::PAGE_HEIGHT);
      EXPECT_GT(m.w, 0);
      if (dot) {
        EXPECT_EQ(m.w, 1.6f);
      }
      if (m.colour == gallery::SKETCH_TEXT || m.colour == gallery::SKETCH_CELL_TEXT) {
        EXPECT_EQ(m.h, 3);
      }
      const bool known = m.colour == gallery::SKETCH_TEXT || m.colour == gallery::SKETCH_SECONDARY ||
                         m.colour == gallery::SKETCH_HEADING || m.colour == gallery::SKETCH_CELL_BORDER ||
                         m.colour == gallery::SKETCH_CELL_TEXT;
      EXPECT_TRUE(known) << int(m.colour.r);
      EXPECT_EQ(m.shape == S::Cell, m.colour == gallery::SKETCH_CELL_BORDER);
    }
    EXPECT_EQ(left, gallery::SKETCH_LEFT);
    EXPECT_EQ(marks.front().colour == gallery::SKETCH_HEADING && marks.front().shape == S::Bar &&
                  marks.front().w == gallery::CARD_WIDTH - 2 * gallery::SKETCH_LEFT,
              c.title_bar);
    EXPECT_EQ(count(marks, S::Dot, gallery::SKETCH_SECONDARY), c.bullets);
    EXPECT_EQ(count(marks, S::Cell, gallery::SKETCH_CELL_BORDER), c.cells);
    EXPECT_GT(count(marks, S::Bar, gallery::SKETCH_TEXT), 0);
    // Every line of a table sits inside one of its cells.
    for (const Mark& m : marks)
      if (m.colour == gallery::SKETCH_CELL_TEXT) {
        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](const Mark& cell) {
          return cell.shape == S::Cell && m.x > cell.x && m.x + m.w < cell.x + cell.w && m.y > cell.y &&
                 m.y + m.h < cell.y + cell.h;
        }));
      }
  }
}

}  // namespace
