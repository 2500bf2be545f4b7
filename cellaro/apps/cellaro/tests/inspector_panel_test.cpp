// The inspector driven through real toolkit frames without a window: typing into its text
// fields gives one undo step per edit, fields applied on leaving keep bad input out, the
// chosen tab survives a chart selection, and the cell pages' controls write the codes and
// styles they promise.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/app.h"
#include "i18n/i18n.h"
#include "inspector/inspector.h"
#include "plattform/gui/inspect.h"
#include "testsupport/imgui.h"
#include "look/items.h"
#include "testsupport/items.h"

namespace inspector {
namespace {

namespace gui = plattform::gui;

class InspectorTyping : public testing::Test {
 protected:
  void SetUp() override {
    cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
    for (std::uint32_t r = 0; r < 3; ++r)
      for (std::uint32_t c = 0; c < 2; ++c) {
        cellaro::kern::Cell cell;
        cell.input = cellaro::kern::Input{cellaro::kern::Value::number(r * 2 + c + 1)};
        wb.sheets[0].put(r, c, cell);
      }
    cellaro::kern::Chart chart;
    chart.data = *cellaro::kern::Area::parse("A1:B3");
    wb.sheets[0].charts.push_back(chart);
    cellaro::kern::TextBox box;
    box.text = cellaro::kern::Text("Hallo");
    wb.sheets[0].texts.push_back(box);
    app_.emplace(app::App::with_ctx(ctx_, cellaro::doc::Doc::new_(std::move(wb))));
    look::forget_items();  // what earlier tests drew is no part of this panel
  }
  void TearDown() override {
    app_.reset();
  }

  app::App& app() { return *app_; }

  // One frame of the panel; the mouse cursor shape it asked for.
  ImGuiMouseCursor frame() {
    ImGui::NewFrame();
    const gui::Rect band{{924, 0}, {1200, 800}};
    ImGui::SetNextWindowPos(band.min);
    ImGui::SetNextWindowSize(band.size());
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("inspector", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
    app::inspector_frame(app(), ctx_, band);
    ImGui::End();
    ImGui::PopStyleVar();
    ImGuiMouseCursor cursor = ImGui::GetMouseCursor();
    ImGui::EndFrame();
    return cursor;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void click(float x, float y) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = {x, y};
    frame();
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
  }
  void type(const std::string& text) {
    for (char c : text) {
      ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(c));
      frame();
    }
  }
  void key(ImGuiKey k) {
    ImGuiIO& io = ImGui::GetIO();
    int index = io.KeyMap[k];
    if (index < 0) {
      io.KeyMap[k] = 200 + k;
      index = io.KeyMap[k];
    }
    io.KeysDown[index] = true;
    frame();
    io.KeysDown[index] = false;
    frame();
  }
  // The chart's data field (the second) emptied and typed over; the field keeps the focus.
  void retype_data(const std::string& text) {
    click_item("chart-data");
    key(ImGuiKey_End);
    for (int i = 0; i < 8; ++i) key(ImGuiKey_Backspace);
    type(text);
  }

  // A click on the middle of the item the kit drew at this id path.
  void click_item(std::string_view path) {
    const gui::Rect r = testsupport::item(path);
    click((r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2);
  }
  void choose_tab(int tab) {
    frame();  // the tabs are where the latest frame drew them
    click_item("inspector-tab/" + std::to_string(tab));
  }
  void set_style(const std::function<void(cellaro::kern::Style&)>& change) {
    cellaro::kern::Style s = app().doc.current().style(0, 0);
    change(s);
    app().doc.current().set_style(0, 0, s);
  }
  const cellaro::kern::Style& a1() { return app().doc.current().style(0, 0); }
  std::optional<std::string> code() {
    return a1().format ? std::optional<std::string>(a1().format->str()) : std::nullopt;
  }

  testsupport::HeadlessImGui imgui_{{.display = {1200, 800}, .default_font = true}};
  gui::Context ctx_{[] {}};
  std::optional<app::App> app_;
};

TEST_F(InspectorTyping, ATitleTypedOverManyFramesIsOneUndoStep) {
  app().doc.object = cellaro::doc::PickChart{0};
  frames(2);
  click_item("chart-title");
  const std::size_t before = app().doc.undo.size();
  type("Umsatz 2026");
  // The chart follows the typing at once, without an undo step per keystroke.
  EXPECT_EQ(app().doc.current().charts[0].title, "Umsatz 2026");
  EXPECT_EQ(app().doc.undo.size(), before);
  click(1060, 780);  // leave the field
  EXPECT_EQ(app().doc.undo.size(), before + 1);
  EXPECT_TRUE(app().doc.dirty);
  app().doc.undo_step();
  EXPECT_EQ(app().doc.current().charts[0].title, "");
  app().doc.redo_step();
  EXPECT_EQ(app().doc.current().charts[0].title, "Umsatz 2026");

  // A second edit is a second step.
  click_item("chart-title");
  type("!");
  key(ImGuiKey_Enter);
  frames(1);
  EXPECT_EQ(app().doc.current().charts[0].title, "Umsatz 2026!");
  EXPECT_EQ(app().doc.undo.size(), before + 2);
}

TEST_F(InspectorTyping, TheDataAreaAppliesWhenLeftAndIgnoresBadText) {
  app().doc.object = cellaro::doc::PickChart{0};
  frames(2);
  retype_data("A1:A3");
  EXPECT_EQ(app().doc.current().charts[0].data, *cellaro::kern::Area::parse("A1:B3"));  // not yet
  const std::size_t before = app().doc.undo.size();
  click(1060, 780);
  EXPECT_EQ(app().doc.current().charts[0].data, *cellaro::kern::Area::parse("A1:A3"));
  EXPECT_EQ(app().doc.undo.size(), before + 1);

  click_item("chart-data");
  type("??");
  click(1060, 780);
  EXPECT_EQ(app().doc.current().charts[0].data, *cellaro::kern::Area::parse("A1:A3"));
  EXPECT_EQ(app().doc.undo.size(), before + 1);
}

TEST_F(InspectorTyping, TypedDataNeverGoesToAnotherChart) {
  cellaro::kern::Chart second;
  second.data = *cellaro::kern::Area::parse("B1:B3");
  app().doc.current().charts.push_back(second);
  app().doc.object = cellaro::doc::PickChart{0};
  frames(2);
  retype_data("C1:C3");
  app().doc.object = cellaro::doc::PickChart{1};  // moved under the field, e.g. by the assistant
  frames(2);
  click(1060, 780);
  EXPECT_EQ(app().doc.current().charts[0].data, *cellaro::kern::Area::parse("A1:B3"));
  EXPECT_EQ(app().doc.current().charts[1].data, *cellaro::kern::Area::parse("B1:B3"));
}

TEST_F(InspectorTyping, TextBoxTextIsOneStepAndNothingChangesWithoutInput) {
  app().doc.object = cellaro::doc::PickTextBox{0};
  frames(3);
  const std::size_t before = app().doc.undo.size();
  frames(5);
  EXPECT_EQ(app().doc.undo.size(), before);  // showing the page changes nothing
  click_item("text-box");
  type(" Welt");
  click(1060, 790);
  EXPECT_EQ(app().doc.current().texts[0].text, "Hallo Welt");
  EXPECT_EQ(app().doc.undo.size(), before + 1);
}

TEST_F(InspectorTyping, TheTabStaysWhileAChartIsSelected) {
  frames(2);
  EXPECT_EQ(app().inspector_state.tab, 0);  // the table page first
  // The third segment of the tab bar, near the top of the panel.
  choose_tab(2);
  EXPECT_EQ(app().inspector_state.tab, 2);
  app().doc.object = cellaro::doc::PickChart{0};
  frames(2);
  app().doc.object = std::monostate{};
  frames(2);
  EXPECT_EQ(app().inspector_state.tab, 2);
}

TEST_F(InspectorTyping, AStaleIndexShowsOnlyTheHeading) {
  // Whether the panel's latest frame showed any of its text fields.
  const auto any_field = [] {
    return std::ranges::any_of(std::array{"chart-title", "chart-data", "text-box", "table-name", "own-format"},
                               [](const char* path) { return testsupport::drawn_now(path); });
  };
  for (const cellaro::doc::Picked& pick : {cellaro::doc::Picked{cellaro::doc::PickChart{7}}, cellaro::doc::Picked{cellaro::doc::PickTextBox{7}}}) {
    app().doc.object = pick;
    frames(3);
    EXPECT_FALSE(any_field()) << pick.index();
  }
  app().doc.object = cellaro::doc::PickChart{0};
  frames(3);
  EXPECT_TRUE(any_field());  // the chart that exists has its fields
  EXPECT_TRUE(app().doc.undo.empty());
}

TEST_F(InspectorTyping, DataFormatChoices) {
  plattform::set_interface_lang(plattform::Lang::De);
  choose_tab(1);
  struct Case {
    const char* label;
    std::optional<std::string> want;
  };
  const Case cases[] = {{"Zahl", "#,##0.00"}, {"Währung", "#,##0.00 €"}, {"Prozent", "0%"},
                        {"Wissenschaftlich", "0E+00"}, {"Automatisch", std::nullopt}};
  for (const Case& c : cases) {
    const std::size_t before = app().doc.undo.size();
    click_item("data-format");
    frames(2);  // the list takes its place in the frame after it opened
    click_item(c.label);
    EXPECT_EQ(code(), c.want) << c.label;
    EXPECT_EQ(app().doc.undo.size(), before + 1) << c.label;
  }
}

TEST_F(InspectorTyping, DecimalsThousandsAndOwnCodes) {
  choose_tab(1);
  set_style([](cellaro::kern::Style& s) { s.format = cellaro::kern::Text("0.0%"); });
  frames(2);
  click_item("Dezimalstellen/\u2212");
  EXPECT_EQ(code(), std::optional<std::string>("0%"));

  set_style([](cellaro::kern::Style& s) { s.format = cellaro::kern::Text("0.00"); });
  frames(2);
  click_item("Tausendertrennzeichen");
  EXPECT_EQ(code(), std::optional<std::string>("#,##0.00"));

  // The own code applies on Enter in the user's notation; leaving otherwise discards it.
  click_item("own-format");
  key(ImGuiKey_End);
  for (int i = 0; i < 10; ++i) key(ImGuiKey_Backspace);
  type("0,000");
  click(1060, 790);
  EXPECT_EQ(code(), std::optional<std::string>("#,##0.00"));
  click_item("own-format");
  key(ImGuiKey_End);
  for (int i = 0; i < 10; ++i) key(ImGuiKey_Backspace);
  type("0,000");
  key(ImGuiKey_Enter);
  EXPECT_EQ(code(), std::optional<std::string>("0.000"));
  click_item("own-format");
  key(ImGuiKey_End);
  for (int i = 0; i < 10; ++i) key(ImGuiKey_Backspace);
  key(ImGuiKey_Enter);
  EXPECT_EQ(code(), std::nullopt);  // an empty field removes the code
}

TEST_F(InspectorTyping, BordersAndFill) {
  choose_tab(1);
  click_item("borders/Außen");
  const cellaro::kern::Borders& b = a1().borders;
  for (const cellaro::kern::BorderLine* line : {&b.top, &b.bottom, &b.left, &b.right}) {
    EXPECT_EQ(line->kind, 0);
    EXPECT_EQ(line->color, (cellaro::kern::Rgb{58, 58, 60}));
  }
  click_item("borders/Keine");
  EXPECT_TRUE(a1().borders.none());
  click_item("swatches/Keine Füllung");
  EXPECT_FALSE(a1().fill);
}

TEST_F(InspectorTyping, TextPageSizeStaysInItsRange) {
  choose_tab(2);
  set_style([](cellaro::kern::Style& s) { s.size = 96; });
  frames(2);
  const std::size_t before = app().doc.undo.size();
  click_item("Größe/+");
  EXPECT_EQ(app().doc.undo.size(), before);  // disabled at the top
  click_item("Größe/\u2212");
  EXPECT_EQ(a1().size, std::optional<float>(95));
  click_item("align/2");
  EXPECT_EQ(a1().align, 2);
}

TEST_F(InspectorTyping, TablePage) {
  auto& tables = app().doc.current().tables;
  cellaro::kern::Table first;
  first.name = cellaro::kern::Text("Tabelle1");
  first.area = *cellaro::kern::Area::parse("A1:B3");
  cellaro::kern::Table row;
  row.name = cellaro::kern::Text("Umsatz");
  row.area = *cellaro::kern::Area::parse("D1:E1");
  tables = {first, row};
  frames(2);

  // A name already taken is dropped; a free one is one undo step.
  auto rename = [&](const std::string& name) {
    click_item("table-name");
    key(ImGuiKey_End);
    for (int i = 0; i < 12; ++i) key(ImGuiKey_Backspace);
    type(name);
    key(ImGuiKey_Enter);
  };
  std::size_t before = app().doc.undo.size();
  rename("umsatz");
  EXPECT_EQ(tables[0].name, "Tabelle1");
  rename("  ");
  EXPECT_EQ(tables[0].name, "Tabelle1");
  EXPECT_EQ(app().doc.undo.size(), before);
  rename("Bestellungen");
  EXPECT_EQ(tables[0].name, "Bestellungen");
  EXPECT_EQ(app().doc.undo.size(), before + 1);

  // Header rows of a one-row table stop at one.
  app().doc.sel = {{0, 3}, {0, 3}};
  frames(2);
  before = app().doc.undo.size();
  click_item("Kopfzeilen/+");
  EXPECT_EQ(tables[1].header_rows, 1u);
  EXPECT_EQ(app().doc.undo.size(), before);
  click_item("Kopfzeilen/\u2212");
  EXPECT_EQ(tables[1].header_rows, 0u);
  click_item("Abwechselnde Zeilenfarbe");
  EXPECT_FALSE(tables[1].banded);
  EXPECT_EQ(app().doc.undo.size(), before + 2);

  // Dissolving keeps the cells.
  app().doc.sel = {{0, 0}, {0, 0}};
  frames(2);
  click_item("Tabelle auflösen (Zellen bleiben)");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].name, "Umsatz");
  EXPECT_TRUE(app().doc.current().cell(0, 0));
}

}  // namespace
}  // namespace inspector
