// Grid geometry: edge positions with frozen panes and scrolling, hit tests, visible spans,
// header edges, merged rectangles, chart rectangles, scrollbars, content extent, reveal.
#include <gtest/gtest.h>

#include <array>

#include "grid/grid.h"
#include "grid/parts.h"

namespace grid {
namespace {

using cellaro::kern::Area;
using cellaro::kern::Pos;

// A grid area at (100, 50) of 800 × 600 points: cells from (144, 72).
const Rect AREA{{100, 50}, {900, 650}};

// Rectangles and points compared as plain numbers.
std::array<float, 4> box(Rect r) { return {r.min.x, r.min.y, r.max.x, r.max.y}; }
std::array<float, 2> pt(Vec2 v) { return {v.x, v.y}; }

Geo make(cellaro::kern::Sheet s, Vec2 scroll = {0, 0}, float zoom = 1) { return Geo::make(std::move(s), AREA, scroll, zoom); }

TEST(GridGeometry, EdgesWithoutFrozenPanesFollowTheScroll) {
  cellaro::kern::Sheet s;
  s.widths.set(1, 100);
  s.hidden_cols.insert(3);
  struct Case {
    Vec2 scroll;
    float zoom;
    std::uint32_t col;
    float x;
  };
  const Case cases[] = {
      {{0, 0}, 1, 0, 144},          {{0, 0}, 1, 1, 228},      {{0, 0}, 1, 2, 328},
      {{0, 0}, 1, 3, 412},          {{0, 0}, 1, 4, 412},      // C is hidden: D and E start alike
      {{30, 0}, 1, 2, 298},         {{0, 0}, 2, 1, 312},      // zoom scales widths, not the headers
      {{0, 0}, 1, 16384, 144 + 84.0f * 16384 + 16 - 84},
  };
  for (const Case& c : cases) {
    Geo g = make(s, c.scroll, c.zoom);
    EXPECT_FLOAT_EQ(g.x(c.col), c.x) << "col " << c.col << " zoom " << c.zoom;
  }
}

TEST(GridGeometry, FrozenLinesStayWhenScrolled) {
  cellaro::kern::Sheet s;
  s.frozen_rows = 2;
  s.frozen_cols = 1;
  Geo g = make(s, {50, 40});
  EXPECT_FLOAT_EQ(g.frozen.x, 84);
  EXPECT_FLOAT_EQ(g.frozen.y, 44);
  EXPECT_FLOAT_EQ(g.x(0), 144);                  // frozen column ignores scroll x
  EXPECT_FLOAT_EQ(g.x(1), 144 + 84 - 50);        // first scrolled column
  EXPECT_FLOAT_EQ(g.y(1), 72 + 22);              // frozen row
  EXPECT_FLOAT_EQ(g.y(2), 72 + 44 - 40);
  // Points in the frozen part map to frozen lines, points beyond to scrolled ones.
  EXPECT_EQ(g.col_at(144 + 10), 0u);
  EXPECT_EQ(g.col_at(144 + 84 + 10), 1u);         // scrolled 50: 60 into the pane + ... still B
  EXPECT_EQ(g.col_at(144 + 84 + 40), 2u);         // 84 + 50 - 84 + 40 = 90 → C
  EXPECT_EQ(g.row_at(72 + 44 + 1), 3u);           // 44 + 40 + 1 = 85 → row index 3
}

TEST(GridGeometry, PositionsToIndices) {
  cellaro::kern::Sheet s;
  s.hidden_rows.insert(1);
  struct Case {
    float y;
    std::uint32_t row;
  };
  const Case cases[] = {
      {72, 0},          // the top edge
      {72 + 21.9f, 0},  //
      {72 + 22, 2},     // a boundary belongs to the next row; row 1 is hidden
      {60, 0},          // above the cells area: row 0
      {72 + 22.0f * 2000, 2001},
  };
  Geo g = make(s);
  for (const Case& c : cases) EXPECT_EQ(g.row_at(c.y), c.row) << c.y;
  EXPECT_EQ(g.col_at(0), 0u);
  EXPECT_EQ(g.col_at(1e12f), cellaro::kern::addr::LAST_COL);
  EXPECT_EQ(g.row_at(1e12f), cellaro::kern::addr::LAST_ROW);
  EXPECT_EQ((g.pos_at({144 + 84, 72 + 22})), (Pos{2, 1}));
}

TEST(GridGeometry, CellAndAreaRectangles) {
  cellaro::kern::Sheet s;
  Geo g = make(s);
  EXPECT_EQ(box(g.cell(1, 1)), box(Rect{{228, 94}, {312, 116}}));
  EXPECT_EQ(box(g.area({1, 1, 2, 3})), box(Rect{{228, 94}, {480, 138}}));
  Rect last = g.cell(cellaro::kern::addr::LAST_ROW, cellaro::kern::addr::LAST_COL);
  EXPECT_FLOAT_EQ(last.max.x, g.x(cellaro::kern::addr::COLS));
  EXPECT_FLOAT_EQ(last.max.y, g.y(cellaro::kern::addr::ROWS));
  EXPECT_GT(last.width(), 83);
}

TEST(GridGeometry, MergedCellsGiveTheWholeMerge) {
  cellaro::kern::Sheet s;
  s.merges.push_back({1, 1, 2, 3});
  Geo g = make(s);
  EXPECT_EQ(box(g.merged(2, 2)), box(g.area({1, 1, 2, 3})));
  EXPECT_EQ(box(g.cell(2, 2)), box(Rect{{312, 116}, {396, 138}}));
  EXPECT_EQ(box(g.merged(0, 0)), box(g.cell(0, 0)));
}

TEST(GridGeometry, VisibleSpans) {
  cellaro::kern::Sheet s;
  Geo g = make(s, {84 * 10 + 5, 22 * 100});
  Spans sp = g.spans();
  EXPECT_FALSE(sp.frozen_rows);
  EXPECT_FALSE(sp.frozen_cols);
  EXPECT_EQ(sp.cols.first, 10u);
  EXPECT_EQ(sp.cols.last, 10u + (756 + 5) / 84);
  EXPECT_EQ(sp.rows.first, 100u);
  EXPECT_EQ(sp.rows.last, 100u + 577 / 22);

  s.frozen_rows = 3;
  s.frozen_cols = 2;
  Spans f = make(s, {0, 0}).spans();
  ASSERT_TRUE(f.frozen_rows);
  EXPECT_EQ(f.frozen_rows->last, 2u);
  EXPECT_EQ(f.rows.first, 3u);
  EXPECT_EQ(f.cols.first, 2u);

  // A window smaller than the frozen panes: no scrolled rows, and the frozen rows end at
  // the window's edge.
  s.frozen_rows = 100;
  Spans tiny = make(s).spans();
  EXPECT_TRUE(tiny.rows.empty());
  ASSERT_TRUE(tiny.frozen_rows);
  EXPECT_EQ(tiny.frozen_rows->last, 577u / 22);
}

// A file that freezes the whole sheet: the frozen part is clipped to the window, so a frame
// visits the cells the window shows, not seventeen billion.
TEST(GridGeometry, AWholeSheetFrozenIsClippedToTheWindow) {
  cellaro::kern::Sheet s;
  s.frozen_rows = cellaro::kern::addr::ROWS;
  s.frozen_cols = cellaro::kern::addr::COLS;
  Geo g = make(s);
  EXPECT_FLOAT_EQ(g.frozen.x, 756);
  EXPECT_FLOAT_EQ(g.frozen.y, 578);
  Spans sp = g.spans();
  ASSERT_TRUE(sp.frozen_rows && sp.frozen_cols);
  EXPECT_EQ(sp.frozen_rows->last, 577u / 22);
  EXPECT_EQ(sp.frozen_cols->last, 755u / 84);
  EXPECT_TRUE(sp.rows.empty());
  EXPECT_TRUE(sp.cols.empty());
  EXPECT_FLOAT_EQ(g.y(3), 72 + 66);
  EXPECT_EQ(g.row_at(72 + 23), 1u);
}

TEST(GridGeometry, HeaderEdges) {
  cellaro::kern::Sheet s;
  Geo g = make(s);
  struct Case {
    float x;
    std::optional<std::uint32_t> col;
  };
  const Case cases[] = {
      {228, 0u},        // the right edge of A
      {228 - 3.9f, 0u}, //
      {228 + 3.9f, 0u}, // the left edge of B is A's right edge
      {228 + 4, std::nullopt},
      {144, std::nullopt},  // the left edge of column A is never a resize edge
      {144 + 2, std::nullopt},
      {312 + 1, 1u},
  };
  for (const Case& c : cases) EXPECT_EQ(g.col_edge(c.x), c.col) << c.x;
  EXPECT_EQ(g.row_edge(94 + 2.9f), 0u);
  EXPECT_EQ(g.row_edge(94 + 3), std::nullopt);  // rows have 3 points of tolerance
}

TEST(GridGeometry, ChartRectangles) {
  cellaro::kern::Sheet s;
  cellaro::kern::Chart c;
  c.anchor = {1, 1};
  c.size = {400, 260};
  EXPECT_EQ(box(chart_rect(make(s), c)), box(Rect{{232, 98}, {632, 358}}));
  Geo z = make(s, {0, 0}, 2);
  EXPECT_EQ(box(chart_rect(z, c)), box(Rect{{144 + 168 + 8, 72 + 44 + 8}, {144 + 176 + 800, 72 + 52 + 520}}));
}

TEST(GridGeometry, Scrollbars) {
  Rect cells{{144, 72}, {900, 650}};
  // Content that fits: no bars.
  EXPECT_TRUE(scrollbars(cells, 0, 0, 500, 500, 756, 578, 0, 0).empty());
  auto bars = scrollbars(cells, 0, 0, 2000, 100000, 756, 578, 0, 50000);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_TRUE(bars[0].vertical);
  EXPECT_EQ(box(bars[0].track), box(Rect{{889, 74}, {898, 638}}));
  EXPECT_FLOAT_EQ(bars[0].thumb.height(), 28);  // never shorter
  float t = 50000.0f / (100000 - 578);
  EXPECT_FLOAT_EQ(bars[0].thumb.min.y, 74 + (564 - 28) * t);
  EXPECT_EQ(box(bars[1].track), box(Rect{{146, 639}, {888, 648}}));
  // Scrolled past the content: the thumb stays at the end.
  auto past = scrollbars(cells, 0, 0, 500, 5000, 756, 578, 0, 99999);
  ASSERT_EQ(past.size(), 1u);
  EXPECT_FLOAT_EQ(past[0].thumb.max.y, 638);
}

TEST(GridGeometry, ContentExtentAndReveal) {
  cellaro::kern::Sheet s;
  Geo g = make(s);
  EXPECT_EQ(pt(content(g, {0, 0})), pt(Vec2{1680, 1320}));
  // The cursor below the view: its bottom edge ends 2 points above the cells' bottom.
  Vec2 r = revealed(g, {100, 0});
  Geo after = make(s, r);
  EXPECT_FLOAT_EQ(after.cell(100, 0).max.y, 650 - 2);
  EXPECT_FLOAT_EQ(r.x, 0);
  // Above the view: its top edge at the top of the scrolled pane.
  Vec2 back = revealed(make(s, {0, 5000}), {3, 0});
  EXPECT_FLOAT_EQ(back.y, 66);
  // A frozen column does not move the view sideways.
  s.frozen_cols = 30;
  Geo f = make(s, {10, 0});
  EXPECT_FLOAT_EQ(revealed(f, {0, 25}).x, 10);
}

}  // namespace
}  // namespace grid

namespace grid {
namespace {

TEST(GridGeometry, FrozenPanesStayWhenBothAxesScroll) {
  cellaro::kern::Sheet s;
  s.frozen_rows = 1;
  s.frozen_cols = 1;
  Geo g = make(s, {84, 44});
  Spans sp = g.spans();
  ASSERT_TRUE(sp.frozen_rows);
  ASSERT_TRUE(sp.frozen_cols);
  EXPECT_EQ(sp.frozen_cols->first, 0u);
  EXPECT_EQ(sp.frozen_cols->last, 0u);
  EXPECT_EQ(sp.cols.first, 2u);
  EXPECT_EQ(sp.rows.first, 3u);
  EXPECT_FLOAT_EQ(g.x(0), 144);
  EXPECT_FLOAT_EQ(g.x(1), 144);  // scrolled under the frozen column
  EXPECT_FLOAT_EQ(g.x(2), 228);
  EXPECT_FLOAT_EQ(g.y(0), 72);
  EXPECT_FLOAT_EQ(g.y(1), 50);
  // The last frozen line ends at the pane's edge, not where the scrolled lines continue.
  EXPECT_EQ(box(g.cell(0, 0)), box(Rect{{144, 72}, {228, 94}}));
  EXPECT_EQ(box(g.area({0, 0, 0, 2})), box(Rect{{144, 72}, {312, 94}}));
  EXPECT_EQ(g.col_edge(228 - 2), 0u);
  EXPECT_EQ(g.row_edge(94 + 1), 0u);
}

// Frozen at B4 (three rows, one column) and scrolled two wheel steps down: an area across
// the freeze line is drawn in each pane it reaches, in that pane's coordinates and clipped
// to it, never as one rectangle from a frozen corner to a scrolled one.
TEST(GridGeometry, AreasAcrossTheFreezeLineArePiecesPerPane) {
  cellaro::kern::Sheet s;
  s.frozen_rows = 3;
  s.frozen_cols = 1;
  Geo g = make(s, {0, 100});
  const Rect frozen_rows_scrolled_cols{{228, 72}, {900, 138}};
  const Rect scrolled_both{{228, 138}, {900, 650}};
  const Rect frozen_col_scrolled_rows{{144, 138}, {228, 650}};
  const Rect frozen_both{{144, 72}, {228, 138}};

  // E2:F6: rows 2 and 3 in the frozen rows, rows 4 to 6 scrolled by 100.
  std::vector<Geo::Piece> sel = g.pieces(*Area::parse("E2:F6"));
  ASSERT_EQ(sel.size(), 2u);
  EXPECT_EQ(box(sel[0].pane), box(frozen_rows_scrolled_cols));
  EXPECT_EQ(box(sel[0].rect), box(Rect{{144 + 84 * 4, 72 + 22}, {144 + 84 * 6, 72 + 22 * 6}}));
  EXPECT_EQ(box(sel[1].pane), box(scrolled_both));
  EXPECT_EQ(box(sel[1].rect), box(Rect{{144 + 84 * 4, 138 - 66 + 22 - 100}, {144 + 84 * 6, 138 + 66 - 100}}));
  // The scrolled piece still covers F5 and F6 wholly, which the one-rectangle form lost.
  const Rect f6 = g.cell(5, 5);
  EXPECT_LE(sel[1].rect.min.y, f6.min.y);
  EXPECT_GE(sel[1].rect.max.y, f6.max.y);

  // A merge A2:C5 reaches all four panes.
  std::vector<Geo::Piece> merge = g.pieces(*Area::parse("A2:C5"));
  ASSERT_EQ(merge.size(), 4u);
  EXPECT_EQ(box(merge[0].pane), box(frozen_both));
  EXPECT_EQ(box(merge[1].pane), box(frozen_rows_scrolled_cols));
  EXPECT_EQ(box(merge[2].pane), box(frozen_col_scrolled_rows));
  EXPECT_EQ(box(merge[3].pane), box(scrolled_both));
  EXPECT_EQ(box(merge[0].rect), box(Rect{{144, 94}, {144 + 84 * 3, 72 + 22 * 5}}));
  EXPECT_EQ(box(merge[3].rect), box(Rect{{144, 94 - 100}, {144 + 84 * 3, 72 + 22 * 5 - 100}}));

  // Inside one pane there is one piece, the area's own rectangle.
  std::vector<Geo::Piece> inside = g.pieces(*Area::parse("D8:E9"));
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(box(inside[0].rect), box(g.area(*Area::parse("D8:E9"))));
  EXPECT_EQ(g.pieces(*Area::parse("A1")).size(), 1u);

  // Without frozen panes the one pane is the whole cells area.
  std::vector<Geo::Piece> plain = make(cellaro::kern::Sheet{}, {0, 100}).pieces(*Area::parse("E2:F6"));
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(box(plain[0].pane), box(Rect{{144, 72}, {900, 650}}));

  // A window smaller than the frozen panes has no scrolled pane to draw in.
  cellaro::kern::Sheet tall;
  tall.frozen_rows = 100;
  EXPECT_EQ(make(tall).pieces(*Area::parse("A90:A120")).size(), 1u);
}

// A new chart off screen: scrolled so that it shows whole, or its top-left where it is
// larger than the view; one already in view stays put.
TEST(GridGeometry, RevealAChart) {
  cellaro::kern::Sheet s;
  const Rect view = make(s).rect;
  struct Case {
    const char* name;
    cellaro::kern::Pos anchor;
    cellaro::kern::Point size;
    Vec2 scroll;
  };
  const Case cases[] = {
      {"right", {2, 40}, {400, 260}, {0, 0}},
      {"below", {200, 1}, {400, 260}, {0, 0}},
      {"above and left", {1, 1}, {400, 260}, {3000, 4000}},
      {"larger than the view", {80, 60}, {4000, 3000}, {0, 0}},
      {"in view", {3, 2}, {300, 200}, {0, 0}},
  };
  for (const Case& c : cases) {
    cellaro::kern::Chart chart;
    chart.anchor = c.anchor;
    chart.size = c.size;
    const Geo before = make(s, c.scroll);
    const Vec2 to = revealed(before, chart);
    const Rect r = chart_rect(make(s, to), chart);
    EXPECT_GE(r.min.x, view.min.x) << c.name;
    EXPECT_GE(r.min.y, view.min.y) << c.name;
    // Whole where it fits, else its corner near the view's.
    EXPECT_LE(c.size.x < view.width() ? r.max.x : r.min.x, c.size.x < view.width() ? view.max.x : view.min.x + 8)
        << c.name;
    EXPECT_LE(c.size.y < view.height() ? r.max.y : r.min.y, c.size.y < view.height() ? view.max.y : view.min.y + 8)
        << c.name;
    if (std::string_view(c.name) == "in view") {
      EXPECT_EQ(pt(to), pt(c.scroll));
    }
  }
  // An anchor in a frozen column does not move the view sideways.
  s.frozen_cols = 50;
  cellaro::kern::Chart frozen;
  frozen.anchor = {2, 40};
  EXPECT_FLOAT_EQ(revealed(make(s, {10, 0}), frozen).x, 10);
}

}  // namespace
}  // namespace grid

namespace grid {
namespace {

cellaro::kern::Sheet right_to_left(cellaro::kern::Sheet s) {
  s.right_to_left = true;
  return s;
}

// A right-to-left sheet: column A at the right beside the row numbers, the columns running
// leftwards, and a point always finds the column drawn under it.
TEST(GridGeometry, RightToLeftColumnsRunLeftwardsFromTheRowNumbers) {
  cellaro::kern::Sheet s = right_to_left({});
  s.widths.set(1, 100);
  s.hidden_cols.insert(3);
  Geo g = make(s);
  EXPECT_EQ(box(g.rect), box(Rect{{100, 72}, {856, 650}}));  // the row numbers take 856 to 900
  EXPECT_EQ(box(g.cell(0, 0)), box(Rect{{772, 72}, {856, 94}}));
  EXPECT_EQ(box(g.cell(1, 1)), box(Rect{{672, 94}, {772, 116}}));
  EXPECT_EQ(box(g.area({1, 0, 1, 2})), box(Rect{{588, 94}, {856, 116}}));
  EXPECT_FLOAT_EQ(g.x(3), g.right(3));  // hidden
  struct Case {
    Vec2 scroll;
    std::uint32_t frozen_cols;
    float x;
    std::uint32_t col;
  };
  const Case cases[] = {
      {{0, 0}, 0, 855, 0},   {{0, 0}, 0, 773, 0},  {{0, 0}, 0, 771, 1},    {{0, 0}, 0, 673, 1},
      {{0, 0}, 0, 671, 2},   {{0, 0}, 0, 588.5f, 2}, {{0, 0}, 0, 587, 4},  // D is hidden
      {{0, 0}, 0, 101, 9},                                                  // 755 points in: J
      {{30, 0}, 0, 850, 0},  {{30, 0}, 0, 803, 0}, {{30, 0}, 0, 801, 1},   // A scrolled 30 out at the right
      {{50, 0}, 1, 780, 0},  {{50, 0}, 1, 771, 1}, {{50, 0}, 1, 721, 2},   // A frozen; B half under it
  };
  for (const Case& c : cases) {
    cellaro::kern::Sheet f = s;
    f.frozen_cols = c.frozen_cols;
    Geo h = make(f, c.scroll);
    EXPECT_EQ(h.col_at(c.x), c.col) << "x " << c.x << " scroll " << c.scroll.x << " frozen " << c.frozen_cols;
    const Rect drawn = h.cell(0, h.col_at(c.x));
    EXPECT_TRUE(drawn.min.x <= c.x && c.x <= drawn.max.x) << "x " << c.x;
  }
  // The resize edge of a column is its far edge, now at its left.
  EXPECT_EQ(g.col_edge(772 - 3.9f), 0u);
  EXPECT_EQ(g.col_edge(772 + 3.9f), 0u);
  EXPECT_EQ(g.col_edge(856 - 2), std::nullopt);  // where column A starts
  EXPECT_EQ(g.col_edge(672 + 1), 1u);
}

// Every position on a right-to-left sheet is its left-to-right twin mirrored about the grid
// area: cells, areas, panes, hit tests and spans, with frozen panes, scrolling and zoom.
TEST(GridGeometry, RightToLeftIsTheMirrorImage) {
  struct Case {
    std::uint32_t frozen_rows, frozen_cols;
    Vec2 scroll;
    float zoom;
  };
  const Case cases[] = {{0, 0, {0, 0}, 1}, {0, 0, {130, 40}, 1}, {2, 1, {50, 40}, 1}, {1, 3, {500, 0}, 1.5f},
                        {0, 0, {0, 0}, 0.25f}, {0, 20, {0, 0}, 1}};
  for (const Case& c : cases) {
    cellaro::kern::Sheet s;
    s.widths.set(2, 150);
    s.hidden_cols.insert(4);
    s.merges.push_back({1, 1, 2, 3});
    s.frozen_rows = c.frozen_rows;
    s.frozen_cols = c.frozen_cols;
    const Geo ltr = make(s, c.scroll, c.zoom);
    const Geo rtl = make(right_to_left(s), c.scroll, c.zoom);
    auto mirror = [](Rect r) { return box(Rect{{1000 - r.max.x, r.min.y}, {1000 - r.min.x, r.max.y}}); };
    EXPECT_EQ(box(rtl.rect), mirror(ltr.rect));
    for (std::uint32_t col : {0u, 1u, 2u, 4u, 7u, 30u}) {
      EXPECT_EQ(box(rtl.cell(3, col)), mirror(ltr.cell(3, col))) << col;
      EXPECT_EQ(box(rtl.merged(2, 2)), mirror(ltr.merged(2, 2)));
    }
    for (const Area& a : {Area{0, 0, 4, 6}, Area{3, 2, 9, 40}})
      for (bool fr : {true, false})
        for (bool fc : {true, false}) {
          EXPECT_EQ(box(rtl.in_pane(a, fr, fc)), mirror(ltr.in_pane(a, fr, fc)));
          EXPECT_EQ(box(rtl.pane(fr, fc)), mirror(ltr.pane(fr, fc)));
        }
    for (float x = 100; x <= 900; x += 7.25f) {
      EXPECT_EQ(rtl.col_at(x), ltr.col_at(1000 - x)) << x;
      EXPECT_EQ(rtl.col_edge(x), ltr.col_edge(1000 - x)) << x;
    }
    const Spans a = ltr.spans(), b = rtl.spans();
    EXPECT_EQ(a.cols.first, b.cols.first);
    EXPECT_EQ(a.cols.last, b.cols.last);
    EXPECT_EQ(a.frozen_cols.has_value(), b.frozen_cols.has_value());
    EXPECT_EQ(pt(revealed(rtl, {40, 35})), pt(revealed(ltr, {40, 35})));
    cellaro::kern::Chart chart;
    chart.anchor = {1, 1};
    EXPECT_EQ(box(chart_rect(rtl, chart)), mirror(chart_rect(ltr, chart)));
    const Geo back = rtl.unmirrored();
    EXPECT_FALSE(back.rtl);
    EXPECT_EQ(box(back.cell(3, 2)), box(ltr.cell(3, 2)));
  }
}

// The scrollbars mirror too: the vertical one at the left, the thumb of the horizontal one
// starting at the right and moving left as the sheet scrolls on.
TEST(GridGeometry, RightToLeftScrollbarsAreMirrored) {
  cellaro::kern::Sheet s = right_to_left({});
  s.put(2000, 200, cellaro::kern::Cell{cellaro::kern::Value::number(1), cellaro::kern::PLAIN});
  for (float sx : {0.0f, 3000.0f}) {
    const Geo g = make(s, {sx, 100});
    const std::vector<Bar> bars = frame_bars(g, {0, 0});
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_TRUE(bars[0].vertical);
    EXPECT_EQ(box(bars[0].track), box(Rect{{102, 74}, {111, 638}}));
    EXPECT_FALSE(bars[1].vertical);
    EXPECT_EQ(box(bars[1].track), box(Rect{{112, 639}, {854, 648}}));
    if (sx == 0) {
      EXPECT_FLOAT_EQ(bars[1].thumb.max.x, bars[1].track.max.x);
    } else {
      EXPECT_LT(bars[1].thumb.max.x, bars[1].track.max.x - 10);
    }
  }
}

}  // namespace
}  // namespace grid
