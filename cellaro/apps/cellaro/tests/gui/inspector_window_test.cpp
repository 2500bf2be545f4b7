// The inspector in a real Cellaro window under Xvfb: each page (table, no table, cell with
// number, currency and date formats, text, chart, text box) in the light palette and a few
// in the dark one, taken as PNGs; clicks on the tab bar switch the page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <string>

#include "chrome/chrome.h"
#include "command/ids.h"
#include "cellaro/kern/edit.h"
#include "theme/theme.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;

cellaro::doc::Doc orders() {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  auto put = [&](const char* cell, const std::string& text) {
    auto a = cellaro::kern::Area::parse(cell);
    EXPECT_TRUE(cellaro::kern::edit::enter(wb, 0, a->r0, a->c0, text, 2026)) << cell;
  };
  auto style = [&](const char* cell, auto&& change) {
    auto a = cellaro::kern::Area::parse(cell);
    cellaro::kern::Style s = wb.sheets[0].style(a->r0, a->c0);
    change(s);
    wb.sheets[0].set_style(a->r0, a->c0, s);
  };
  put("A1", "Produkt"), put("B1", "Preis"), put("C1", "Menge"), put("D1", "Datum");
  const char* products[] = {"Tisch", "Stuhl", "Lampe", "Regal"};
  for (int r = 0; r < 4; ++r) {
    std::string row = std::to_string(r + 2);
    put(("A" + row).c_str(), products[r]);
    put(("B" + row).c_str(), std::to_string(120 + 35 * r) + ",5");
    put(("C" + row).c_str(), std::to_string(1200 * (r + 1)));
    put(("D" + row).c_str(), std::to_string(46023 + 17 * r));
  }
  style("B2", [](cellaro::kern::Style& s) { s.format = cellaro::kern::Text("#,##0.00 €"); });
  style("C2", [](cellaro::kern::Style& s) { s.format = cellaro::kern::Text("#,##0"); });
  style("D2", [](cellaro::kern::Style& s) { s.format = cellaro::kern::Text("D. MMMM YYYY"); });
  style("A2", [](cellaro::kern::Style& s) {
    s.bold = true;
    s.italic = true;
    s.color = cellaro::kern::Rgb{192, 69, 62};
    s.fill = cellaro::kern::Rgb{230, 242, 234};
    s.align = 2;
    s.valign = 1;
    s.size = 15;
  });
  cellaro::kern::Table t;
  t.name = cellaro::kern::Text("Bestellungen");
  t.area = *cellaro::kern::Area::parse("A1:D5");
  t.style = 2;
  wb.sheets[0].tables.push_back(t);
  cellaro::kern::Chart c;
  c.data = *cellaro::kern::Area::parse("A1:C5");
  c.title = cellaro::kern::Text("Preise und Mengen");
  c.kind = cellaro::kern::ChartKind::Line;
  wb.sheets[0].charts.push_back(c);
  cellaro::kern::TextBox box;
  box.text = cellaro::kern::Text("Quartalsbericht\nzweite Zeile");
  box.size = 18;
  box.bold = true;
  wb.sheets[0].texts.push_back(box);
  return cellaro::doc::Doc::new_(std::move(wb));
}

class InspectorWindow : public WindowTest {
 protected:
  // The middle of tab i of the inspector's tab bar, from the window's band layout.
  gui::Vec2 tab(int i) {
    App& a = app();
    float top = menue::strip_height() + chrome::title_band().first + 2 + (a.ribbon ? 104 : 0) + 32 +
                (a.formula_bar ? 34 : 0);
    const float left = 1240 - 276 + 16, width = 276 - 16 - 14;
    return {left + width * (static_cast<float>(i) + 0.5f) / 3, top + 4 + 10 + 13};
  }
  void shoot(const std::string& name) {
    run(3);
    // A frame first: the scroll area sizes itself from the frame before.
    ASSERT_TRUE(loop_->screenshot(gui::ViewportId::root()));
    shot("inspector_" + name);
  }
  // The inspector beside the grid, from below the tab bar's top to above the status bar.
  gui::Rect panel() {
    const float top = tab(0).y - 14 - 13;
    return {{1240 - 276, top}, {1240, static_cast<float>(last_shot_.height) - 24}};
  }
  // What a person checks on a page in a language with long words: something is shown, and
  // every text shows whole (none cut at its field's or the panel's edge).
  void shoot_and_check(const std::string& name) {
    shoot(name);
    const gui::Rect p = panel();
    const std::uint8_t* bg = last_shot_.pixel(static_cast<int>(p.max.x) - 3, static_cast<int>(p.max.y) - 3);
    EXPECT_GT(ink(last_shot_, p, gui::Color::rgb(bg[0], bg[1], bg[2])), 0.02) << name << ": the inspector is blank";
    EXPECT_THAT(cut_glyphs(p), testing::IsEmpty()) << name;
  }
};

TEST_F(InspectorWindow, EveryPage) {
  start(orders());
  App& a = app();
  a.view = View::Grid;
  a.doc.sel = {{1, 1}, {1, 1}};  // B2, in the table
  run(3);
  EXPECT_EQ(a.inspector_state.tab, 0);
  shoot("table");

  a.doc.sel = {{9, 6}, {9, 6}};  // G10, outside
  shoot("no_table");

  a.doc.sel = {{1, 1}, {1, 1}};
  click(tab(1));
  ASSERT_EQ(a.inspector_state.tab, 1);
  shoot("cell_currency");
  a.doc.sel = {{1, 2}, {1, 2}};
  shoot("cell_number");
  a.doc.sel = {{1, 3}, {1, 3}};
  shoot("cell_date");

  click(tab(2));
  ASSERT_EQ(a.inspector_state.tab, 2);
  a.doc.sel = {{1, 0}, {1, 0}};
  shoot("text");

  a.doc.object = cellaro::doc::PickChart{0};
  shoot("chart");
  a.doc.object = cellaro::doc::PickTextBox{0};
  shoot("text_box");

  a.doc.object = std::monostate{};
  run(3);
  EXPECT_EQ(a.inspector_state.tab, 2);  // the tab outlived the object pages
  EXPECT_TRUE(a.doc.undo.empty());      // looking changed nothing
}

TEST_F(InspectorWindow, FormatCellsOpensTheCellPage) {
  start(orders());
  App& a = app();
  a.view = View::Grid;
  a.doc.sel = {{1, 1}, {1, 1}};
  run(3);
  ASSERT_EQ(a.inspector_state.tab, 0);
  const std::string before = a.edit_text(0, 1, 1);
  // Ctrl+1 as a keyboard sends it: the press, the "1" it types, the release.
  gui::Mods ctrl;
  ctrl.ctrl = ctrl.command = true;
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::num1, true, ctrl));
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("1"));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::num1, false, ctrl));
  run(6);
  EXPECT_EQ(a.inspector_state.tab, 1);
  EXPECT_FALSE(a.edit) << "Ctrl+1 types nothing";
  EXPECT_EQ(a.edit_text(0, 1, 1), before);
  shoot("cell_by_ctrl_1");

  // The menus, the context menu and "More Number Formats…" hand the window this id; it opens
  // the panel when hidden and leaves a picked chart for the cells.
  click(tab(0));
  ASSERT_EQ(a.inspector_state.tab, 0);
  a.inspector = false;
  a.doc.object = cellaro::doc::PickChart{0};
  window().commands.push_back(command::FORMAT_CELLS);
  repaint(6);
  EXPECT_TRUE(a.inspector);
  EXPECT_EQ(a.inspector_state.tab, 1);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(a.doc.object));
}

TEST_F(InspectorWindow, PolishTextsFit) {
  apply_lang(cellaro::kern::Lang::Pl);
  start(orders());
  App& a = app();
  a.view = View::Grid;
  a.doc.sel = {{1, 0}, {1, 0}};
  click(tab(2));
  shoot_and_check("text_pl");
  click(tab(1));
  shoot_and_check("cell_pl");
  a.doc.object = cellaro::doc::PickChart{0};
  shoot_and_check("chart_pl");
  apply_lang(cellaro::kern::Lang::De);
}

TEST_F(InspectorWindow, DarkPages) {
  start(orders());
  App& a = app();
  a.look = settings::Look::Dark;
  // The window dresses its toolkit style once; a test that switches the look redresses it.
  ASSERT_NE(ImGui::GetCurrentContext(), nullptr);
  ImGuiStyle fresh;
  theme::apply(fresh, theme::DARK_STYLE);
  ImGui::GetStyle() = fresh;
  a.doc.object = cellaro::doc::PickChart{0};
  shoot("chart_dark");
  a.doc.object = std::monostate{};
  a.doc.sel = {{1, 1}, {1, 1}};
  a.view = View::Grid;
  shoot("table_dark");
}

}  // namespace
}  // namespace app
