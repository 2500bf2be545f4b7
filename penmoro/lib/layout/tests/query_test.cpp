#include <gtest/gtest.h>

#include "fixture.h"
#include "penmoro/layout/page.h"

namespace penmoro::layout {
namespace {

using testing::fonts;
using testing::para;

Layout laid_out(const penmoro::doc::Doc& d, float scale = 1) {
  return layout_with(fonts().context, fonts().set, d, penmoro::doc::Story::Body, 0, scale);
}

std::string query_words(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? " " : "") + std::string("wort") + std::to_string(i);
  return s;
}

TEST(Hit, PointsMapToRowsAndNearestBoundaries) {
  penmoro::doc::Doc d;
  d.body = {para(query_words(60)), para("zweiter Absatz")};
  Layout l = laid_out(d);
  const ParaBox& b = l.boxes[0];
  const Text& t = *b.text;
  ASSERT_GE(t.rows.size(), 3u);
  const Piece& pc = b.pieces[0];
  struct Case {
    const char* what;
    float x, y;
    penmoro::doc::Pos expected;
  };
  const float row1_mid = pc.y + t.rows[1].y + t.rows[1].height / 2;
  const float x_of_5 = pc.x + t.glyphs[5].x;
  for (Case c : {Case{"left of the column", 5, row1_mid, {0, t.rows[1].start}},
                 Case{"on a boundary", x_of_5 + 0.2f, pc.y + 2, {0, 5}},
                 Case{"far right of row 0", 580, pc.y + 2, {0, t.rows[0].end()}},
                 Case{"above the text", x_of_5, 0, {0, 5}},
                 Case{"second paragraph", pc.x + 1, l.boxes[1].pieces[0].y + 3, {1, 0}}}) {
    EXPECT_EQ(l.hit(0, c.x, c.y), c.expected) << c.what;
  }
  EXPECT_EQ(l.hit(5, 100, 100), (penmoro::doc::Pos{1, 0}));  // no such page
  EXPECT_EQ(l.hit(0, 5, l.boxes[1].pieces[0].y + 2).para, 1u);
}

TEST(Hit, VerticalDistanceCountsFourTimes) {
  penmoro::doc::Doc d;
  penmoro::doc::Para a = para("oben"), b = para("eingerueckt");
  a.space_after = 60;
  b.indent_left = 200;
  d.body = {a, b};
  Layout l = laid_out(d);
  const Piece& pb = l.boxes[1].pieces[0];
  const float y = pb.y + l.boxes[1].text->rows[0].height / 2;
  // About 67 below the first paragraph but 170 left of the second one's column.
  EXPECT_EQ(l.hit(0, d.margins[3] + 30, y), (penmoro::doc::Pos{1, 0}));
}

TEST(Hit, PageWithoutBoxesGivesLastParagraphStart) {
  penmoro::doc::Doc d;
  d.body = {para("a"), para("b")};
  Layout l = laid_out(d);
  l.pages[0].clear();
  EXPECT_EQ(l.hit(0, 100, 100), (penmoro::doc::Pos{1, 0}));
}

TEST(Caret, SitsAtTheEndOfTheEarlierRowAtAWrapAndAfterPictures) {
  penmoro::doc::Doc d;
  d.body = {para(query_words(60))};
  Layout l = laid_out(d);
  const ParaBox& b = l.boxes[0];
  const Text& t = *b.text;
  const std::size_t wrap = t.rows[1].start;
  auto c = l.caret(0, wrap);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->first, 0u);
  EXPECT_NEAR(c->second.y0, b.pieces[0].y + t.rows[0].y, 1e-4);
  EXPECT_FALSE(l.caret(3, 0));

  std::string png = "\x89PNG\r\n\x1a\n" + std::string(16, '\0');
  penmoro::doc::Para p = para("ab");
  penmoro::doc::Run pic;
  pic.text = std::string(penmoro::doc::OBJECT_CHAR);
  pic.image = penmoro::doc::Image::create(png, 120, 40);
  p.runs.push_back(pic);
  d.body = {p};
  Layout lp = laid_out(d);
  const ParaBox& pb = lp.boxes[0];
  auto after = lp.caret(0, 3);
  ASSERT_TRUE(after);
  EXPECT_NEAR(after->second.x0, pb.pieces[0].x + pb.text->glyphs[2].x + 120, 1e-3);
  EXPECT_TRUE(picture_before(p.runs, 3));
  EXPECT_FALSE(picture_before(p.runs, 2));
}

TEST(Spans, OneRectanglePerCoveredRowWithTheBreakShown) {
  penmoro::doc::Doc d;
  d.body = {para(query_words(30)), para(query_words(30))};
  for (float scale : {1.0f, 2.0f}) {
    Layout l = laid_out(d, scale);
    const Text& t0 = *l.boxes[0].text;
    const Text& t1 = *l.boxes[1].text;
    const penmoro::doc::Pos start{0, t0.rows[0].start + 3}, end{1, t1.rows[1].start + 2};
    auto rects = l.spans(d.body, start, end);
    ASSERT_EQ(rects.size(), t0.rows.size() + 2);
    const Piece& pc0 = l.boxes[0].pieces[0];
    EXPECT_NEAR(rects[0].x0, pc0.x + t0.glyphs[3].x, 1e-3);
    const TextLine& last = t0.rows.back();
    const PageRect& r = rects[t0.rows.size() - 1];
    EXPECT_NEAR(r.x1 - r.x0, last.width + 5 * scale, 1e-3);
    const PageRect& tail = rects.back();
    EXPECT_NEAR(tail.x1, l.boxes[1].pieces[0].x + t1.glyphs[t1.rows[1].start + 2].x, 1e-3);
    for (std::size_t i = 1; i < rects.size(); ++i) EXPECT_GE(rects[i].y0, rects[i - 1].y0);
  }
  // An empty paragraph whose break is selected still shows a rectangle.
  d.body = {para(""), para("x")};
  Layout l = laid_out(d);
  auto rects = l.spans(d.body, {0, 0}, {1, 1});
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_NEAR(rects[0].x1 - rects[0].x0, 5, 1e-4);
}

TEST(Vertical, MovesBetweenRowsAndPages) {
  penmoro::doc::Doc d;
  d.body.clear();
  for (int i = 0; i < 80; ++i) d.body.push_back(para("Zeile " + std::to_string(i)));
  Layout l = laid_out(d);
  ASSERT_GE(l.page_count, 2u);
  // The last paragraph on page 0 and the first on page 1.
  std::size_t last0 = l.pages[0].back().first, first1 = l.pages[1].front().first;
  ASSERT_EQ(first1, last0 + 1);
  const float goal = l.boxes[0].pieces[0].x + 1;
  struct Case {
    std::size_t para;
    bool down;
    std::optional<penmoro::doc::Pos> expected;
  };
  for (Case c : {Case{3, true, penmoro::doc::Pos{4, 0}}, Case{4, false, penmoro::doc::Pos{3, 0}}, Case{last0, true, penmoro::doc::Pos{first1, 0}},
                 Case{first1, false, penmoro::doc::Pos{last0, 0}}, Case{79, true, std::nullopt}, Case{0, false, std::nullopt}}) {
    EXPECT_EQ(l.vertical(c.para, 0, c.down, goal), c.expected) << c.para << (c.down ? " down" : " up");
  }
  // The goal x is kept: far right lands at the end of the longer row below.
  auto to = l.vertical(9, 7, true, 1000);
  ASSERT_TRUE(to);
  EXPECT_EQ(*to, (penmoro::doc::Pos{10, 8}));
}

}  // namespace
}  // namespace penmoro::layout
