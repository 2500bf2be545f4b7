// Pointer leftovers in a real window: a drag across table cells and a shift-click choose a cell
// range the table commands work on, control-click adds a shape to the selection, and a double
// click on a chart opens its data.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include "app/dialogs.h"
#include "command/ids.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class LeftoversWindow : public SlidoraWindowTest {
 protected:
  gui::Vec2 on_screen(float x, float y) {
    const gui::Rect slide = testsupport::item("slide");
    const float zoom = slide.width() / a().doc.deck.width;
    return {slide.min.x + x * zoom, slide.min.y + y * zoom};
  }
  void press_release(gui::Vec2 p, gui::Mods mods) {
    move(p);
    send(gui::Event::button_event(gui::PointerButton::primary, true, p, 1, mods), 2);
    send(gui::Event::button_event(gui::PointerButton::primary, false, p, 1, mods), 3);
  }
  void drag(gui::Vec2 p, gui::Vec2 q) {
    move(p);
    send(gui::Event::button_event(gui::PointerButton::primary, true, p, 1, {}), 2);
    for (int i = 1; i <= 4; ++i) move({p.x + (q.x - p.x) * i / 4, p.y + (q.y - p.y) * i / 4});
    send(gui::Event::button_event(gui::PointerButton::primary, false, q, 1, {}), 3);
  }
  void open_with_table() {
    open_app({deck_file("zellen.slidora", "Klar")});
    ASSERT_TRUE(loop_);
    settle();
    slidora::model::Shape shape = slidora::model::Shape::geom(950, "Tabelle", {100, 100, 600, 180}, "rect");
    slidora::model::Table t;
    t.cols = {200, 200, 200};
    t.rows.resize(3);
    for (auto& row : t.rows) {
      row.height = 60;
      row.cells.resize(3);
      for (auto& c : row.cells) c.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0xee, 0xee, 0xee)};
    }
    shape.kind.v = t;
    auto& shapes = a().doc.deck.slides.front().shapes;
    shapes.clear();
    shapes.push_back(shape);
    a().doc.deck.next_id = 990;
    repaint(4);
  }
  const slidora::model::Table& table() { return std::get<slidora::model::Table>(a().current_slide().shape(950)->kind.v); }
};

TEST_F(LeftoversWindow, ADragAcrossCellsChoosesTheRangeTheMergeTakes) {
  open_with_table();
  click(on_screen(200, 130), 2);  // the first cell
  ASSERT_TRUE(a().edit);
  drag(on_screen(200, 130), on_screen(400, 190));
  ASSERT_TRUE(a().cells);
  EXPECT_EQ(a().cells->first_row, 0u);
  EXPECT_EQ(a().cells->last_row, 1u);
  EXPECT_EQ(a().cells->first_col, 0u);
  EXPECT_EQ(a().cells->last_col, 1u);
  repaint(2);
  EXPECT_TRUE(look::item("cells"));
  shot("table-cell-range");
  a().commands.emplace_back(command::TABLE_MERGE);
  repaint(2);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  EXPECT_EQ(table().rows[0].cells[0].row_span, 2u);
  EXPECT_EQ(table().rows[0].cells[0].col_span, 2u);
}

TEST_F(LeftoversWindow, TheInspectorMergesTheCellsChosenOnTheCanvas) {
  open_with_table();
  // The table chosen, no cell marked: the button is drawn but cannot be clicked.
  a().selection = {950};
  look::forget_items();
  repaint(3);
  click_item("inspector/Zellen verbinden");
  repaint(2);
  EXPECT_EQ(a().doc.undo.size(), 0u);
  // Typing in one cell shows the text controls.
  click(on_screen(200, 130), 2);
  ASSERT_TRUE(a().edit);
  look::forget_items();
  repaint(3);
  EXPECT_FALSE(look::item("inspector/Zellen verbinden"));
  // A range of cells brings the table's controls back, merging enabled.
  drag(on_screen(200, 130), on_screen(600, 130));
  ASSERT_TRUE(a().cells);
  look::forget_items();
  repaint(3);
  shot("inspector-cell-range");
  click_item("inspector/Zellen verbinden");
  repaint(3);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  EXPECT_EQ(table().rows[0].cells[0].col_span, 3u);
  EXPECT_EQ(table().rows[0].cells[0].row_span, 1u);
  EXPECT_FALSE(a().cells);
}

TEST_F(LeftoversWindow, FourteenTableStylesAndTheSecondRowGivesALighterHeader) {
  open_with_table();
  std::get<slidora::model::Table>(a().doc.deck.slides.front().shapes.front().kind.v).header = true;
  a().selection = {950};
  look::forget_items();
  repaint(3);
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(look::item("inspector/tblstyle-" + std::to_string(i))) << i;
  EXPECT_FALSE(look::item("inspector/tblstyle-14"));
  // The first of the second row sits under the first of the first.
  EXPECT_NEAR(testsupport::item("inspector/tblstyle-7").min.x, testsupport::item("inspector/tblstyle-0").min.x, 1);
  EXPECT_GT(testsupport::item("inspector/tblstyle-7").min.y, testsupport::item("inspector/tblstyle-0").max.y);
  shot("inspector-table-styles");
  click_item("inspector/tblstyle-9");
  repaint(2);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  const auto* head = std::get_if<slidora::model::Fill::Solid>(&table().rows[0].cells[0].fill.v);
  ASSERT_NE(head, nullptr);
  const auto* theme = std::get_if<slidora::model::Color::Theme>(&head->color.v);
  ASSERT_NE(theme, nullptr);
  EXPECT_EQ(theme->slot, slidora::model::Slot::Accent3);
  EXPECT_FLOAT_EQ(theme->bright, 0.6f);
}

TEST_F(LeftoversWindow, AShiftClickOnAnotherCellChoosesTheCellsBetween) {
  open_with_table();
  click(on_screen(600, 250), 2);  // the last cell
  ASSERT_TRUE(a().edit);
  press_release(on_screen(400, 190), {.shift = true});
  ASSERT_TRUE(a().cells);
  EXPECT_EQ(a().cells->first_row, 1u);
  EXPECT_EQ(a().cells->last_row, 2u);
  EXPECT_EQ(a().cells->first_col, 1u);
  EXPECT_EQ(a().cells->last_col, 2u);
  a().commands.emplace_back(command::TABLE_DELETE_ROWS);
  repaint(2);
  EXPECT_EQ(table().rows.size(), 1u);
  EXPECT_FALSE(a().cells);
}

TEST_F(LeftoversWindow, ControlClickTogglesAShapeAndAChartDoubleClickOpensItsData) {
  open_app({deck_file("auswahl.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  auto& shapes = a().doc.deck.slides.front().shapes;
  shapes.clear();
  shapes.push_back(slidora::model::Shape::geom(901, "Rechteck 1", {100, 100, 200, 100}, "rect"));
  shapes.push_back(slidora::model::Shape::geom(902, "Rechteck 2", {500, 300, 100, 100}, "rect"));
  slidora::model::Shape chart = slidora::model::Shape::geom(903, "Diagramm", {100, 300, 200, 150}, "rect");
  chart.kind.v = slidora::model::Chart{};
  shapes.push_back(chart);
  for (auto& s : shapes) s.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0x4a, 0x90, 0xd9)};
  a().selection.clear();
  repaint(4);
  press_release(on_screen(200, 150), {});
  press_release(on_screen(550, 350), {.ctrl = true});
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{901, 902}));
  press_release(on_screen(200, 150), {.ctrl = true});
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{902}));
  click(on_screen(200, 375), 2);
  repaint(3);
  EXPECT_TRUE(a().dialog.has_value() && std::holds_alternative<dialogs::ChartData>(*a().dialog));
}

// The pointer tells the tool: the hand over a shape an armed painter would paint (the arrow beside
// it), the crosshair while a pen is chosen.
TEST_F(LeftoversWindow, ThePainterAndThePenShowTheirPointers) {
  open_app({deck_file("zeiger.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  auto& shapes = a().doc.deck.slides.front().shapes;
  shapes.clear();
  shapes.push_back(slidora::model::Shape::geom(901, "Rechteck 1", {100, 100, 200, 100}, "rect"));
  shapes.push_back(slidora::model::Shape::geom(902, "Rechteck 2", {500, 300, 100, 100}, "rect"));
  a().selection = {901};
  repaint(3);
  move(on_screen(550, 350));
  repaint(2);
  EXPECT_NE(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);
  a().commands.emplace_back(command::EDIT_PAINTER);
  repaint(2);
  ASSERT_EQ(a().painter, command::Painter::Once);
  move(on_screen(560, 360));
  repaint(2);
  EXPECT_EQ(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);
  move(on_screen(800, 100));
  repaint(2);
  EXPECT_NE(ImGui::GetMouseCursor(), ImGuiMouseCursor_Hand);
  key(gui::Key::escape);
  EXPECT_FALSE(loop_->context().crosshair(gui::ViewportId::root()));
  a().ink = 0;
  move(on_screen(400, 250));
  repaint(2);
  EXPECT_TRUE(loop_->context().crosshair(gui::ViewportId::root()));
  a().ink.reset();
  move(on_screen(410, 260));
  repaint(2);
  EXPECT_FALSE(loop_->context().crosshair(gui::ViewportId::root()));
}

TEST_F(LeftoversWindow, TheFormatPainterCopiesALookAndPutsItOnTheNextClickedShape) {
  open_app({deck_file("pinsel.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  auto& shapes = a().doc.deck.slides.front().shapes;
  shapes.clear();
  shapes.push_back(slidora::model::Shape::geom(901, "Rechteck 1", {100, 100, 200, 100}, "rect"));
  shapes.push_back(slidora::model::Shape::geom(902, "Rechteck 2", {500, 300, 100, 100}, "rect"));
  shapes.push_back(slidora::model::Shape::geom(903, "Rechteck 3", {100, 350, 100, 100}, "rect"));
  shapes[0].fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0xd9, 0x4a, 0x4a)};
  for (std::size_t i = 1; i < 3; ++i) shapes[i].fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0x4a, 0x90, 0xd9)};
  const slidora::model::Fill red = shapes[0].fill;
  a().selection = {901};
  repaint(3);
  a().commands.emplace_back(command::EDIT_PAINTER);
  repaint(2);
  ASSERT_EQ(a().painter, command::Painter::Once);
  press_release(on_screen(550, 350), {});
  EXPECT_EQ(a().current_slide().shape(902)->fill, red);
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{902}));
  EXPECT_EQ(a().doc.undo.size(), 1u);
  EXPECT_EQ(a().painter, command::Painter::Off);
  // Once used, the next click is an ordinary one.
  press_release(on_screen(150, 400), {});
  EXPECT_NE(a().current_slide().shape(903)->fill, red);

  // Armed again, Escape disarms it and the click after changes nothing.
  a().selection = {901};
  a().commands.emplace_back(command::EDIT_PAINTER);
  repaint(2);
  key(gui::Key::escape);
  EXPECT_EQ(a().painter, command::Painter::Off);
  press_release(on_screen(150, 400), {});
  EXPECT_NE(a().current_slide().shape(903)->fill, red);
  EXPECT_EQ(a().doc.undo.size(), 1u);
}

}  // namespace
