// Cell layout on a page: number overflow marks, text running into empty neighbours,
// wrapping, alignment, vertical placement, clipping and the text colour.
#include <gtest/gtest.h>

#include "../../src/pdf/pdf_internal.h"
#include "pdf_helper.h"

namespace cellaro::kern::pdf {
namespace {

using cellaro::kern::testing::Book;

struct Page1 {
  Book b;
  GridPage page;
  PageFrame frame = PageFrame::of({});
  Grid grid() const { return Grid::build(b.wb, b.calc, frame, page, false); }
  Laid lay(std::uint32_t row, std::uint32_t col, bool merged = false, Overlay o = {}) const {
    Grid g = grid();
    auto ci = g.col_at(col);
    auto ri = g.row_at(row);
    EXPECT_TRUE(ci && ri);
    R box{g.cols[*ci].at, g.rows[*ri].at, g.cols[*ci].size, g.rows[*ri].size};
    return g.layout(row, *ci, box, merged, Calc::value(b.calc, b.wb, 0, row, col), o);
  }
  Page1() {
    page.rows = {0, 1, 2};
    page.cols = {0, 1, 2, 3};
  }
};

TEST(PdfLayout, GridPositions) {
  Page1 p;
  p.b.wb.sheets[0].widths.set(1, 30);
  p.page.scale = 0.5f;
  p.page.heading_w = 20;
  p.page.heading_h = 18;
  Grid g = p.grid();
  const float m = p.frame.m;
  EXPECT_FLOAT_EQ(g.cols[0].at, m + 10);
  EXPECT_FLOAT_EQ(g.cols[0].size, 42);
  EXPECT_FLOAT_EQ(g.cols[1].at, m + 52);
  EXPECT_FLOAT_EQ(g.cols[1].size, 15);
  EXPECT_FLOAT_EQ(g.rows[0].at, m + 16 + 9);
  EXPECT_FLOAT_EQ(g.rows[1].at, m + 16 + 9 + 11);
  auto s = g.span(Area{1, 1, 5, 9});
  ASSERT_TRUE(s);
  EXPECT_EQ(s->row, 1u);
  EXPECT_EQ(s->col, 1u);
  EXPECT_FLOAT_EQ(s->rect.x, m + 52);
  EXPECT_FLOAT_EQ(s->rect.w, 15 + 42 + 42);
  EXPECT_FLOAT_EQ(s->rect.h, 22);
  EXPECT_FALSE(g.span(Area{7, 0, 9, 3}));
}

TEST(PdfLayout, NarrowNumberShowsHashes) {
  Page1 p;
  p.b.wb.sheets[0].widths.set(0, 30);
  p.b.set("A1", "123456");
  Laid l = p.lay(0, 0);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.lines[0].text, "##");
  EXPECT_FALSE(l.clip);
}

// A General number that is too wide loses decimals, as on screen, instead of printing marks;
// a formatted one, or one whose integer part does not fit, still prints them.
TEST(PdfLayout, NarrowGeneralNumberLosesDecimalsBeforeShowingHashes) {
  Page1 p;
  p.b.wb.sheets[0].widths.set(0, 50);
  p.b.set("A1", "0.841344746068543");
  p.b.set("A2", "-1234.56789");
  p.b.set("A3", "0.5");
  Style fixed;
  fixed.format = Text("0.000000000");
  p.b.wb.sheets[0].set_style(2, 0, fixed);
  Grid g = p.grid();
  const float inner = g.cols[0].size - 10;
  Laid a1 = p.lay(0, 0);
  ASSERT_EQ(a1.lines.size(), 1u);
  EXPECT_EQ(a1.lines[0].text.find('#'), std::string::npos) << a1.lines[0].text;
  EXPECT_EQ(a1.lines[0].text.rfind("0.84", 0), 0u) << a1.lines[0].text;
  EXPECT_LE(a1.lines[0].w, inner + 0.5f);
  Laid a2 = p.lay(1, 0);
  ASSERT_EQ(a2.lines.size(), 1u);
  EXPECT_EQ(a2.lines[0].text.rfind("-123", 0), 0u) << a2.lines[0].text;
  EXPECT_LE(a2.lines[0].w, inner + 0.5f);
  Laid a3 = p.lay(2, 0);
  ASSERT_EQ(a3.lines.size(), 1u);
  EXPECT_EQ(a3.lines[0].text.find_first_not_of('#'), std::string::npos) << a3.lines[0].text;
}

TEST(PdfLayout, TextRunsIntoEmptyNeighboursAndStopsAtFilledOne) {
  Page1 p;
  p.b.set("A1", "A rather long text that needs far more room than one column");
  p.b.set("D1", "x");
  Grid g = p.grid();
  Laid l = p.lay(0, 0);
  EXPECT_EQ(l.spread, 2u);
  EXPECT_FLOAT_EQ(l.box.x + l.box.w, g.cols[2].at + g.cols[2].size);
  EXPECT_TRUE(l.clip);  // still longer than A to C
  // A right-aligned text does not run on.
  Style st;
  st.align = 3;
  p.b.wb.sheets[0].set_style(0, 0, st);
  EXPECT_EQ(p.lay(0, 0).spread, 0u);
  // Nor does a merge anchor, or a number.
  p.b.wb.sheets[0].set_style(0, 0, Style{});
  EXPECT_EQ(p.lay(0, 0, true).spread, 0u);
  p.b.set("A2", "12345678901234567890");
  EXPECT_EQ(p.lay(1, 0).spread, 0u);
  // Text ending inside a merged neighbour stops before it.
  p.b.wb.sheets[0].merges.push_back(Area{0, 1, 1, 1});
  EXPECT_EQ(p.lay(0, 0).spread, 0u);
}

TEST(PdfLayout, Wrapping) {
  Page1 p;
  Style st;
  st.wrap = true;
  p.b.wb.sheets[0].heights.set(0, 80);
  p.b.wb.sheets[0].set_style(0, 0, st);
  // Inner width 74: "one two three" is 72.7 points wide.
  p.b.set("A1", "one two three four five six seven");
  Laid l = p.lay(0, 0);
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[0].text, "one two three");
  EXPECT_EQ(l.lines[1].text, "four five six");
  EXPECT_EQ(l.lines[2].text, "seven");
  EXPECT_FLOAT_EQ(l.lines[1].y - l.lines[0].y, 1.2f * 12);
  EXPECT_FALSE(l.clip);
  // A single word wider than the cell: one line, clipped.
  p.b.set("A1", "Donaudampfschifffahrtsgesellschaft");
  l = p.lay(0, 0);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_TRUE(l.clip);
  // Line breaks start paragraphs.
  p.b.wb.sheets[0].set_input(0, 0, Value::text("a\nb"));
  EXPECT_EQ(p.lay(0, 0).lines.size(), 2u);
}

TEST(PdfLayout, AlignmentAndBaseline) {
  Page1 p;
  p.b.set("A1", "12");
  p.b.set("B1", "TRUE");
  p.b.set("C1", "ab");
  Grid g = p.grid();
  const float right = g.cols[0].at + 84 - 5;
  Laid n = p.lay(0, 0);
  EXPECT_FLOAT_EQ(n.lines[0].x + n.lines[0].w, right);
  // Bottom alignment: the block's top at inner bottom − line height.
  const float top = g.rows[0].at + 2 + 18 - 14.4f;
  EXPECT_NEAR(n.lines[0].y, top + 0.856f * 12, 1e-4);
  Laid bl = p.lay(0, 1);
  EXPECT_NEAR(bl.lines[0].x, g.cols[1].at + 5 + (74 - bl.lines[0].w) / 2, 1e-4);
  Laid t = p.lay(0, 2);
  EXPECT_FLOAT_EQ(t.lines[0].x, g.cols[2].at + 5);
  // Top alignment, scaled font.
  Style st;
  st.valign = 2;
  st.size = 20;
  p.b.wb.sheets[0].set_style(0, 2, st);
  t = p.lay(0, 2);
  EXPECT_FLOAT_EQ(t.size, 20);
  EXPECT_NEAR(t.lines[0].y, g.rows[0].at + 2 + 0.856f * 20, 1e-4);
}

TEST(PdfLayout, TextColour) {
  struct Case {
    std::optional<Rgb> fill, colour, overlay_fill;
    Rgb want;
  };
  const Case cases[] = {
      {Rgb{0, 0, 0}, std::nullopt, std::nullopt, WHITE},
      {Rgb{241, 241, 243}, std::nullopt, std::nullopt, BLACK},
      {Rgb{0, 0, 0}, Rgb{200, 0, 0}, std::nullopt, Rgb{200, 0, 0}},
      {std::nullopt, std::nullopt, Rgb{20, 30, 40}, WHITE},
      {Rgb{0, 0, 0}, std::nullopt, Rgb{255, 255, 0}, BLACK},  // the overlay's fill wins
      {std::nullopt, std::nullopt, std::nullopt, BLACK},
  };
  for (const Case& c : cases) {
    Page1 p;
    Style st;
    st.fill = c.fill;
    st.color = c.colour;
    p.b.wb.sheets[0].put(0, 0, Cell{Value::text("x"), st});
    Overlay o;
    o.fill = c.overlay_fill;
    EXPECT_EQ(p.lay(0, 0, false, o).color, c.want);
  }
  // The overlay's text colour beats the format's, which beats the style's.
  Page1 p;
  Style st;
  st.color = Rgb{1, 2, 3};
  st.format = Text("[Red]0");
  p.b.wb.sheets[0].put(0, 0, Cell{Value::number(5), st});
  EXPECT_EQ(p.lay(0, 0).color, (Rgb{0xD1, 0x24, 0x2F}));  // the format's red
  Overlay o;
  o.color = Rgb{0, 0, 255};
  o.bold = true;
  Laid l = p.lay(0, 0, false, o);
  EXPECT_EQ(l.color, (Rgb{0, 0, 255}));
  EXPECT_EQ(l.font, 1);
}

}  // namespace
}  // namespace cellaro::kern::pdf
