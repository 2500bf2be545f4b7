// The grid in a real window under Xvfb: screenshots of a showcase sheet at three zooms, and
// a click and a header drag through the toolkit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "chrome/chrome.h"
#include "grid/grid.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/write.h"
#include "testsupport/eventually.h"
#include "testsupport/files.h"
#include "theme/theme.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;

void enter(cellaro::kern::Workbook& wb, std::uint32_t r, std::uint32_t c, std::string_view text) {
  ASSERT_TRUE(cellaro::kern::edit::enter(wb, 0, r, c, text, 2026)) << text;
}

void restyle(cellaro::kern::Workbook& wb, std::uint32_t r, std::uint32_t c, const std::function<void(cellaro::kern::Style&)>& f) {
  cellaro::kern::Sheet& s = wb.sheets[0];
  cellaro::kern::Cell cell = s.cell(r, c) ? *s.cell(r, c) : cellaro::kern::Cell{};
  cell.style.change(f);
  s.put(r, c, cell);
}

// Every border style, merged cells, overflowing and clipped text, a too-narrow number, a
// table with header and bands, a colour scale and data bars, frozen panes, a note, a link.
cellaro::doc::Doc showcase() {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  enter(wb, 0, 0, "Quartalsbericht mit einer Überschrift, die weit hinüberreicht");
  enter(wb, 1, 0, "Abgeschnittener langer Text");
  enter(wb, 1, 1, "Nachbar");
  enter(wb, 2, 0, "Zahl zu breit:");
  enter(wb, 2, 1, "123456789012,5");
  s.widths.set(1, 60);
  const char* kinds[] = {"dünn", "mittel", "dick", "doppelt", "gestrichelt", "gepunktet"};
  for (std::uint8_t k = 0; k < 6; ++k) {
    enter(wb, 4, 1 + 2 * k, kinds[k]);
    restyle(wb, 4, 1 + 2 * k, [k](cellaro::kern::Style& st) {
      cellaro::kern::BorderLine l{k, {30, 60, 140}};
      st.borders = {l, l, l, l};
      st.align = 2;
    });
  }
  enter(wb, 6, 1, "Verbunden und zentriert");
  restyle(wb, 6, 1, [](cellaro::kern::Style& st) {
    st.fill = cellaro::kern::Rgb{255, 236, 179};
    st.align = 2;
    st.valign = 1;
    st.bold = true;
  });
  s.merges.push_back({6, 1, 7, 3});
  // A table with header and banded rows.
  const char* head[] = {"Region", "Umsatz", "Ziel"};
  for (std::uint32_t c = 0; c < 3; ++c) enter(wb, 9, 1 + c, head[c]);
  const char* regions[] = {"Nord", "Süd", "Ost", "West", "Mitte"};
  for (std::uint32_t r = 0; r < 5; ++r) {
    enter(wb, 10 + r, 1, regions[r]);
    enter(wb, 10 + r, 2, std::to_string(1200 + 340 * r));
    enter(wb, 10 + r, 3, std::to_string(1500 + 100 * r));
  }
  cellaro::kern::Table t;
  t.name = cellaro::kern::Text("Umsatz");
  t.area = {9, 1, 14, 3};
  t.style = 1;
  s.tables.push_back(t);
  // Colour scale and data bars.
  enter(wb, 9, 6, "Skala");
  enter(wb, 9, 7, "Balken");
  for (std::uint32_t r = 0; r < 6; ++r) {
    enter(wb, 10 + r, 6, std::to_string(r * 20));
    enter(wb, 10 + r, 7, std::to_string(5 + r * 17));
  }
  s.rules.push_back({cellaro::kern::rule::ColorScale{{248, 105, 107}, cellaro::kern::Rgb{255, 235, 132}, {99, 190, 123}}, {10, 6, 15, 6}});
  s.rules.push_back({cellaro::kern::rule::DataBar{{99, 142, 198}}, {10, 7, 15, 7}});
  s.notes.set({2, 0}, cellaro::kern::Text("Zu schmal für die Zahl"));
  enter(wb, 2, 4, "Ein Text, der über mehrere leere Nachbarzellen läuft");
  enter(wb, 3, 4, "Ein Text, der am Nachbarn endet");
  enter(wb, 3, 6, "Nachbar");
  enter(wb, 17, 1, "Website");
  s.links.set({17, 1}, cellaro::kern::Text("example.com"));
  s.frozen_rows = 1;
  s.frozen_cols = 1;
  cellaro::doc::Doc d = cellaro::doc::Doc::new_(std::move(wb));
  d.sel = {{10, 2}, {14, 3}};
  return d;
}

class GridWindow : public WindowTest {
 protected:
  void start(cellaro::doc::Doc first) {
    open_window(std::move(first));
    app().view = View::Grid;
    run(6);
  }
  // The grid with its headers: below the bands and the formula bar, above the status bar.
  // The band the grid was drawn in, a little inside, across the whole window.
  gui::Rect grid_area() {
    const gui::Rect central = testsupport::item("central");
    return {{0, central.min.y + 4}, {static_cast<float>(last_shot_.width), central.max.y - 2}};
  }
  void queue(gui::Event e) {
    app().queued_events.push_back(std::move(e));
    loop_->context().request_repaint();
  }
};

TEST_F(GridWindow, ShowcaseAtThreeZooms) {
  start(showcase());
  app().inspector = false;
  app().edit = Edit{};
  app().edit->text = "=B11+C11:D13*Tabelle2!A1+H12";
  app().edit->pos = {16, 5};
  app().edit->in_bar = true;
  std::vector<gui::Image> grids;
  for (float zoom : {0.5f, 1.0f, 2.0f}) {
    app().zoom = zoom;
    run(6);
    const std::string name = "grid_zoom_" + std::to_string(static_cast<int>(zoom * 100));
    shot(name);
    // What a person looks for: the sheet is drawn (borders, fills, the colour scale and the
    // data bars give many colours), and the bands above show every label whole.
    const gui::Rect area = grid_area();
    EXPECT_GT(ink(last_shot_, area, gui::Color::rgb(255, 255, 255)), 0.03) << name << ": the grid is blank";
    EXPECT_GE(colours(last_shot_, area), 12u) << name;
    EXPECT_THAT(cut_glyphs({{0, 0}, {area.max.x, area.min.y}}), testing::IsEmpty()) << name;
    grids.push_back(last_shot_);
  }
  // Each zoom draws the sheet differently.
  for (std::size_t i = 1; i < grids.size(); ++i) {
    const gui::Rect area = grid_area();
    long differ = 0, all = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); y += 2)
      for (int x = 0; x < grids[i].width; x += 2, ++all)
        if (std::memcmp(grids[i].pixel(x, y), grids[i - 1].pixel(x, y), 3) != 0) ++differ;
    EXPECT_GT(static_cast<double>(differ) / static_cast<double>(all), 0.05) << "zoom " << i << " looks like zoom " << i - 1;
  }
  // Dark, a single cell with its fill handle, scrolled so that the frozen panes stay.
  app().edit.reset();
  app().zoom = 1;
  app().look = settings::Look::Dark;
  app().doc.sel = {{12, 6}, {12, 6}};
  app().grid.scroll[0] = {84, 44};
  run(6);
  shot("grid_dark");
}

// A file that freezes the whole sheet: the frozen part ends at the window's edge and the
// frames are drawn at once (they once painted seventeen billion cells).
TEST_F(GridWindow, AWholeSheetFrozenDrawsWhatTheWindowShows) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  s.frozen_rows = cellaro::kern::addr::ROWS;
  s.frozen_cols = cellaro::kern::addr::COLS;
  s.put(0, 0, cellaro::kern::Cell{cellaro::kern::Value::text("fixiert"), {}});
  s.put(3, 2, cellaro::kern::Cell{cellaro::kern::Value::number(42), {}});
  start(cellaro::doc::Doc::new_(std::move(wb)));
  app().grid.scroll[0] = {840, 2200};  // nothing to scroll: the frozen part fills the window
  run(6);
  shot("grid_frozen_whole_sheet");
  // What a frame visits ends at the window's edge: a few dozen lines, no scrolled pane.
  const gui::Rect area = gui::Rect::from_size({0, 0}, {1200, 800});
  const grid::Spans spans = grid::geometry(app().doc, app().grid, app().zoom, area).spans();
  ASSERT_TRUE(spans.frozen_rows && spans.frozen_cols);
  EXPECT_EQ(spans.frozen_rows->first, 0u);
  EXPECT_EQ(spans.frozen_cols->first, 0u);
  EXPECT_LT(spans.frozen_rows->last, 800u / 10);
  EXPECT_LT(spans.frozen_cols->last, 1200u / 20);
  EXPECT_GT(spans.frozen_rows->last, 10u);  // and reaches it
  EXPECT_GT(spans.frozen_cols->last, 5u);
  EXPECT_TRUE(spans.rows.empty());
  EXPECT_TRUE(spans.cols.empty());
}

// Frozen at B4 and scrolled down: a selection and a merge across the freeze line still cover
// their cells in the frozen rows (they once shrank to a thin bar there).
TEST_F(GridWindow, AreasAcrossTheFreezeLineKeepTheirCellsWhenScrolled) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  s.frozen_rows = 3;
  s.frozen_cols = 1;
  cellaro::kern::Style red;
  red.fill = cellaro::kern::Rgb{220, 40, 40};
  s.put(1, 0, cellaro::kern::Cell{cellaro::kern::Value::text("Zusammen"), red});
  s.merges.push_back(*cellaro::kern::Area::parse("A2:C5"));
  start(cellaro::doc::Doc::new_(std::move(wb)));
  app().inspector = false;
  app().doc.sel = {{1, 4}, {5, 5}};  // E2:F6
  app().grid.scroll[0] = {0, 100};
  run(6);
  shot("grid_frozen_areas_scrolled");
  const int top = static_cast<int>(testsupport::item("central").min.y);  // the column headers' top
  auto near = [&](int x, int y, theme::Color c) {
    const std::uint8_t* p = last_shot_.pixel(x, y);
    return std::abs(p[0] - c.r) < 12 && std::abs(p[1] - c.g) < 12 && std::abs(p[2] - c.b) < 12;
  };
  // Row 3 (the last frozen row): F3 is selected, A3 and C3 lie in the merge.
  const int row3 = top + 22 + 44 + 11;
  // The selection's tint lies over the white sheet: a light colour, clearly not white.
  auto tinted = [&](int x, int y) {
    const std::uint8_t* p = last_shot_.pixel(x, y);
    const theme::Color w = theme::LIGHT.canvas;
    return std::abs(p[0] - w.r) + std::abs(p[1] - w.g) + std::abs(p[2] - w.b) > 20 && p[0] > 150;
  };
  EXPECT_TRUE(tinted(44 + 84 * 5 + 42, row3)) << "F3 not shown selected";
  EXPECT_TRUE(near(44 + 42, row3, theme::Color::rgb(220, 40, 40))) << "A3 not in the merge's fill";
  EXPECT_TRUE(near(44 + 84 * 2 + 42, row3, theme::Color::rgb(220, 40, 40))) << "C3 not in the merge's fill";
  // Row 1 lies outside both.
  EXPECT_TRUE(near(44 + 84 * 5 + 42, top + 22 + 11, theme::LIGHT.canvas));
}

// A chart of wide data lands right of it, off screen: the grid scrolls so that it shows.
TEST_F(GridWindow, ANewChartOffScreenIsScrolledTo) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  for (std::uint32_t c = 0; c < 30; ++c) {
    s.put(0, c, cellaro::kern::Cell{cellaro::kern::Value::text("Monat " + std::to_string(c + 1)), {}});
    for (std::uint32_t r = 1; r < 5; ++r) s.put(r, c, cellaro::kern::Cell{cellaro::kern::Value::number(r * 10.0 + c), {}});
  }
  start(cellaro::doc::Doc::new_(std::move(wb)));
  App& a = app();
  a.inspector = false;
  a.doc.sel = {{0, 0}, {0, 0}};
  run(4);
  a.run(loop_->context(), "chart.column");
  ASSERT_EQ(a.doc.current().charts.size(), 1u);
  loop_->context().request_repaint();
  run(6);
  shot("grid_new_chart_revealed");
  const grid::Geo g = grid::geometry(a.doc, a.grid, a.zoom, grid_area());
  const gui::Rect r = grid::chart_rect(g, a.doc.current().charts[0]);
  EXPECT_GT(a.grid.scroll[0].x, 0);
  EXPECT_GE(r.min.x, g.rect.min.x);
  EXPECT_LE(r.max.x, g.rect.max.x);
  EXPECT_GE(r.min.y, g.rect.min.y);
  EXPECT_LE(r.max.y, g.rect.max.y);
}

// Cell text at 100, 200 and 400 %: glyphs rasterised for the size they are drawn at have
// solid strokes with a thin soft edge; a small bitmap scaled up has wide grey edges.
TEST_F(GridWindow, CellTextIsCrispAtEveryZoom) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Style bold;
  bold.bold = true;
  wb.sheets[0].put(0, 0, cellaro::kern::Cell{cellaro::kern::Value::text("Umsatz Mai"), {}});
  wb.sheets[0].put(1, 0, cellaro::kern::Cell{cellaro::kern::Value::text("HBMW"), bold});
  start(cellaro::doc::Doc::new_(std::move(wb)));
  app().inspector = false;
  app().doc.sel = {{5, 5}, {5, 5}};
  for (float zoom : {1.0f, 2.0f, 4.0f}) {
    app().zoom = zoom;
    run(6);
    const std::string name = "grid_text_" + std::to_string(static_cast<int>(zoom * 100));
    shot(name);
    // The first two rows of column A, inside the cells.
    const gui::Rect area = grid_area();
    const gui::Rect text{{area.min.x + 44 + 3, area.min.y + 22 + 2},
                         {area.min.x + 44 + 84 * zoom - 3, area.min.y + 22 + 44 * zoom - 2}};
    long solid = 0, inked = 0;
    for (int y = static_cast<int>(text.min.y); y < static_cast<int>(text.max.y); ++y)
      for (int x = static_cast<int>(text.min.x); x < static_cast<int>(text.max.x); ++x) {
        const std::uint8_t* p = last_shot_.pixel(x, y);
        const int dark = 255 - (p[0] + p[1] + p[2]) / 3;
        if (dark > 40) ++inked;
        if (dark > 170) ++solid;
      }
    ASSERT_GT(inked, 20) << name << ": no text drawn";
    const double share = static_cast<double>(solid) / static_cast<double>(inked);
    std::printf("%s: %.2f of the ink is solid\n", name.c_str(), share);
    EXPECT_GT(share, zoom > 1 ? 0.5 : 0.3) << name << ": the text is soft";
  }
}

TEST_F(GridWindow, AClickSelectsThroughTheToolkit) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  run(2);
  const float top = testsupport::item("central").min.y;  // the grid's top edge: its column headers
  gui::Vec2 at{44 + 84 * 3 + 40, top + 22 + 22 * 2 + 11};
  queue(gui::Event::moved(at));
  queue(gui::Event::button_event(gui::PointerButton::primary, true, at));
  run(2);
  queue(gui::Event::button_event(gui::PointerButton::primary, false, at));
  run(2);
  EXPECT_EQ(app().doc.sel, (cellaro::doc::Sel{{2, 3}, {2, 3}}));
}

// A cut range keeps a dashed accent outline until it is pasted; a copied range has none.
TEST_F(GridWindow, ACutRangeIsOutlined) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  app().inspector = false;
  run(2);
  const int top = static_cast<int>(testsupport::item("central").min.y);  // the column headers' top
  auto accent_on_top_edge = [&] {
    auto s = loop_->screenshot(gui::ViewportId::root());
    int n = 0;
    theme::Color a = theme::LIGHT.accent;
    // B2:C3's top edge, away from the selection (which is on E8).
    for (int y = top + 22 + 22 - 1; y <= top + 22 + 22 + 3; ++y)
      for (int x = 44 + 84 + 4; x < 44 + 84 * 3 - 4; ++x) {
        const std::uint8_t* p = s->pixel(x, y);
        if (std::abs(p[0] - a.r) < 40 && std::abs(p[1] - a.g) < 40 && std::abs(p[2] - a.b) < 40) ++n;
      }
    return n;
  };
  for (const char* id : {"edit.cut", "edit.copy"}) {
    app().doc.sel = {{1, 1}, {2, 2}};
    app().run(loop_->context(), id);
    app().doc.sel = {{7, 4}, {7, 4}};
    loop_->context().request_repaint();
    run(4);
    if (std::string_view(id) == "edit.cut") {
      shot("grid_cut");
      EXPECT_GT(accent_on_top_edge(), 20) << id;
    } else {
      EXPECT_EQ(accent_on_top_edge(), 0) << id;
    }
  }
}

// A right-to-left sheet from a file, as written for Arabic or Hebrew sheets: column A and
// the row numbers at the right, the columns running leftwards with their texts unchanged,
// and a click selects the cell drawn under the pointer.
TEST_F(GridWindow, ARightToLeftSheetIsMirroredAndClicksLandWhereDrawn) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  enter(wb, 0, 0, "Region");
  enter(wb, 0, 1, "Umsatz");
  enter(wb, 0, 2, "Ziel");
  const char* regions[] = {"Nord", "Süd", "Ost"};
  for (std::uint32_t r = 0; r < 3; ++r) {
    enter(wb, 1 + r, 0, regions[r]);
    enter(wb, 1 + r, 1, std::to_string(1200 + 340 * r));
    enter(wb, 1 + r, 2, "=B" + std::to_string(r + 2) + "*1,1");
  }
  restyle(wb, 1, 0, [](cellaro::kern::Style& st) { st.fill = cellaro::kern::Rgb{220, 40, 40}; });
  restyle(wb, 0, 0, [](cellaro::kern::Style& st) { st.bold = true; });
  restyle(wb, 0, 1, [](cellaro::kern::Style& st) { st.bold = true; });
  restyle(wb, 3, 1, [](cellaro::kern::Style& st) { st.borders.left = {2, {30, 60, 140}}; });
  enter(wb, 5, 2, "Ein langer Text läuft nach rechts über leere Zellen");
  enter(wb, 6, 3, "rechtsbündig");
  restyle(wb, 6, 3, [](cellaro::kern::Style& st) { st.align = 3; });
  wb.sheets[0].notes.set({2, 2}, cellaro::kern::Text("Notiz"));
  wb.sheets[0].right_to_left = true;
  // Through the file, as another program's sheet arrives; the file stays beside the shot.
  const cellaro::kern::Calc calc = cellaro::kern::eval::recalc(wb, cellaro::kern::Calc{}, {});
  auto bytes = cellaro::kern::xlsx::write(wb, calc);
  ASSERT_TRUE(bytes);
  testsupport::spit(shot_dir() / "grid_right_to_left.xlsx", *bytes);
  auto read = cellaro::kern::xlsx::read(*bytes);
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->sheets[0].right_to_left);
  cellaro::doc::Doc d = cellaro::doc::Doc::new_(std::move(*read));
  d.sel = {{0, 1}, {0, 1}};
  start(std::move(d));
  app().inspector = false;
  run(4);
  shot("grid_right_to_left");

  const gui::Rect central = testsupport::item("central");
  const grid::Geo g = grid::geometry(app().doc, app().grid, app().zoom, central);
  ASSERT_TRUE(g.rtl);
  EXPECT_FLOAT_EQ(g.rect.max.x, central.max.x - grid::ROW_HEADER);
  auto near = [&](float x, float y, theme::Color c) {
    const std::uint8_t* p = last_shot_.pixel(static_cast<int>(x), static_cast<int>(y));
    return std::abs(p[0] - c.r) < 12 && std::abs(p[1] - c.g) < 12 && std::abs(p[2] - c.b) < 12;
  };
  // A2's red fill lies right beside the row numbers at the right; the far left is cells.
  const float row2 = (g.y(1) + g.bottom(1)) / 2;
  EXPECT_TRUE(near(g.rect.max.x - 42, row2, theme::Color::rgb(220, 40, 40)));
  EXPECT_FALSE(near(central.min.x + 42, row2, theme::Color::rgb(220, 40, 40)));
  EXPECT_TRUE(near(central.max.x - 4, row2, theme::LIGHT.header)) << "no row numbers at the right";
  EXPECT_TRUE(near(central.min.x + 4, row2, theme::LIGHT.canvas)) << "row numbers left at the left";

  // A click on the drawn C3 selects C3.
  const gui::Rect c3 = g.cell(2, 2);
  ASSERT_LT(c3.max.x, g.cell(2, 0).min.x);
  const gui::Vec2 at{(c3.min.x + c3.max.x) / 2, (c3.min.y + c3.max.y) / 2};
  queue(gui::Event::moved(at));
  queue(gui::Event::button_event(gui::PointerButton::primary, true, at));
  run(2);
  queue(gui::Event::button_event(gui::PointerButton::primary, false, at));
  run(2);
  EXPECT_EQ(app().doc.sel, (cellaro::doc::Sel{{2, 2}, {2, 2}}));
  // Right arrow goes on to B3, drawn to the right of C3.
  queue(gui::Event::key_event(gui::Key::right, true, {}));
  run(2);
  EXPECT_EQ(app().doc.sel, (cellaro::doc::Sel{{2, 1}, {2, 1}}));
  shot("grid_right_to_left_selected");
  // Content pushed to the right on screen brings the later columns in from the left.
  queue(gui::Event::moved(at));
  queue(gui::Event::wheel_event({40, 0}));
  run(2);
  EXPECT_FLOAT_EQ(app().grid.scroll[0].x, 40);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// A table A1:D6 with a column of notes beside it: a range dragged over the table's edge and
// sorted is refused with a line that says why, and every note stays beside its row.
TEST_F(GridWindow, SortingOverATablesEdgeIsRefusedAndKeepsTheRows) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  const char* heads[] = {"Posten", "Nord", "Süd", "West", "Notiz"};
  for (std::uint32_t c = 0; c < 5; ++c) enter(wb, 0, c, heads[c]);
  for (std::uint32_t r = 1; r < 6; ++r) {
    enter(wb, r, 0, "p" + std::to_string(r));
    for (std::uint32_t c = 1; c < 4; ++c) enter(wb, r, c, std::to_string(100 - r * 10 + c));
    enter(wb, r, 4, "n" + std::to_string(r));
  }
  wb.add_table(0, {0, 0, 5, 3}, 1);
  std::vector<std::string> told;
  set_alert([&](std::string_view title, std::string_view text) { told.push_back(std::string(title) + " | " + std::string(text)); });
  start(cellaro::doc::Doc::new_(std::move(wb)));
  app().inspector = false;
  repaint(2);
  // C2 to E6 with the pointer.
  const float top = testsupport::item("central").min.y;
  auto cell = [&](std::uint32_t r, std::uint32_t c) { return gui::Vec2{44 + 84.0f * c + 40, top + 22 + 22.0f * r + 11}; };
  drag(cell(1, 2), cell(5, 4));
  ASSERT_EQ(app().doc.sel.area(), (cellaro::kern::Area{1, 2, 5, 4}));
  app().run(loop_->context(), "table.sort_up");
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return !told.empty();
  }));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "Aufsteigend sortieren | Die Auswahl reicht über den Rand der Tabelle „Tabelle 1“. Wählen Sie nur "
                     "Zellen der Tabelle oder nur Zellen daneben aus, um sie zu sortieren.");
  for (std::uint32_t r = 1; r < 6; ++r) {
    EXPECT_EQ(app().edit_text(0, r, 0), "p" + std::to_string(r));
    EXPECT_EQ(app().edit_text(0, r, 4), "n" + std::to_string(r)) << "the note stays beside its row";
  }
  EXPECT_TRUE(app().doc.undo.empty());
  set_alert(nullptr);
}

}  // namespace
}  // namespace app
