// Scripted pointer input on the grid without a window: selecting, header selection,
// resizing, the fill handle, chart drags, scrollbars, automatic scrolling, point mode.
#include <gtest/gtest.h>

#include "app/app.h"
#include "grid/grid.h"
#include "cellaro/kern/edit.h"

namespace grid {
namespace {

using cellaro::kern::Area;
using cellaro::kern::Pos;
using cellaro::kern::addr::LAST_COL;
using cellaro::kern::addr::LAST_ROW;

const Rect INPUT_AREA{{0, 0}, {800, 600}};  // cells from (44, 22) to (800, 600)

class GridInput : public testing::Test {
 protected:
  app::App app = app::App::with_ctx(ctx, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));

  Geo geo() { return geometry(app.doc, app.grid, app.zoom, INPUT_AREA); }
  Vec2 centre(std::uint32_t r, std::uint32_t c) {
    Rect x = geo().cell(r, c);
    return {(x.min.x + x.max.x) / 2, (x.min.y + x.max.y) / 2};
  }
  Reaction step(Vec2 p, bool pressed, bool down, bool shift = false) {
    Pointer q;
    q.pos = p;
    q.pressed = pressed;
    q.down = down;
    q.shift = shift;
    q.hovered = true;
    Geo g = geo();
    return app::grid_input(app, ctx, g, INPUT_AREA, q);
  }
  void press(Vec2 p, bool shift = false) { step(p, true, true, shift); }
  void move(Vec2 p) { step(p, false, true); }
  void release(Vec2 p) { step(p, false, false); }
  void click(Vec2 p, bool shift = false) {
    press(p, shift);
    release(p);
  }
  void drag(Vec2 from, Vec2 to) {
    press(from);
    move(to);
    release(to);
  }
  void put(std::uint32_t r, std::uint32_t c, double v) {
    cellaro::kern::Cell cell;
    cell.input = cellaro::kern::Input{cellaro::kern::Value::number(v)};
    app.doc.current().put(r, c, cell);
  }
  double num(std::uint32_t r, std::uint32_t c) { return app.doc.calc.value(app.doc.book, app.doc.sheet, r, c).num(); }

  plattform::gui::Context ctx{[] {}};
};

TEST_F(GridInput, ClickShiftClickAndDragSelect) {
  click(centre(2, 1));
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{2, 1}, {2, 1}}));
  click(centre(5, 3), true);
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{2, 1}, {5, 3}}));
  drag(centre(1, 1), centre(4, 2));
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{1, 1}, {4, 2}}));
  EXPECT_EQ(app.grid.drag.kind, GridDrag::None);
}

TEST_F(GridInput, ClickingACellClearsTheChartSelection) {
  app.doc.object = cellaro::doc::PickChart{0};
  click(centre(3, 3));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(app.doc.object));
}

TEST_F(GridInput, HeaderClicksSelectWholeColumnsAndRows) {
  Geo g = geo();
  float col_c = (g.x(2) + g.x(3)) / 2, col_e = (g.x(4) + g.x(5)) / 2;
  click({col_c, 10});
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{0, 2}, {LAST_ROW, 2}}));  // the cursor is the moving corner
  click({col_e, 10}, true);
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{0, 2}, {LAST_ROW, 4}}));  // the anchor's column stays C
  float row_3 = (g.y(2) + g.y(3)) / 2;
  click({20, row_3});
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{2, 0}, {2, LAST_COL}}));
  // Dragging along the column header extends the column selection.
  drag({col_c, 10}, {col_e, 10});
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{0, 2}, {LAST_ROW, 4}}));
}

TEST_F(GridInput, ResizingAColumn) {
  struct Case {
    float end_offset;  // pointer x after the drag, from column B's left edge
    float width;
  };
  const Case cases[] = {{120.4f, 120}, {120.5f, 121}, {-30, 8}, {3, 8}};
  for (const Case& c : cases) {
    app.doc.current().widths.erase(1);
    std::size_t undo = app.doc.undo.size();
    Geo g = geo();
    float edge = g.x(2);
    press({edge + 1, 10});
    EXPECT_EQ(app.grid.drag.kind, GridDrag::ColumnWidth);
    move({g.x(1) + c.end_offset, 10});
    release({g.x(1) + c.end_offset, 10});
    const float* w = app.doc.current().widths.get(1);
    ASSERT_NE(w, nullptr);
    EXPECT_FLOAT_EQ(*w, c.width) << c.end_offset;
    EXPECT_EQ(app.doc.undo.size(), undo + 1);  // the whole drag is one step
    EXPECT_FALSE(app.grid.snapshot);
  }
  app.doc.undo_step();
  EXPECT_EQ(app.doc.current().widths.get(1), nullptr);
}

TEST_F(GridInput, ResizingOneOfSelectedColumnsResizesAll) {
  app.doc.sel = {{0, 1}, {LAST_ROW, 3}};
  Geo g = geo();
  drag({g.x(3), 10}, {g.x(2) + 50, 10});  // C's right edge
  for (std::uint32_t c : {1u, 2u, 3u}) ASSERT_NE(app.doc.current().widths.get(c), nullptr) << c;
  EXPECT_FLOAT_EQ(*app.doc.current().widths.get(1), 50);
  // A column outside the selection is resized alone.
  g = geo();
  drag({g.x(6), 10}, {g.x(5) + 40, 10});
  EXPECT_FLOAT_EQ(*app.doc.current().widths.get(5), 40);
  EXPECT_EQ(app.doc.current().widths.get(4), nullptr);
}

TEST_F(GridInput, ResizingARowTakesItOutOfRowFitting) {
  app.doc.current().auto_rows.insert(2);
  Geo g = geo();
  drag({20, g.y(3) + 1}, {20, g.y(2) + 40.6f});
  ASSERT_NE(app.doc.current().heights.get(2), nullptr);
  EXPECT_FLOAT_EQ(*app.doc.current().heights.get(2), 41);
  EXPECT_FALSE(app.doc.current().auto_rows.contains(2));
}

TEST_F(GridInput, AClickOnAHeaderEdgeIsStillOneUndoStep) {
  Geo g = geo();
  std::size_t undo = app.doc.undo.size();
  click({g.x(2), 10});
  EXPECT_EQ(app.doc.undo.size(), undo + 1);
}

TEST(GridFill, OneDirectionVerticalOnTies) {
  struct Case {
    Pos target;
    Area dest;
  };
  const Area src{0, 0, 1, 1};  // A1:B2
  const Case cases[] = {
      {{4, 2}, {0, 0, 4, 1}},   // three down, one right: down
      {{2, 4}, {0, 0, 1, 4}},   // one down, three right: right
      {{3, 3}, {0, 0, 3, 1}},   // two and two: down
      {{1, 1}, src},            // inside: nothing
      {{0, 5}, {0, 0, 1, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(fill_destination(src, c.target), c.dest) << c.target.a1();
  EXPECT_EQ(fill_destination({5, 5, 6, 6}, {1, 5}), (Area{1, 5, 6, 6}));  // upwards
}

TEST_F(GridInput, TheFillHandleFillsTheSeries) {
  put(0, 0, 1);
  put(1, 0, 2);
  app.doc.recalc();
  app.doc.sel = {{0, 0}, {1, 0}};
  Geo g = geo();
  Vec2 handle = g.area({0, 0, 1, 0}).max;
  EXPECT_EQ(step(handle, false, false).cursor, Cursor::Crosshair);
  press({handle.x - 2, handle.y - 2});
  EXPECT_EQ(app.grid.drag.kind, GridDrag::Fill);
  move(centre(4, 1));
  EXPECT_EQ(app.grid.drag.row, 4u);
  EXPECT_EQ(app.grid.drag.col, 1u);
  std::size_t undo = app.doc.undo.size();
  release(centre(4, 1));
  EXPECT_EQ(app.doc.undo.size(), undo + 1);
  EXPECT_DOUBLE_EQ(num(4, 0), 5);
  EXPECT_TRUE(app.doc.calc.value(app.doc.book, 0, 4, 1).is_empty());
  EXPECT_EQ(app.doc.sel.area(), (Area{0, 0, 4, 0}));  // the filled cells are the selection
  // Released over the selection itself: nothing changes.
  app.doc.sel = {{0, 0}, {1, 0}};
  undo = app.doc.undo.size();
  press({handle.x - 2, handle.y - 2});
  release(centre(0, 0));
  EXPECT_EQ(app.doc.undo.size(), undo);
}

TEST_F(GridInput, DraggingBelowTheCellsScrolls) {
  press(centre(3, 1));
  Reaction r = step({300, 620}, false, true);  // 20 points below the cells
  EXPECT_TRUE(r.repaint);
  EXPECT_FLOAT_EQ(app.grid.scroll[0].y, 8);
  step({300, 620}, false, true);
  EXPECT_FLOAT_EQ(app.grid.scroll[0].y, 16);
  EXPECT_EQ(app.doc.sel.anchor, (Pos{3, 1}));
  EXPECT_GT(app.doc.sel.cursor.row, 20u);
  release({300, 620});
}

TEST_F(GridInput, TheScrollbarTrackDoesNotJump) {
  put(5000, 0, 1);  // content far below
  app.doc.recalc();
  Geo g = geo();
  auto bars = scrollbars(g.rect, 0, 0, content(g, {0, 0}).x, content(g, {0, 0}).y, g.rect.width(), g.rect.height(), 0, 0);
  ASSERT_FALSE(bars.empty());
  ASSERT_TRUE(bars[0].vertical);
  Vec2 on_track{bars[0].track.min.x + 4, bars[0].track.max.y - 5};
  press(on_track);
  EXPECT_EQ(app.grid.drag.kind, GridDrag::VScrollbar);
  EXPECT_FLOAT_EQ(app.grid.scroll[0].y, 0);  // pressing does not move the view
  move({on_track.x, on_track.y + 10});
  EXPECT_GT(app.grid.scroll[0].y, 0);
  release({on_track.x, on_track.y + 10});
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{}));
}

TEST_F(GridInput, ChartsMoveAndResizeAsOneUndoStep) {
  cellaro::kern::Chart c;
  c.anchor = {1, 1};
  c.size = {300, 200};
  app.doc.current().charts.push_back(c);
  Rect r = chart_rect(geo(), c);
  std::size_t undo = app.doc.undo.size();
  Vec2 grab{r.min.x + 20, r.min.y + 20};
  drag(grab, {grab.x + 84 * 2, grab.y + 22 * 3});
  EXPECT_EQ(app.doc.current().charts[0].anchor, (Pos{4, 3}));
  EXPECT_TRUE(std::holds_alternative<cellaro::doc::PickChart>(app.doc.object));
  EXPECT_EQ(app.doc.undo.size(), undo + 1);
  // The corner resizes, never below 160 by 120.
  r = chart_rect(geo(), app.doc.current().charts[0]);
  drag({r.max.x - 3, r.max.y - 3}, {r.min.x + 10, r.min.y + 10});
  EXPECT_EQ(app.doc.current().charts[0].size, (cellaro::kern::Point{160, 120}));
  EXPECT_EQ(app.doc.undo.size(), undo + 2);
}

TEST_F(GridInput, ClicksPointAtReferencesWhileAFormulaIsTyped) {
  app.edit = app::Edit{};
  app.edit->text = "=A1+";
  app.edit->pos = {9, 9};
  click(centre(1, 1));
  click(centre(3, 2));
  EXPECT_EQ(app.edit->text, "=A1+C4");  // the second click replaces the first reference
  app.edit->point.reset();
  app.edit->text += "+";
  drag(centre(0, 3), centre(2, 4));
  EXPECT_EQ(app.edit->text, "=A1+C4+D1:E3");
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{}));  // pointing leaves the selection alone
  // The column header inserts a whole column.
  app.edit->point.reset();
  app.edit->text += "*";
  click({(geo().x(5) + geo().x(6)) / 2, 10});
  EXPECT_EQ(app.edit->text, "=A1+C4+D1:E3*F:F");
}

TEST_F(GridInput, SecondaryClickSelectsOnlyOutsideTheSelection) {
  app.doc.sel = {{1, 1}, {3, 3}};
  Pointer q;
  q.pos = centre(2, 2);
  q.hovered = true;
  q.secondary = true;
  Geo g = geo();
  app::grid_input(app, ctx, g, INPUT_AREA, q);
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{1, 1}, {3, 3}}));
  q.pos = centre(6, 6);
  app::grid_input(app, ctx, g, INPUT_AREA, q);
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{6, 6}, {6, 6}}));
}

// On a right-to-left sheet the pointer acts on what is drawn under it: cells and their
// column letters run leftwards from the row numbers, which sit at the right.
TEST_F(GridInput, RightToLeftClicksLandInTheCellsDrawnThere) {
  app.doc.current().right_to_left = true;
  Geo g = geo();
  ASSERT_TRUE(g.rtl);
  struct Case {
    Vec2 at;
    cellaro::doc::Sel sel;
  };
  const Case cases[] = {
      {{750, 30}, {{0, 0}, {0, 0}}},                   // just left of the row numbers: A1
      {{700, 60}, {{1, 0}, {1, 0}}},                   // A2
      {{650, 30}, {{0, 1}, {0, 1}}},                   // B1
      {{20, 30}, {{0, 8}, {0, 8}}},                    // 736 points from the right edge: I1
      {{780, 70}, {{2, 0}, {2, LAST_COL}}},            // the row number 3 at the right
      {{630, 10}, {{0, 1}, {LAST_ROW, 1}}},            // the letter B
      {{790, 10}, {{0, 0}, {LAST_ROW, LAST_COL}}},     // the corner above the row numbers
  };
  for (const Case& c : cases) {
    click(c.at);
    EXPECT_EQ(app.doc.sel, c.sel) << c.at.x << ", " << c.at.y;
  }
  // A drag towards the left extends over the later columns.
  drag(centre(1, 0), centre(3, 2));
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{1, 0}, {3, 2}}));
  EXPECT_LT(centre(3, 2).x, centre(1, 0).x);
}

TEST_F(GridInput, RightToLeftColumnsResizeAtTheirLeftEdge) {
  app.doc.current().right_to_left = true;
  Geo g = geo();
  const float edge = g.x(1);  // B's far edge, drawn at its left
  press({edge + 1, 10});
  EXPECT_EQ(app.grid.drag.kind, GridDrag::ColumnWidth);
  move({edge - 30, 10});
  release({edge - 30, 10});
  ASSERT_NE(app.doc.current().widths.get(1), nullptr);
  EXPECT_FLOAT_EQ(*app.doc.current().widths.get(1), 84 + 30);  // wider towards the left
}

TEST_F(GridInput, RightToLeftFillHandleAtTheBottomLeftAndScrollingLeftwards) {
  app.doc.current().right_to_left = true;
  put(0, 0, 1);
  put(0, 1, 2);
  app.doc.recalc();
  app.doc.sel = {{0, 0}, {0, 1}};
  Geo g = geo();
  const Rect box = g.area({0, 0, 0, 1});
  const Vec2 handle{box.min.x, box.max.y};
  EXPECT_EQ(step(handle, false, false).cursor, Cursor::Crosshair);
  EXPECT_NE(step(box.max, false, false).cursor, Cursor::Crosshair);
  press({handle.x + 2, handle.y - 2});
  EXPECT_EQ(app.grid.drag.kind, GridDrag::Fill);
  move(centre(0, 3));
  release(centre(0, 3));
  EXPECT_DOUBLE_EQ(num(0, 3), 4);
  // Dragging past the cells' left edge scrolls on to later columns.
  press(centre(2, 2));
  Reaction r = step({-20, 100}, false, true);
  EXPECT_TRUE(r.repaint);
  EXPECT_FLOAT_EQ(app.grid.scroll[0].x, 8);
  EXPECT_GT(app.doc.sel.cursor.col, 8u);
  release({-20, 100});
}

}  // namespace
}  // namespace grid
