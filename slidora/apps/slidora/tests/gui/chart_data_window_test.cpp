// The chart data grid as a user meets it: opened from the command on a selected chart, typed
// into with real keys, its buttons clicked with the pointer. Apply keeps what was typed, Cancel
// and Escape keep the chart as it was; each closes the dialog. Screenshots in German (with a
// value that does not read) and English.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <string>
#include <variant>
#include <vector>

#include "command/ids.h"
#include "dialogs/dialogs.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "slidora/model/shape.h"
#include "testsupport/lang.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

constexpr std::uint64_t CHART = 905;

class ChartDataWindow : public SlidoraWindowTest {
 protected:
  void SetUp() override {
    open_app({"--neu", "Klar"});
    ASSERT_TRUE(loop_);
    settle();
    slidora::model::Shape chart = slidora::model::Shape::geom(CHART, "Diagramm 5", {300, 200, 240, 180}, "rect");
    chart.kind.v = slidora::model::Chart{slidora::model::ChartKind::Column, {"Q1", "Q2"}, {{"Umsatz", {10, 12.5}, std::nullopt}},
                                std::nullopt, true, false, false};
    a().doc.deck.slides[0].shapes.push_back(chart);
    a().selection = {CHART};
    repaint(4);
  }
  const slidora::model::Chart& chart() {
    const slidora::model::Shape* s = a().current_slide().shape(CHART);
    EXPECT_NE(s, nullptr);
    return std::get<slidora::model::Chart>(s->kind.v);
  }
  void open_data() {
    a().commands.push_back(command::CHART_DATA);
    run(4);
    ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::ChartData>(*a().dialog));
  }
};

// Typed with real keys: Enter goes down, Tab and the arrows across; a new column gets a name
// and values; Apply, clicked, takes it all in one undo step and closes.
TEST_F(ChartDataWindow, ApplyClickedKeepsTheEditAndCloses) {
  open_data();
  type("7");
  key(gui::Key::enter);
  type("8,5");
  click_item("dialog/Spalte hinzufügen");
  type("Gewinn");
  key(gui::Key::down);
  type("3");
  key(gui::Key::down);
  type("4");
  key(gui::Key::left);  // the caret to the cell's start first, then the cell to the left
  key(gui::Key::left);
  type("8,75");  // replaces the cell's text, chosen whole as the cursor came
  run(2);
  const std::size_t steps = a().doc.undo.size();
  click_item("dialog/Übernehmen");
  run(3);
  EXPECT_FALSE(a().dialog);
  EXPECT_EQ(chart().categories, (std::vector<std::string>{"Q1", "Q2"}));
  ASSERT_EQ(chart().series.size(), 2u);
  EXPECT_EQ(chart().series[0].name, "Umsatz");
  EXPECT_EQ(chart().series[0].values, (std::vector<double>{7, 8.75}));
  EXPECT_EQ(chart().series[1].name, "Gewinn");
  EXPECT_EQ(chart().series[1].values, (std::vector<double>{3, 4}));
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
}

TEST_F(ChartDataWindow, CancelClickedAndEscapeKeepTheChartAndClose) {
  const slidora::model::Chart before = chart();
  for (const bool escape : {false, true}) {
    open_data();
    type("99");
    key(gui::Key::tab);
    run(2);
    if (escape) {
      key(gui::Key::escape);
    } else {
      click_item("dialog/Abbrechen");
    }
    run(3);
    EXPECT_FALSE(a().dialog) << (escape ? "Escape" : "Cancel");
    EXPECT_EQ(chart(), before) << (escape ? "Escape" : "Cancel");
  }
}

// A value that does not read says so in one line; Apply then does nothing until it reads.
TEST_F(ChartDataWindow, AValueThatIsNoNumberBlocksApply) {
  const slidora::model::Chart before = chart();
  open_data();
  type("1.5");
  run(2);
  EXPECT_TRUE(look::item("dialog/problem"));
  EXPECT_NE(testsupport::drawn_text(*look::item("dialog/problem")).find("Zeile1,Spalte1"), std::string::npos)
      << testsupport::drawn_text(*look::item("dialog/problem"));
  shot("diagrammdaten-raster");
  click_item("dialog/Übernehmen");
  run(3);
  ASSERT_TRUE(a().dialog);
  EXPECT_EQ(chart(), before);
  click_item("dialog/cell/1/1");
  type("1,5");
  key(gui::Key::enter);
  click_item("dialog/Übernehmen");
  run(3);
  EXPECT_FALSE(a().dialog);
  EXPECT_EQ(chart().series[0].values, (std::vector<double>{1.5, 12.5}));
}

// Tab-separated cells pasted into a cell fill the grid from there.
TEST_F(ChartDataWindow, PastedCellsFillTheGrid) {
  open_data();
  ImGui::SetClipboardText("5\t6\n7\t8\n");
  key(gui::Key::v, gui::Mods{.ctrl = true});
  send(gui::Event::key_event(gui::Key::unknown, false, {}));
  run(4);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::ChartData>(*a().dialog));
  const dialogs::ChartGrid& g = std::get<dialogs::ChartData>(*a().dialog).grid;
  EXPECT_EQ(g.values, (std::vector<std::vector<std::string>>{{"5", "6"}, {"7", "8"}}));
  // The cell typed in shows what was pasted, not the line the field made of it.
  type("9");
  run(2);
  EXPECT_EQ(std::get<dialogs::ChartData>(*a().dialog).grid.values[0][0], "9");
}

// Enter moves down while a cell is typed in; with none open it applies.
TEST_F(ChartDataWindow, EnterAppliesWhenNoCellIsOpen) {
  open_data();
  type("20");
  key(gui::Key::enter);
  ASSERT_TRUE(a().dialog);
  EXPECT_EQ(std::get<dialogs::ChartData>(*a().dialog).grid.cursor, (dialogs::GridCell{2, 1}));
  const auto area = look::current_item("dialog/grid");
  ASSERT_TRUE(area);
  click({area->max.x - 20, area->min.y + 10});  // beside the cells
  key(gui::Key::enter);
  run(3);
  EXPECT_FALSE(a().dialog);
  EXPECT_EQ(chart().series[0].values, (std::vector<double>{20, 12.5}));
}

// A long list of categories scrolls: the cell Enter moves to comes into view, and only the
// rows in view are drawn.
TEST_F(ChartDataWindow, TheGridScrollsToTheCursor) {
  slidora::model::Chart& c = std::get<slidora::model::Chart>(a().doc.deck.slides[0].shapes.back().kind.v);
  c.categories.clear();
  c.series[0].values.clear();
  for (int i = 0; i < 60; ++i) {
    c.categories.push_back("K" + std::to_string(i));
    c.series[0].values.push_back(i);
  }
  open_data();
  EXPECT_FALSE(look::current_item("dialog/cell/40/1")) << "out of view, not drawn";
  for (int i = 0; i < 39; ++i) key(gui::Key::enter);
  type("-1");
  run(3);
  const auto area = look::current_item("dialog/grid");
  const auto cell = look::current_item("dialog/cell/40/1");
  ASSERT_TRUE(area && cell);
  EXPECT_GE(cell->min.y, area->min.y);
  EXPECT_LE(cell->max.y, area->max.y);
  EXPECT_FALSE(look::current_item("dialog/cell/1/1")) << "scrolled out of view";
  EXPECT_EQ(std::get<dialogs::ChartData>(*a().dialog).grid.values[39][0], "-1");
}

// Whatever a cell is given, the grid stays up and says in one line what does not read; what
// reads in the window's language is applied. Each text typed into the first value's cell.
struct Typed {
  const char* text;
  std::optional<double> value;  // none: the line names it and Apply is refused
};

TEST_F(ChartDataWindow, AnyTextInACellIsReadOrNamedInOneLine) {
  const std::vector<Typed> cases = {
      {"abc", std::nullopt},          {"1,5", 1.5},   {"1.5", std::nullopt},   {"-3,25", -3.25},
      {"1.234.567,5", 1234567.5},     {"1e400", std::nullopt},                 {"-1e400", std::nullopt},
      {"99999999999999999999", 1e20}, {"NaN", std::nullopt},                  {"nan", std::nullopt},
      {"inf", std::nullopt},          {"-Inf", std::nullopt},                 {"1,5x", std::nullopt},
      {"x1", std::nullopt},           {"--1", std::nullopt},                  {"1,2,3", std::nullopt},
      {"   ", 0},                     {"", 0},
  };
  for (const Typed& c : cases) {
    open_data();
    type(c.text);
    if (*c.text == '\0') key(gui::Key::delete_);  // the cell's text chosen whole goes
    run(2);
    ASSERT_TRUE(loop_->running());
    const auto problem = look::current_item("dialog/problem");
    EXPECT_EQ(problem.has_value(), !c.value) << c.text;
    if (problem) {
      const std::string line = testsupport::drawn_text(*problem);
      EXPECT_NE(line.find("Zeile1,Spalte1"), std::string::npos) << c.text << ": " << line;
      EXPECT_LE(problem->max.y - problem->min.y, 1.5f * ImGui::GetTextLineHeight()) << c.text << ": one line";
      if (std::string(c.text) == "abc") shot("diagrammdaten-abc");
      click_item("dialog/Übernehmen");
      run(3);
      ASSERT_TRUE(a().dialog) << c.text;
      key(gui::Key::escape);
      run(3);
      EXPECT_EQ(chart().series[0].values[0], 10) << c.text;
    } else {
      click_item("dialog/Übernehmen");
      run(3);
      ASSERT_FALSE(a().dialog) << c.text;
      ASSERT_FALSE(chart().series[0].values.empty()) << c.text;
      EXPECT_EQ(chart().series[0].values[0], *c.value) << c.text;
      a().commands.push_back(command::EDIT_UNDO);
      run(3);
    }
  }
}

class ChartDataWindowEnglish : public ChartDataWindow {
 protected:
  ChartDataWindowEnglish() { env_.set("ORBELA_SPRACHE", "en"); }
};

// In English the point is the decimal mark and the comma groups.
TEST_F(ChartDataWindowEnglish, TheGridReadsEnglishNumbers) {
  for (const auto& [text, value] : std::vector<std::pair<const char*, std::optional<double>>>{
           {"1.5", 1.5}, {"1,5", std::nullopt}, {"1,234.5", 1234.5}, {"abc", std::nullopt}}) {
    open_data();
    type(text);
    run(2);
    EXPECT_EQ(look::current_item("dialog/problem").has_value(), !value) << text;
    if (look::current_item("dialog/problem")) {
      EXPECT_NE(testsupport::drawn_text(*look::current_item("dialog/problem")).find("Row1,column1"), std::string::npos)
          << testsupport::drawn_text(*look::current_item("dialog/problem"));
    }
    click_item("dialog/Apply");
    run(3);
    EXPECT_EQ(a().dialog.has_value(), !value) << text;
    if (a().dialog) key(gui::Key::escape);
    run(3);
    EXPECT_EQ(chart().series[0].values[0], value.value_or(10)) << text;
    if (value) a().commands.push_back(command::EDIT_UNDO);
    run(3);
  }
}

TEST_F(ChartDataWindowEnglish, TheGridShowsInEnglish) {
  open_data();
  type("12.25");
  run(2);
  EXPECT_FALSE(look::item("dialog/problem") && look::current_item("dialog/problem"));
  shot("chart-data-grid");
  // Every label whole, in each language.
  const testsupport::LangGuard keep;
  for (const plattform::Lang lang : {plattform::Lang::De, plattform::Lang::Tr, plattform::Lang::Pl, plattform::Lang::En}) {
    a().lang = lang;  // the window's language, which each frame puts in force
    repaint(3);
    const auto body = look::current_item("dialog/chart-data");
    ASSERT_TRUE(body);
    EXPECT_EQ(testsupport::cut_glyphs(*body), std::vector<std::string>{}) << static_cast<int>(lang);
    // The row of grid buttons ends inside the dialog.
    const auto last = look::current_item("dialog/" + std::string(slidora::i18n::t("Remove Column")));
    ASSERT_TRUE(last) << static_cast<int>(lang);
    EXPECT_LE(last->max.x, body->max.x) << static_cast<int>(lang);
  }
  click_item("dialog/Apply");
  run(3);
  EXPECT_FALSE(a().dialog);
  EXPECT_EQ(chart().series[0].values, (std::vector<double>{12.25, 12.5}));
}

}  // namespace
