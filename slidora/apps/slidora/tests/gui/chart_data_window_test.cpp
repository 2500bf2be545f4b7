// The chart data dialog as a user meets it: opened from the command on a selected chart, its
// buttons clicked with the pointer. Apply keeps what was typed, Cancel and Escape keep the chart
// as it was; each closes the dialog.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "command/ids.h"
#include "dialogs/dialogs.h"
#include "model/shape.h"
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
    model::Shape chart = model::Shape::geom(CHART, "Diagramm 5", {300, 200, 240, 180}, "rect");
    chart.kind.v = model::Chart{model::ChartKind::Column, {"Q1", "Q2"}, {{"Umsatz", {10, 12.5}, std::nullopt}},
                                std::nullopt, true, false, false};
    a().doc.deck.slides[0].shapes.push_back(chart);
    a().selection = {CHART};
    repaint(4);
  }
  const model::Chart& chart() {
    const model::Shape* s = a().current_slide().shape(CHART);
    EXPECT_NE(s, nullptr);
    return std::get<model::Chart>(s->kind.v);
  }
  void open_data() {
    a().commands.push_back(command::CHART_DATA);
    run(4);
    ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::ChartData>(*a().dialog));
  }
};

TEST_F(ChartDataWindow, ApplyClickedKeepsTheEditAndCloses) {
  open_data();
  // Below the two prefilled lines.
  key(gui::Key::down);
  key(gui::Key::down);
  type("Gewinn\t3\t4");
  run(2);
  const std::size_t steps = a().doc.undo.size();
  click_item("dialog/Übernehmen");
  run(3);
  EXPECT_FALSE(a().dialog);
  ASSERT_EQ(chart().series.size(), 2u);
  EXPECT_EQ(chart().series[1].name, "Gewinn");
  EXPECT_EQ(chart().series[1].values, (std::vector<double>{3, 4}));
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
}

TEST_F(ChartDataWindow, CancelClickedAndEscapeKeepTheChartAndClose) {
  const model::Chart before = chart();
  for (const bool escape : {false, true}) {
    open_data();
    type("\nGewinn\t3\t4");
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

}  // namespace
