// The document settings, insert, output and check dialogs as a user meets them: each opens
// from its command and closes on Escape; a click beside a dialog closes it, except the chart
// data; a click on a symbol inserts it; the kiosk choice is one undo step; Tab moves to the
// next cell of the chart data.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "command/command.h"
#include "dialogs/dialogs.h"
#include "slidora/model/shape.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

template <class T>
bool is_kind(const dialogs::DialogState& d) {
  return std::holds_alternative<T>(d);
}

// The data grid of a chart with one category and two series.
dialogs::ChartGrid sales() {
  slidora::model::Chart c;
  c.categories = {"Q1"};
  c.series = {{"Reihe 1", {4.3}, std::nullopt}, {"Reihe 2", {2.5}, std::nullopt}};
  return dialogs::grid_of(c, plattform::Lang::De);
}

class DialogKindsWindow : public SlidoraWindowTest {
 protected:
  void start() {
    open_app({"--neu", "Klar"});
    ASSERT_TRUE(loop_);
    settle();
  }
  void command(const std::string& id) {
    a().commands.push_back(id);
    run(4);
  }
};

TEST_F(DialogKindsWindow, EachDialogOpensFromItsCommandAndEscapeClosesIt) {
  start();
  const struct {
    const char* id;
    bool (*kind)(const dialogs::DialogState&);
    const char* shot;
  } cases[] = {
      {command::INSERT_TABLE, is_kind<dialogs::TableSize>, "tabelle"},
      {command::INSERT_SYMBOL, is_kind<dialogs::Symbol>, "symbol"},
      {command::FILE_PRINT, is_kind<dialogs::Print>, "drucken"},
      {command::FILE_IMAGES, is_kind<dialogs::ExportPictures>, "bilder"},
      {command::PLAY_SETUP, is_kind<dialogs::ShowSetup>, "vorfuehrung"},
      {command::INSERT_HEADER_FOOTER, is_kind<dialogs::HeaderFooter>, "kopf-fusszeile"},
      {command::REVIEW_ACCESS, is_kind<dialogs::Accessibility>, "barrierefreiheit"},
      {command::SLIDE_SECTION, is_kind<dialogs::RenameSection>, "abschnitt"},
  };
  for (const auto& c : cases) {
    command(c.id);
    ASSERT_TRUE(a().dialog) << c.id;
    EXPECT_TRUE(c.kind(*a().dialog)) << c.id;
    shot(std::string("dialog-") + c.shot);
    key(gui::Key::escape);
    run(3);
    EXPECT_FALSE(a().dialog) << c.id;
  }
  a().dialog = dialogs::ChartData{.grid = sales(), .shape = 1};
  run(4);
  shot("dialog-diagrammdaten");
  key(gui::Key::escape);
  run(3);
  EXPECT_FALSE(a().dialog);

  // Enter in the save-location dialog chooses the file store.
  a().dialog = dialogs::SaveWhere{};
  run(4);
  shot("dialog-wohin");
  key(gui::Key::enter);
  run(1);
  EXPECT_FALSE(a().dialog);
}

TEST_F(DialogKindsWindow, AClickBesideClosesEveryDialogButTheChartData) {
  start();
  command(command::FILE_PRINT);
  ASSERT_TRUE(a().dialog);
  click({30, 400});
  run(3);
  EXPECT_FALSE(a().dialog);

  a().dialog = dialogs::ChartData{.grid = sales(), .shape = 1};
  run(4);
  type("getippt");
  run(2);
  click({30, 400});
  run(3);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::ChartData>(*a().dialog));
  EXPECT_EQ(std::get<dialogs::ChartData>(*a().dialog).grid.values[0][0], "getippt");
}

TEST_F(DialogKindsWindow, TabMovesToTheNextCellOfTheChartData) {
  start();
  a().dialog = dialogs::ChartData{.grid = sales(), .shape = 1};
  run(4);
  type("Nord");
  key(gui::Key::tab);
  type("Süd");
  run(2);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::ChartData>(*a().dialog));
  const dialogs::ChartGrid& g = std::get<dialogs::ChartData>(*a().dialog).grid;
  EXPECT_EQ(g.values[0], (std::vector<std::string>{"Nord", "Süd"}));
  EXPECT_EQ(g.cursor, (dialogs::GridCell{1, 2}));
}

TEST_F(DialogKindsWindow, AClickOnASymbolInsertsIt) {
  start();
  command(command::INSERT_SYMBOL);
  const std::size_t shapes = a().doc.deck.slides[0].shapes.size();
  click_item("dialog/symbol/61");
  run(4);
  EXPECT_FALSE(a().dialog);
  ASSERT_EQ(a().doc.deck.slides[0].shapes.size(), shapes + 1);
  EXPECT_EQ(a().doc.deck.slides[0].shapes.back().text->plain(), "⚠");
}

TEST_F(DialogKindsWindow, TheKioskChoiceIsOneUndoStep) {
  start();
  a().doc.deck.show.looped = true;
  command(command::PLAY_SETUP);
  const std::size_t steps = a().doc.undo.size();
  click_item("dialog/kiosk");
  run(3);
  EXPECT_TRUE(a().doc.deck.show.kiosk);
  EXPECT_TRUE(a().doc.deck.show.looped);
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
  // The same choice again changes nothing.
  click_item("dialog/kiosk");
  run(3);
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
  shot("dialog-vorfuehrung-kiosk");
}

}  // namespace
