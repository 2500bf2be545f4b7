// Galley questions: hit tests, carets and selections, in characters across runs and rows.
#include <gtest/gtest.h>

#include "plattform/text/layout.h"
#include "text_test_util.h"

namespace plattform::text {
namespace {

using namespace plattform::text::testing;

class TextGalleyTest : public ::testing::Test {
 protected:
  FontLibrary fonts;
  float cell = 0;
  void SetUp() override {
    FaceId f = fonts.face("DejaVu Sans Mono");
    cell = fonts.advance(f, fonts.glyph_index(f, 'a'), 10);
  }
  float mid_y(const Galley& g, size_t row) { return g.rows[row].top + g.rows[row].height / 2; }
};

TEST_F(TextGalleyTest, HitTestsAtRowEnds) {
  // "aaa bbb " wraps softly, "ccc\n" ends hard, "dd" is last.
  auto g = layout(fonts, LayoutJob::simple("aaa bbb ccc\ndd", mono(), 8 * cell + 0.01f));
  ASSERT_EQ(g->rows.size(), 3u);
  struct Case {
    float x;
    size_t row;
    Cursor expected;
  } cases[] = {
      {-50, 0, {0, false}},
      {1000, 0, {8, true}},      // right of a soft-wrapped row: its end, shown on that row
      {-5, 1, {8, false}},       // left of the next row: the same index on the new row
      {1000, 1, {11, false}},    // right of a hard-broken row: before the line break
      {1000, 2, {14, false}},
      {2.6f * cell, 2, {15 - 12, false}},
  };
  for (const Case& c : cases) {
    Cursor got = g->hit_test(c.x, mid_y(*g, c.row));
    Cursor want = c.expected;
    if (c.row == 2 && c.x < 100) want.index = 12 + 3 - 1;  // nearest to 2.6 cells is after 'dd'
    EXPECT_EQ(got, want) << c.x << " row " << c.row;
  }
  EXPECT_EQ(g->hit_test(3, -100).index, 0u);
  EXPECT_EQ(g->hit_test(1000, 1000).index, 14u);

  // The two caret positions at the soft wrap are drawn on different rows.
  Rect end_of_first = g->caret_rect({8, true});
  Rect start_of_second = g->caret_rect({8, false});
  EXPECT_FLOAT_EQ(end_of_first.y, g->rows[0].top);
  EXPECT_NEAR(end_of_first.x, 8 * cell, 1e-3);
  EXPECT_FLOAT_EQ(start_of_second.y, g->rows[1].top);
  EXPECT_FLOAT_EQ(start_of_second.x, 0);
  // After a trailing line break the caret sits on the empty last row.
  auto trailing = layout(fonts, LayoutJob::simple("ab\n", mono()));
  EXPECT_FLOAT_EQ(trailing->caret_rect({3, false}).y, trailing->rows[1].top);
  EXPECT_EQ(trailing->hit_test(50, mid_y(*trailing, 1)).index, 3u);
}

TEST_F(TextGalleyTest, HitTestsBetweenRuns) {
  TextFormat regular, bold;
  regular.family = bold.family = "Carlito";
  regular.size = bold.size = 11;
  bold.weight = 700;
  LayoutJob job;
  job.append("fett", bold);
  job.append("normal", regular);
  job.append("GROSS", TextFormat{.family = "Caladea", .size = 24});
  auto g = layout(fonts, job);
  for (uint32_t boundary : {4u, 10u}) {
    float x = g->caret_x[boundary];
    for (float dx : {-0.3f, 0.0f, 0.3f}) {
      EXPECT_EQ(g->hit_test(x + dx, mid_y(*g, 0)).index, boundary) << boundary << " " << dx;
    }
    // Halfway into the neighbours' glyphs the hit flips over.
    float before = (g->caret_x[boundary - 1] + x) / 2 - 0.1f;
    float after = (g->caret_x[boundary + 1] + x) / 2 + 0.1f;
    EXPECT_EQ(g->hit_test(before, mid_y(*g, 0)).index, boundary - 1);
    EXPECT_EQ(g->hit_test(after, mid_y(*g, 0)).index, boundary + 1);
  }
  // The bold run is wider than the same letters in regular.
  auto plain = layout(fonts, LayoutJob::simple("fett", regular));
  EXPECT_GT(g->caret_x[4], plain->caret_x[4]);
}

TEST_F(TextGalleyTest, SelectionRectanglesAcrossRunsAndRows) {
  TextFormat a = mono(), b = mono();
  b.weight = 700;
  LayoutJob job;
  job.append("aaa bbb ", a);
  job.append("ccc ddd", b);
  job.append("\neee fff", a);
  job.wrap_width = 8 * cell + 0.01f;  // "aaa bbb " / "ccc ddd\n" / "eee fff"
  auto g = layout(fonts, job);
  ASSERT_EQ(g->rows.size(), 3u);

  // Within one row, across the run boundary.
  auto one = g->selection_rects(5, 10);
  ASSERT_EQ(one.size(), 2u);  // "bb " ends row 0, "cc" starts row 1
  EXPECT_NEAR(one[0].x, 5 * cell, 1e-3);
  EXPECT_NEAR(one[0].right(), 8 * cell, 1e-3);
  EXPECT_NEAR(one[1].x, 0, 1e-3);
  EXPECT_NEAR(one[1].w, 2 * cell, 1e-3);

  // Three rows: tail of the first, all of the second with its line break, head of the third.
  auto three = g->selection_rects(2, 19);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_NEAR(three[0].x, 2 * cell, 1e-3);
  EXPECT_NEAR(three[1].x, 0, 1e-3);
  EXPECT_GT(three[1].w, 7 * cell + 1);  // the selected line break shows as a little extra
  EXPECT_NEAR(three[2].w, 3 * cell, 1e-3);
  for (size_t r = 0; r < 3; ++r) {
    EXPECT_FLOAT_EQ(three[r].y, g->rows[r].top);
    EXPECT_FLOAT_EQ(three[r].h, g->rows[r].height);
  }
  EXPECT_EQ(g->selection_rects(19, 2), three);
  EXPECT_TRUE(g->selection_rects(4, 4).empty());
  EXPECT_EQ(g->selection_rects(0, 999).size(), 3u);
}

TEST_F(TextGalleyTest, PositionsCountCharactersInInternationalText) {
  const char* texts[] = {
      "Grüße aus Köln, Äpfel für Österreich",
      "İstanbul'da ılık bir gün: IĞDIR ığdır şişe",
      "Zażółć gęślą jaźń, ŁÓDŹ",
  };
  for (const char* text : texts) {
    TextFormat f;
    f.family = "Carlito";
    f.size = 14;
    auto g = layout(fonts, LayoutJob::simple(text, f));
    size_t n = char_count(text);
    ASSERT_EQ(g->char_count, n) << text;
    ASSERT_EQ(g->caret_x.size(), n + 1);
    // Every glyph is real and every character has its own caret position.
    for (const Glyph& gl : g->glyphs) EXPECT_NE(gl.id, 0u) << text;
    for (uint32_t i = 0; i < n; ++i) {
      ASSERT_LT(g->caret_x[i], g->caret_x[i + 1]) << text << " at " << i;
      float mid = (g->caret_x[i] + g->caret_x[i + 1]) / 2;
      EXPECT_EQ(g->hit_test(mid - 0.05f, 5).index, i) << text;
      EXPECT_EQ(g->hit_test(mid + 0.05f, 5).index, i + 1) << text;
      auto sel = g->selection_rects(i, i + 1);
      ASSERT_EQ(sel.size(), 1u);
      EXPECT_NEAR(sel[0].w, g->caret_x[i + 1] - g->caret_x[i], 1e-4);
    }
  }
}

TEST_F(TextGalleyTest, DecomposedLettersAreOneCaretStep) {
  // "ş" and "ó" written as base letter + combining mark.
  std::string text = "s\u0327o\u0301x";
  auto g = layout(fonts, LayoutJob::simple(text, mono()));
  ASSERT_EQ(g->char_count, 5u);
  EXPECT_FALSE(g->is_cursor_stop(1));
  EXPECT_FALSE(g->is_cursor_stop(3));
  for (float x = -5; x < 50; x += 0.5f) {
    uint32_t i = g->hit_test(x, 5).index;
    EXPECT_TRUE(i == 0 || i == 2 || i == 4 || i == 5) << x << " -> " << i;
  }
}

TEST_F(TextGalleyTest, CaretMovementByRows) {
  auto g = layout(fonts, LayoutJob::simple("aaaa bbbb\ncc", mono(), 5 * cell + 0.01f));
  ASSERT_EQ(g->rows.size(), 3u);
  Cursor c{2, false};
  EXPECT_EQ(g->row_start(c).index, 0u);
  EXPECT_EQ(g->row_end(c), (Cursor{5, true}));
  EXPECT_EQ(g->row_end(Cursor{6, false}), (Cursor{9, false}));
  EXPECT_EQ(g->vertical(c, 1, g->caret_rect(c).x).index, 7u);
  EXPECT_EQ(g->vertical(c, 2, g->caret_rect(c).x).index, 12u);
  EXPECT_EQ(g->vertical(c, -1, g->caret_rect(c).x).index, 2u);
}

}  // namespace
}  // namespace plattform::text
