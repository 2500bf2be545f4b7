// Scripted pointer gestures on the canvas without a window: selecting cells, moving and
// resizing tables, charts and text boxes, each gesture one undo step, and text boxes edited
// in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <variant>

#include "app/app.h"
#include "canvas/canvas.h"
#include "cellaro/doc/changes.h"
#include "testsupport/files.h"
#include "testsupport/needs.h"

namespace canvas {
namespace {

using cellaro::kern::Area;
using cellaro::kern::Pos;

cellaro::kern::Cell num(double x) {
  cellaro::kern::Cell c;
  c.input = cellaro::kern::Input{cellaro::kern::Value::number(x)};
  return c;
}
cellaro::kern::Cell txt(const char* s) {
  cellaro::kern::Cell c;
  c.input = cellaro::kern::Input{cellaro::kern::Value::text(std::string(s))};
  return c;
}

// A1:C5 with a text header, a second block E10:F12, a chart of B2:C5 and a text box.
cellaro::kern::Workbook book() {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  s.put(0, 0, txt("Monat"));
  s.put(0, 1, txt("Umsatz"));
  s.put(0, 2, txt("Kosten"));
  for (std::uint32_t r = 1; r < 5; ++r)
    for (std::uint32_t c = 0; c < 3; ++c) s.put(r, c, num(r * 10.0 + c));
  for (cellaro::kern::Pos p : Area::parse("E10:F12")->iter()) s.put(p.row, p.col, num(1));
  cellaro::kern::Chart chart;
  chart.data = *Area::parse("B2:C5");
  chart.size = {300, 200};
  s.charts.push_back(chart);
  s.texts.push_back(cellaro::kern::TextBox{cellaro::kern::Text("Notiz"), {60, 700}, 200, 20, false});
  return wb;
}

Vec2 mid(const Rect& r) { return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}; }
Vec2 plus(Vec2 a, float dx, float dy) { return {a.x + dx, a.y + dy}; }

class CanvasInput : public testing::Test {
 protected:
  app::App app{.doc = cellaro::doc::Doc::new_(book())};
  Vec2 origin{10, 20};
  float zoom = 1;

  Page page() { return page_of(app.doc.current(), 2000); }
  Placed item(Kind kind, std::size_t index) {
    page_ = page();
    for (const Placed& p : page_.placed)
      if (p.kind == kind && p.index == index) return p;
    throw std::runtime_error("not laid out");
  }
  Rect screen(const Rect& r) const { return on_screen(r, origin, zoom); }

  void frame(Pointer p) {
    p.hovered = true;
    app::canvas_input(app, page(), origin, zoom, p);
  }
  void press(Vec2 at, bool shift = false) { frame({at, true, true, true, shift, false, false}); }
  void move(Vec2 at) { frame({at, true, false, true, false, false, false}); }
  void up(Vec2 at) { frame({at, true, false, false, false, false, false}); }
  void drag(Vec2 from, Vec2 to) {
    press(from);
    move(plus(from, (to.x - from.x) / 2, (to.y - from.y) / 2));
    move(to);
    up(to);
  }
  // Clicks a cell of the first table so that it becomes the active table.
  void click_cell(std::size_t table, Pos cell) {
    const Placed t = item(Kind::Table, table);
    const cellaro::kern::Table tb = page_.tables[table];
    Rect r = cell_rect(app.doc.current(), tb.area.r0, tb.area.c0, cell.row, cell.col, screen(t.body).min.x,
                       screen(t.body).min.y, zoom);
    press(mid(r));
    up(mid(r));
  }

  Page page_;
};

TEST_F(CanvasInput, ClickingCellsSelectsThemAndShiftExtendsOnlyInTheActiveTable) {
  click_cell(0, {2, 1});
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{2, 1}, {2, 1}}));
  EXPECT_EQ(active_table(app.doc, app.canvas, page()), 0u);

  // Shift-click in the same table extends.
  const cellaro::kern::Table t0 = page().tables[0];
  Rect c = cell_rect(app.doc.current(), t0.area.r0, t0.area.c0, 4, 2, screen(item(Kind::Table, 0).body).min.x,
                     screen(item(Kind::Table, 0).body).min.y, 1);
  press(mid(c), true);
  up(mid(c));
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{2, 1}, {4, 2}}));

  // Shift-click in the other table starts a new selection there.
  const Rect other = screen(item(Kind::Table, 1).body);
  press(plus(other.min, 5, 5), true);
  up(plus(other.min, 5, 5));
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{9, 4}, {9, 4}}));
  EXPECT_TRUE(app.doc.undo.empty());  // selecting is no undo step
}

TEST_F(CanvasInput, DraggingAcrossCellsMovesTheCursorAndStaysInTheTable) {
  const Rect body = screen(item(Kind::Table, 0).body);
  press(plus(body.min, 5, 5));
  move(plus(body.max, 500, 500));  // far outside: clamped into the table
  up(plus(body.max, 500, 500));
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{0, 0}, {4, 2}}));
}

TEST_F(CanvasInput, CaptionSelectsTheTableAndEmptyCanvasHidesTheSelection) {
  const Rect frame = screen(item(Kind::Table, 0).rect);
  press(plus(frame.min, 5, 5));  // in the caption band
  up(plus(frame.min, 5, 5));
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{0, 0}, {4, 2}}));

  press({1900, 1900});
  up({1900, 1900});
  EXPECT_TRUE(app.canvas.hidden);
  EXPECT_EQ(active_table(app.doc, app.canvas, page()), std::nullopt);
}

TEST_F(CanvasInput, MovingAChartIsOneUndoStep) {
  const Rect r = screen(item(Kind::Chart, 0).rect);
  const cellaro::kern::Point before{item(Kind::Chart, 0).rect.min.x, item(Kind::Chart, 0).rect.min.y};
  drag(mid(r), plus(mid(r), 50.4f, 30.6f));
  const cellaro::kern::Chart& c = app.doc.current().charts[0];
  ASSERT_TRUE(c.at);
  EXPECT_EQ(*c.at, (cellaro::kern::Point{before.x + 50, before.y + 31}));
  EXPECT_EQ(app.doc.object, cellaro::doc::Picked{cellaro::doc::PickChart{0}});
  EXPECT_EQ(app.doc.undo.size(), 1u);
  app.doc.undo_step();
  EXPECT_FALSE(app.doc.current().charts[0].at);
}

TEST_F(CanvasInput, ResizingAChartFromItsCornerFixesItAndKeepsAMinimum) {
  const Placed chart = item(Kind::Chart, 0);
  const Rect r = screen(chart.rect);
  drag(plus(r.max, -5, -5), plus(r.max, 95, 45));
  const cellaro::kern::Chart& c = app.doc.current().charts[0];
  EXPECT_EQ(c.size, (cellaro::kern::Point{395, 245}));
  ASSERT_TRUE(c.at);
  EXPECT_EQ(*c.at, (cellaro::kern::Point{chart.rect.min.x, chart.rect.min.y}));
  EXPECT_EQ(app.doc.undo.size(), 1u);

  drag(plus(screen(item(Kind::Chart, 0).rect).max, -3, -3), plus(r.min, 10, 10));
  EXPECT_EQ(app.doc.current().charts[0].size, (cellaro::kern::Point{180, 130}));
  EXPECT_EQ(app.doc.undo.size(), 2u);
}

TEST_F(CanvasInput, AGestureThatChangesNothingLeavesNoStep) {
  const Rect r = screen(item(Kind::Text, 0).rect);
  drag(mid(r), mid(r));
  EXPECT_TRUE(app.doc.undo.empty());
  EXPECT_EQ(app.doc.object, cellaro::doc::Picked{cellaro::doc::PickTextBox{0}});
}

TEST_F(CanvasInput, MovingATextBoxStopsAtTheEdgeAndUndoesInOneStep) {
  const Rect r = screen(item(Kind::Text, 0).rect);
  drag(plus(r.min, 3, 3), plus(r.min, -200, 40));
  EXPECT_EQ(app.doc.current().texts[0].at, (cellaro::kern::Point{8, 737}));
  EXPECT_EQ(app.doc.undo.size(), 1u);
  app.doc.undo_step();
  EXPECT_EQ(app.doc.current().texts[0].at, (cellaro::kern::Point{60, 700}));
}

TEST_F(CanvasInput, GrabbingABlockMakesThatBlockATableInOneStepEvenWithoutMoving) {
  click_cell(0, {1, 1});
  const Rect cells = screen(item(Kind::Table, 0).body);
  const Vec2 handle{cells.min.x - 13, cells.min.y - 9};
  ASSERT_EQ(shape(app.doc, app.canvas, page(), origin, zoom, handle), Shape::Move);
  press(handle);
  up(handle);
  // The other block stays what the view makes of its cells.
  const auto& tables = app.doc.current().tables;
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].name, "Tabelle 1");
  EXPECT_EQ(tables[0].area.a1(), "A1:C5");
  EXPECT_EQ(tables[0].header_rows, 1u);
  EXPECT_EQ(page().tables.size(), 2u);
  EXPECT_EQ(app.doc.undo.size(), 1u);
  app.doc.undo_step();
  EXPECT_TRUE(app.doc.current().tables.empty());
}

// A budget of A1:E6 with a totals row, a share column and a side block beside it: after
// Format as Table on A1:E6 and moving the table, the saved file holds that one table.
TEST_F(CanvasInput, MovingAFormattedTableSavesNoTableOfTheBlocksAroundIt) {
  const bool py = testsupport::run("/usr/bin/python3 -c 'import openpyxl' >/dev/null 2>&1") == 0;
  TESTSUPPORT_NEEDS(py) << "openpyxl missing (apt-get install python3-openpyxl)";
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  const char* heads[] = {"Posten", "Jan", "Feb", "Mar", "Apr"};
  for (std::uint32_t c = 0; c < 5; ++c) s.put(0, c, txt(heads[c]));
  for (std::uint32_t r = 1; r < 6; ++r) {
    s.put(r, 0, txt("Posten"));
    for (std::uint32_t c = 1; c < 5; ++c) s.put(r, c, num(r * 100.0 + c));
  }
  s.put(7, 0, txt("Summe"));
  for (std::uint32_t c = 1; c < 5; ++c) s.put(7, c, num(c * 1000.0));
  s.put(0, 6, txt("Anteil"));
  for (std::uint32_t r = 1; r < 6; ++r) s.put(r, 6, num(0.2));
  s.put(0, 8, txt("Notiz"));
  s.put(1, 8, num(7));
  app.doc = cellaro::doc::Doc::new_(std::move(wb));
  app.doc.sel = {{0, 0}, {5, 4}};
  app.doc.change(cellaro::doc::act::insert_table(app.doc.sel.area()));
  ASSERT_EQ(app.doc.current().tables.size(), 1u);
  ASSERT_GE(page().tables.size(), 4u);  // the table and the blocks around it

  const Rect cells = screen(item(Kind::Table, 0).body);
  const Vec2 handle{cells.min.x - 13, cells.min.y - 9};
  ASSERT_EQ(shape(app.doc, app.canvas, page(), origin, zoom, handle), Shape::Move);
  drag(handle, plus(handle, 40, 30));
  ASSERT_TRUE(app.doc.current().tables[0].at);

  testsupport::TempDir tmp;
  const std::filesystem::path file = tmp.path / "Budget.xlsx";
  ASSERT_TRUE(app.doc.save(file));
  testsupport::spit(tmp.path / "tables.py", R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
out = open(sys.argv[2], 'w', encoding='utf-8')
for t in ws.tables.values():
    out.write('%s %s\n' % (t.displayName, t.ref))
)");
  const std::string cmd = "/usr/bin/python3 '" + (tmp.path / "tables.py").string() + "' '" + file.string() + "' '" +
                          (tmp.path / "tables.txt").string() + "' >'" + (tmp.path / "py.log").string() + "' 2>&1";
  ASSERT_EQ(testsupport::run(cmd), 0) << testsupport::slurp(tmp.path / "py.log");
  EXPECT_EQ(testsupport::slurp(tmp.path / "tables.txt"), "Tabelle_1 A1:E6\n");

  // Reopened, the blocks are blocks of the view again.
  auto back = cellaro::doc::Doc::open(file);
  ASSERT_TRUE(back) << back.error().message;
  ASSERT_EQ(back->current().tables.size(), 1u);
  EXPECT_EQ(back->current().tables[0].area.a1(), "A1:E6");
}

TEST_F(CanvasInput, DraggingATableStopsAtTheTopLeftCorner) {
  click_cell(0, {1, 1});
  const Rect cells = screen(item(Kind::Table, 0).body);
  const Vec2 handle{cells.min.x - 13, cells.min.y - 9};
  drag(handle, {-300, -300});
  ASSERT_TRUE(app.doc.current().tables[0].at);
  EXPECT_EQ(*app.doc.current().tables[0].at, (cellaro::kern::Point{8, 8}));
  EXPECT_EQ(app.doc.undo.size(), 1u);
  app.doc.undo_step();
  EXPECT_TRUE(app.doc.current().tables.empty());
  EXPECT_EQ(app.doc.undo.size(), 0u);
}

TEST_F(CanvasInput, ResizingATableKeepsAHeaderAndABodyRowAndAvoidsOtherTables) {
  click_cell(0, {1, 1});
  Rect cells = screen(item(Kind::Table, 0).body);
  const Vec2 grip{cells.max.x + 10, cells.max.y + 10};
  ASSERT_EQ(shape(app.doc, app.canvas, page(), origin, zoom, grip), Shape::Resize);
  drag(grip, {cells.min.x + 2, cells.min.y + 2});  // as small as it gets
  EXPECT_EQ(app.doc.current().tables[0].area.a1(), "A1:A2");
  EXPECT_EQ(app.doc.undo.size(), 1u);
  // The cells the table let go of still show, as blocks after the one table that grabbing
  // made real, beside the other block.
  std::vector<std::string> shown;
  for (const cellaro::kern::Table& t : page().tables) shown.push_back(t.area.a1());
  EXPECT_EQ(shown, (std::vector<std::string>{"A1:A2", "A3:C5", "B1:C2", "E10:F12"}));
  EXPECT_EQ(app.doc.current().tables.size(), 1u);
  app.doc.undo_step();

  // Growing up to a second table (E10:F12) works; over it is refused.
  app.doc.book.add_table(0, *Area::parse("A1:C5"), 0);
  app.doc.book.add_table(0, *Area::parse("E10:F12"), 0);
  click_cell(0, {1, 0});
  cells = screen(item(Kind::Table, 0).body);
  press({cells.max.x + 10, cells.max.y + 10});
  move({cells.min.x + 84 * 3 + 5, cells.min.y + 22 * 9 + 5});
  EXPECT_EQ(app.doc.current().tables[0].area.a1(), "A1:D10");
  move({cells.min.x + 84 * 4 + 5, cells.min.y + 22 * 9 + 5});
  up({cells.min.x + 84 * 4 + 5, cells.min.y + 22 * 9 + 5});
  EXPECT_EQ(app.doc.current().tables[0].area.a1(), "A1:D10");
  EXPECT_EQ(app.doc.undo.size(), 1u);
}

TEST_F(CanvasInput, DoubleClickEditsATextBoxAndEndingIsOneStepOnlyWhenChanged) {
  const Rect r = screen(item(Kind::Text, 0).rect);
  press(mid(r));
  up(mid(r));
  frame({mid(r), true, true, true, false, true, false});  // second press: a double click
  up(mid(r));
  ASSERT_EQ(app.canvas.editing, 0u);
  EXPECT_TRUE(app.doc.undo.empty());

  app::end_text_box_edit(app);  // Escape without typing
  EXPECT_FALSE(app.canvas.editing);
  EXPECT_TRUE(app.doc.undo.empty());

  app::edit_text_box(app, 0);
  app.doc.current().texts[0].text = cellaro::kern::Text("Neu\nzwei");  // what the field writes
  press({1900, 1900});  // a press elsewhere ends the edit
  EXPECT_FALSE(app.canvas.editing);
  EXPECT_EQ(app.doc.undo.size(), 1u);
  app.doc.undo_step();
  EXPECT_EQ(app.doc.current().texts[0].text, "Notiz");
}

TEST_F(CanvasInput, HandlesKeepTheirScreenSizeAtZoomTwo) {
  zoom = 2;
  click_cell(0, {1, 1});
  const Rect cells = screen(item(Kind::Table, 0).body);
  EXPECT_EQ(shape(app.doc, app.canvas, page(), origin, zoom, {cells.min.x - 13 + 9, cells.min.y - 9}), Shape::Move);
  // A handle that grew with the zoom would reach this far.
  EXPECT_EQ(shape(app.doc, app.canvas, page(), origin, zoom, {cells.min.x - 28, cells.min.y - 9}), Shape::Arrow);
  // The chart's resize corner is 14 screen points at any zoom.
  Rect chart = screen(item(Kind::Chart, 0).rect);
  press(plus(chart.max, -9, -9));
  EXPECT_TRUE(std::holds_alternative<drag::SizeChart>(app.canvas.drag));
  up(plus(chart.max, -9, -9));
  chart = screen(item(Kind::Chart, 0).rect);
  press(plus(chart.max, -11, -11));
  EXPECT_TRUE(std::holds_alternative<drag::MoveChart>(app.canvas.drag));
  up(plus(chart.max, -11, -11));
}

TEST_F(CanvasInput, SecondaryClickOutsideTheSelectionMovesIt) {
  click_cell(0, {1, 1});
  const Rect body = screen(item(Kind::Table, 0).body);
  frame({plus(body.max, -3, -3), false, false, false, false, false, true});
  EXPECT_EQ(app.doc.sel, (cellaro::doc::Sel{{4, 2}, {4, 2}}));
}

TEST_F(CanvasInput, PointingAtCellsWritesTheReferenceIntoTheFormula) {
  app.edit = app::Edit{.text = "=SUMME(", .sheet = 0, .pos = {6, 0}};
  const Placed t = item(Kind::Table, 0);
  const Rect body = screen(t.body);
  auto at = [&](std::uint32_t row, std::uint32_t col) {
    return mid(cell_rect(app.doc.current(), 0, 0, row, col, body.min.x, body.min.y, zoom));
  };
  press(at(2, 1));
  EXPECT_EQ(app.edit->text, "=SUMME(B3");
  move(at(4, 2));
  up(at(4, 2));
  EXPECT_EQ(app.edit->text, "=SUMME(B3:C5");
  EXPECT_EQ(app.doc.sel, cellaro::doc::Sel{});  // pointing leaves the selection alone

  // After a typed operator the next press adds a new reference.
  app.edit->text += "+";
  app.edit->point.reset();
  press(at(1, 0));
  up(at(1, 0));
  EXPECT_EQ(app.edit->text, "=SUMME(B3:C5+A2");
}

TEST_F(CanvasInput, AnIndexThatNoLongerExistsDoesNothing) {
  const Rect r = screen(item(Kind::Chart, 0).rect);
  press(mid(r));
  app.doc.current().charts.clear();  // the sheet changed under the drag
  move(plus(mid(r), 40, 40));
  up(plus(mid(r), 40, 40));
  EXPECT_TRUE(app.doc.current().charts.empty());
}

}  // namespace
}  // namespace canvas
