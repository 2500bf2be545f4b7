// The canvas in a real window under Xvfb: the sample workbook laid out (PNG), a chart and a
// text box dragged with real pointer events (one undo step each), and the presentation
// (PNG) paged with keys and left with Escape.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include "canvas/canvas.h"
#include "cellaro/doc/changes.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;

class CanvasWindow : public WindowTest {
 protected:
  void drag(gui::Vec2 from, gui::Vec2 to) {
    send(gui::Event::moved(from));
    send(gui::Event::button_event(gui::PointerButton::primary, true, from));
    send(gui::Event::moved({(from.x + to.x) / 2, (from.y + to.y) / 2}));
    send(gui::Event::moved(to));
    send(gui::Event::button_event(gui::PointerButton::primary, false, to));
  }
  // Where an item of the shown sheet is on screen in the last frame.
  canvas::Rect on_screen(canvas::Kind kind, std::size_t index) {
    const cellaro::kern::Sheet& sheet = app().doc.current();
    canvas::Page page = canvas::page_of(sheet, app().canvas.width);
    for (const canvas::Placed& p : page.placed)
      if (p.kind == kind && p.index == index) return canvas::on_screen(p.rect, app().canvas.origin, app().zoom);
    ADD_FAILURE() << "not laid out";
    return {};
  }
};

// A merged area of a banded table is one cell: one fill over it, no stripes of the rows it
// covers.
TEST_F(CanvasWindow, AMergeInABandedTableHasOneFill) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  const char* texts[] = {"Region", "Wert", "Nord", "1", "Süd", "2", "Ost", "3", "West", "4", "Mitte", "5"};
  for (std::uint32_t i = 0; i < 12; ++i) s.put(i / 2, i % 2, cellaro::kern::Cell{cellaro::kern::Value::text(texts[i]), {}});
  s.tables.push_back(cellaro::kern::Table{cellaro::kern::Text("Tabelle1"), *cellaro::kern::Area::parse("A1:B6")});
  s.merges.push_back(*cellaro::kern::Area::parse("B2:B5"));
  start(cellaro::doc::Doc::new_(std::move(wb)));
  app().view = View::Canvas;
  app().inspector = false;
  repaint();
  shot("canvas_merged_banded");
  canvas::Rect table{};
  for (const canvas::Placed& p : canvas::page_of(app().doc.current(), app().canvas.width).placed)
    if (p.kind == canvas::Kind::Table) table = canvas::on_screen(p.body, app().canvas.origin, app().zoom);
  ASSERT_GT(table.height(), 0);
  // The merge: the right half of the body from its second to its fifth row.
  const float row = (table.max.y - table.min.y) / 6;
  const int x = static_cast<int>((table.min.x + table.max.x) / 2 + (table.max.x - table.min.x) / 4);
  std::vector<std::uint32_t> seen;
  for (int y = static_cast<int>(table.max.y - row * 5 + 3); y < static_cast<int>(table.max.y - row - 3); ++y) {
    const std::uint8_t* p = last_shot_.pixel(x + 20, y);
    seen.push_back(std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2]);
  }
  ASSERT_FALSE(seen.empty());
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen.size(), 1u) << "stripes inside the merged area";
}

// Cells the assistant writes right beside and below a table show on the canvas too.
TEST_F(CanvasWindow, CellsTheAssistantWritesBesideATableShow) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Sheet& s = wb.sheets[0];
  const char* texts[] = {"Region", "Wert", "Nord", "1", "Süd", "2"};
  for (std::uint32_t i = 0; i < 6; ++i) s.put(i / 2, i % 2, cellaro::kern::Cell{cellaro::kern::Value::text(texts[i]), {}});
  s.tables.push_back(cellaro::kern::Table{cellaro::kern::Text("Tabelle1"), *cellaro::kern::Area::parse("A1:B3")});
  start(cellaro::doc::Doc::new_(std::move(wb)));
  app().view = View::Canvas;
  app().inspector = false;
  repaint();
  auto [failed, said] = app().ki_call("zellen_schreiben", nlohmann::json::parse(R"j({"start":"A4","zeilen":[["Summe","=SUMME(B2:B3)"]]})j"));
  ASSERT_FALSE(failed) << said;
  failed = app().ki_call("zellen_schreiben", nlohmann::json::parse(R"({"start":"C1","zeilen":[["Notiz"],["gut"]]})")).first;
  ASSERT_FALSE(failed);
  repaint();
  shot("canvas_assistant_cells_beside_a_table");
  std::vector<std::string> shown;
  for (const canvas::Placed& p : canvas::page_of(app().doc.current(), app().canvas.width).placed)
    if (p.kind == canvas::Kind::Table) shown.push_back(canvas::tables(app().doc.current())[p.index].area.a1());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"A1:B3", "A4:B4", "C1:C2"}));
}

TEST_F(CanvasWindow, TheSampleOnTheCanvasAndDraggedObjects) {
  start(sample_doc());
  ASSERT_EQ(app().view, View::Canvas);
  ASSERT_FALSE(app().doc.current().charts.empty());
  app().doc.change(cellaro::doc::act::add_text_box(canvas::bottom(app().doc.current()) + 24));
  app().doc.undo.clear();
  repaint();
  shot("canvas_sample");

  // Half size, so that everything lies in the visible part; moves count in screen points.
  app().zoom = 0.5f;
  repaint();

  // A chart moves by its body.
  const canvas::Rect chart = on_screen(canvas::Kind::Chart, 0);
  const gui::Vec2 grip{(chart.min.x + chart.max.x) / 2, (chart.min.y + chart.max.y) / 2};
  drag(grip, {grip.x + 40, grip.y + 30});
  ASSERT_TRUE(app().doc.current().charts[0].at);
  EXPECT_EQ(app().doc.undo.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<cellaro::doc::PickChart>(app().doc.object));

  // The chart grows from its corner.
  const canvas::Rect moved = on_screen(canvas::Kind::Chart, 0);
  const cellaro::kern::Point size = app().doc.current().charts[0].size;
  drag({moved.max.x - 4, moved.max.y - 4}, {moved.max.x + 60, moved.max.y + 40});
  EXPECT_NEAR(app().doc.current().charts[0].size.x, size.x + 120, 2.0f);
  EXPECT_NEAR(app().doc.current().charts[0].size.y, size.y + 80, 2.0f);
  EXPECT_EQ(app().doc.undo.size(), 2u);

  // The text box moves.
  const std::size_t last = app().doc.current().texts.size() - 1;
  const canvas::Rect text = on_screen(canvas::Kind::Text, last);
  const cellaro::kern::Point at = app().doc.current().texts[last].at;
  drag({text.min.x + 5, text.min.y + 5}, {text.min.x + 105, text.min.y - 15});
  EXPECT_EQ(app().doc.current().texts[last].at, (cellaro::kern::Point{at.x + 200, at.y - 40}));
  EXPECT_EQ(app().doc.undo.size(), 3u);
  shot("canvas_dragged");

  app().doc.undo_step();
  app().doc.undo_step();
  app().doc.undo_step();
  EXPECT_FALSE(app().doc.current().charts[0].at);
}

TEST_F(CanvasWindow, ATextBoxIsEditedInPlaceAsOneStep) {
  start(sample_doc());
  app().doc.change(cellaro::doc::act::add_text_box(canvas::bottom(app().doc.current()) + 24));
  app().doc.undo.clear();
  app().zoom = 0.5f;
  repaint();
  const std::size_t last = app().doc.current().texts.size() - 1;
  const canvas::Rect text = on_screen(canvas::Kind::Text, last);
  const gui::Vec2 at{text.max.x - 6, text.min.y + 4};
  loop_->inject(gui::ViewportId::root(), gui::Event::moved(at));
  // The second press carries the system's count of two, as a real double click does.
  for (auto [down, clicks] : {std::pair{true, 1}, {false, 1}, {true, 2}, {false, 2}}) {
    loop_->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, down, at, clicks));
    run(1);
  }
  run(3);
  ASSERT_EQ(app().canvas.editing, last);
  shot("canvas_text_edit");

  send(gui::Event::key_event(gui::Key::end, true));
  send(gui::Event::key_event(gui::Key::end, false));
  send(gui::Event::text_event("chen"));
  EXPECT_EQ(app().doc.current().texts[last].text, "Textchen");
  EXPECT_TRUE(app().doc.undo.empty());

  // A click elsewhere ends the edit with one step.
  drag({700, 700}, {700, 700});
  EXPECT_FALSE(app().canvas.editing);
  EXPECT_EQ(app().doc.undo.size(), 1u);
  app().doc.undo_step();
  EXPECT_EQ(app().doc.current().texts[last].text, "Text");
}

TEST_F(CanvasWindow, ThePresentationPagesAndEndsWithEscape) {
  start(sample_doc());
  ASSERT_EQ(app().doc.book.sheets.size(), 2u);
  app().doc.sheet = 1;
  app().doc.change(cellaro::doc::act::add_sheet());  // an empty third sheet
  app().doc.sheet = 0;
  app().presenting = true;  // what "view.present" sets, without the full-screen switch
  app().canvas.page = 0;
  repaint();
  shot("canvas_present");

  send(gui::Event::key_event(gui::Key::right, true));
  send(gui::Event::key_event(gui::Key::right, false));
  EXPECT_EQ(app().canvas.page, 1u);
  shot("canvas_present_2");

  // An empty sheet shows its name; paging stops at the last sheet.
  for (int i = 0; i < 2; ++i) {
    send(gui::Event::key_event(gui::Key::space, true));
    send(gui::Event::key_event(gui::Key::space, false));
  }
  EXPECT_EQ(app().canvas.page, 2u);
  shot("canvas_present_empty");

  for (int i = 0; i < 2; ++i) {
    send(gui::Event::key_event(gui::Key::left, true));
    send(gui::Event::key_event(gui::Key::left, false));
  }
  EXPECT_EQ(app().canvas.page, 0u);

  const cellaro::doc::Sel before = app().doc.sel;
  send(gui::Event::key_event(gui::Key::escape, true));
  send(gui::Event::key_event(gui::Key::escape, false));
  EXPECT_FALSE(app().presenting);
  EXPECT_EQ(app().doc.sel, before);
  EXPECT_EQ(app().doc.sheet, 0u);
}

}  // namespace
}  // namespace app
